// Buttons and shaped text boxes: the outline of every button shape, clicks outside an outline, the
// rounded button's corner handle, the records in every stored layout and what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/buttons/button.h"
#include "engine/buttons/button_outline.h"
#include "engine/buttons/draw_obj.h"
#include "engine/model/document_classes.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/storage/archive.h"
#include "tests/shapes/record_bytes.h"

namespace vantre {
namespace {

using Bytes = std::vector<uint8_t>;
using Points = std::vector<CPoint>;

// For these shapes ButtonOutline builds the polygon from the size alone, halving with integer
// division: 101 / 2 = 50 and 51 / 2 = 25 give the middle points of the diamond and the triangles.
// A shape code it does not know falls back to the four rectangle corners.
TEST(ButtonOutline, EveryPolygonShapeGoesThroughItsCorners) {
  struct Case {
    int32_t shape;
    Points corners;
  };
  // A button 101 x 51: halves are integer halves.
  const Case cases[] = {
      {kButtonRectangle, {{0, 0}, {101, 0}, {101, 51}, {0, 51}}},
      {kButtonDiamond, {{0, 25}, {50, 51}, {101, 25}, {50, 0}}},
      {kButtonTriangleUp, {{50, 0}, {0, 51}, {101, 51}}},
      {kButtonTriangleLeft, {{0, 25}, {101, 51}, {101, 0}}},
      {kButtonTriangleDown, {{0, 0}, {50, 51}, {101, 0}}},
      {kButtonTriangleRight, {{0, 0}, {0, 51}, {101, 25}}},
      {42, {{0, 0}, {101, 0}, {101, 51}, {0, 51}}},  // unknown: the rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    EXPECT_EQ(ButtonOutline(c.shape, {101, 51}, {10, 10}), c.corners);
  }
}

// InsideOutline tests a point against the polygon that ButtonOutline returns. The cut corners of
// the ellipse and the rounded button (corner 20 x 20 here) and the empty corners of the pointed
// shapes miss, while the rectangle's corner hits.
TEST(ButtonOutline, ClicksInTheCornersOfRoundAndPointedButtonsMissThem) {
  struct Case {
    int32_t shape;
    CPoint point;
    bool inside;
  };
  const Case cases[] = {
      {kButtonEllipse, {2, 2}, false},       {kButtonEllipse, {50, 25}, true},
      {kButtonDiamond, {5, 5}, false},       {kButtonDiamond, {50, 25}, true},
      {kButtonTriangleUp, {5, 5}, false},    {kButtonTriangleUp, {50, 40}, true},
      {kButtonTriangleDown, {5, 45}, false}, {kButtonRectangle, {1, 1}, true},
      {kButtonRounded, {0, 0}, false},       {kButtonRounded, {50, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape * 1000 + c.point.x);
    EXPECT_EQ(InsideOutline(ButtonOutline(c.shape, {100, 50}, {20, 20}), c.point), c.inside);
  }
}

// The handle lies half a corner in from the bottom-right: 300 - 50 / 2 = 275. CornerFromDrag
// doubles the drag's distance from the right and bottom edges. (280, 290) is 20 and 10 in, giving
// 40 x 20. (100, 200) gives 400 x 200, held to the 200 x 100 button. A drag outside the edges
// counts as one unit in, giving 2 x 2.
TEST(ButtonCorner, TheHandleSitsHalfACornerInsideAndADragIsHeldToTheMiddle) {
  const CRect r{100, 200, 300, 300};
  EXPECT_EQ(CornerHandle(r, {50, 50}), (CPoint{275, 275}));
  struct Case {
    CPoint drag;
    CSize corner;
  };
  const Case cases[] = {
      {{280, 290}, {40, 20}},    // inside: twice the distance from the edges
      {{100, 200}, {200, 100}},  // beyond the centre: half the button's size at most
      {{400, 400}, {2, 2}},      // beyond the corner: one unit inside
      {{200, 250}, {200, 100}},  // the centre itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag.x);
    EXPECT_EQ(CornerFromDrag(r, c.drag), c.corner);
  }
}

// The corner handle exists only once the shape is rounded, and after SetLock(1) MoveHandleTo
// leaves the corner as it was.
TEST(ButtonCorner, HandleNineBelongsToRoundedButtonsThatAreSwitchedOff) {
  TButton button(CRect{100, 200, 300, 300});
  CPoint at;
  EXPECT_FALSE(button.GetHandle(kHandleButtonCorner, at));
  button.set_shape(kButtonRounded);
  ASSERT_TRUE(button.GetHandle(kHandleButtonCorner, at));
  EXPECT_EQ(at, (CPoint{275, 275}));
  EXPECT_EQ(button.HitTest(at, 3, true), kHandleButtonCorner);
  EXPECT_EQ(button.GetHandleCursor(kHandleButtonCorner), CursorShape::SizeAll);
  // The top-left corner is 200 and 100 from the far edges; doubled, these are held to the button's
  // 200 x 100.
  button.MoveHandleTo(kHandleButtonCorner, {100, 200}, nullptr);
  EXPECT_EQ(button.corner(), (CSize{200, 100}));
  button.SetLock(1);  // switched on: handle drags are ignored
  button.MoveHandleTo(kHandleButtonCorner, {280, 290}, nullptr);
  EXPECT_EQ(button.corner(), (CSize{200, 100}));
}

// Reading must consume the whole buffer, so a field that the reader skips or reads twice fails
// here.
std::unique_ptr<CBasicObj> ReadObject(const Bytes& bytes) {
  CArchive ar(std::span<const uint8_t>(bytes.data(), bytes.size()));
  auto object = ar.ReadOwned<CBasicObj>();
  EXPECT_EQ(ar.Remaining(), 0u);
  return object;
}

Bytes Write(const CBasicObj& object) {
  CArchive ar;
  ar.WriteOwnedObject(&object);
  return ar.TakeBytes();
}

// The record body of a plain text object, as the button and shaped box records start.
Bytes TextObjectBody(const CRect& rect) {
  // Dropping the 14 header bytes leaves a body that can be appended under another class's header.
  CTextObj text(rect);
  const Bytes all = Write(text);
  return Bytes(all.begin() + 6 + 8, all.end());  // tag, schema, length, "CTextObj"
}

// Schemas 2000 to 2002 each add fields after the text body and the instruction string. Whichever
// schema is read, the object is written as 2002, whose low byte (0x07D2 & 0xFF) is 0xD2.
TEST(ButtonRecords, EveryButtonLayoutReadsAndIsWrittenBackInTheNewest) {
  RegisterDocumentClasses();
  for (int schema = 2000; schema <= 2002; ++schema) {
    SCOPED_TRACE(schema);
    testing::RecordBytes b;
    b.NewClass("TButton", static_cast<uint16_t>(schema)).Append(TextObjectBody({1, 2, 301, 102}));
    b.Text("Beep();");
    // These are the 2001 fields. A record without them leaves NoFill 1 and round type 0; a record
    // with them gives NoFill 0 and round type 1.
    if (schema >= 2001) b.Word(1).DWord(5).DWord(6).DWord(7).DWord(8);
    // These are the 2002 fields: the shape, then the corner's width and height. Older records get
    // the rectangle and a 50 x 50 corner.
    if (schema >= 2002) b.DWord(kButtonRounded).DWord(30).DWord(40);
    std::unique_ptr<CBasicObj> object = ReadObject(b.bytes());
    auto* button = DynamicCast<TButton>(object.get());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetInstruction(), "Beep();");
    EXPECT_TRUE(button->IsButton());
    EXPECT_EQ(button->shape(), schema >= 2002 ? kButtonRounded : kButtonRectangle);
    EXPECT_EQ(button->corner(), (schema >= 2002 ? CSize{30, 40} : CSize{50, 50}));
    EXPECT_EQ(button->GetNoFill(), schema >= 2001 ? 0 : 1);
    EXPECT_EQ(button->round_type(), schema >= 2001 ? 1 : 0);
    const Bytes written = Write(*button);
    EXPECT_EQ(written[2], 0xD2);  // 2002
    // Read again, a 2000 record's button gains its face (NoFill 0); the others stay as they are.
    if (schema >= 2001) {
      EXPECT_EQ(Write(*ReadObject(written)), written);
    }
    std::unique_ptr<CBasicObj> copy = button->Clone();
    EXPECT_EQ(Write(*copy), written);
  }
}

TEST(ButtonRecords, AShapedBoxKeepsItsLinesShapeAndPoints) {
  RegisterDocumentClasses();
  testing::RecordBytes b;
  b.NewClass("CDrawObj", 2001).Append(TextObjectBody({0, 0, 200, 100}));
  // After the text body come the line style, colour and width, the shape as a word, the vertical
  // alignment, a point count with its point pairs, and then a word and four dwords. The test does
  // not read those last five back, but they must be written back unchanged for the byte
  // comparison.
  b.DWord(1).DWord(0xFF).DWord(3).Word(7).DWord(2);
  b.DWord(3).DWord(0).DWord(0).DWord(100).DWord(50).DWord(0).DWord(100);
  b.Word(0).DWord(25).DWord(0).DWord(25).DWord(0);
  std::unique_ptr<CBasicObj> object = ReadObject(b.bytes());
  auto* shaped = DynamicCast<CDrawObj>(object.get());
  ASSERT_TRUE(shaped);
  EXPECT_EQ(shaped->GetLineStyle(), 1);
  EXPECT_EQ(shaped->GetLineColor(), 0xFFu);
  EXPECT_EQ(shaped->GetLineWidth(), 3);
  EXPECT_EQ(shaped->shape(), 7);
  EXPECT_EQ(shaped->GetVerAlignment(), 2);
  EXPECT_EQ(shaped->points(), (Points{{0, 0}, {100, 50}, {0, 100}}));
  EXPECT_EQ(Write(*shaped), b.bytes());
  EXPECT_EQ(Write(*shaped->Clone()), b.bytes());
  // A count beyond the bytes left is refused before anything is made.
  testing::RecordBytes huge;
  huge.NewClass("CDrawObj", 2001).Append(TextObjectBody({0, 0, 200, 100}));
  huge.DWord(1).DWord(0xFF).DWord(3).Word(7).DWord(2).DWord(0x10000000);
  CArchive ar(std::span<const uint8_t>(huge.bytes().data(), huge.bytes().size()));
  EXPECT_THROW(ar.ReadOwned<CBasicObj>(), ArchiveError);
}

// Only the shape code changes between cases, so here rotatability depends on it alone.
TEST(ShapedBox, RotatesUnlessDrawnByTheSharedRoutine) {
  CDrawObj shaped(CRect{0, 0, 100, 100});
  for (int16_t s : {1, 2, 3, 112, 204, 211}) {
    shaped.set_shape(s);
    EXPECT_TRUE(shaped.IsRotatable()) << s;
  }
  for (int16_t s : {130, 132, 134, 135, 212}) {
    shaped.set_shape(s);
    EXPECT_FALSE(shaped.IsRotatable()) << s;
  }
}

// An unknown shape code has no built-in outline, so Draw emits no polygon or polyline until points
// are given. After that it draws them in one form or the other.
TEST(ShapedBox, AnUnknownShapeWithoutPointsDrawsNoOutline) {
  CDrawObj shaped(CRect{0, 0, 100, 100});
  shaped.set_shape(77);
  RecordingCanvas canvas;
  PaintContext pc(canvas);
  shaped.Draw(pc);
  EXPECT_TRUE(canvas.CallsOf(CanvasCallKind::Polygon).empty());
  EXPECT_TRUE(canvas.CallsOf(CanvasCallKind::Polyline).empty());
  shaped.set_points({{0, 0}, {100, 0}, {50, 100}});
  canvas.Clear();
  shaped.Draw(pc);
  EXPECT_FALSE(canvas.CallsOf(CanvasCallKind::Polyline).empty() &&
               canvas.CallsOf(CanvasCallKind::Polygon).empty());
}

// A diamond has four edges, and the two facing up or left take kButtonHighlight. Pressing swaps
// the colours, so each edge, compared in drawing order, must differ from its unpressed colour.
TEST(Button, DrawsItsFaceAndAnEdgeThatTurnsWhenPressed) {
  TButton button(CRect{0, 0, 254, 127});  // 96 x 48 pixels at 96 dpi
  button.set_shape(kButtonDiamond);
  RecordingCanvas canvas;
  PaintContext pc(canvas);
  button.Draw(pc);
  const auto lines = canvas.CallsOf(CanvasCallKind::Line);
  ASSERT_EQ(lines.size(), 4u);
  // (0,24)-(48,48) faces down-left... the edges facing up or left are light.
  int light = 0;
  for (const auto& l : lines) light += l.pen.color == kButtonHighlight ? 1 : 0;
  EXPECT_EQ(light, 2);
  EXPECT_FALSE(canvas.CallsOf(CanvasCallKind::Polygon).empty());  // the face
  button.set_pressed(true);
  RecordingCanvas pressed;
  PaintContext pc2(pressed);
  button.Draw(pc2);
  const auto turned = pressed.CallsOf(CanvasCallKind::Line);
  ASSERT_EQ(turned.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NE(turned[i].pen.color, lines[i].pen.color);
}

}  // namespace
}  // namespace vantre
