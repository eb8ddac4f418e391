/*
 * Draws the shared parts of shapes onto a canvas: outlines through a list of device points, the
 * heads and marks at the ends of lines, and the colour choices used when printing. IsDrawn and
 * DrawnLine are applied before any drawing, so objects marked not to print are skipped and line
 * colours pass through PrintColor. Each drawing routine brackets its pen and brush changes with
 * Save and Restore. LineEndReach tells bounding-rectangle code how far a head drawn by DrawLineEnd
 * can extend past the end point.
 */
#include "engine/shapes/shape_paint.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/basic_obj.h"
#include "engine/objects/paint_context.h"

namespace vantre {
namespace {

// End types 1-3: half-width and length of the head in multiples of the square root of the width.
struct HeadShape {
  int half_width;
  int length;
};
// Indexed by type - 1. For type 1 at width 4, the square root is 2, so the head is 16 units to
// each side and 40 units long.
constexpr HeadShape kHeads[] = {{8, 20}, {8, 10}, {6, 20}};

// The end-mark kinds the mark routine knows by name.
enum EndMark : int32_t {
  kMarkRing = 1,
  kMarkSquare = 2,
  kMarkDiamond = 3,
  kMarkDot = 4,
};

// Widths from files may be anything; a head is never drawn wider than a page.
int32_t UsableWidth(int32_t width) { return std::clamp(width, 1, 10000); }

}  // namespace

bool IsDrawn(const PaintContext& pc, const CBasicObj& object) {
  // An object is skipped only when the context prints and the object's no-print flag is set.
  return !(pc.ForPrint() && object.GetNoPrint() != 0);
}

LineProps DrawnLine(const PaintContext& pc, const LineProps& line) {
  LineProps drawn = line;
  drawn.color = pc.PrintColor(line.color);
  return drawn;
}

void StrokePoints(PaintContext& pc, const std::vector<CPoint>& device, const LineProps& line,
                  bool closed) {
  // A single point or an empty list draws nothing. LinePen may also give no pen, in which case
  // nothing is drawn either.
  if (device.size() < 2) return;
  std::optional<PenSpec> pen = LinePen(pc, line.style, line.width, line.color);
  if (!pen) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  // A transparent background and an empty brush make the stroke draw only the line, leaving the
  // shape's inside untouched.
  canvas.SetBackground(false, 0);
  canvas.SetBrush({});
  canvas.SetPen(*pen);
  if (device.size() == 2 && !closed) {
    canvas.DrawLine(device[0], device[1]);
  } else if (closed) {
    // A copy of the points with the first one added again at the end, so the polyline closes.
    std::vector<CPoint> ring = device;
    ring.push_back(device.front());
    canvas.DrawPolyline(ring);
  } else {
    canvas.DrawPolyline(device);
  }
  canvas.Restore();
}

void DrawLineEnd(PaintContext& pc, int32_t type, CPoint tip, CPoint from, const LineProps& line) {
  // Type 0 and negative types draw no end.
  if (type <= 0) return;
  const int32_t w = UsableWidth(line.width);
  double dx = static_cast<double>(tip.x) - from.x;
  double dy = static_cast<double>(tip.y) - from.y;
  double length = std::hypot(dx, dy);
  if (length == 0) {
    // No direction to follow: the end point is taken 10 units further right.
    dx = 10.0;
    dy = 0.0;
    length = 10.0;
  }
  const double ux = dx / length, uy = dy / length;
  auto device = [&](double x, double y) {
    // Points are computed in document units, rounded to the nearest unit and clamped to the
    // document before being mapped to device units.
    return pc.ToDevice(CPoint{ClampToDocument(std::llround(x)), ClampToDocument(std::llround(y))});
  };
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetBackground(false, 0);
  canvas.SetBrush({BrushSpec::Kind::Solid, line.color, Hatch::Horizontal});
  if (type <= 3) {
    // Types 1 to 3 draw a triangle. Its tip is the end point, and its base lies back along the
    // line, with its two corners perpendicular to the line at half the width.
    const HeadShape head = kHeads[type - 1];
    const double a = std::sqrt(static_cast<double>(w));
    const double half = head.half_width * a, back = head.length * a;
    const double bx = tip.x - ux * back, by = tip.y - uy * back;
    canvas.SetPen({PenStyle::InsideFrame, std::max(1, pc.ToDeviceX(w)), line.color});
    canvas.DrawPolygon({device(tip.x, tip.y), device(bx - uy * half, by + ux * half),
                        device(bx + uy * half, by - ux * half)});
    // This branch returns early, so it must restore the canvas itself.
    canvas.Restore();
    return;
  }
  canvas.SetPen({PenStyle::Solid, 1, line.color});
  const CPoint at = device(tip.x, tip.y);
  // Type 4 is a ring, 5 a square, 6 a diamond, 7 a dot, and 8 and above a bar across the end.
  switch (type - 3) {
    case kMarkSquare: {
      const int32_t half = std::max(1, pc.ToDeviceX(3 * w));
      canvas.DrawRectangle({at.x - half, at.y - half, at.x + half, at.y + half});
      break;
    }
    case kMarkDot:
    case kMarkRing: {
      const int32_t half = std::max(1, pc.ToDeviceX(2 * w));
      // A ring is a dot with its brush cleared, leaving only the outline.
      if (type - 3 == kMarkRing) canvas.SetBrush({});
      canvas.DrawEllipse({at.x - half, at.y - half, at.x + half, at.y + half});
      break;
    }
    case kMarkDiamond: {
      // The diamond points along the line, with its corners 3 × width from the end point.
      const double half = 3.0 * w;
      canvas.DrawPolygon({device(tip.x + ux * half, tip.y + uy * half),
                          device(tip.x - uy * half, tip.y + ux * half),
                          device(tip.x - ux * half, tip.y - uy * half),
                          device(tip.x + uy * half, tip.y - ux * half)});
      break;
    }
    default: {
      // A bar across the end.
      const double half = 3.0 * w;
      canvas.SetPen({PenStyle::Solid, std::max(1, pc.ToDeviceX(w)), line.color});
      canvas.DrawLine(device(tip.x - uy * half, tip.y + ux * half),
                      device(tip.x + uy * half, tip.y - ux * half));
      break;
    }
  }
  canvas.Restore();
}

int32_t LineEndReach(int32_t type, int32_t width) {
  if (type <= 0) return 0;
  const int32_t w = UsableWidth(width);
  int32_t reach = 3 * w;
  if (type <= 3) {
    // Types 1 to 3 reach half the head's width plus the line width. At width 4 and type 1 that is
    // 16 + 4 = 20; the other types reach 3 × width.
    reach = static_cast<int32_t>(std::ceil(kHeads[type - 1].half_width * std::sqrt(w))) + w;
  }
  // Thin heads keep the margin of 8 units every arrow line has.
  return std::max(8, reach);
}

std::optional<COLORREF> PlainFillOf(const CBasicObj& object) {
  // No fill, or a fill without a colour, gives nullopt, so a solid form is drawn unfilled.
  if (!object.HasFill() || object.GetFillColor() == kNoColor) return std::nullopt;
  return object.GetFillColor();
}

COLORREF Shaded(COLORREF color, int percent) {
  auto channel = [percent](int v) {
    // A positive percent moves each channel toward 255 and a negative one toward 0, using integer
    // division. A channel of 100 becomes 177 at +50 and 50 at -50.
    return static_cast<uint8_t>(percent >= 0 ? v + (255 - v) * percent / 100
                                             : v + v * percent / 100);
  };
  return Rgb(channel(RedOf(color)), channel(GreenOf(color)), channel(BlueOf(color)));
}

}  // namespace vantre
