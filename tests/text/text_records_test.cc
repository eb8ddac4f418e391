/*
 * Checks the archive record of CTextObj and its rows and runs against hand-built byte streams.
 * NewDocumentBodyTextBytes spells out the body-text object of the new-document stream.
 * WrittenAsInADocument writes an object after two others so its class indexes land where that
 * stream has them. RichText fills every format field, so a store, a load and a second store must
 * give identical bytes. Further tests cover the record default of the box margins, odd run
 * lengths, skipped foreign attributes, and ArchiveError on damaged or cut input.
 */
#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "engine/base/text_unit.h"
#include "engine/objects/filled_obj.h"
#include "engine/text/new_document_text.h"
#include "engine/text/rotate_char.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

using testing_util::Bytes;
using testing_util::LoadObject;
using testing_util::RoundTrip;
using testing_util::StoreObject;
using testing_util::StreamBuilder;

// Bytes 138 to 350 of the new-document stream: the body-text object, whose classes there take the
// indexes 5 to 12 because the sheet and page classes and objects come first. Its run holds 26 "1"
// characters; a new document's holds none.
Bytes NewDocumentBodyTextBytes(int characters = 26) {
  std::string ones;
  // Each character is written as the byte then zero, the stored two-byte run form.
  for (int i = 0; i < characters; ++i) ones += std::string("\x31\x00", 2);
  // The layout runs as follows. The object has its class, rect, the base record's three DWords and
  // a row count. Each row has its class, rect, a counted list of tagged attributes and a run
  // count. Each run has its rect, an attribute count and its text, and the box format's counted
  // margin list comes last. A tag with the high bit set refers back to an earlier class by index.
  // The attribute class sits at index 9 in this stream and at 5 when the object is stored alone,
  // as the check further down shows.
  return StreamBuilder()
      .NewClass("CTextObj", 2000)
      .Rect(200, 200, 1900, 2770)
      .DWord(0)
      .DWord(0)
      .DWord(1)  // base record, NoFill
      .Word(1)   // rows
      .NewClass("CTextRow", 2000)
      .Rect(15, 15, 1685, 52)
      .Word(1)
      .NewClass("CAttrib_Int", 2000)
      .Word(35)
      .DWord(2)  // FirstLineIndent 2
      .Word(1)   // runs
      .NewClass("CSentence", 2000)
      .Rect(74, 0, 1670, 37)
      .Word(0)  // default character format
      .Text(ones)
      .Word(3)  // box format: the three margins
      .Word(0x8009)
      .Word(18)
      .DWord(15)
      .Word(0x8009)
      .Word(17)
      .DWord(15)
      .Word(0x8009)
      .Word(16)
      .DWord(15)
      .bytes();
}

// The object written where a whole document's stream puts it.
Bytes WrittenAsInADocument(CTextObj& body) {
  // Two objects of two new classes ahead of it stand in for the sheet and the page.
  CArchive ar;
  CBasicObj sheetStandIn;
  CFilledObj pageStandIn;
  ar.WriteObject(&sheetStandIn);
  ar.WriteObject(&pageStandIn);
  size_t start = ar.Position();
  ar.WriteObject(&body);
  return Bytes(ar.bytes().begin() + static_cast<std::ptrdiff_t>(start), ar.bytes().end());
}

TEST(TextRecords, NewDocumentBodyTextMatchesTheNewDocumentStream) {
  auto body = MakeNewDocumentBodyText();
  // A new document's run holds no characters, so it is matched against the stream built with zero
  // characters.
  EXPECT_EQ(WrittenAsInADocument(*body), NewDocumentBodyTextBytes(0));
  // Holding the stream's text, it is the stream's object.
  body->RowAt(0)->RunAt(0)->SetText(SingleByteToStored(std::string(26, '1')));
  EXPECT_EQ(WrittenAsInADocument(*body), NewDocumentBodyTextBytes());

  // Alone in a fresh archive only the class indexes differ: 14 + 28 + 171 bytes.
  Bytes alone = StoreObject(*body);
  ASSERT_EQ(alone.size(), 14u + 28u + 171u);
  EXPECT_EQ(alone[alone.size() - 8], 0x05);  // the last attribute's tag names class 5
  EXPECT_EQ(alone[alone.size() - 7], 0x80);

  auto back = LoadObject<CTextObj>(alone);
  EXPECT_EQ(back->GetRect(), (CRect{200, 200, 1900, 2770}));
  EXPECT_EQ(back->GetInnerMargins(), (CRect{15, 15, 15, 0}));
  ASSERT_EQ(back->RowCount(), 1);
  EXPECT_EQ(back->RowAt(0)->GetFirstLineIndent(), 2);
  EXPECT_EQ(back->RowAt(0)->GetRect(), (CRect{15, 15, 1685, 52}));
  ASSERT_EQ(back->RowAt(0)->RunCount(), 1);
  EXPECT_EQ(back->GetText(), std::string(26, '1'));
  // Storing the loaded object gives the same bytes again, so loading keeps everything the writer
  // puts out.
  EXPECT_EQ(StoreObject(*back), alone);
}

TEST(TextRecords, BoxMarginsAgainstTheRecordDefault) {
  CTextObj fresh;
  // A fresh object's margins of 15, 15, 15 differ from the record default of 5, so they are
  // written and come back.
  auto freshBack = RoundTrip(fresh);
  EXPECT_EQ(freshBack->GetInnerMargins(), (CRect{15, 15, 15, 0}));

  CTextObj narrow;
  narrow.SetInnerMargins(nullptr, 5, 5, 5);
  Bytes stored = StoreObject(narrow);
  // With margins of 5, 5, 5 the box format matches the record default and writes nothing, so only
  // a zero row count and a zero attribute count follow the rect and base record.
  EXPECT_EQ(stored.size(), 14u + 28u + 2u + 2u);  // no rows, no attributes
  EXPECT_EQ(LoadObject<CTextObj>(stored)->GetInnerMargins(), (CRect{5, 5, 5, 0}));

  // A list holding only the left margin leaves the others at the record default.
  Bytes leftOnly = StreamBuilder()
                       .NewClass("CTextObj", 2000)
                       .Rect(0, 0, 10, 10)
                       .DWord(0)
                       .DWord(0)
                       .DWord(1)
                       .Word(0)
                       .Word(1)
                       .NewClass("CAttrib_Int", 2000)
                       .Word(16)
                       .DWord(30)
                       .bytes();
  // Attribute code 16 with 30 sets the left margin. Top and right fall back to the record default
  // of 5, not to a new object's 15.
  EXPECT_EQ(LoadObject<CTextObj>(leftOnly)->GetInnerMargins(), (CRect{30, 5, 5, 0}));
}

// A text object exercising every format field, a history, an inline object and a filled box.
std::unique_ptr<CTextObj> RichText() {
  auto text = std::make_unique<CTextObj>(CRect{10, 20, 900, 700});
  text->SetNoFill(0);
  text->SetFillColor(0x00FFEE);
  TextBoxFormat& box = text->mutable_box_format();
  box.LeftMargin = 0;
  box.BoxText1 = "\xB2\xBF\xC3\xC5";  // 部门
  box.MenuReplace = 0;
  box.FieldName = "name";
  box.RowLines = 1;
  box.RowLineColor = 0xC0C0C0;
  box.QuickMenu = "|a|b|";

  auto row = std::make_unique<CTextRow>(CRect{15, 15, 800, 60});
  row->mutable_format() = RowFormat{45, kAlignCenter, kVerAlignTop, -50};
  auto styled = std::make_unique<CSentence>(CRect{0, 0, 100, 37}, PlainToStored("\rHello"));
  CharFormat& f = styled->mutable_format();
  f.FontName = "Arial";
  f.FontNum = 400;
  f.FontColor = 0xFF;
  f.Weight = 700;
  f.Italic = 1;
  f.CharMargin = 4;
  f.UnderLine = 1;
  f.DeleteLine = 1;
  f.CharScale = 0;  // kept as stored, however odd
  f.SenType = 2;
  f.SenMacro = "BEEP()";
  f.TextEffect = 7;
  f.SenGroundColor = 0x00FF00;
  f.Emend = std::make_unique<CEmendInfo>();
  f.Emend->Append("ann", kEmendInsert, 38000.5);
  f.Emend->Append("bob", kEmendDelete, 38001.5);
  row->AppendRun(std::move(styled));
  auto chinese = std::make_unique<CSentence>(CRect{100, 0, 200, 37},
                                             PlainToStored("\xD6\xD0\xCE\xC4"));  // 中文
  // A negative scale is likewise kept as stored, as the check after loading confirms.
  chinese->mutable_format().CharScale = -5;
  row->AppendRun(std::move(chinese));
  auto carrier = std::make_unique<CSentence>(CRect{200, 0, 300, 60}, SingleByteToStored("\x16"));
  auto rotated = std::make_unique<CRotateChar>(CPoint{0, 0});
  rotated->SetText("R");
  carrier->SetInlineObject(std::move(rotated));
  // The third run's record nests a whole CRotateChar object of another class.
  row->AppendRun(std::move(carrier));
  text->AppendRow(std::move(row));

  // A row holding only a paragraph mark must come back as a bare mark.
  auto second = std::make_unique<CTextRow>(CRect{15, 60, 800, 97});
  second->AppendRun(std::make_unique<CSentence>(CRect{0, 0, 10, 37}, PlainToStored("\r")));
  text->AppendRow(std::move(second));
  return text;
}

TEST(TextRecords, RichTextRoundTrips) {
  auto text = RichText();
  Bytes stored = StoreObject(*text);
  auto back = LoadObject<CTextObj>(stored);
  // The byte-identical second store is the main check. The field checks below name the value so a
  // failure shows which one broke.
  EXPECT_EQ(StoreObject(*back), stored);

  EXPECT_EQ(back->box_format(), text->box_format());
  EXPECT_EQ(back->GetFillColor(), 0x00FFEEu);
  ASSERT_EQ(back->RowCount(), 2);
  const CTextRow* row = back->RowAt(0);
  EXPECT_EQ(row->GetParent(), back.get());
  EXPECT_EQ(row->format(), (RowFormat{45, kAlignCenter, kVerAlignTop, -50}));
  ASSERT_EQ(row->RunCount(), 3);
  // Only the first two runs are compared by format and text; the third is checked through its
  // inline object.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(row->RunAt(i)->GetParent(), row);
    EXPECT_TRUE(row->RunAt(i)->format() == text->RowAt(0)->RunAt(i)->format()) << i;
    EXPECT_EQ(row->RunAt(i)->text(), text->RowAt(0)->RunAt(i)->text());
  }
  EXPECT_EQ(row->RunAt(0)->format().CharScale, 0);
  EXPECT_EQ(row->RunAt(1)->format().CharScale, -5);
  // The second history entry keeps its time of 38001.5, even though CharFormat equality ignores
  // times.
  EXPECT_EQ(row->RunAt(0)->format().Emend->entries[1]->time, 38001.5);

  const auto* rotated = DynamicCast<CRotateChar>(row->RunAt(2)->inline_object());
  ASSERT_NE(rotated, nullptr);
  EXPECT_EQ(rotated->GetText(), "R");
  EXPECT_EQ(rotated->GetParent(), row->RunAt(2));
  EXPECT_TRUE(back->RowAt(1)->RunAt(0)->IsBareParagraphMark());
}

TEST(TextRecords, RunTextOfOddLengthLosesItsLastByte) {
  Bytes stored = StreamBuilder()
                     .NewClass("CSentence", 2000)
                     .Rect(0, 0, 1, 1)
                     .Word(0)
                     .Text(std::string("a\0b", 3))
                     .bytes();
  // The text is three bytes, an odd count, so loading keeps only whole two-byte characters and
  // drops the trailing "b".
  auto run = LoadObject<CSentence>(stored);
  EXPECT_EQ(run->text(), std::string("a\0", 2));
}

TEST(TextRecords, ForeignAttributesInListsAreSkipped) {
  Bytes stored = StreamBuilder()
                     .NewClass("CSentence", 2000)
                     .Rect(0, 0, 1, 1)
                     .Word(3)
                     .NewClass("CAttrib_HyperLink", 2000)
                     .Word(4)
                     .Word(1)
                     .Text("x")
                     .NewClass("CAttrib_Int", 2000)
                     .Word(77)
                     .DWord(1)
                     .Word(0x8005)
                     .Word(2)
                     .DWord(370)  // an old height: "10"
                     .Text(std::string("a\0", 2))
                     .bytes();
  // The list of three holds a hyperlink attribute and an int attribute with code 77, neither of
  // which changes the run, so Weight stays 400. The third is a back-referenced int attribute with
  // code 2, whose old height of 370 becomes font number 10.
  auto run = LoadObject<CSentence>(stored);
  EXPECT_EQ(run->format().Weight, 400);
  EXPECT_EQ(run->format().FontNum, 10);
}

TEST(TextRecords, DamagedRecordsGiveArchiveErrors) {
  Bytes stored = StoreObject(*RichText());
  // Each strict prefix of a valid record, the empty one included, must throw ArchiveError instead
  // of loading part of an object.
  for (size_t n = 0; n < stored.size(); ++n) {
    Bytes cut(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(LoadObject<CTextObj>(cut), ArchiveError) << n;
  }

  // A row where a run belongs, and an attribute list holding a run.
  Bytes rowAsRun = StreamBuilder()
                       .NewClass("CTextRow", 2000)
                       .Rect(0, 0, 1, 1)
                       .Word(0)
                       .Word(1)
                       .NewClass("CTextRow", 2000)
                       .bytes();
  // A row's run list whose single entry declares CTextRow is rejected.
  EXPECT_THROW(LoadObject<CTextRow>(rowAsRun), ArchiveError);
  Bytes runAsAttribute =
      StreamBuilder().NewClass("CSentence", 2000).Rect(0, 0, 1, 1).Word(1).Word(0x8001).bytes();
  // Tag 0x8001 refers back to class 1, the run's own class, and a run is not accepted where an
  // attribute belongs.
  EXPECT_THROW(LoadObject<CSentence>(runAsAttribute), ArchiveError);
  // A count far beyond the bytes left.
  Bytes hugeCount = StreamBuilder()
                        .NewClass("CTextRow", 2000)
                        .Rect(0, 0, 1, 1)
                        .Word(0xFFFF)
                        .DWord(0x7FFFFFFF)
                        .bytes();
  // 0xFFFF sits where the row's attribute count goes, and the four bytes after it are far too few
  // for that many attributes.
  EXPECT_THROW(LoadObject<CTextRow>(hugeCount), ArchiveError);
}

}  // namespace
}  // namespace vantre
