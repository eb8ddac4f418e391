/*
 * Draws the solid forms into a device rectangle as filled polygons and ellipses, each later face
 * painted over the edges it shares with earlier ones. DrawSolidForm computes the depth once with
 * SolidDepth, then hands every face to one FacePainter, which holds the fill colour and the pen
 * for the whole form and keeps the canvas changes between its construction and destruction.
 */
#include "engine/shapes/solid_forms.h"

#include <algorithm>
#include <vector>

#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_geometry.h"
#include "engine/shapes/shape_paint.h"

namespace vantre {
namespace {

// Percentages passed to Shaded: top faces are lightened, right-hand faces darkened.
constexpr int kLitFace = 40;      // percent towards white
constexpr int kShadedFace = -30;  // percent towards black

// Made once per form; saving the canvas in the constructor and restoring it in the destructor
// keeps the brush, pen and background set here from reaching later drawing, including after the
// returns inside the switch.
class FacePainter {
 public:
  FacePainter(PaintContext& pc, std::optional<COLORREF> fill, const LineProps& line)
      : canvas_(pc.canvas), fill_(fill), pen_(LinePen(pc, line.style, line.width, line.color)) {
    canvas_.Save();
    canvas_.SetBackground(false, 0);
  }
  ~FacePainter() { canvas_.Restore(); }

  // A face in the fill colour shaded by `shade` percent, outlined.
  void Face(const std::vector<CPoint>& points, int shade) {
    if (fill_) {
      canvas_.SetBrush(
          {BrushSpec::Kind::Solid, shade ? Shaded(*fill_, shade) : *fill_, Hatch::Horizontal});
    } else {
      canvas_.SetBrush({});
    }
    // When LinePen gives no pen, a null pen fills the face without an outline.
    canvas_.SetPen(pen_ ? *pen_ : PenSpec{PenStyle::Null, 0, 0});
    canvas_.DrawPolygon(points);
  }
  void Ellipse(const CRect& bounds, int shade) {
    if (fill_) {
      canvas_.SetBrush({BrushSpec::Kind::Solid, Shaded(*fill_, shade), Hatch::Horizontal});
    } else {
      canvas_.SetBrush({});
    }
    canvas_.SetPen(pen_ ? *pen_ : PenSpec{PenStyle::Null, 0, 0});
    canvas_.DrawEllipse(bounds);
  }

 private:
  Canvas& canvas_;
  std::optional<COLORREF> fill_;
  std::optional<PenSpec> pen_;
};

}  // namespace

// The 64-bit product keeps a side times 40 from overflowing; a 200 by 100 rectangle gets 100 * 40
// / 100 = 40.
int32_t SolidDepth(const CRect& rect) {
  const CRect r = rect.Normalized();
  return static_cast<int32_t>(std::min<int64_t>(r.Width(), r.Height()) * 40 / 100);
}

void DrawSolidForm(PaintContext& pc, SolidForm form, const CRect& device,
                   std::optional<COLORREF> fill, const LineProps& line) {
  const CRect r = device.Normalized();
  const int32_t d = SolidDepth(r);
  const int32_t cx = r.left + r.Width() / 2;
  FacePainter paint(pc, fill, line);
  switch (form) {
    case SolidForm::Block: {
      // With r = (0, 0, 200, 100) and d = 40: front (0,40)-(160,100), top
      // (0,40),(40,0),(200,0),(160,40), right side (160,40),(200,0),(200,60),(160,100).
      paint.Face({{r.left, r.top + d},
                  {r.right - d, r.top + d},
                  {r.right - d, r.bottom},
                  {r.left, r.bottom}},
                 0);
      paint.Face(
          {{r.left, r.top + d}, {r.left + d, r.top}, {r.right, r.top}, {r.right - d, r.top + d}},
          kLitFace);
      paint.Face({{r.right - d, r.top + d},
                  {r.right, r.top},
                  {r.right, r.bottom - d},
                  {r.right - d, r.bottom}},
                 kShadedFace);
      return;
    }
    case SolidForm::Cylinder: {
      // The base ellipse is d high along the bottom; the body starts at the middle height of the
      // top ellipse, which is drawn last, lit, over the body's upper edge.
      const CRect base{r.left, r.bottom - d, r.right, r.bottom};
      std::vector<CPoint> body{{r.left, r.top + d / 2}, {r.right, r.top + d / 2}};
      // Down the right side, round the front of the base and up the left side.
      std::vector<CPoint> lower = EllipseArcPoints(base, 180.0, 360.0);
      std::reverse(lower.begin(), lower.end());
      body.insert(body.end(), lower.begin(), lower.end());
      paint.Face(body, 0);
      paint.Ellipse({r.left, r.top, r.right, r.top + d}, kLitFace);
      return;
    }
    case SolidForm::Cone: {
      const CRect base{r.left, r.bottom - d, r.right, r.bottom};
      // The polygon runs from the apex along the base arc and closes back to the apex.
      std::vector<CPoint> body{{cx, r.top}};
      std::vector<CPoint> lower = EllipseArcPoints(base, 180.0, 360.0);
      std::reverse(lower.begin(), lower.end());
      body.insert(body.end(), lower.begin(), lower.end());
      paint.Face(body, 0);
      return;
    }
    case SolidForm::Pyramid: {
      const CPoint apex{cx, r.top};
      // Only the front and right faces are drawn; as with the block, the front right corner sits d
      // in from the right and the back right corner d up from the bottom.
      const CPoint frontLeft{r.left, r.bottom}, frontRight{r.right - d, r.bottom};
      const CPoint backRight{r.right, r.bottom - d};
      paint.Face({apex, frontLeft, frontRight}, 0);
      paint.Face({apex, frontRight, backRight}, kShadedFace);
      return;
    }
  }
}

}  // namespace vantre
