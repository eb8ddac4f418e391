// Whole documents through the native stream: what is written reads back to the same content, and
// writing that again gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/native_file.h"
#include "engine/model/page_head_foot.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/text/rotate_char.h"
#include "engine/text/rotate_row.h"
#include "engine/text/single_row_text.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_obj.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

using samples::DescribeDocument;
using samples::MakeMixedTextDocument;
using samples::MakeRichDocument;

// One document to round-trip: a label for the failure trace, a factory that builds a fresh copy on
// each call, and the file password ReadNativeDocument must be given to open the written bytes,
// left empty when the document has none.
struct RoundTripCase {
  const char* name;
  std::function<std::unique_ptr<CVexaData>()> make;
  std::string password;
};

// The password case hands the same string to the factory and to the later read, so the stream is
// only readable with it; every other case reads with an empty password.
std::vector<RoundTripCase> RoundTripCases() {
  return {
      {"new document", [] { return std::make_unique<CVexaData>(); }, ""},
      {"rich document", [] { return MakeRichDocument(); }, ""},
      {"rich document with a file password", [] { return MakeRichDocument("Open-Sesame 7"); },
       "Open-Sesame 7"},
      {"20 pages of mixed text", [] { return MakeMixedTextDocument(20); }, ""},
      {"header and footer", [] { return samples::MakeHeadedDocument(); }, ""},
  };
}

// Per case: write, read back, compare descriptions, then write the reread document again and
// require the very same bytes, which also catches anything DescribeDocument does not show but
// reading drops or reorders.
TEST(RoundTrip, WriteReadWriteGivesTheSameBytesAndTheSameContent) {
  for (const RoundTripCase& c : RoundTripCases()) {
    // Every failure inside the loop is labelled with the case it belongs to.
    SCOPED_TRACE(c.name);
    std::unique_ptr<CVexaData> original = c.make();
    std::vector<uint8_t> first = WriteNativeDocument(*original);

    CVexaData reread;
    ReadResult result = ReadNativeDocument(reread, first, c.password, false);
    // ASSERT stops this test so no check runs on a half-read document; the reader's message is GBK
    // and is converted so gtest prints it readably.
    ASSERT_TRUE(result.ok()) << GbkToUtf8(result.message);
    // A document just read from bytes must count as unmodified.
    EXPECT_FALSE(reread.modified());
    EXPECT_EQ(DescribeDocument(reread), DescribeDocument(*original));

    // Written from the reread copy, not the original, so any loss in reading shows up as a byte
    // difference.
    std::vector<uint8_t> second = WriteNativeDocument(reread);
    EXPECT_EQ(second, first);
  }
}

// The byte comparison above only means something if building a sample twice gives identical
// streams, so two independent builds are compared here.
TEST(RoundTrip, TheSampleDocumentsAreDeterministic) {
  EXPECT_EQ(WriteNativeDocument(*MakeRichDocument()), WriteNativeDocument(*MakeRichDocument()));
  EXPECT_EQ(WriteNativeDocument(*MakeMixedTextDocument(3)),
            WriteNativeDocument(*MakeMixedTextDocument(3)));
  // Pins the length of the stream for a new document, so any change to how an empty document is
  // laid out fails here.
  EXPECT_EQ(samples::NewDocumentStream().size(), 529u);
}

TEST(RoundTrip, HeaderAndFooterComeBackWithTheirObjects) {
  CVexaData doc;
  ASSERT_TRUE(
      ReadNativeDocument(doc, WriteNativeDocument(*samples::MakeHeadedDocument()), "", false).ok());
  // DynamicCast gives null when the slot holds something other than a CPageHeadFoot, which the
  // ASSERTs below catch before dereferencing.
  const auto* header = DynamicCast<CPageHeadFoot>(doc.SheetAt(0)->Header.get());
  const auto* footer = DynamicCast<CPageHeadFoot>(doc.SheetAt(0)->Footer.get());
  ASSERT_NE(header, nullptr);
  ASSERT_NE(footer, nullptr);
  EXPECT_TRUE(header->is_header());
  EXPECT_FALSE(footer->is_header());
  ASSERT_TRUE(header->has_objects());
  EXPECT_FALSE(footer->has_objects());
  // Reading must relink each child object to its owning header, not just restore the list.
  EXPECT_EQ(header->children()[0]->GetParent(), header);
  // The document is also a seed of the document fuzzer and a sample to look at:
  //   VANTRE_HEADED_SEED_DIR=fuzz/corpus/document build/tests/model/vantre_model_file_tests
  if (const char* dir = std::getenv("VANTRE_HEADED_SEED_DIR")) {
    // Only runs when the environment variable is set; `error` receives the failure code from
    // WriteFileAtomically and is printed if the write fails.
    int error = 0;
    EXPECT_TRUE(WriteFileAtomically(std::string(dir) + "/headed.qwd",
                                    WriteNativeDocument(*samples::MakeHeadedDocument()), error))
        << error;
  }
}

// Every test sees the rich sample after a write and a read with file password "pw", so it checks
// what reading restored rather than what the sample built.
class RichDocumentRead : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same password goes to the sample and to the read; a mismatch would make the ASSERT fail
    // in SetUp.
    auto original = MakeRichDocument("pw");
    ASSERT_TRUE(ReadNativeDocument(doc_, WriteNativeDocument(*original), "pw", false).ok());
  }

  // Dereferences PageAt directly, so the sheet and page indexes must exist.
  const CTablePage& Page(int sheet, int page) const { return *doc_.SheetAt(sheet)->PageAt(page); }
  // The page's objects of one layer, in drawing order.
  static std::vector<const CBasicObj*> Layer(const CTablePage& page, bool above) {
    std::vector<const CBasicObj*> layer;
    for (const auto& o : page.objects()) {
      // Filtering keeps the page's own order, so the result is still drawing order within the
      // layer.
      if (o->IsAboveText() == above) layer.push_back(o.get());
    }
    return layer;
  }
  // Turns objects into their class names so a whole layer can be compared against one expected
  // list.
  static std::vector<std::string> ClassNames(const std::vector<const CBasicObj*>& objects) {
    std::vector<std::string> names;
    for (const CBasicObj* o : objects) names.push_back(o->GetClassInfo().name);
    return names;
  }

  CVexaData doc_;
};

TEST_F(RichDocumentRead, SheetsKeepNamesPasswordsAndPageSetup) {
  EXPECT_EQ(doc_.FilePassword, "pw");
  EXPECT_EQ(doc_.ProtectMode, 2);
  // Text in the document is stored as GBK, so expected strings are converted before comparing.
  EXPECT_EQ(doc_.ProtectPassword, Utf8ToGbk("保护口令"));
  ASSERT_EQ(doc_.SheetCount(), 3);
  std::vector<std::string> names;
  for (const auto& sheet : doc_.sheets()) names.push_back(sheet->SheetName);
  EXPECT_EQ(names, samples::RichDocumentSheetNames());
  // Sheet ids run consecutively from kFirstSheetId in sheet order.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(doc_.SheetIdAt(k), kFirstSheetId + k);

  const CWorkForm& contract = *doc_.SheetAt(0);
  EXPECT_EQ(contract.SheetPassword, "Contract-01");
  EXPECT_EQ(contract.watermark.String, Utf8ToGbk("机密文件"));
  EXPECT_EQ(contract.watermark.FontName, Utf8ToGbk("黑体"));
  EXPECT_EQ(contract.watermark.FontSize, 6000);
  EXPECT_EQ(contract.PageCount(), 3);

  const CWorkForm& appendix = *doc_.SheetAt(2);
  EXPECT_EQ(appendix.SheetPassword, "Zz9");
  EXPECT_EQ(appendix.PageOrient, 2);
  // Width and height come back as 2970 by 2100, the reverse of the 2100 by 2970 page the other
  // tests use.
  EXPECT_EQ(appendix.PageSize(), (CSize{2970, 2100}));
  EXPECT_EQ(appendix.PageNumStart, 5);
  EXPECT_EQ(appendix.ShowTotalPages, 1);
  EXPECT_EQ(appendix.PageNumBelowFooter, 1);
  // The appendix's first page still carries exactly one body column, with no rows in it.
  ASSERT_EQ(appendix.PageAt(0)->text_flow().size(), 1u);
  EXPECT_TRUE(appendix.PageAt(0)->text_flow()[0]->IsEmpty());

  const CDocInfo& info = *doc_.doc_infos().front();
  EXPECT_EQ(info.Title, Utf8ToGbk("供货合同"));
  EXPECT_EQ(info.TrackRevisions, 1);
  // FLOAT_EQ allows for the few units of rounding a stored float may pick up.
  EXPECT_FLOAT_EQ(info.Version, 2.5f);
}

TEST_F(RichDocumentRead, TwoColumnPagesKeepTheirColumnsInFlowOrder) {
  const CWorkForm& sheet = *doc_.SheetAt(1);
  ASSERT_EQ(sheet.PageColNum, 2);
  ASSERT_EQ(sheet.PageCount(), 2);
  // (2100 - 80 - 200 - 200) / 2 = 810 wide, gap 80.
  const CRect left{200, 200, 1010, 2770};
  // 1010 + 80 = 1090 for the start, and 1090 + 810 = 1900 reaches the right margin.
  const CRect right{1090, 200, 1900, 2770};
  // The flow index runs through the whole sheet: page 0 holds columns 0 and 1, page 1 holds 2 and
  // 3.
  int flow = 0;
  for (int p = 0; p < 2; ++p) {
    const auto& columns = Page(1, p).text_flow();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->GetRect(), left);
    EXPECT_EQ(columns[1]->GetRect(), right);
    for (const auto& column : columns) {
      EXPECT_EQ(column->flow_index(), flow++);
      EXPECT_EQ(column->RowCount(), samples::kRichRowsPerColumn);
      // Each column must point back to the very page object it was read onto.
      EXPECT_EQ(column->page(), &Page(1, p));
    }
  }
}

TEST_F(RichDocumentRead, PageObjectsKeepClassLayerOrderAndSettings) {
  const CTablePage& first = Page(0, 0);
  // The expected lists are in drawing order, which also fixes the indexes used below.
  EXPECT_EQ(ClassNames(Layer(first, true)), (std::vector<std::string>{"CTextObj", "CRotateChar"}));
  EXPECT_EQ(ClassNames(Layer(first, false)), (std::vector<std::string>{"CTextFrame"}));
  const CTablePage& second = Page(0, 1);
  EXPECT_EQ(ClassNames(Layer(second, true)), (std::vector<std::string>{"CSingleRowText"}));
  EXPECT_EQ(ClassNames(Layer(second, false)), (std::vector<std::string>{"CRotateRow"}));

  const auto* box = DynamicCast<CTextObj>(Layer(first, true)[0]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetLock(), 1);
  EXPECT_EQ(box->GetNoFill(), 0);
  EXPECT_EQ(box->GetFillColor(), Rgb(230, 245, 255));
  EXPECT_EQ(box->GetFillPattern(), 2);
  EXPECT_EQ(box->box_format().QuickMenu, Utf8ToGbk("甲方|乙方|丙方"));
  EXPECT_EQ(box->box_format().MenuReplace, 0);
  // A free text box is outside the sheet's body flow, so its flow index is -1 unlike the columns'.
  EXPECT_EQ(box->flow_index(), -1);

  const auto* frame = DynamicCast<CTextFrame>(Layer(first, false)[0]);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->round_type(), 1);
  // A CRect serves here as four margin values, not as a rectangle.
  EXPECT_EQ(frame->round_margins(), (CRect{30, 10, 30, 10}));
  EXPECT_EQ(frame->side_flags(), (CRect{1, 0, 1, 0}));
  EXPECT_EQ(frame->border_width(), 4);
  EXPECT_EQ(frame->GetNoPrint(), 1);

  const auto* seal = DynamicCast<CRotateChar>(Layer(first, true)[1]);
  ASSERT_NE(seal, nullptr);
  EXPECT_EQ(seal->GetText(), Utf8ToGbk("合同专用章"));
  EXPECT_EQ(seal->GetAngle(), 450);
  EXPECT_EQ(seal->GetFontName(), Utf8ToGbk("楷体"));
  EXPECT_EQ(seal->GetFontNum(), -4);
  EXPECT_EQ(seal->round_type(), 2);

  const auto* rotated = DynamicCast<CRotateRow>(Layer(second, false)[0]);
  ASSERT_NE(rotated, nullptr);
  EXPECT_EQ(rotated->GetAngle(), -450);
  // The normalised angle adds one full turn of 3600: -450 + 3600 = 3150.
  EXPECT_EQ(rotated->NormalizedAngle(), 3150);
  EXPECT_EQ(rotated->GetText(), Utf8ToGbk("旋转的一行"));
  EXPECT_EQ(rotated->GetFontColor(), Rgb(255, 0, 0));
}

TEST_F(RichDocumentRead, RunsKeepTextFormatsAndRevisionHistories) {
  const auto* box = DynamicCast<CTextObj>(Layer(Page(0, 0), true)[0]);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->RowCount(), 3);
  // The three rows' texts are joined with no separator between them.
  EXPECT_EQ(box->GetText(), Utf8ToGbk("甲方：万创科技有限公司地址：市中心大道八号联系人：张三"));

  const CSentence& heading = *box->RowAt(0)->FirstRun();
  EXPECT_EQ(heading.format().FontName, Utf8ToGbk("黑体"));
  EXPECT_EQ(heading.format().FontNum, -4);
  EXPECT_EQ(heading.format().TextEffect, 1);
  // The heading run carries no revision history at all.
  EXPECT_EQ(heading.format().Emend, nullptr);

  struct Entry {
    const char* author;
    int16_t kind;
    double time;
  };
  struct HistoryCase {
    int row;
    std::vector<Entry> entries;
  };
  // Row 1 has three revisions and row 2 has two; the entries must come back in the order they were
  // written.
  const HistoryCase cases[] = {
      {1,
       {{"张三", kEmendInsert, 45366.375},
        {"李四", kEmendDelete, 45366.625},
        {"王五", kEmendInsert, 45368.0}}},
      {2, {{"李四", kEmendInsert, 45367.5}, {"张三", kEmendDelete, 45367.75}}},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.row);
    // Only each row's first run is checked for its history.
    const CEmendInfo* history = box->RowAt(c.row)->FirstRun()->format().Emend.get();
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->entries.size(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(history->entries[i]->author, Utf8ToGbk(c.entries[i].author));
      EXPECT_EQ(history->entries[i]->kind, c.entries[i].kind);
      // DOUBLE_EQ tolerates the last-bit rounding of the stored time.
      EXPECT_DOUBLE_EQ(history->entries[i]->time, c.entries[i].time);
    }
  }
}

TEST(MixedTextDocument, BodyTextFlowsThroughOneColumnPerPage) {
  auto original = MakeMixedTextDocument(20);
  CVexaData doc;
  ASSERT_TRUE(ReadNativeDocument(doc, WriteNativeDocument(*original), "", false).ok());
  ASSERT_EQ(doc.SheetCount(), 1);
  const CWorkForm& sheet = *doc.SheetAt(0);
  ASSERT_EQ(sheet.PageCount(), 20);

  // Counts taken over all 20 pages and checked against per-page minimums at the end.
  int paragraphs = 0, latinRuns = 0, chineseRuns = 0, revisedRuns = 0;
  for (int p = 0; p < sheet.PageCount(); ++p) {
    const auto& flow = sheet.PageAt(p)->text_flow();
    ASSERT_EQ(flow.size(), 1u);
    // With one column per page, a column's flow index equals its page index.
    EXPECT_EQ(flow[0]->flow_index(), p);
    EXPECT_EQ(flow[0]->RowCount(), 40);
    for (const auto& row : flow[0]->rows()) {
      ASSERT_GT(row->RunCount(), 0);
      // The bool adds 1 for each row that opens a paragraph.
      paragraphs += row->StartsParagraph();
      for (const auto& run : row->runs()) {
        // Every run, Latin or Chinese, must have an even byte length.
        EXPECT_EQ(run->ByteLength() % 2, 0u);
        (run->IsLatin() ? latinRuns : chineseRuns)++;
        revisedRuns += run->format().Emend != nullptr;
      }
      // A paragraph mark only ever opens a row's first run.
      for (int r = 1; r < row->RunCount(); ++r) EXPECT_FALSE(row->RunAt(r)->StartsParagraph());
    }
  }
  // On average more than 4 paragraphs, 20 Latin runs and 40 Chinese runs per page, and over 20
  // revised runs in the whole document.
  EXPECT_GT(paragraphs, 20 * 4);
  EXPECT_GT(latinRuns, 20 * 20);
  EXPECT_GT(chineseRuns, 20 * 40);
  EXPECT_GT(revisedRuns, 20);
  // Paragraph marks appear as carriage returns in a column's text.
  EXPECT_NE(sheet.PageAt(0)->text_flow()[0]->GetText().find("\r"), std::string::npos);
}

TEST(MixedTextDocument, StoresAboutTwoAndAHalfKilobytesOfCharactersPerPage) {
  // Measures the built document directly, with no write or read involved.
  auto doc = MakeMixedTextDocument(10);
  size_t stored = 0;
  for (const auto& page : doc->SheetAt(0)->pages()) {
    for (const auto& row : page->text_flow()[0]->rows()) {
      for (const auto& run : row->runs()) stored += run->ByteLength();
    }
  }
  // Integer average per page, which must fall between 2000 and 3000 bytes.
  EXPECT_GT(stored / 10, 2000u);
  EXPECT_LT(stored / 10, 3000u);
}

// The editing tools tell a click on an object's own page from one elsewhere through its page:
// objects read from a file know it as those added by hand do.
TEST(RoundTrip, ObjectsKnowThePageTheyAreReadOnto) {
  const std::vector<uint8_t> bytes = WriteNativeDocument(*samples::MakeDrawingsDocument());
  CVexaData doc;
  // Braces pass an empty password, as the drawings sample has none.
  ASSERT_TRUE(ReadNativeDocument(doc, bytes, {}, false).ok());
  const CWorkForm& sheet = *doc.SheetAt(0);
  ASSERT_EQ(sheet.PageCount(), 2);
  for (int p = 0; p < sheet.PageCount(); ++p) {
    for (const auto& object : sheet.PageAt(p)->objects()) {
      // The object's name is printed to identify which object failed.
      EXPECT_EQ(object->page(), sheet.PageAt(p)) << object->GetObjectName();
      EXPECT_EQ(object->page_index(), p);
    }
  }
}

}  // namespace
}  // namespace vantre
