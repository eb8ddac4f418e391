/*
 * Stores and draws the plain rectangle and the chart element built on it. CRectangle paints a
 * fill, then a closed four-corner outline in device units, through DrawPlain. CDataRectangle
 * reuses DrawPlain for bars and unknown kinds, and sends other element kinds to solid forms or a
 * point marker. Both classes clone by default-constructing a copy and then calling RestoreFrom,
 * where each level copies only its own fields after its base. The chart element keeps its double
 * value split into two 32-bit halves, so that it is written as two DWORDs.
 */
#include "engine/shapes/rectangle.h"

#include <bit>

#include "engine/base/muldiv.h"
#include "engine/objects/fill_paint.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"
#include "engine/shapes/solid_forms.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CRectangle, CFilledObj, 2002);
VANTRE_IMPLEMENT_CLASS(CDataRectangle, CRectangle, 2000);

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// Point markers are 16 screen pixels across.
constexpr int32_t kMarkerHalf = 8;

enum MarkerKind : int32_t {
  kMarkerNone = 0,
  kMarkerSquare = 1,
  kMarkerCircle = 2,  // and every value not named here
  kMarkerTriangle = 3,
  kMarkerCross = 4,
};

}  // namespace

// The defaults are a line width of one unit and a white fill. Clone builds on these defaults
// before RestoreFrom copies the snapshot's state over them.
CRectangle::CRectangle() {
  line_.width = 1;
  SetFillColor(kWhite);
}

// Delegates first so that the defaults apply, then takes the rectangle exactly as given, without
// normalising it.
CRectangle::CRectangle(const CRect& rect) : CRectangle() { rect_ = rect; }

void CRectangle::Serialize(CArchive& ar) {
  // The schema in the record decides the optional tail: above 2000 a wrap block follows the line,
  // and above 2001 an object name also follows. Reading and writing must keep this order.
  const int schema = RecordSchema(ar, kClass, 2000);
  CFilledObj::Serialize(ar);
  line_.Serialize(ar);
  if (schema > 2000) SerializeWrapBlock(ar);
  if (schema > 2001) SerializeObjectName(ar);
}

// The fill is painted first so that the outline drawn over it stays visible. The outline is passed
// as closed, so StrokePoints joins the bottom-left corner back to the top left.
void CRectangle::DrawPlain(PaintContext& pc, const CRect& device) const {
  PaintFill(pc, *this, device, FillShape::Rectangle);
  StrokePoints(pc,
               {device.TopLeft(),
                {device.right, device.top},
                {device.right, device.bottom},
                {device.left, device.bottom}},
               DrawnLine(pc, line_), true);
}

void CRectangle::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  // Normalising lets a rectangle stored with right below left, or bottom above top, still paint.
  // CBasicObj::Draw runs last, after the shape.
  DrawPlain(pc, pc.ToDevice(GetRect()).Normalized());
  CBasicObj::Draw(pc);
}

std::unique_ptr<CBasicObj> CRectangle::Clone() const {
  // A default-constructed copy is enough, because RestoreFrom fills in the base state and the
  // line.
  auto copy = std::make_unique<CRectangle>();
  copy->RestoreFrom(*this);
  return copy;
}

void CRectangle::RestoreFrom(const CBasicObj& snapshot) {
  CFilledObj::RestoreFrom(snapshot);
  // Only a rectangle snapshot carries a line; from any other type, the line keeps its current
  // value.
  if (const auto* rectangle = DynamicCast<CRectangle>(&snapshot)) line_ = rectangle->line_;
}

double CDataRectangle::value() const {
  // value2_ is the high half and value1_ the low half. Each goes through uint32_t, so a negative
  // half does not sign-extend over the other. For 1.0 the halves are value1_ = 0 and value2_ =
  // 0x3FF00000.
  const uint64_t bits = (static_cast<uint64_t>(static_cast<uint32_t>(value2_)) << 32) |
                        static_cast<uint32_t>(value1_);
  return std::bit_cast<double>(bits);
}

void CDataRectangle::SetValue(double value) {
  // This is the inverse of value(): after SetValue(x), value() rebuilds exactly the same eight
  // bytes.
  const auto bits = std::bit_cast<uint64_t>(value);
  value1_ = static_cast<int32_t>(static_cast<uint32_t>(bits));
  value2_ = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
}

void CDataRectangle::Serialize(CArchive& ar) {
  // This calls CFilledObj directly and ignores the schema, so a chart element's record has no wrap
  // block or object name, unlike CRectangle's.
  RecordSchema(ar, kClass, 2000);
  CFilledObj::Serialize(ar);
  line_.Serialize(ar);
  ar.DWord(value1_);
  ar.DWord(value2_);
  ar.Text(label_);
  // The kind must come before the marker. When reading, HasMarkerKind tests the kind just read to
  // decide whether a marker DWORD follows; for other kinds, marker_kind_ keeps its current value.
  ar.DWord(element_kind_);
  ar.DWord(value_flag_);
  if (HasMarkerKind()) ar.DWord(marker_kind_);
}

void CDataRectangle::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  const CRect box = pc.ToDevice(GetRect()).Normalized();
  const LineProps line = DrawnLine(pc, line_);
  // kElementBar (1) and any unknown kind fall to the default and draw as a plain rectangle. The
  // four solid forms get the plain fill colour, or none.
  switch (element_kind_) {
    case kElementColumn: DrawSolidForm(pc, SolidForm::Block, box, PlainFillOf(*this), line); break;
    case kElementCylinder:
      DrawSolidForm(pc, SolidForm::Cylinder, box, PlainFillOf(*this), line);
      break;
    case kElementPyramid:
      DrawSolidForm(pc, SolidForm::Pyramid, box, PlainFillOf(*this), line);
      break;
    case kElementCone: DrawSolidForm(pc, SolidForm::Cone, box, PlainFillOf(*this), line); break;
    case kElementPoint:
    case kElementLinePoint: DrawMarker(pc, box); break;
    default: DrawPlain(pc, box); break;
  }
  CBasicObj::Draw(pc);
}

// The marker is centred on the middle of the box's top edge, so the box's height has no effect on
// it.
void CDataRectangle::DrawMarker(PaintContext& pc, const CRect& device) const {
  // A line's points without markers still show as their line; a scattered point is nothing but its
  // marker, so one stored without (the first series of every five) is drawn as a circle rather than
  // leaving its series out of the chart.
  int32_t marker = marker_kind_;
  // (Element kind 6 is the scattered points' kind.)
  if (marker == kMarkerNone && element_kind_ == kElementLinePoint) marker = kMarkerCircle;
  // For kind 5 with no marker stored, the element draws nothing at all.
  if (marker == kMarkerNone) return;
  // On a 300 dpi printer the half size becomes MulDiv(8, 300, 96) = 25 dots. Screens, and printers
  // at 96 dpi or less, keep 8.
  Canvas& canvas = pc.canvas;
  // The size is the screen's: on paper, with many dots to the screen's pixel, it keeps its size.
  const int32_t half = canvas.IsPrinting() && canvas.DpiX() > 96
                           ? MulDiv(kMarkerHalf, canvas.DpiX(), 96)
                           : kMarkerHalf;
  // For the box (100,50)-(140,90), the centre is (120,50).
  const CPoint c{device.left + device.Width() / 2, device.top};
  const CRect m{c.x - half, c.y - half, c.x + half, c.y + half};
  // With no fill colour, the marker is filled in the line colour. The fill does not pass through
  // PrintColor, while the pen's colour does.
  const COLORREF fill = GetFillColor() == kNoColor ? line_.color : GetFillColor();
  // Save and Restore keep the pen and brush set here from reaching later drawing.
  canvas.Save();
  canvas.SetPen({PenStyle::Solid, 1, pc.PrintColor(line_.color)});
  canvas.SetBrush({BrushSpec::Kind::Solid, fill, Hatch::Horizontal});
  switch (marker) {
    case kMarkerSquare: canvas.DrawRectangle(m); break;
    case kMarkerTriangle:
      canvas.DrawPolygon({{c.x, m.top}, {m.right, m.bottom}, {m.left, m.bottom}});
      break;
    case kMarkerCross:
      // A cross has no inside to fill, so its strokes take the fill colour.
      canvas.SetPen({PenStyle::Solid, 1, fill});
      canvas.DrawLine(m.TopLeft(), {m.right, m.bottom});
      canvas.DrawLine({m.left, m.bottom}, {m.right, m.top});
      break;
    // Circle (2) and every kind not handled above.
    default: canvas.DrawEllipse(m); break;
  }
  canvas.Restore();
}

std::unique_ptr<CBasicObj> CDataRectangle::Clone() const {
  auto copy = std::make_unique<CDataRectangle>();
  copy->RestoreFrom(*this);
  return copy;
}

void CDataRectangle::RestoreFrom(const CBasicObj& snapshot) {
  // The base part is copied first; the chart fields are copied only when the snapshot is itself a
  // chart element.
  CRectangle::RestoreFrom(snapshot);
  if (const auto* data = DynamicCast<CDataRectangle>(&snapshot)) {
    value1_ = data->value1_;
    value2_ = data->value2_;
    value_flag_ = data->value_flag_;
    label_ = data->label_;
    element_kind_ = data->element_kind_;
    marker_kind_ = data->marker_kind_;
  }
}

}  // namespace vantre
