/*
 * Paints text objects through their Draw slots. Each slot saves the canvas, moves its origin to
 * the box with EnterBox, paints the fill or frame shape and then the rows, restores the canvas and
 * only then calls CBasicObj::Draw. PaintTextContent clips to the box and sends each visible row's
 * runs to PaintRun, then adds ruled lines. A rotated row that is not being edited and is turned
 * more than 0.4 degree instead paints every run at its turned corner with the run's escapement;
 * otherwise it paints as a plain frame. Coordinates between EnterBox and the matching Restore are
 * relative to the box.
 */
#include "engine/text/paint/text_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/objects/fill_paint.h"
#include "engine/objects/line_paint.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/text/layout/text_measure.h"
#include "engine/text/paint/run_paint.h"
#include "engine/text/rotate_char.h"
#include "engine/text/rotate_row.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A quick-menu box shows its extent in this grey when it has no border of its own.
constexpr COLORREF kQuickMenuOutline = 0x00D2D2D2;
constexpr COLORREF kDropDownEdge = 0x00C6C6C6;
constexpr COLORREF kDropDownArrow = 0x00D2D2D2;
// Side of the drop-down button, 0.1 mm.
constexpr int32_t kDropDownSize = 46;
// Rotations this small (0.4 degree) paint straight: the eye cannot tell, and straight text is
// crisper.
constexpr int32_t kLargestUnrotatedAngle = 4;
// Enough lines for any real box; a damaged height with a tiny pitch must not loop for long.
constexpr int kMostRuledLines = 10000;

// Device rectangle of a document rectangle, rounded edge by edge so that neighbours meet.
CRect DeviceRect(const PaintContext& pc, const CRect& r) { return pc.ToDevice(r); }

// Run rectangles are relative to their row, so the row offset puts them in box coordinates before
// conversion. Runs go last to first, so where neighbours overlap the earlier run is painted over
// the later one.
void PaintRunsOfRow(PaintContext& pc, const CTextRow& row, CPoint rowOffset, TextMeasure& measure) {
  const auto& runs = row.runs();
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    const CSentence& run = **it;
    const CRect r = run.GetRect().Offset(rowOffset.x, rowOffset.y);
    const CRect d = DeviceRect(pc, r);
    PaintRun(pc, run, {{d.left, d.top}, 0}, measure);
  }
}

// A rotated row paints every run at its turned top-left corner, its glyphs turned with it.
void PaintRotatedRuns(PaintContext& pc, const CRotateRow& text) {
  // The centre is relative to the box, as the canvas origin is after EnterBox. Points turn in
  // document units and are converted only afterwards, and the same angle goes to PaintRun as
  // escapement so the glyphs turn as far as their corners.
  const CRect box = text.GetRect();
  const CPoint center{box.Width() / 2, box.Height() / 2};
  const int32_t angle = text.NormalizedAngle();
  TextMeasure measure(PaintMetrics(pc));
  for (const auto& row : text.rows()) {
    const auto& runs = row->runs();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      const CSentence& run = **it;
      const CRect r = run.GetRect().Offset(row->GetLeft(), row->GetTop());
      const CPoint turned = RotatePoint(r.TopLeft(), center, angle);
      PaintRun(pc, run, {pc.ToDevice(turned), angle}, measure);
    }
  }
}

// Corners run top-left, top-right, bottom-right, bottom-left, so closing back to the first point
// traces the outline.
std::vector<CPoint> TurnedCorners(const CRect& r, CPoint center, int32_t angle) {
  return {RotatePoint({r.left, r.top}, center, angle), RotatePoint({r.right, r.top}, center, angle),
          RotatePoint({r.right, r.bottom}, center, angle),
          RotatePoint({r.left, r.bottom}, center, angle)};
}

// The cast to int64 keeps std::abs defined for the most negative int32. An angle of 5 paints
// rotated; 4 and -4 paint straight.
bool PaintsRotated(const CRotateRow& text) {
  return !text.IsEditActive() &&
         std::abs(static_cast<int64_t>(text.GetAngle())) > kLargestUnrotatedAngle;
}

// The frame's own drawing between its quick-menu marks and its rows: fill and outline by kind.
void PaintFrameShape(PaintContext& pc, const CTextFrame& frame, const CRect& box, COLORREF border) {
  // Kinds other than the rectangle and the two ellipse kinds get no fill or outline here, only
  // their text.
  const int32_t kind = frame.frame_kind();
  if (kind == kFrameRectangle) {
    PaintFill(pc, frame, box, FillShape::Rectangle);
    PaintFrameBorder(pc, frame, border);
  } else if (kind == kFrameEllipse || kind == kFrameEllipse2) {
    PaintFill(pc, frame, box, FillShape::Ellipse);
    DrawEllipseOutline(pc, box, frame.border_style(), frame.border_width(), border);
  }
}

}  // namespace

// The box rectangle is relative to the current origin, so nested boxes add up. Callers Save before
// and Restore after.
void EnterBox(PaintContext& pc, const CBasicObj& box) {
  CPoint origin = pc.canvas.ViewportOrigin();
  CPoint own = pc.ToDevice(box.GetRect().TopLeft());
  pc.canvas.SetViewportOrigin({origin.x + own.x, origin.y + own.y});
}

// Converting the whole rectangle and then subtracting the converted top-left gives edges that are
// each rounded, instead of adding a separately rounded width.
CRect BoxDeviceRect(const PaintContext& pc, const CBasicObj& box) {
  const CRect r = box.GetRect();
  const CPoint own = pc.ToDevice(r.TopLeft());
  return DeviceRect(pc, r).Offset(-own.x, -own.y);
}

// Tenths of a degree become radians: 900 gives pi/2. Point (10,0) around (0,0) at 900 gives c=0
// and s=1, so x=0 and y=-10: the point moves up on the y-down page.
CPoint RotatePoint(CPoint point, CPoint center, int32_t angle) {
  const double a = angle * kPi / 1800.0;
  const double c = std::cos(a), s = std::sin(a);
  const double dx = point.x - center.x, dy = point.y - center.y;
  // Counter-clockwise as seen on the page, whose y axis points down.
  return {center.x + static_cast<int32_t>(std::lround(dx * c + dy * s)),
          center.y + static_cast<int32_t>(std::lround(-dx * s + dy * c))};
}

void PaintRow(PaintContext& pc, const CTextRow& row, TextMeasure& measure) {
  PaintRunsOfRow(pc, row, row.GetRect().TopLeft(), measure);
}

void PaintTextContent(PaintContext& pc, const CTextObj& text) {
  const CRect box = text.GetRect();
  // Heights are relative to the box, as row bottoms are. std::max keeps a box that is taller than
  // its rows at its own height.
  int32_t height = box.Height();
  // Body text that does not fit yet stays visible below the frame until it has moved on.
  if (text.IsBodyText() && !text.rows().empty())
    height = std::max(height, text.rows().back()->GetBottom());
  const CPoint own = pc.ToDevice(box.TopLeft());
  const CRect clip =
      DeviceRect(pc, {box.left, box.top, box.right, box.top + height}).Offset(-own.x, -own.y);

  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.IntersectClip(clip);
  // The clip box also reflects any clip the caller already set, so rows outside an outer clip are
  // skipped too.
  const CRect visible = canvas.ClipBox();
  TextMeasure measure(PaintMetrics(pc));
  for (const auto& row : text.rows()) {
    const CRect r = DeviceRect(pc, row->GetRect());
    // Rows off the clip draw nothing; a run may reach a little above its row (Latin leading).
    if (r.bottom + r.Height() < visible.top || r.top - r.Height() > visible.bottom) continue;
    PaintRow(pc, *row, measure);
  }
  // The text clip ends here. The ruled lines keep inside the box through their own tests against
  // its height.
  canvas.Restore();
  PaintRowLines(pc, text);
}

void PaintRowLines(PaintContext& pc, const CTextObj& text) {
  const TextBoxFormat& format = text.box_format();
  if (!format.RowLines) return;
  const int32_t width = text.GetRect().Width();
  const int32_t height = text.GetRect().Height();
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetPen({PenStyle::Solid, 1, pc.PrintColor(format.RowLineColor)});
  const int32_t x0 = pc.ToDeviceX(format.LeftMargin);
  const int32_t x1 = pc.ToDeviceX(width - format.RightMargin);
  auto line = [&](int32_t y) {
    // One unit below the row bottom, so the line sits under the row's last pixel.
    const int32_t d = pc.ToDeviceY(y + 1);
    canvas.DrawLine({x0, d}, {x1, d});
  };
  // With no rows, ruling starts one pitch below the top margin. A row ending below the box draws
  // no line but still moves `last`, so no pitch lines follow it.
  int32_t last = format.TopMargin;
  for (const auto& row : text.rows()) {
    if (row->GetBottom() <= height) line(row->GetBottom());
    last = row->GetBottom();
  }
  // Font height in 0.01 mm is rounded to 0.1 mm. For example 423 gives 42; with LineSpace 8 the
  // pitch is 50, and with last 120 and height 300 lines fall at 170, 220 and 270. A pitch of zero
  // or less adds no lines. int64 keeps the sums from overflowing.
  const int64_t pitch = static_cast<int64_t>((text.default_char_format().FontHeight() + 5) / 10) +
                        text.default_row_format().LineSpace;
  if (pitch > 0) {
    int lines = 0;
    for (int64_t y = static_cast<int64_t>(last) + pitch; y < height && lines < kMostRuledLines;
         y += pitch, ++lines) {
      line(static_cast<int32_t>(y));
    }
  }
  canvas.Restore();
}

void PaintFrameBorder(PaintContext& pc, const CTextFrame& frame, COLORREF color) {
  PaintBorderSides(pc, BoxDeviceRect(pc, frame), frame.side_flags(), frame.border_style(),
                   frame.border_width(), color);
}

void PaintBorderSides(PaintContext& pc, const CRect& box, const CRect& sides, int32_t style,
                      int32_t width, COLORREF color) {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetBackground(false, 0);
  canvas.SetBrush({});
  // The last pixel inside the box, so lines on the right and bottom sides do not fall just outside
  // it.
  const int32_t right = box.right - 1, bottom = box.bottom - 1;
  if (IsCompoundLineStyle(style)) {
    // Parallel strokes from the edge inwards, each pair of sides closing into a nested rectangle.
    canvas.IntersectClip(box);
    const CompoundStrokes strokes = CompoundLineStrokes(pc, style);
    int32_t inset = 0;
    for (int32_t w : strokes.widths) {
      const int32_t d = inset + w / 2;
      canvas.SetPen({PenStyle::Solid, w, color});
      if (sides.left) canvas.DrawLine({box.left + d, box.top + d}, {box.left + d, bottom - d});
      if (sides.right) canvas.DrawLine({right - d, box.top + d}, {right - d, bottom - d});
      if (sides.top) canvas.DrawLine({box.left + d, box.top + d}, {right - d, box.top + d});
      if (sides.bottom) canvas.DrawLine({box.left + d, bottom - d}, {right - d, bottom - d});
      inset += w + strokes.gap;
    }
  } else if (std::optional<PenSpec> pen = LinePen(pc, style, width, color)) {
    canvas.SetPen(*pen);
    if (sides.left) canvas.DrawLine({box.left, box.top}, {box.left, bottom});
    if (sides.right) canvas.DrawLine({right, box.top}, {right, bottom});
    if (sides.top) canvas.DrawLine({box.left, box.top}, {right, box.top});
    if (sides.bottom) canvas.DrawLine({box.left, bottom}, {right, bottom});
  }
  canvas.Restore();
}

void PaintQuickMenuButton(PaintContext& pc, const CTextFrame& frame) {
  if (frame.box_format().QuickMenu.empty()) return;
  const CRect box = BoxDeviceRect(pc, frame);
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetBrush({});
  // The grey outline appears only when the frame has no border of its own. The canvas is restored
  // before the button, which saves its own state.
  if (frame.border_style() == kLineNone) {
    canvas.SetPen({PenStyle::Solid, 1, kQuickMenuOutline});
    canvas.DrawRectangle(box);
  }
  canvas.Restore();
  PaintDropDownButton(pc, box);
}

void PaintDropDownButton(PaintContext& pc, const CRect& box) {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  // At least 4 device pixels. With side 20 the button's right edge sits 5 pixels inside the box,
  // it is centred vertically, and the downward triangle is inset by 4.
  const int32_t side = std::max(4, pc.ToDeviceX(kDropDownSize));
  const int32_t right = box.right - side / 4;
  const CRect button{right - side, box.top + (box.Height() - side) / 2, right,
                     box.top + (box.Height() - side) / 2 + side};
  canvas.SetBrush({});
  canvas.SetPen({PenStyle::Solid, 1, kDropDownEdge});
  canvas.DrawRectangle(button);
  const int32_t inset = side / 5;
  canvas.SetPen({PenStyle::Null, 0, 0});
  canvas.SetBrush({BrushSpec::Kind::Solid, kDropDownArrow, Hatch::Horizontal});
  canvas.DrawPolygon({{button.left + inset, button.top + inset},
                      {button.right - inset, button.top + inset},
                      {(button.left + button.right) / 2, button.bottom - inset}});
  canvas.Restore();
}

// --- Draw slots
// ------------------------------------------------------------------------------------

void CTextObj::Draw(PaintContext& pc) const {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  EnterBox(pc, *this);
  PaintFill(pc, *this, BoxDeviceRect(pc, *this), FillShape::Rectangle);
  PaintTextContent(pc, *this);
  // Restoring before the base drawing puts it back in the caller's coordinates, not the box's.
  canvas.Restore();
  CBasicObj::Draw(pc);
}

void CTextFrame::Draw(PaintContext& pc) const {
  // No-print frames are skipped only when printing. The quick-menu button appears only on screen.
  if (pc.ForPrint() && GetNoPrint() != 0) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  EnterBox(pc, *this);
  if (!pc.ForPrint()) PaintQuickMenuButton(pc, *this);
  PaintFrameShape(pc, *this, BoxDeviceRect(pc, *this), pc.PrintColor(border_color()));
  PaintTextContent(pc, *this);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

void CRotateRow::Draw(PaintContext& pc) const {
  // The straight path goes through CTextFrame::Draw, which does its own no-print check.
  if (!PaintsRotated(*this)) {
    CTextFrame::Draw(pc);
    return;
  }
  if (pc.ForPrint() && GetNoPrint() != 0) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  EnterBox(pc, *this);
  PaintRotatedRuns(pc, *this);
  if (pc.SelectedOnScreen(*this)) {
    const CRect box = GetRect();
    const CPoint center{box.Width() / 2, box.Height() / 2};
    // The box is taken at (0,0) because the origin is already at the box. The first point is
    // repeated to close the outline, which is drawn with a dotted black pen.
    std::vector<CPoint> outline =
        TurnedCorners({0, 0, box.Width(), box.Height()}, center, NormalizedAngle());
    for (CPoint& p : outline) p = pc.ToDevice(p);
    outline.push_back(outline.front());
    canvas.SetPen({PenStyle::Dot, 1, 0});
    canvas.DrawPolyline(outline);
  }
  canvas.Restore();
  CBasicObj::Draw(pc);
}

CRect CRotateRow::GetBoundRect() const {
  const CRect box = GetRect();
  // The same small-angle test as PaintsRotated, without its edit state, returns the plain box.
  if (std::abs(static_cast<int64_t>(GetAngle())) <= kLargestUnrotatedAngle) return box;
  const CPoint center{box.Width() / 2, box.Height() / 2};
  CRect bound;
  bool any = false;
  for (const auto& row : rows()) {
    for (const auto& run : row->runs()) {
      // Normalized orders the edges, so the min/max union is independent of how the rectangle was
      // stored. The union is relative to the box and is offset back to document coordinates; with
      // no runs the box itself is returned.
      const CRect r = run->GetRect().Offset(row->GetLeft(), row->GetTop()).Normalized();
      for (CPoint p : TurnedCorners(r, center, NormalizedAngle())) {
        if (!any) {
          bound = {p.x, p.y, p.x, p.y};
          any = true;
        }
        bound = {std::min(bound.left, p.x), std::min(bound.top, p.y), std::max(bound.right, p.x),
                 std::max(bound.bottom, p.y)};
      }
    }
  }
  return any ? bound.Offset(box.left, box.top) : box;
}

void CRotateChar::Draw(PaintContext& pc) const {
  if (pc.ForPrint() && GetNoPrint() != 0) return;
  if (text_.empty()) {
    CBasicObj::Draw(pc);
    return;
  }
  FontSpec font;
  font.face = face_name_;
  // Height in 0.01 mm is rounded to 0.1 mm, converted to device units, clamped to 1..16384 and
  // made negative, as RunFont's heights are.
  font.height = -std::clamp(pc.ToDeviceY((GetFontHeight() + 5) / 10), 1, 16384);
  // For example, height 40 with scale 150 gives width 30. A scale of 100 or of zero or less leaves
  // the width unset. The int64 product cannot overflow.
  if (char_scale_ != 100 && char_scale_ > 0) {
    font.width = static_cast<int32_t>(
        std::min<int64_t>(-static_cast<int64_t>(font.height) * char_scale_ / 200, 16384));
  }
  font.escapement = angle_;
  font.weight = std::clamp(weight_, 0, 1000);
  font.italic = italic_ != 0;
  font.underline = underline_ != 0;
  const unsigned char first =
      face_name_.empty() ? 0 : static_cast<unsigned char>(face_name_.front());
  // A face name starting with a printable ASCII character gets charset 1; any other first byte, an
  // empty name included, gets 134.
  font.charset = first >= 0x20 && first <= 0x7E ? 1 : 134;

  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetFont(font);
  canvas.SetBackground(false, 0);
  canvas.SetTextColor(pc.PrintColor(static_cast<COLORREF>(kept_value1_)));
  // The character turns about the centre of its box.
  const CRect d = pc.ToDevice(GetRect());
  const CPoint center = d.Center();
  const int32_t w = canvas.TextWidth(text_);
  const int32_t h = canvas.GetTextMetrics().height;
  canvas.DrawText(RotatePoint({center.x - w / 2, center.y - h / 2}, center, angle_), text_);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

}  // namespace vantre
