/*
 * Checks what text objects, bordered frames, rotated rows and rotated characters send to a
 * recording canvas when they are drawn. Each test builds an object in logical units and draws it
 * into a fresh Painter. It then filters the recorded calls by kind and compares their points,
 * rectangles, pens, brushes, fonts, clips and viewport origin. The expected device numbers all fit
 * n × 96 / 254 rounded, so 1000 becomes 378. The Painter's context flags (printing, preview,
 * print_in_black, view) choose between the screen and paper cases.
 */
#include <gtest/gtest.h>

#include "engine/text/paint/run_paint.h"
#include "engine/text/paint/text_paint.h"
#include "engine/text/rotate_char.h"
#include "engine/text/rotate_row.h"
#include "engine/text/text_frame.h"
#include "painting_support.h"

namespace vantre::painting {
namespace {

// A box at (100, 200) - (1100, 700): at 96 dpi its origin is (38, 76) and it is 378 x 189 units.
constexpr CRect kBox{100, 200, 1100, 700};
// The objects are expected to move the viewport origin to the box's top-left while drawing, so
// their own calls use box-relative coordinates.
constexpr CPoint kBoxOrigin{38, 76};
// The box's own extent relative to that origin: 1000 × 500 logical units become 378 × 189.
constexpr CRect kBoxDevice{0, 0, 378, 189};

// Works for any type with an AppendRow that takes a unique_ptr<CTextRow>, so text objects and
// frames share it.
template <typename T>
void AddRows(T& text, int rows) {
  for (int r = 0; r < rows; ++r) {
    // Rows are 37 units tall on a 57-unit step, so row r spans 15 + 57r to 52 + 57r: first 15–52,
    // then 72–109.
    const int32_t top = 15 + r * 57;
    auto row = std::make_unique<CTextRow>(CRect{15, top, 985, top + 37});
    // Two runs per row, side by side along the row: 0–74 and 74–111.
    row->AppendRun(MakeRun({0, 0, 74, 37}, "甲乙"));
    row->AppendRun(MakeRun({74, 0, 111, 37}, "ab"));
    text.AppendRow(std::move(row));
  }
}

// --- Text objects
// ------------------------------------------------------------------------------------

TEST(TextObjectPaint, RowsPaintTheirRunsLastToFirstInsideTheBox) {
  CTextObj text(kBox);
  AddRows(text, 2);
  Painter p;
  text.Draw(p.pc);
  auto texts = p.Calls(CanvasCallKind::Text);
  // Two rows of two runs each give four text calls; only the first three positions are checked.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "ab");
  // Row 0 top 15 → 15 × 96 / 254 ≈ 5.7 → 6. The second run starts at 15 + 74 = 89 → 33.6 → 34, and
  // it comes first because runs paint last to first.
  EXPECT_EQ(texts[0].points[0], (CPoint{34, 6}));
  EXPECT_EQ(texts[1].text, Gbk("甲乙"));
  EXPECT_EQ(texts[1].points[0], (CPoint{6, 6}));
  EXPECT_EQ(texts[2].text, "ab");
  // Row 1 top 72 → 27.2 → 27.
  EXPECT_EQ(texts[2].points[0], (CPoint{34, 27}));
  for (const CanvasCall& t : texts) {
    EXPECT_EQ(t.origin, kBoxOrigin);
    EXPECT_EQ(t.clip, kBoxDevice);
  }
  // The origin comes back for the next object.
  EXPECT_EQ(p.canvas.ViewportOrigin(), (CPoint{0, 0}));
}

// The clip should reach the last row's bottom only for a body frame; a free box clips to itself.
TEST(TextObjectPaint, BodyTextClipReachesTheLastRow) {
  struct Case {
    const char* name;
    bool body;
    int32_t lastBottom;
    CRect clip;
  } cases[] = {
      {"a free box clips to itself", false, 800, kBoxDevice},
      {"a body frame shows rows that have not moved on yet", true, 800, {0, 0, 378, 302}},
      {"a body frame is never clipped above its bottom", true, 300, kBoxDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTextObj text(kBox);
    // set_flow_index(0) is what makes the object a body frame in these cases.
    if (c.body) text.set_flow_index(0);
    // The single row ends at lastBottom: 800 lies past the 500-unit box height, 300 lies inside
    // it.
    auto row = std::make_unique<CTextRow>(CRect{15, c.lastBottom - 37, 985, c.lastBottom});
    row->AppendRun(MakeRun({0, 0, 74, 37}, "甲乙"));
    text.AppendRow(std::move(row));
    Painter p;
    text.Draw(p.pc);
    auto clips = p.Calls(CanvasCallKind::IntersectClip);
    ASSERT_EQ(clips.size(), 1u);
    // For 800, 800 × 96 / 254 ≈ 302.4 → 302 replaces the bottom 189. For 300 the box bottom stays,
    // so the clip bottom acts as the larger of the two.
    EXPECT_EQ(clips[0].rect, c.clip);
  }
}

// The fill is one FillRect over the box, and a pattern adds a hatch Rectangle over it.
TEST(TextObjectPaint, FillColourAndHatch) {
  CTextObj text(kBox);
  text.SetNoFill(0);
  text.SetFillColor(0x00EEDDCC);
  // Pattern 2 is expected to become Hatch::ForwardDiagonal, drawn in the hatch colour.
  text.SetFillPattern(2);
  text.SetHatchColor(0x00112233);
  Painter p;
  text.Draw(p.pc);
  auto fills = p.Calls(CanvasCallKind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, kBoxDevice);
  EXPECT_EQ(fills[0].color, 0x00EEDDCCu);
  auto hatches = p.Calls(CanvasCallKind::Rectangle);
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].rect, kBoxDevice);
  EXPECT_EQ(hatches[0].brush,
            (BrushSpec{BrushSpec::Kind::Hatched, 0x00112233, Hatch::ForwardDiagonal}));
  // A null pen and a transparent background let only the hatch lines show over the fill colour.
  EXPECT_EQ(hatches[0].pen.style, PenStyle::Null);
  EXPECT_FALSE(hatches[0].background_opaque);

  // Not filled, or the "none" colour without a pattern: nothing.
  CTextObj unfilled(kBox);
  // A fill colour alone does not fill; the object stays unfilled until SetNoFill(0).
  unfilled.SetFillColor(0x00EEDDCC);
  CTextObj none(kBox);
  none.SetNoFill(0);
  Painter q;
  unfilled.Draw(q.pc);
  none.Draw(q.pc);
  EXPECT_TRUE(q.Calls(CanvasCallKind::FillRect).empty());
  EXPECT_TRUE(q.Calls(CanvasCallKind::Rectangle).empty());
}

TEST(TextObjectPaint, RuledLinesUnderRowsThenAtThePitchToTheBottom) {
  CTextObj text(kBox);
  AddRows(text, 2);  // rows end at 52 and 109
  // RowLines = 1 turns ruled lines on, and RowLineColor gives their pen colour.
  text.mutable_box_format().RowLines = 1;
  text.mutable_box_format().RowLineColor = 0x000000FF;
  Painter p;
  text.Draw(p.pc);
  auto lines = p.Calls(CanvasCallKind::Line);
  // One unit below each row, then every 37 + 20 units: 167, 224, ... 452.
  const std::vector<int32_t> ys{20, 42, 63, 85, 106, 128, 149, 171};
  ASSERT_EQ(lines.size(), ys.size());
  // Lines span the text area between the left and right margins of the 1000-unit-wide box,
  // converted like any x coordinate.
  const int32_t x0 = p.pc.ToDeviceX(text.box_format().LeftMargin);
  const int32_t x1 = p.pc.ToDeviceX(1000 - text.box_format().RightMargin);
  for (size_t i = 0; i < ys.size(); ++i) {
    EXPECT_EQ(lines[i].points[0], (CPoint{x0, ys[i]})) << i;
    EXPECT_EQ(lines[i].points[1], (CPoint{x1, ys[i]})) << i;
    EXPECT_EQ(lines[i].pen, (PenSpec{PenStyle::Solid, 1, 0x000000FF})) << i;
  }

  // Printing in black draws them black.
  Painter q;
  // Only the pair printing plus print_in_black is tried here; the border test below shows that
  // neither flag alone turns colours black.
  q.pc.printing = true;
  q.pc.print_in_black = true;
  text.Draw(q.pc);
  for (const CanvasCall& line : q.Calls(CanvasCallKind::Line)) EXPECT_EQ(line.pen.color, 0u);
}

TEST(TextObjectPaint, RuledLinesSurviveADamagedPitchAndHeight) {
  // A height of two billion units and no rows, so every line comes from the pitch alone.
  CTextObj text({0, 0, 1000, 2000000000});
  text.mutable_box_format().RowLines = 1;
  // The pitch is the 37-unit row height plus LineSpace, so -37 makes it 0; a zero pitch must draw
  // nothing rather than loop.
  text.mutable_default_row_format().LineSpace = -37;  // pitch 0: no pitch lines at all
  Painter p;
  text.Draw(p.pc);
  EXPECT_TRUE(p.Calls(CanvasCallKind::Line).empty());

  // At pitch 1 the box would hold two billion lines; the count only has to land above 100 and at
  // most 10000.
  text.mutable_default_row_format().LineSpace = -36;  // pitch 1 over a huge box: bounded
  Painter q;
  text.Draw(q.pc);
  EXPECT_GT(q.Calls(CanvasCallKind::Line).size(), 100u);
  EXPECT_LE(q.Calls(CanvasCallKind::Line).size(), 10000u);
}

// --- Frames
// ------------------------------------------------------------------------------------------

TEST(TextFramePaint, NotPrintedWhenMarkedSo) {
  CTextFrame frame(kBox);
  AddRows(frame, 1);
  // Style 0 gives a visible border, and SetNoPrint(1) hides the whole frame on paper and in
  // preview.
  frame.set_border_style(0);
  frame.SetNoPrint(1);
  struct Case {
    const char* name;
    bool printing, preview;
    bool drawn;
  } cases[] = {{"on screen", false, false, true},
               {"printing", true, false, false},
               {"preview", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Painter p;
    p.pc.printing = c.printing;
    p.pc.preview = c.preview;
    frame.Draw(p.pc);
    // Not drawn means no canvas call at all, neither border nor rows.
    EXPECT_EQ(p.canvas.calls().empty(), !c.drawn);
  }
}

// Styles 0–4 choose one line's pen style, 100 and 101 thicken it, 5 draws nothing, and 102 and 106
// draw two and three lines per side.
TEST(TextFramePaint, BorderLinesByStyleOnFlaggedSides) {
  struct Case {
    const char* name;
    int32_t style, width;
    CRect sides;
    size_t lines;
    PenSpec pen;
  } cases[] = {
      {"solid, thin", 0, 2, {1, 1, 1, 1}, 4, {PenStyle::Solid, 1, 0x00FF0000}},
      {"solid, 2 mm", 0, 20, {1, 1, 1, 1}, 4, {PenStyle::Solid, 8, 0x00FF0000}},
      {"dashes are one unit wide", 1, 20, {1, 1, 1, 1}, 4, {PenStyle::Dash, 1, 0x00FF0000}},
      {"dots", 2, 2, {1, 1, 1, 1}, 4, {PenStyle::Dot, 1, 0x00FF0000}},
      {"dash-dot", 3, 2, {1, 1, 1, 1}, 4, {PenStyle::DashDot, 1, 0x00FF0000}},
      {"dash-dot-dot", 4, 2, {1, 1, 1, 1}, 4, {PenStyle::DashDotDot, 1, 0x00FF0000}},
      {"double weight", 100, 2, {1, 1, 1, 1}, 4, {PenStyle::Solid, 2, 0x00FF0000}},
      {"triple weight", 101, 2, {1, 1, 1, 1}, 4, {PenStyle::Solid, 3, 0x00FF0000}},
      {"left and right only", 0, 2, {1, 0, 1, 0}, 2, {PenStyle::Solid, 1, 0x00FF0000}},
      {"style 5 draws nothing", 5, 2, {1, 1, 1, 1}, 0, {}},
      {"two thin lines per side", 102, 2, {1, 1, 1, 1}, 8, {PenStyle::Solid, 1, 0x00FF0000}},
      {"thin, thick, thin", 106, 2, {1, 1, 1, 1}, 12, {PenStyle::Solid, 1, 0x00FF0000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTextFrame frame(kBox);
    frame.set_border_style(c.style);
    // Widths are logical units: 2 → 0.76 → 1 device unit and 20 (2 mm) → 7.6 → 8. Only the solid
    // style keeps the converted width; dashed styles stay at 1.
    frame.set_border_width(c.width);
    frame.set_border_color(0x00FF0000);
    // side_flags uses a CRect as four flags (left, top, right, bottom); {1, 0, 1, 0} draws only
    // the left and right sides.
    frame.set_side_flags(c.sides);
    Painter p;
    frame.Draw(p.pc);
    auto lines = p.Calls(CanvasCallKind::Line);
    ASSERT_EQ(lines.size(), c.lines);
    if (lines.empty()) continue;
    EXPECT_EQ(lines[0].pen, c.pen);
    EXPECT_EQ(lines[0].origin, kBoxOrigin);
    // Compound styles are expected to draw under a clip to the box; their line order is not
    // checked.
    if (c.style >= 102) {
      EXPECT_EQ(lines[0].clip, kBoxDevice);
    } else {
      // Left edge first, then the right edge.
      EXPECT_EQ(lines[0].points[0].x, 0);
      // The right-edge line sits at 378 − 1 = 377, inside the box's extent.
      EXPECT_EQ(lines[1].points[0].x, kBoxDevice.right - 1);
    }
  }
}

TEST(TextFramePaint, CompoundBordersStepInwards) {
  CTextFrame frame(kBox);
  frame.set_border_style(106);
  // Left side only, so each of the three lines of style 106 appears once.
  frame.set_side_flags({1, 0, 0, 0});
  Painter p;
  frame.Draw(p.pc);
  auto lines = p.Calls(CanvasCallKind::Line);
  ASSERT_EQ(lines.size(), 3u);
  // Widths 1, 2, 1 device units, 1 mm (4 units) apart.
  EXPECT_EQ(lines[0].pen.width, 1);
  EXPECT_EQ(lines[1].pen.width, 2);
  EXPECT_EQ(lines[2].pen.width, 1);
  EXPECT_EQ(lines[0].points[0].x, 0);
  EXPECT_EQ(lines[1].points[0].x, 6);
  EXPECT_EQ(lines[2].points[0].x, 11);
}

TEST(TextFramePaint, BorderBlackWhenPrintingInBlack) {
  CTextFrame frame(kBox);
  frame.set_border_style(0);
  frame.set_border_color(0x00FF0000);
  struct Case {
    bool printing, black;
    COLORREF color;
  } cases[] = {{false, true, 0x00FF0000}, {true, false, 0x00FF0000}, {true, true, 0}};
  // Only printing together with print_in_black turns the pen black; on screen the flag changes
  // nothing.
  for (const Case& c : cases) {
    Painter p;
    p.pc.printing = c.printing;
    p.pc.print_in_black = c.black;
    frame.Draw(p.pc);
    for (const CanvasCall& line : p.Calls(CanvasCallKind::Line)) EXPECT_EQ(line.pen.color, c.color);
  }
}

// Rectangles fill with FillRect and outline with four Lines, and both ellipse kinds use two
// Ellipse calls instead. kFrameNone and any larger kind draw no fill or outline, yet the rows
// still paint.
TEST(TextFramePaint, KindDecidesShapeOfFillAndOutline) {
  struct Case {
    const char* name;
    int32_t kind;
    size_t ellipses, fills, lines;
  } cases[] = {
      {"rectangle", kFrameRectangle, 0, 1, 4},
      {"ellipse", kFrameEllipse, 2, 0, 0},
      {"ellipse, second kind", kFrameEllipse2, 2, 0, 0},
      {"no frame", kFrameNone, 0, 0, 0},
      {"any larger kind", 9, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTextFrame frame(kBox);
    frame.set_frame_kind(c.kind);
    frame.set_border_style(0);
    frame.SetNoFill(0);
    frame.SetFillColor(0x00CCFFCC);
    AddRows(frame, 1);
    Painter p;
    frame.Draw(p.pc);
    auto ellipses = p.Calls(CanvasCallKind::Ellipse);
    ASSERT_EQ(ellipses.size(), c.ellipses);
    EXPECT_EQ(p.Calls(CanvasCallKind::FillRect).size(), c.fills);
    EXPECT_EQ(p.Calls(CanvasCallKind::Line).size(), c.lines);
    // The first ellipse fills with a null pen and the second strokes with a null brush, so the
    // outline lies over the fill.
    if (c.ellipses) {
      EXPECT_EQ(ellipses[0].rect, kBoxDevice);
      EXPECT_EQ(ellipses[0].brush.color, 0x00CCFFCCu);
      EXPECT_EQ(ellipses[0].pen.style, PenStyle::Null);
      EXPECT_EQ(ellipses[1].brush.kind, BrushSpec::Kind::Null);
      EXPECT_EQ(ellipses[1].pen.style, PenStyle::Solid);
    }
    // The rows come last.
    EXPECT_EQ(p.Calls(CanvasCallKind::Text).size(), 2u);
  }
}

// Style 104 on an ellipse draws an outer width-2 ring on the box and an inner width-1 ring inset 4
// units on every side: 378 − 4 = 374 and 189 − 4 = 185.
TEST(TextFramePaint, CompoundEllipseRings) {
  CTextFrame frame(kBox);
  frame.set_frame_kind(kFrameEllipse);
  frame.set_border_style(104);
  Painter p;
  frame.Draw(p.pc);
  auto rings = p.Calls(CanvasCallKind::Ellipse);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(rings[0].rect, kBoxDevice);
  EXPECT_EQ(rings[0].pen.width, 2);
  EXPECT_EQ(rings[1].rect, (CRect{4, 4, 374, 185}));
  EXPECT_EQ(rings[1].pen.width, 1);
}

TEST(TextFramePaint, QuickMenuButtonOnScreenOnly) {
  CTextFrame frame(kBox);
  // Setting a QuickMenu string makes the frame draw a drop-down button, but only on screen.
  frame.mutable_box_format().QuickMenu = "|a|b|";
  Painter screen;
  frame.Draw(screen.pc);
  auto rects = screen.Calls(CanvasCallKind::Rectangle);
  ASSERT_EQ(rects.size(), 2u);
  // Without a border of its own the box shows its extent in light grey.
  EXPECT_EQ(rects[0].rect, kBoxDevice);
  EXPECT_EQ(rects[0].pen.color, 0x00D2D2D2u);
  // A 4.6 mm square a quarter of its side inside the right edge, centred vertically.
  EXPECT_EQ(rects[1].rect, (CRect{357, 86, 374, 103}));
  EXPECT_EQ(rects[1].pen.color, 0x00C6C6C6u);
  auto arrows = screen.Calls(CanvasCallKind::Polygon);
  ASSERT_EQ(arrows.size(), 1u);
  // A downward triangle 3 units inside the button's top, left and right edges: 357 + 3, 374 − 3
  // and 86 + 3, with its point at y 100.
  EXPECT_EQ(arrows[0].points, (std::vector<CPoint>{{360, 89}, {371, 89}, {365, 100}}));
  EXPECT_EQ(arrows[0].brush.color, 0x00D2D2D2u);

  // Once the frame has a border of its own, the grey extent rectangle goes, leaving only the
  // button.
  frame.set_border_style(0);
  Painter bordered;
  frame.Draw(bordered.pc);
  EXPECT_EQ(bordered.Calls(CanvasCallKind::Rectangle).size(), 1u);

  Painter printed;
  printed.pc.printing = true;
  frame.Draw(printed.pc);
  EXPECT_TRUE(printed.Calls(CanvasCallKind::Rectangle).empty());
  EXPECT_TRUE(printed.Calls(CanvasCallKind::Polygon).empty());
}

TEST(TextFramePaint, SelectedFrameShowsItsHandlesOnScreen) {
  CTextFrame frame(kBox);
  Painter p;
  // Handles need a view whose host lists this frame as selected; they are InvertRect calls, eight
  // on screen and none when printing.
  p.pc.view = &p.host;
  p.host.selected.insert(&frame);
  frame.Draw(p.pc);
  EXPECT_EQ(p.Calls(CanvasCallKind::InvertRect).size(), 8u);
  Painter printed;
  printed.pc.view = &printed.host;
  printed.pc.printing = true;
  printed.host.selected.insert(&frame);
  frame.Draw(printed.pc);
  EXPECT_TRUE(printed.Calls(CanvasCallKind::InvertRect).empty());
}

// --- Rotated text
// ------------------------------------------------------------------------------------

std::unique_ptr<CRotateRow> MakeRotated(int32_t angle) {
  // The box is 400 × 100 units, and its one row holds a 74 × 37 run at its start.
  auto made = std::make_unique<CRotateRow>(CRect{100, 200, 500, 300});
  CRotateRow& text = *made;
  auto row = std::make_unique<CTextRow>(CRect{0, 0, 400, 37});
  row->AppendRun(MakeRun({0, 0, 74, 37}, "甲乙"));
  text.AppendRow(std::move(row));
  // Angles are tenths of a degree: 900 is a quarter turn and 4 is 0.4 degree.
  text.SetAngle(angle);
  return made;
}

TEST(RotateRowPaint, SmallAnglesAndEditingPaintStraight) {
  struct Case {
    const char* name;
    int32_t angle;
    bool editing;
    int32_t escapement;
    CPoint at;
  } cases[] = {
      {"0.4 degree", 4, false, 0, {0, 0}},
      {"minus 0.3 degree", -3, false, 0, {0, 0}},
      {"editing", 900, true, 0, {0, 0}},
      // The run's top-left corner (0, 0) turns about the centre (200, 50) to (150, 250).
      {"a quarter turn", 900, false, 900, {57, 94}},
      {"stored negative: the same as 3600 minus it", -2700, false, 900, {57, 94}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = MakeRotated(c.angle);
    CRotateRow& text = *made;
    // While editing, the row is expected to paint unturned even at 900.
    if (c.editing) text.SetEditActive(nullptr, true);
    Painter p;
    text.Draw(p.pc);
    auto texts = p.Calls(CanvasCallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Angles 4 and -3 count as straight: no escapement, and the run stays at the box's top-left.
    EXPECT_EQ(texts[0].font.escapement, c.escapement);
    // For the quarter turn, (150, 250) → 56.7 → 57 and 94.5 → 94, relative to the box origin.
    EXPECT_EQ(texts[0].points[0], c.at);
    EXPECT_EQ(texts[0].origin, kBoxOrigin);
  }
}

TEST(RotateRowPaint, BoundsAreTheTurnedRuns) {
  // 0.3 degree counts as straight, so the bounds are the box.
  EXPECT_EQ(MakeRotated(3)->GetBoundRect(), (CRect{100, 200, 500, 300}));
  // A quarter turn about (200, 50) maps (x, y) to (150 + y, 250 − x). The run corners (0, 0)–(74,
  // 37) land on x 150–187 and y 176–250, and adding the box corner (100, 200) gives the rectangle.
  EXPECT_EQ(MakeRotated(900)->GetBoundRect(), (CRect{250, 376, 287, 450}));
  // With no rows there is nothing to turn, so the bounds fall back to the box even at 45 degrees.
  CRotateRow empty(CRect{100, 200, 500, 300});
  empty.SetAngle(450);
  EXPECT_EQ(empty.GetBoundRect(), (CRect{100, 200, 500, 300}));
}

TEST(RotateCharPaint, OwnFontTurnedAboutTheCentre) {
  struct Case {
    const char* name;
    const char* face;
    int32_t scale;
    FontSpec expected;
  } cases[] = {
      // Size code 16: 16 points, 5.64 mm, 21 units.
      {"Chinese face", "宋体", 100, {Gbk("宋体"), -21, 0, 450, 700, true, true, false, 134}},
      {"ASCII face, half width", "Arial", 50, {"Arial", -21, 5, 450, 700, true, true, false, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRotateChar character(CPoint{100, 100});
    character.SetRect(CRect{100, 100, 160, 160});
    character.SetText(Gbk("印"));
    character.SetFontName(nullptr, Gbk(c.face));
    character.SetCharScale(nullptr, c.scale);
    character.SetAngle(450);
    character.SetWeight(nullptr, 700);
    character.SetItalic(nullptr, 1);
    character.SetUnderLine(nullptr, 1);
    Painter p;
    character.Draw(p.pc);
    auto texts = p.Calls(CanvasCallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Escapement, weight, italic and underline come through as set. Scale 100 leaves the width 0,
    // while the ASCII face at 50 gets width 5, and the two faces get different charset values.
    EXPECT_EQ(texts[0].font, c.expected);
    EXPECT_EQ(texts[0].text, Gbk("印"));
    EXPECT_FALSE(texts[0].background_opaque);
  }
}

TEST(RotateCharPaint, StraightCharacterIsCentredInItsBox) {
  CRotateChar character(CPoint{100, 100});
  character.SetRect(CRect{100, 100, 160, 160});  // device 38,38 - 60,60: centre (49, 49)
  character.SetText(Gbk("印"));
  Painter p;
  character.Draw(p.pc);
  auto texts = p.Calls(CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  // 21 units square on the recording canvas.
  EXPECT_EQ(texts[0].points[0], (CPoint{49 - 10, 49 - 10}));
}

}  // namespace
}  // namespace vantre::painting
