// What the drawing objects draw, as the primitives a recording canvas receives. The canvas has 254
// dots per inch, so at 100 % one document unit (0.1 mm) is one device unit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/shapes/centred_shape.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"

namespace vantre {
namespace {

// COLORREF keeps blue, green and red from the high byte to the low, so 0x0000FF is pure red, which
// the canvas descriptions print as 0000FF.
constexpr COLORREF kRed = 0x0000FF;

// The two print switches that Drawn copies into the PaintContext. The defaults draw for the
// screen, in colour.
struct Mode {
  bool printing = false;
  bool in_black = false;
};

// The drawing calls, described without their clip.
std::vector<std::string> Drawn(const CBasicObj& object, Mode mode = {}) {
  // The canvas records at 254 dpi so that device coordinates equal document coordinates. Only the
  // calls that put shapes on the canvas are kept, so pen selection and other state calls never
  // reach the expectations.
  RecordingCanvasOptions options;
  options.dpi_x = options.dpi_y = 254;
  RecordingCanvas canvas(options);
  PaintContext pc(canvas);
  pc.printing = mode.printing;
  pc.print_in_black = mode.in_black;
  object.Draw(pc);
  std::vector<std::string> drawn;
  for (const CanvasCall& call : canvas.calls()) {
    switch (call.kind) {
      case CanvasCallKind::Line:
      case CanvasCallKind::Polyline:
      case CanvasCallKind::Polygon:
      case CanvasCallKind::Rectangle:
      case CanvasCallKind::Ellipse:
      case CanvasCallKind::Arc:
      case CanvasCallKind::Pie:
      case CanvasCallKind::FillRect: {
        std::string text = call.Describe();
        // The clip suffix is cut so that the expectations do not depend on the clip region. If a
        // description has no clip, find returns npos and substr keeps the whole text.
        drawn.push_back(text.substr(0, text.find(" clip=")));
        break;
      }
      default: break;
    }
  }
  // The primitives come back in drawing order, so each expected list also fixes the order, for
  // example a fill before its outline.
  return drawn;
}

using Make = std::function<std::unique_ptr<CBasicObj>()>;

// make is a factory so that each case draws an object of its own. what names the case when it
// fails, and mode defaults to drawing on screen in colour.
struct PaintCase {
  const char* what;
  Make make;
  std::vector<std::string> expected;
  Mode mode = {};
};

// Every line gets a red pen. Width 2 and end types 0 and 0 are the plain defaults, so only the
// style varies unless a case asks for more.
std::unique_ptr<CBasicObj> Line(CRect r, int32_t style, int32_t start = 0, int32_t end = 0,
                                int32_t width = 2) {
  auto line = std::make_unique<CArrowLine>(r);
  line->SetLineStyle(style);
  line->SetLineWidth(width);
  line->SetLineColor(kRed);
  line->SetEndTypes(start, end);
  return line;
}

// A centre of (100,100) and a radius of 50 give the bounding box [50,50 150,150] seen in every
// circle case. Unfilled circles keep the default black pen of width 2.
std::unique_ptr<CBasicObj> Circle(int32_t start, int32_t end, int32_t type, bool filled) {
  auto circle = std::make_unique<CCircle>();
  circle->SetCentre({100, 100}, 50);
  circle->SetArc(start, end, type);
  if (filled) {
    circle->SetNoFill(0);
    circle->SetFillColor(0x00FF00);
  }
  return circle;
}

TEST(ShapePaint, PrimitivesOfEachShape) {
  const std::vector<PaintCase> cases = {
      {"a dashed line is one pixel wide",
       [] {
         // Style 1 is dashed, and the pen comes out one unit wide although the width is set to 2.
         return Line({0, 0, 100, 50}, 1);
       },
       {"Line (0,0) (100,50) pen=dash/1/0000FF"}},
      {"style 5 draws nothing",
       [] {
         // Style 5 draws neither the line nor its arrow ends of type 1.
         return Line({0, 0, 100, 50}, 5, 1, 1);
       },
       {}},
      {"style 100 draws 0.4 mm",
       [] {
         // Style 100 draws a pen of 4 device units, which at 254 dpi is 0.4 mm.
         return Line({0, 0, 100, 0}, 100);
       },
       {"Line (0,0) (100,0) pen=solid/4/0000FF"}},
      {"an arrow head of type 1 on a line 0.4 mm wide: 16 x 40",
       [] {
         // With width 4 the head reaches back 10 widths and spreads 4 widths to each side. The tip
         // is at (100,0), so the base is at x = 100 - 40 = 60 and y = ±16.
         return Line({0, 0, 100, 0}, 0, 0, 1, 4);
       },
       {"Line (0,0) (100,0) pen=solid/4/0000FF",
        "Polygon (100,0) (60,16) (60,-16) pen=insideframe/4/0000FF brush=solid/0000FF"}},
      {"a line of no length points its head right",
       [] {
         // Start and end coincide, so the head uses the rightward direction. Its base is at 50 -
         // 40 = 10 and 50 ± 16.
         return Line({50, 50, 50, 50}, 0, 0, 1, 4);
       },
       {"Line (50,50) (50,50) pen=solid/4/0000FF",
        "Polygon (50,50) (10,66) (10,34) pen=insideframe/4/0000FF brush=solid/0000FF"}},
      {"end type 5 is a square of six widths",
       [] {
         // Width 2 times 3 gives a half side of 6 around the end (100,0), so the square is [94,-6
         // 106,6], 12 units across. It is drawn with a pen of width 1.
         return Line({0, 0, 100, 0}, 0, 0, 5, 2);
       },
       {"Line (0,0) (100,0) pen=solid/2/0000FF",
        "Rectangle [94,-6 106,6] pen=solid/1/0000FF brush=solid/0000FF"}},
      {"end type 7 is a dot of four widths",
       [] {
         // A radius of 2 widths, 4 units, around (100,0) gives [96,-4 104,4].
         return Line({0, 0, 100, 0}, 0, 0, 7, 2);
       },
       {"Line (0,0) (100,0) pen=solid/2/0000FF",
        "Ellipse [96,-4 104,4] pen=solid/1/0000FF brush=solid/0000FF"}},
      {"start 0, end 359 is a full circle",
       [] { return Circle(0, 359, kArcOnly, false); },
       {"Ellipse [50,50 150,150] pen=solid/2/000000 brush=null"}},
      {"an arc alone",
       [] { return Circle(0, 90, kArcOnly, false); },
       {"Arc (150,100) (100,50) [50,50 150,150] pen=solid/2/000000"}},
      {"a filled pie: the sector, then its outline",
       [] { return Circle(0, 90, kArcPie, true); },
       {"Pie (150,100) (100,50) [50,50 150,150] pen=null/0/000000 brush=solid/00FF00",
        "Pie (150,100) (100,50) [50,50 150,150] pen=solid/2/000000 brush=null"}},
      {"a chord outline is its arc and the chord",
       [] { return Circle(0, 90, kArcChord, false); },
       {"Arc (150,100) (100,50) [50,50 150,150] pen=solid/2/000000",
        "Line (150,100) (100,50) pen=solid/2/000000"}},
      {"a regular polygon of 2 sides draws nothing",
       [] {
         // Two sides make no polygon, so nothing is drawn at all.
         auto polygon = std::make_unique<COutCirPoly>();
         polygon->SetCentre({100, 100}, 50);
         polygon->SetSides(2);
         return polygon;
       },
       {}},
      {"a square regular polygon",
       [] {
         // The default number of sides gives four vertices, starting at angle 0 on the right. The
         // exact coordinates pin down the rounding of each vertex, and the first point is repeated
         // to close the outline.
         auto polygon = std::make_unique<COutCirPoly>();
         polygon->SetCentre({100, 100}, 50);
         return polygon;
       },
       {"Polyline (150,100) (100,50) (50,99) (99,149) (150,100) pen=solid/2/000000"}},
      {"a framed rectangle is its outline",
       [] {
         // The rectangle outline is a closed Polyline of five points, not a Rectangle call.
         return std::make_unique<CDrawRect>(kShapeRectangle, CRect{10, 20, 110, 70});
       },
       {"Polyline (10,20) (110,20) (110,70) (10,70) (10,20) pen=solid/2/000000"}},
      {"a diagonal",
       [] {
         return std::make_unique<CDrawRect>(kShapeDiagonal, CRect{10, 20, 110, 70});
       },
       {"Line (10,20) (110,70) pen=solid/2/000000"}},
      {"an ellipse with two thin rings",
       [] {
         // Style 102 draws a second ring 10 units (1 mm) inside the first: [0,0 100,60] and [10,10
         // 90,50].
         auto e = std::make_unique<CDrawRect>(kShapeEllipse, CRect{0, 0, 100, 60});
         e->SetLineStyle(102);
         return e;
       },
       {"Ellipse [0,0 100,60] pen=solid/2/000000 brush=null",
        "Ellipse [10,10 90,50] pen=solid/2/000000 brush=null"}},
      {"a filled rectangle",
       [] {
         // Filling with the default fill colour gives a white FillRect under a one-unit outline.
         auto r = std::make_unique<CRectangle>(CRect{0, 0, 40, 30});
         r->SetNoFill(0);
         return r;
       },
       {"FillRect [0,0 40,30] colour=FFFFFF",
        "Polyline (0,0) (40,0) (40,30) (0,30) (0,0) pen=solid/1/000000"}},
      {"a filled polygon: its inside, then its edges",
       [] {
         // The fill is a Polygon with a null pen. The edges follow as a Polyline that repeats the
         // first point to close the shape.
         auto p = std::make_unique<CPolyLine>(kClosedPolygon);
         p->AddPoint({0, 0});
         p->AddPoint({100, 0});
         p->AddPoint({50, 80});
         p->SetNoFill(0);
         p->SetFillColor(kRed);
         return p;
       },
       {"Polygon (0,0) (100,0) (50,80) pen=null/0/000000 brush=solid/0000FF",
        "Polyline (0,0) (100,0) (50,80) (0,0) pen=solid/2/000000"}},
      {"an object that is not printed",
       [] {
         // With NoPrint set and printing on, nothing is drawn. The same line still draws on
         // screen.
         auto line = Line({0, 0, 100, 0}, 0);
         line->SetNoPrint(1);
         return line;
       },
       {},
       Mode{true, false}},
      {"printing in black",
       [] {
         // In printing-in-black mode the red pen comes out as 000000.
         return Line({0, 0, 100, 0}, 0);
       },
       {"Line (0,0) (100,0) pen=solid/2/000000"},
       Mode{true, true}},
      {"a group draws its children from its corner",
       [] {
         // The children lie at y = 100 and y = 150. They are drawn relative to the origin
         // (100,99), so (0,1) lands at page (100,100) and (0,51) at (100,150).
         auto group = std::make_unique<CGroupObj>();
         std::vector<std::unique_ptr<CBasicObj>> children;
         children.push_back(Line({100, 100, 200, 100}, 0));
         children.push_back(Line({100, 150, 200, 150}, 0));
         group->AddChildren(nullptr, std::move(children));
         return group;
       },
       {"Line (0,1) (100,1) pen=solid/2/0000FF origin=(100,99)",
        "Line (0,51) (100,51) pen=solid/2/0000FF origin=(100,99)"}},
  };
  for (const PaintCase& c : cases) {
    // make runs once per case, so a case never sees an object drawn by another.
    EXPECT_EQ(Drawn(*c.make(), c.mode), c.expected) << c.what;
  }
}

// A point marker is 16 screen pixels across, on a screen and on paper alike.
TEST(ShapePaint, PointMarkersKeepTheirScreenSizeOnPaper) {
  // The rectangle is 254 document units, one inch. Only the size of the marker square is checked
  // here.
  CDataRectangle point;
  point.SetRect(0, 0, 254, 254);
  point.SetElementKind(kElementPoint);
  point.SetMarkerKind(1);
  // At 96 or 288 dpi on screen the square stays 16 wide. When printing at 288 dpi it becomes 16 ×
  // 288 / 96 = 48.
  for (const auto& [dpi, printing, width] :
       {std::tuple{96, false, 16}, std::tuple{288, false, 16}, std::tuple{288, true, 48}}) {
    RecordingCanvasOptions options;
    options.dpi_x = options.dpi_y = dpi;
    options.printing = printing;
    RecordingCanvas canvas(options);
    PaintContext pc(canvas);
    pc.printing = printing;
    point.Draw(pc);
    // Only the first Rectangle call is measured, and the loop stops if none was drawn.
    const std::vector<CanvasCall> squares = canvas.CallsOf(CanvasCallKind::Rectangle);
    ASSERT_FALSE(squares.empty()) << dpi;
    EXPECT_EQ(squares.front().rect.Width(), width) << dpi << (printing ? " printing" : "");
  }
}

// Only the kinds of the calls and their order are checked, not their coordinates. Every one of
// these filled shapes begins with a Polygon, and the calls that follow differ by shape.
TEST(ShapePaint, StarsCrossesAndSolidsDrawClosedFilledShapes) {
  struct Case {
    int32_t shape;
    std::vector<std::string> kinds;
  };
  for (const Case& c :
       {Case{kShapeFivePointedStar, {"Polygon", "Polyline"}},
        Case{kShapeFourPointedStar, {"Polygon", "Polyline"}},
        Case{kShapeCross, {"Polygon", "Polyline"}}, Case{kShapeRoundRect, {"Polygon", "Polyline"}},
        Case{kShapeCylinder, {"Polygon", "Ellipse"}},
        Case{kShapeCube, {"Polygon", "Polygon", "Polygon"}}, Case{kShapeCone, {"Polygon"}},
        Case{kShapePyramid, {"Polygon", "Polygon"}}}) {
    CDrawRect shape(c.shape, {0, 0, 200, 100});
    shape.SetNoFill(0);
    shape.SetFillColor(kRed);
    std::vector<std::string> kinds;
    // The first word of each description is its call kind.
    for (const std::string& call : Drawn(shape)) kinds.push_back(call.substr(0, call.find(' ')));
    EXPECT_EQ(kinds, c.kinds) << c.shape;
  }
}

}  // namespace
}  // namespace vantre
