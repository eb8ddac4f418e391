// Documents stored by older versions: every older layout of the document header, the sheet, the
// page and the document information reads with the right fields and defaults, and is written back
// in the newest layout.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/emend.h"
#include "engine/text/rotate_char.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_obj.h"
#include "tests/support/sample_documents.h"
#include "tests/support/stored_layouts.h"

namespace vantre {
namespace {

using samples::DescribeDocument;
using samples::StoredLayout;
using samples::WriteWithLayout;
using Bytes = std::vector<uint8_t>;

constexpr StoredLayout kNewest{};

// The schema stored with the first description of class `name`, or -1 when the stream has none.
int StoredSchemaOf(const Bytes& bytes, const std::string& name) {
  // Scans every offset for the class name and checks the six bytes before it: two 0xFF bytes, a
  // little-endian 16-bit schema, then the name's length as a low byte with a zero high byte.
  // Starting at 6 keeps `head` inside the buffer; only the first match that fits this pattern
  // counts.
  for (size_t i = 6; i + name.size() <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, name.data(), name.size()) != 0) continue;
    const uint8_t* head = bytes.data() + i - 6;
    if (head[0] == 0xFF && head[1] == 0xFF && head[4] == name.size() && head[5] == 0)
      return head[2] | (head[3] << 8);
  }
  return -1;
}

// Reads a little-endian 16-bit value from offsets 63 and 64, so the stream must hold at least 65
// bytes. For example, 0xD5 then 0x07 gives 2005.
uint16_t FormatVersionOf(const Bytes& bytes) {
  return static_cast<uint16_t>(bytes[63] | (bytes[64] << 8));
}

// Reads `bytes`, which must succeed.
void ReadOk(CVexaData& doc, const Bytes& bytes, const std::string& password = {}) {
  // The final false is passed through unchanged; on failure the status is printed as its integer
  // value.
  ReadResult result = ReadNativeDocument(doc, bytes, password, false);
  ASSERT_TRUE(result.ok()) << static_cast<int>(result.status);
}

TEST(StoredLayouts, TheNewestLayoutIsExactlyWhatTheEngineWrites) {
  CVexaData fresh;
  // Writing with a default-built layout must match the engine's own writer byte for byte, on an
  // empty, a rich and a mixed document alike. Only then can the older-layout tests compare their
  // rewrites against `kNewest`.
  EXPECT_EQ(WriteWithLayout(fresh, kNewest), WriteNativeDocument(fresh));
  auto rich = samples::MakeRichDocument("key");
  EXPECT_EQ(WriteWithLayout(*rich, kNewest), WriteNativeDocument(*rich));
  auto mixed = samples::MakeMixedTextDocument(2);
  EXPECT_EQ(WriteWithLayout(*mixed, kNewest), WriteNativeDocument(*mixed));
}

TEST(OlderDocumentHeader, FieldsAbsentFromAVersionKeepTheirDefaults) {
  struct Case {
    uint16_t version;
    int32_t stored_protect;
    int32_t read_protect;
    // When false, the read must fall back to HeaderCode 134 and SheetCounter 1 rather than the 200
    // and 9 set on the source.
    bool has_counters;  // HeaderCode and SheetCounter
    bool has_password;
  };
  const Case cases[] = {
      {2005, 3, 3, true, true},
      {2005, 0, 0, true, true},
      {2004, 1, 1, true, true},
      {2002, 3, 3, true, true},
      {2001, 3, 3, true, false},
      {2001, 0, 0, true, false},
      // Version 2000 stored protection the other way round.
      {2000, 0, 1, false, false},
      {2000, 1, 0, false, false},
      {2000, 3, 0, false, false},
  };
  // Each case writes the same source in one header version and reads it back. ProtectMode is then
  // checked against the per-version mapping; for version 2000 a stored 1 reads as 0, and 0 reads
  // as 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "version " << c.version << ", ProtectMode " << c.stored_protect);
    CVexaData source;
    source.HeaderCode = 200;
    source.SheetCounter = 9;
    source.FilePassword = "secret";
    source.ProtectMode = c.stored_protect;
    source.ProtectPassword = "guard";
    StoredLayout layout;
    layout.format_version = c.version;
    const Bytes stored = WriteWithLayout(source, layout);

    CVexaData doc;
    ReadResult withoutPassword = ReadNativeDocument(doc, stored, "", false);
    // Only versions that keep the file password refuse an empty password; 2001 and 2000 read
    // without it.
    EXPECT_EQ(withoutPassword.status, c.has_password ? ReadStatus::Refused : ReadStatus::Ok);
    ReadOk(doc, stored, "secret");
    EXPECT_EQ(doc.FormatVersion, c.version);
    EXPECT_EQ(doc.HeaderCode, c.has_counters ? 200 : 134);
    EXPECT_EQ(doc.SheetCounter, c.has_counters ? 9 : 1);
    EXPECT_EQ(doc.FilePassword, c.has_password ? "secret" : "");
    EXPECT_EQ(doc.ProtectMode, c.read_protect);
    EXPECT_EQ(doc.ProtectPassword, "guard");

    // Whatever version was read, writing again produces version 2005 and the same bytes as
    // `kNewest`.
    const Bytes written = WriteNativeDocument(doc);
    EXPECT_EQ(FormatVersionOf(written), 2005);
    EXPECT_EQ(written, WriteWithLayout(doc, kNewest));
  }
}

// A sheet with every stored field away from its default, two pages and objects in both layers.
std::unique_ptr<CVexaData> MakeSheetSource() {
  auto doc = std::make_unique<CVexaData>();
  CWorkForm& s = *doc->SheetAt(0);
  s.SheetName = Utf8ToGbk("旧表");
  s.PageWidth = 1820;
  s.PageHeight = 2570;
  s.PageOrient = 1;
  s.PageLeftMargin = 210;
  s.PageTopMargin = 220;
  s.PageRightMargin = 230;
  s.PageBottomMargin = 240;
  s.BackColor = Rgb(1, 2, 3);
  s.ZoomMode = 3;
  s.ZoomPercent = 150;
  s.PageNumFormat = 4;
  s.PageNumPos = 2;
  s.PageNumStart = 11;
  s.PageNumSkipFirst = 1;
  s.PageHeadMargin = 111;
  s.PageFootMargin = 122;
  s.KeptValue1 = 99;
  s.PageColNum = 3;
  s.PageColInterval = 44;
  s.PageColLineType = 2;
  s.PageColLineWidth = 3;
  s.PageColLineColor = Rgb(9, 8, 7);
  s.PageColOrient = 0;
  s.SheetPassword = "sheet-pw";
  s.watermark.String = Utf8ToGbk("草稿");
  s.watermark.FontName = "Arial";
  s.watermark.FontSize = 3000;
  s.watermark.Color = Rgb(200, 0, 0);
  s.watermark.HorDraw = 1;
  s.ShowTotalPages = 1;
  s.PageNumBelowFooter = 1;
  // Page setup is applied before NewPage, so both pages share the sheet's settings; the second
  // page makes the count of 2 checked later.
  s.ApplyPageSetup();
  s.NewPage();

  CTablePage& page = *s.PageAt(0);
  auto box = std::make_unique<CTextObj>(CRect{100, 100, 600, 300});
  page.AddObject(nullptr, std::move(box));
  auto frame = std::make_unique<CTextFrame>(CRect{100, 400, 600, 600});
  // Only the frame is moved below the text. The box and the rotated character keep their default
  // layer, which the page-layout test reads as above.
  frame->SetBelowText();
  page.AddObject(nullptr, std::move(frame));
  auto rotated = std::make_unique<CRotateChar>(CPoint{700, 700});
  rotated->SetText("R");
  page.AddObject(nullptr, std::move(rotated));
  // Set by hand to the three objects added, so a counter rebuilt from the objects gives the same
  // value.
  s.ObjectCounter = 3;
  return doc;
}

TEST(OlderSheetLayouts, EachSchemaReadsItsFieldsAndLeavesTheRestAtDefaults) {
  auto source = MakeSheetSource();
  const CWorkForm& src = *source->SheetAt(0);
  const CWorkForm defaults;
  // The thresholds below follow the schemas: columns are kept from 2001, the sheet password from
  // 2002, the watermark from 2003, object names from 2004, and the two page-number flags only from
  // 2005.
  for (uint16_t schema = 2000; schema <= 2005; ++schema) {
    SCOPED_TRACE(::testing::Message() << "sheet schema " << schema);
    StoredLayout layout;
    layout.work_form_schema = schema;
    const Bytes stored = WriteWithLayout(*source, layout);
    // Confirms the helper really wrote the requested schema, so a layout silently written as 2005
    // cannot pass.
    ASSERT_EQ(StoredSchemaOf(stored, "CWorkForm"), schema);
    CVexaData doc;
    ReadOk(doc, stored);
    const CWorkForm& s = *doc.SheetAt(0);

    // Fields of every schema.
    EXPECT_EQ(s.SheetName, src.SheetName);
    EXPECT_EQ(s.PageCount(), 2);
    EXPECT_EQ(s.PageSize(), src.PageSize());
    EXPECT_EQ(s.PrintableRect(), src.PrintableRect());
    EXPECT_EQ(s.BackColor, src.BackColor);
    EXPECT_EQ(s.ZoomPercent, src.ZoomPercent);
    EXPECT_EQ(s.PageNumStart, src.PageNumStart);
    EXPECT_EQ(s.PageFootMargin, src.PageFootMargin);
    EXPECT_EQ(s.KeptValue1, src.KeptValue1);

    const CWorkForm& columns = schema > 2000 ? src : defaults;
    EXPECT_EQ(s.PageColNum, columns.PageColNum);
    EXPECT_EQ(s.PageColInterval, columns.PageColInterval);
    EXPECT_EQ(s.PageColLineType, columns.PageColLineType);
    EXPECT_EQ(s.PageColLineWidth, columns.PageColLineWidth);
    EXPECT_EQ(s.PageColLineColor, columns.PageColLineColor);
    EXPECT_EQ(s.PageColOrient, columns.PageColOrient);
    EXPECT_EQ(s.SheetPassword, (schema > 2001 ? src : defaults).SheetPassword);
    const Watermark& watermark = (schema > 2002 ? src : defaults).watermark;
    EXPECT_EQ(s.watermark.String, watermark.String);
    EXPECT_EQ(s.watermark.FontName, watermark.FontName);
    EXPECT_EQ(s.watermark.FontSize, watermark.FontSize);
    EXPECT_EQ(s.watermark.Color, watermark.Color);
    EXPECT_EQ(s.watermark.HorDraw, watermark.HorDraw);
    EXPECT_EQ(s.ShowTotalPages, (schema > 2004 ? src : defaults).ShowTotalPages);
    EXPECT_EQ(s.PageNumBelowFooter, (schema > 2004 ? src : defaults).PageNumBelowFooter);
    // Without a stored counter the objects are counted and named after loading.
    EXPECT_EQ(s.ObjectCounter, 3);
    // From 2004 on, the stored empty name survives. Older schemas store no name, so loading names
    // the first object "Obj1".
    EXPECT_EQ(s.PageAt(0)->objects()[0]->GetObjectName(), schema > 2003 ? "" : "Obj1");

    const Bytes written = WriteNativeDocument(doc);
    EXPECT_EQ(StoredSchemaOf(written, "CWorkForm"), 2005);
    // Rewriting reaches schema 2005 and matches the newest layout exactly, so fields filled with
    // defaults are written like any others.
    EXPECT_EQ(written, WriteWithLayout(doc, kNewest));
  }
}

TEST(OlderSheetLayouts, AStoredColumnCountOfZeroReadsAsOne) {
  auto source = MakeSheetSource();
  source->SheetAt(0)->PageColNum = 0;
  // 2001 is the oldest schema that stores columns and 2005 the newest; both turn a stored 0 into
  // 1.
  for (uint16_t schema : {2001, 2005}) {
    StoredLayout layout;
    layout.work_form_schema = schema;
    CVexaData doc;
    ReadOk(doc, WriteWithLayout(*source, layout));
    EXPECT_EQ(doc.SheetAt(0)->PageColNum, 1) << schema;
  }
}

TEST(OlderPageLayouts, OneObjectListReadsAboveTheTextAndWritesBackAsTwo) {
  struct Case {
    uint16_t schema;
    std::vector<std::string> above;  // class names in drawing order
    std::vector<std::string> below;
    bool has_columns;
  };
  const Case cases[] = {
      {2002, {"CTextObj", "CRotateChar"}, {"CTextFrame"}, true},
      // The one list keeps the page's drawing order, and every object its default layer.
      {2001, {"CTextObj", "CTextFrame", "CRotateChar"}, {}, true},
      {2000, {"CTextObj", "CTextFrame", "CRotateChar"}, {}, false},
  };
  auto source = MakeSheetSource();
  // PageColNum 3 in the source sheet gives each page three text-flow columns.
  const size_t sourceColumns = source->SheetAt(0)->PageAt(0)->text_flow().size();
  ASSERT_EQ(sourceColumns, 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "page schema " << c.schema);
    StoredLayout layout;
    layout.table_page_schema = c.schema;
    const Bytes stored = WriteWithLayout(*source, layout);
    ASSERT_EQ(StoredSchemaOf(stored, "CTablePage"), c.schema);
    CVexaData doc;
    ReadOk(doc, stored);
    const CTablePage& page = *doc.SheetAt(0)->PageAt(0);
    std::vector<std::string> above, below;
    // Each object is sorted by the layer it reports after reading, keeping the page's order within
    // each list.
    for (const auto& o : page.objects())
      (o->IsAboveText() ? above : below).push_back(o->GetClassInfo().name);
    EXPECT_EQ(above, c.above);
    EXPECT_EQ(below, c.below);
    // Schema 2000 stores no columns, so both pages read with an empty text flow.
    const size_t columns = c.has_columns ? sourceColumns : 0;
    EXPECT_EQ(page.text_flow().size(), columns);
    EXPECT_EQ(page.GetRect(), source->SheetAt(0)->PageAt(0)->GetRect());
    EXPECT_EQ(doc.SheetAt(0)->PageAt(1)->text_flow().size(), columns);

    const Bytes written = WriteNativeDocument(doc);
    EXPECT_EQ(StoredSchemaOf(written, "CTablePage"), 2002);
    CVexaData again;
    ReadOk(again, written);
    // The rewritten stream, at schema 2002, is read again and compared with the first read by
    // description rather than by bytes.
    EXPECT_EQ(DescribeDocument(again), DescribeDocument(doc));
  }
}

TEST(OlderInformationLayouts, EachSchemaReadsItsFields) {
  CVexaData source;
  CDocInfo& info = source.DocumentInfo();
  info.Title = "T";
  info.Author = "A";
  info.InfoText = "kept";
  info.TrackRevisions = 1;
  info.InfoText2 = "styles";
  info.InfoList.push_back(std::make_unique<CEmend>("someone", kEmendInsert, 1.5));
  for (uint16_t schema = 2000; schema <= 2002; ++schema) {
    SCOPED_TRACE(::testing::Message() << "information schema " << schema);
    StoredLayout layout;
    layout.doc_info_schema = schema;
    CVexaData doc;
    ReadOk(doc, WriteWithLayout(source, layout));
    ASSERT_EQ(doc.doc_infos().size(), 1u);
    const CDocInfo& read = *doc.doc_infos().front();
    EXPECT_EQ(read.Title, "T");
    EXPECT_EQ(read.Author, "A");
    EXPECT_EQ(read.InfoText, "kept");
    // The revision list and TrackRevisions arrive with schema 2001, and InfoText2 with 2002. Older
    // schemas leave an empty list, 0 and an empty string.
    EXPECT_EQ(read.InfoList.size(), schema > 2000 ? 1u : 0u);
    EXPECT_EQ(read.TrackRevisions, schema > 2000 ? 1 : 0);
    EXPECT_EQ(read.InfoText2, schema > 2001 ? "styles" : "");
    EXPECT_EQ(StoredSchemaOf(WriteNativeDocument(doc), "CDocInfo"), 2002);
  }
}

TEST(OlderLayouts, EveryCombinationReadsAndWritesBackInTheNewestLayout) {
  auto rich = samples::MakeRichDocument("pw");
  // Six header versions times three page and three information schemas make 54 combinations. The
  // sheet schema always equals the header version.
  for (uint16_t version = 2000; version <= 2005; ++version) {
    for (uint16_t page = 2000; page <= 2002; ++page) {
      for (uint16_t info = 2000; info <= 2002; ++info) {
        SCOPED_TRACE(::testing::Message()
                     << "version/sheet " << version << " page " << page << " info " << info);
        // The fields are, in order: header version, sheet schema, page schema, information schema.
        const StoredLayout layout{version, version, page, info};
        CVexaData doc;
        ReadOk(doc, WriteWithLayout(*rich, layout), "pw");
        EXPECT_EQ(doc.SheetCount(), 3);
        // The rich sample's second sheet has two columns; schema 2000 stores none, so it reads as
        // the default 1.
        EXPECT_EQ(doc.SheetAt(1)->PageColNum, version > 2000 ? 2 : 1);

        const Bytes written = WriteNativeDocument(doc);
        EXPECT_EQ(FormatVersionOf(written), 2005);
        EXPECT_EQ(StoredSchemaOf(written, "CWorkForm"), 2005);
        EXPECT_EQ(StoredSchemaOf(written, "CTablePage"), 2002);
        EXPECT_EQ(StoredSchemaOf(written, "CDocInfo"), 2002);
        // From then on the document is stable.
        CVexaData again;
        // Uses the password that was read, not "pw". Header versions 2000 and 2001 keep no
        // password, so there it is empty.
        ReadOk(again, written, doc.FilePassword);
        // A second round trip must change nothing. Any upgrade happens once, on the first write.
        EXPECT_EQ(WriteNativeDocument(again), written);
      }
    }
  }
}

TEST(OlderLayouts, SchemasWithoutALayoutEndTheReadWithANewDocument) {
  struct Case {
    const char* what;
    StoredLayout layout;
  };
  // Each case moves a single schema just below or just above the range the other tests read,
  // keeping the rest at their newest values.
  const Case cases[] = {
      {"sheet 1999", {2005, 1999, 2002, 2002}}, {"sheet 2006", {2005, 2006, 2002, 2002}},
      {"page 1999", {2005, 2005, 1999, 2002}},  {"page 2003", {2005, 2005, 2003, 2002}},
      {"info 1999", {2005, 2005, 2002, 1999}},  {"info 2003", {2005, 2005, 2002, 2003}},
  };
  auto source = MakeSheetSource();
  const Bytes fresh = samples::NewDocumentBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVexaData doc;
    // A file name is set first, so the test can see that a failed read clears it.
    doc.set_file_name("/somewhere/old.qwd");
    EXPECT_EQ(ReadNativeDocument(doc, WriteWithLayout(*source, c.layout), "", false).status,
              ReadStatus::Corrupt);
    EXPECT_EQ(doc.file_name(), "");
    // After a failed read, the document must be reset to a new one and write the same bytes as a
    // freshly made document.
    EXPECT_EQ(WriteNativeDocument(doc), fresh);
  }
}

}  // namespace
}  // namespace vantre
