/*
 * Checks the archive records of CTextFrame and of the one-row frames that pass as CTextFrame,
 * along with CRotateChar. FillFrame sets the same fields on any frame type, and FrameFields and
 * WrapBlock build the byte tails those fields should produce. Each test matches stored bytes
 * against those tails with EndsWith, loads them back, and stores again to get the same bytes.
 * Older layouts are made by cutting off the wrap block and patching the schema number in the
 * stored header.
 */
#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "engine/base/text_unit.h"
#include "engine/text/rotate_char.h"
#include "engine/text/rotate_row.h"
#include "engine/text/single_row_text.h"
#include "engine/text/text_frame.h"

namespace vantre {
namespace {

using testing_util::Bytes;
using testing_util::LoadObject;
using testing_util::RoundTrip;
using testing_util::StoreObject;
using testing_util::StreamBuilder;

// Gives the frame one row holding one run of text. It then sets each frame field the record tail
// carries, along with the round type and margins that go in the wrap block.
template <typename Frame>
void FillFrame(Frame& frame) {
  frame.SetRect(CRect{100, 100, 600, 200});
  auto row = std::make_unique<CTextRow>(CRect{0, 0, 500, 37});
  row->AppendRun(std::make_unique<CSentence>(CRect{0, 0, 100, 37}, PlainToStored("frame")));
  frame.AppendRow(std::move(row));
  frame.set_side_flags({1, 0, 1, 0});
  frame.set_border_style(2);
  frame.set_border_color(0x0000FF);
  frame.set_border_width(7);
  frame.set_frame_kind(kFrameEllipse);
  frame.set_linked_object(9);
  frame.set_round_type(2);
  frame.set_round_margins({11, 12, 13, 14});
}

// Sides, style, colour, width, kind and link of FillFrame.
Bytes FrameFields() {
  // The border colour 0x0000FF is written as the DWord 0xFF, and the ellipse kind as 1.
  return StreamBuilder()
      .DWord(1)
      .DWord(0)
      .DWord(1)
      .DWord(0)
      .DWord(2)
      .DWord(0xFF)
      .DWord(7)
      .DWord(1)
      .DWord(9)
      .bytes();
}

// The wrap block is the round type as a Word followed by the four round margins as DWords, 2 + 16
// = 18 bytes, which is why the older-layout test cuts off 18 bytes.
Bytes WrapBlock() {
  return StreamBuilder().Word(2).DWord(11).DWord(12).DWord(13).DWord(14).bytes();
}

// Compares from the back, so only the last tail.size() bytes matter, and a tail longer than the
// data fails at once.
bool EndsWith(const Bytes& bytes, const Bytes& tail) {
  return bytes.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), bytes.rbegin());
}

void ExpectFrameFields(const CTextFrame& frame) {
  EXPECT_EQ(frame.side_flags(), (CRect{1, 0, 1, 0}));
  EXPECT_EQ(frame.border_style(), 2);
  EXPECT_EQ(frame.border_color(), 0xFFu);
  EXPECT_EQ(frame.border_width(), 7);
  EXPECT_EQ(frame.frame_kind(), kFrameEllipse);
  EXPECT_EQ(frame.linked_object(), 9);
  EXPECT_EQ(frame.GetText(), "frame");
}

TEST(TextFrameRecords, FrameEndsWithTheWrapBlock) {
  CTextFrame frame;
  EXPECT_EQ(frame.side_flags(), (CRect{1, 1, 1, 1}));
  EXPECT_EQ(frame.border_style(), kNoLineStyle);
  EXPECT_EQ(frame.border_width(), 2);
  FillFrame(frame);

  Bytes stored = StoreObject(frame);
  // The schema number sits at bytes 2 and 3 of the stored header, low byte first. Only the low
  // byte of 2001 is checked here.
  EXPECT_EQ(stored[2], 2001 & 0xFF);
  Bytes tail = StreamBuilder().Append(FrameFields()).Append(WrapBlock()).bytes();
  EXPECT_TRUE(EndsWith(stored, tail));

  auto back = LoadObject<CTextFrame>(stored);
  ExpectFrameFields(*back);
  EXPECT_EQ(back->round_type(), 2);
  EXPECT_EQ(back->round_margins(), (CRect{11, 12, 13, 14}));
  // Storing the loaded frame again must give exactly the original bytes.
  EXPECT_EQ(StoreObject(*back), stored);
}

TEST(TextFrameRecords, OlderFrameLayoutsEndAfterTheLink) {
  CTextFrame frame;
  FillFrame(frame);
  Bytes stored = StoreObject(frame);
  Bytes withoutWrap(stored.begin(), stored.end() - 18);
  // Each schema tried here other than 2001, whether older or newer, is read without a wrap block.
  // The round type comes back as 0 and the round margins as 25, 0, 25, 0.
  for (uint16_t schema : {2000, 1999, 2002}) {
    Bytes older = withoutWrap;
    older[2] = static_cast<uint8_t>(schema);
    older[3] = static_cast<uint8_t>(schema >> 8);
    auto back = LoadObject<CTextFrame>(older);
    ExpectFrameFields(*back);
    EXPECT_EQ(back->round_type(), 0) << schema;
    EXPECT_EQ(back->round_margins(), (CRect{25, 0, 25, 0})) << schema;
  }
}

TEST(TextFrameRecords, OneRowBoxesAreWrittenInTheLayoutTheirSchemaReads) {
  CSingleRowText single;
  EXPECT_EQ(single.GetInnerMargins(), (CRect{0, 0, 0, 0}));
  FillFrame(single);
  Bytes stored = StoreObject(single);
  // CSingleRowText writes schema 2000 and stops after the link, so no wrap block is written even
  // though FillFrame set round values.
  EXPECT_EQ(stored[2], 2000 & 0xFF);
  EXPECT_TRUE(EndsWith(stored, FrameFields()));
  auto back = LoadObject<CSingleRowText>(stored);  // nothing may be left over
  ExpectFrameFields(*back);
  EXPECT_EQ(back->GetInnerMargins(), (CRect{0, 0, 0, 0}));
  EXPECT_EQ(back->round_type(), 0);  // the wrap block is not part of this layout

  CRotateRow rotated;
  FillFrame(rotated);
  rotated.SetAngle(-450);
  Bytes rotatedStored = StoreObject(rotated);
  // A rotated row appends its angle as a DWord after the frame fields, and -450 goes in as its
  // two's-complement bit pattern.
  EXPECT_TRUE(
      EndsWith(rotatedStored,
               StreamBuilder().Append(FrameFields()).DWord(static_cast<uint32_t>(-450)).bytes()));
  auto rotatedBack = LoadObject<CRotateRow>(rotatedStored);
  ExpectFrameFields(*rotatedBack);
  EXPECT_EQ(rotatedBack->GetAngle(), -450);
  // -450 plus 3600 gives the normalized 3150.
  EXPECT_EQ(rotatedBack->NormalizedAngle(), 3150);
}

TEST(TextFrameRecords, ClonesKeepClassAndFields) {
  CRotateRow rotated;
  FillFrame(rotated);
  rotated.SetAngle(300);
  auto copy = rotated.Clone();
  auto* clone = DynamicCast<CRotateRow>(copy.get());
  ASSERT_NE(clone, nullptr);
  // GetClassInfo must return CRotateRow's own class record, so Clone keeps the derived class
  // rather than producing a base frame.
  EXPECT_EQ(&clone->GetClassInfo(), &CRotateRow::kClass);
  ExpectFrameFields(*clone);
  EXPECT_EQ(clone->GetAngle(), 300);
  EXPECT_EQ(StoreObject(*clone), StoreObject(rotated));
}

TEST(RotateCharRecords, RoundTripAndOlderLayouts) {
  CRotateChar fresh(CPoint{10, 20});
  EXPECT_EQ(fresh.GetRect(), (CRect{10, 20, 66, 76}));  // 16 points = 5.6 mm square
  EXPECT_EQ(fresh.GetFontName(), "\xCB\xCE\xCC\xE5");

  CRotateChar rotated(CPoint{0, 0});
  rotated.SetText("\xD5\xC2");  // 章
  rotated.SetAngle(900);
  rotated.SetWeight(nullptr, 700);
  rotated.SetCharScale(nullptr, 80);
  rotated.set_round_type(1);
  Bytes stored = StoreObject(rotated);
  auto back = LoadObject<CRotateChar>(stored);
  EXPECT_EQ(back->GetText(), "\xD5\xC2");
  EXPECT_EQ(back->GetAngle(), 900);
  EXPECT_EQ(back->GetWeight(), 700);
  EXPECT_EQ(back->GetCharScale(), 80);
  EXPECT_EQ(back->round_type(), 1);
  EXPECT_EQ(StoreObject(*back), stored);

  // This is a schema 2000 record in the old layout: rect, two DWords, angle 450, text, face, then
  // a stored height of 370 and further format DWords. Loading turns the old height back into font
  // number 10 and leaves the round type at 0.
  Bytes older = StreamBuilder()
                    .NewClass("CRotateChar", 2000)
                    .Rect(0, 0, 50, 50)
                    .DWord(0)
                    .DWord(0)
                    .DWord(450)
                    .Text("A")
                    .Text("Arial")
                    .DWord(370)  // an old height: 10 points
                    .DWord(0)
                    .DWord(400)
                    .DWord(1)
                    .DWord(0)
                    .DWord(0)
                    .DWord(100)
                    .DWord(0)
                    .bytes();
  auto old = LoadObject<CRotateChar>(older);
  EXPECT_EQ(old->GetFontNum(), 10);
  EXPECT_EQ(old->GetItalic(), 1);
  EXPECT_EQ(old->GetFontName(), "Arial");
  EXPECT_EQ(old->round_type(), 0);
}

}  // namespace
}  // namespace vantre
