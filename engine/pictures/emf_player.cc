/*
 * Plays an enhanced metafile's records onto a Canvas, fitted into a destination rectangle. PlayEmf
 * reads and checks the header, then a Player walks the records in order. The Player keeps a
 * device-context state (mapping, world transform, selected pen, brush and font, colours, current
 * position) that every drawing record maps through, plus a handle-indexed table of created
 * objects. Changes that affect pen width or colours are pushed to the canvas through ApplyDc. Work
 * is bounded by counts of records, points, saved states and handles, and every field read goes
 * through Reader, which yields 0 past the end of a record.
 */
#include "engine/pictures/emf_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/paint/canvas.h"
#include "engine/pictures/bmp_reader.h"
#include "engine/pictures/emf_records.h"

namespace vantre {
namespace {

// Bounds on the work of one picture, whatever its bytes say.
constexpr int kMaxRecords = 1 << 20;
// points_ counts every point read or generated: polygon points, curve and arc points, text
// characters, and one per 64 pixel entries of a bitmap. Play stops once the count passes this
// limit.
constexpr int64_t kMaxPoints = int64_t{1} << 22;
constexpr int kMaxSavedStates = 256;
// Caps the object table whatever the header's handle count says; handles at or beyond the table
// are ignored by Select and Slot.
constexpr uint32_t kMaxHandles = 1 << 16;
// Segments a cubic Bézier curve or a quarter of an ellipse is drawn with.
constexpr int kCurveSegments = 16;

// Little-endian reads from one record; a read that would pass the end yields 0, so handlers need
// no length check before each field.
struct Reader {
  std::span<const uint8_t> rec;
  bool Has(size_t at, size_t n) const { return at + n <= rec.size(); }
  uint32_t U32(size_t at) const {
    if (!Has(at, 4)) return 0;
    return uint32_t{rec[at]} | (uint32_t{rec[at + 1]} << 8) | (uint32_t{rec[at + 2]} << 16) |
           (uint32_t{rec[at + 3]} << 24);
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  int16_t I16(size_t at) const {
    if (!Has(at, 2)) return 0;
    return static_cast<int16_t>(rec[at] | (rec[at + 1] << 8));
  }
  float F32(size_t at) const {
    const uint32_t bits = U32(at);
    float f;
    std::memcpy(&f, &bits, 4);
    // NaN and infinities from the file become 0 so that they cannot spread through the transforms.
    return std::isfinite(f) ? f : 0.0f;
  }
  CRect Rect(size_t at) const { return {I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
};

struct Xform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  // Row-vector composition matching Map, where x' = x*m11 + y*m21 + dx: the result applies this
  // transform first, then b.
  Xform Then(const Xform& b) const {  // this, then b
    return {m11 * b.m11 + m12 * b.m21,      m11 * b.m12 + m12 * b.m22,
            m21 * b.m11 + m22 * b.m21,      m21 * b.m12 + m22 * b.m22,
            dx * b.m11 + dy * b.m21 + b.dx, dx * b.m12 + dy * b.m22 + b.dy};
  }
};

enum class ObjectKind { None, Pen, Brush, Font };
// One slot of the handle table; kind says which of the three specs holds, and selecting copies the
// whole slot into DcState.
struct GdiObject {
  ObjectKind kind = ObjectKind::None;
  PenSpec pen;
  double pen_width = 0;  // logical
  BrushSpec brush;
  FontSpec font;  // height and width logical
};

// SaveDc copies the whole state onto saved_ and RestoreDc copies it back, so everything a restore
// must undo lives here.
struct DcState {
  uint32_t map_mode = emr::kMmText;
  double window_org_x = 0, window_org_y = 0, window_ext_x = 1, window_ext_y = 1;
  double viewport_org_x = 0, viewport_org_y = 0, viewport_ext_x = 1, viewport_ext_y = 1;
  Xform world;
  GdiObject pen;
  GdiObject brush;
  GdiObject font;
  COLORREF text_color = 0;
  COLORREF bk_color = 0xFFFFFF;
  bool bk_opaque = true;
  uint32_t text_align = 0;
  CPoint current;  // logical
};

// A colour is only taken when its top byte is 0; otherwise the previous colour stays.
bool ValidColour(uint32_t c) { return (c & 0xFF000000u) == 0; }

class Player {
 public:
  Player(Canvas& canvas, const EmfHeader& header, const CRect& dest)
      : canvas_(canvas), header_(header) {
    // At least one slot and at most kMaxHandles, whatever the header says.
    objects_.resize(std::min<uint32_t>(std::max<uint32_t>(header.handles, 1), kMaxHandles));
    // The frame, in the reference device's pixels, goes onto `dest`.
    const double px_x =
        header.millimetres.cx > 0 ? double(header.device.cx) / (header.millimetres.cx * 100.0) : 0;
    const double px_y =
        header.millimetres.cy > 0 ? double(header.device.cy) / (header.millimetres.cy * 100.0) : 0;
    // Frame units are hundredths of a millimetre (millimetres times 100 in px_x). Example: 1920
    // device pixels over 508 mm give 1920/50800 pixels a unit, so a frame right edge of 50800
    // lands on pixel 1920.
    double fx0 = header.frame.left * px_x, fy0 = header.frame.top * px_y;
    double fx1 = header.frame.right * px_x, fy1 = header.frame.bottom * px_y;
    // When the frame is empty or the device size is unknown (px 0), the inclusive bounds in pixels
    // are used instead, hence the +1. The negated comparisons also catch NaN.
    if (!(fx1 > fx0) || !(fy1 > fy0)) {
      fx0 = header.bounds.left;
      fy0 = header.bounds.top;
      fx1 = header.bounds.right + 1.0;
      fy1 = header.bounds.bottom + 1.0;
    }
    // Example: a frame from 0 to 1000 pixels onto dest 100 to 600 gives scale 0.5 and offset 100,
    // so frame pixel 400 lands at 300.
    scale_x_ = (dest.right - dest.left) / (fx1 - fx0);
    scale_y_ = (dest.bottom - dest.top) / (fy1 - fy0);
    offset_x_ = dest.left - fx0 * scale_x_;
    offset_y_ = dest.top - fy0 * scale_y_;
    // Pixels per millimetre for the fixed map modes; 96/25.4 is 96 pixels an inch, used when the
    // header gives no size.
    pixels_per_mm_x_ =
        header.millimetres.cx > 0 ? double(header.device.cx) / header.millimetres.cx : 96 / 25.4;
    pixels_per_mm_y_ =
        header.millimetres.cy > 0 ? double(header.device.cy) / header.millimetres.cy : 96 / 25.4;
    // The state before any selection: a solid one-pixel black pen, a solid white brush and a
    // 12-unit Arial font.
    dc_.pen.kind = ObjectKind::Pen;
    dc_.pen.pen = {PenStyle::Solid, 1, 0};
    dc_.brush.kind = ObjectKind::Brush;
    dc_.brush.brush = {BrushSpec::Kind::Solid, 0xFFFFFF, Hatch::Horizontal};
    dc_.font.kind = ObjectKind::Font;
    dc_.font.font.face = "Arial";
    dc_.font.font.height = -12;
  }

  EmfPlayResult Play(std::span<const uint8_t> emf) {
    EmfPlayResult result;
    canvas_.Save();
    ApplyDc();
    size_t at = 0;
    int count = 0;
    // Each record starts with its type and byte size; play stops at the first record whose size is
    // below 8, not a multiple of 4, or past the end.
    while (at + 8 <= emf.size()) {
      const uint32_t type = Reader{emf.subspan(at)}.U32(0);
      const uint32_t size = Reader{emf.subspan(at)}.U32(4);
      // The size is compared with emf.size() - at rather than summed; the loop condition keeps
      // that subtraction from wrapping.
      if (size < 8 || size % 4 != 0 || size > emf.size() - at) {
        result.error = "a record runs past the end of the picture";
        break;
      }
      if (++count > kMaxRecords) {
        result.error = "too many records";
        break;
      }
      // The end record ends play successfully even when bytes follow it.
      if (type == emr::kEof) {
        result.ok = true;
        break;
      }
      // The point count is checked before each record, so one record can pass the limit, and play
      // stops at the next one.
      if (points_ > kMaxPoints) {
        result.error = "too many points";
        break;
      }
      // Record returns false only for types it does not handle; those are merely counted as
      // skipped.
      if (Record(type, Reader{emf.subspan(at, size)})) {
        ++result.records_played;
      } else {
        ++result.records_skipped;
      }
      at += size;
    }
    // Running out of bytes without an end record still counts as played when no error was set;
    // fewer than 8 trailing bytes also land here.
    if (at + 8 > emf.size() && result.error.empty()) result.ok = true;
    // An open path is ended, and every SaveDc still open is undone, so the canvas leaves Play as
    // it came; the last Restore pairs with the Save at the start.
    if (in_path_) canvas_.EndPath();
    while (saved_depth_ > 0) {
      canvas_.Restore();
      --saved_depth_;
    }
    canvas_.Restore();
    return result;
  }

 private:
  // Logical point to device point of the canvas.
  void Map(double x, double y, double& dx, double& dy) const {
    const Xform& w = dc_.world;
    double px = x * w.m11 + y * w.m21 + w.dx;
    double py = x * w.m12 + y * w.m22 + w.dy;
    switch (dc_.map_mode) {
      case emr::kMmIsotropic:
      case emr::kMmAnisotropic: {
        // A window extent of 0 is taken as 1 so that the division stays finite.
        const double wx = dc_.window_ext_x != 0 ? dc_.window_ext_x : 1;
        const double wy = dc_.window_ext_y != 0 ? dc_.window_ext_y : 1;
        double sx = dc_.viewport_ext_x / wx;
        double sy = dc_.viewport_ext_y / wy;
        // Isotropic mode keeps equal scales: both take the smaller magnitude with their own sign,
        // so sx 2 and sy -3 become 2 and -2.
        if (dc_.map_mode == emr::kMmIsotropic) {
          const double s = std::min(std::abs(sx), std::abs(sy));
          sx = sx < 0 ? -s : s;
          sy = sy < 0 ? -s : s;
        }
        px = (px - dc_.window_org_x) * sx + dc_.viewport_org_x;
        py = (py - dc_.window_org_y) * sy + dc_.viewport_org_y;
        break;
      }
      case emr::kMmText: break;
      default: {
        // Fixed units with y upwards.
        double mm = 0.1;
        if (dc_.map_mode == emr::kMmHiMetric) mm = 0.01;
        if (dc_.map_mode == emr::kMmLoEnglish) mm = 0.254;
        if (dc_.map_mode == emr::kMmHiEnglish) mm = 0.0254;
        if (dc_.map_mode == emr::kMmTwips) mm = 25.4 / 1440;
        px = (px - dc_.window_org_x) * mm * pixels_per_mm_x_ + dc_.viewport_org_x;
        py = -(py - dc_.window_org_y) * mm * pixels_per_mm_y_ + dc_.viewport_org_y;
        break;
      }
    }
    dx = px * scale_x_ + offset_x_;
    dy = py * scale_y_ + offset_y_;
  }
  // Device units stay well inside 32 bits whatever a damaged file holds.
  static int32_t ToDeviceUnit(double v) {
    return static_cast<int32_t>(std::lround(std::clamp(v, -1.0e8, 1.0e8)));
  }
  CPoint Device(double x, double y) const {
    double dx, dy;
    Map(x, y, dx, dy);
    return {ToDeviceUnit(dx), ToDeviceUnit(dy)};
  }
  CPoint Device(CPoint p) const { return Device(p.x, p.y); }
  CRect DeviceRect(const CRect& r) const {
    CPoint a = Device(r.left, r.top);
    CPoint b = Device(r.right, r.bottom);
    // Normalized so that the rectangle stays ordered when a mapping flips y, as the fixed modes
    // do.
    return CRect{a.x, a.y, b.x, b.y}.Normalized();
  }
  // A logical length along x and y in device units.
  double ScaleX() const {
    double x0, y0, x1, y1;
    Map(0, 0, x0, y0);
    Map(1, 0, x1, y1);
    return std::hypot(x1 - x0, y1 - y0);
  }
  double ScaleY() const {
    double x0, y0, x1, y1;
    Map(0, 0, x0, y0);
    Map(0, 1, x1, y1);
    return std::hypot(x1 - x0, y1 - y0);
  }

  void ApplyDc() {
    // Pen widths are logical and scaled here. A width of 0, or one that maps below a pixel, draws
    // one pixel wide, and widths are capped at 1e5. Example: width 10 at scale 0.25 gives
    // lround(2.5) = 3.
    PenSpec pen = dc_.pen.pen;
    if (pen.style != PenStyle::Null) {
      pen.width = std::max(
          1, static_cast<int32_t>(std::lround(std::min(dc_.pen.pen_width * ScaleX(), 1.0e5))));
    }
    canvas_.SetPen(pen);
    canvas_.SetBrush(dc_.brush.brush);
    canvas_.SetTextColor(dc_.text_color);
    canvas_.SetBackground(dc_.bk_opaque, dc_.bk_color);
  }

  void Count(size_t points) { points_ += static_cast<int64_t>(points); }

  // Reads count points of 4 bytes (two int16) or 8 bytes (two int32) from at. If the record does
  // not hold them all, none are returned and none are counted.
  std::vector<CPoint> Points(const Reader& r, size_t at, uint32_t count, bool small) {
    std::vector<CPoint> out;
    const size_t each = small ? 4 : 8;
    if (!r.Has(at, size_t{count} * each)) return out;
    Count(count);
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      const size_t p = at + i * each;
      out.push_back(small ? CPoint{r.I16(p), r.I16(p + 2)} : CPoint{r.I32(p), r.I32(p + 4)});
    }
    return out;
  }
  std::vector<CPoint> ToDevice(const std::vector<CPoint>& logical) const {
    std::vector<CPoint> out;
    out.reserve(logical.size());
    for (CPoint p : logical) out.push_back(Device(p));
    return out;
  }
  // The cubic pieces after `start`, flattened.
  std::vector<CPoint> Bezier(CPoint start, const std::vector<CPoint>& controls) {
    std::vector<CPoint> out{Device(start)};
    CPoint p0 = start;
    for (size_t i = 0; i + 2 < controls.size(); i += 3) {
      const CPoint p1 = controls[i], p2 = controls[i + 1], p3 = controls[i + 2];
      for (int s = 1; s <= kCurveSegments; ++s) {
        const double t = double(s) / kCurveSegments, u = 1 - t;
        const double x =
            u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
        const double y =
            u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
        out.push_back(Device(x, y));
      }
      p0 = p3;
    }
    Count(out.size());
    return out;
  }
  // Points of the ellipse in `box` from the angle of `from` counter-clockwise to that of `to`
  // (as y grows downward, counter-clockwise on the screen).
  std::vector<CPoint> ArcPoints(const CRect& box, CPoint from, CPoint to) {
    // In doubles: a damaged file's box can lie anywhere in the 32-bit range.
    const double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double rx = std::abs(right - left) / 2, ry = std::abs(bottom - top) / 2;
    // Angles are taken with y negated, so they grow counter-clockwise on screen. a1 is moved past
    // a0, so the sweep always runs counter-clockwise, and equal angles give a full ellipse.
    const double a0 = std::atan2(-(from.y - cy), from.x - cx);
    double a1 = std::atan2(-(to.y - cy), to.x - cx);
    while (a1 <= a0) a1 += 2 * std::numbers::pi;
    // 64 steps over any sweep, so every arc has 65 points.
    const int steps = kCurveSegments * 4;
    std::vector<CPoint> out;
    for (int i = 0; i <= steps; ++i) {
      const double a = a0 + (a1 - a0) * i / steps;
      out.push_back(Device(cx + rx * std::cos(a), cy - ry * std::sin(a)));
    }
    Count(out.size());
    return out;
  }

  // Handles with the stock bit name built-in objects; others index objects_. Selecting copies the
  // object into dc_, so deleting it later does not change what is drawn.
  void Select(uint32_t handle) {
    if (handle & emr::kStockObject) {
      const uint32_t stock = handle & ~emr::kStockObject;
      auto brush = [&](BrushSpec::Kind kind, COLORREF c) {
        dc_.brush.brush = {kind, c, Hatch::Horizontal};
      };
      switch (stock) {
        case emr::kWhiteBrush: brush(BrushSpec::Kind::Solid, 0xFFFFFF); break;
        case emr::kLightGreyBrush: brush(BrushSpec::Kind::Solid, 0xC0C0C0); break;
        case emr::kGreyBrush: brush(BrushSpec::Kind::Solid, 0x808080); break;
        case emr::kDarkGreyBrush: brush(BrushSpec::Kind::Solid, 0x404040); break;
        case emr::kBlackBrush: brush(BrushSpec::Kind::Solid, 0); break;
        case emr::kNullBrush: brush(BrushSpec::Kind::Null, 0); break;
        case emr::kWhitePen:
          // Stock pens have pen_width 0, which ApplyDc turns into one pixel.
          dc_.pen.pen = {PenStyle::Solid, 1, 0xFFFFFF}, dc_.pen.pen_width = 0;
          break;
        case emr::kBlackPen: dc_.pen.pen = {PenStyle::Solid, 1, 0}, dc_.pen.pen_width = 0; break;
        case emr::kNullPen: dc_.pen.pen = {PenStyle::Null, 0, 0}; break;
        default: break;  // stock fonts and palettes: the default font stays
      }
      ApplyDc();
      return;
    }
    // Unknown handles and empty slots leave the selection as it was.
    if (handle >= objects_.size()) return;
    const GdiObject& object = objects_[handle];
    switch (object.kind) {
      case ObjectKind::Pen: dc_.pen = object; break;
      case ObjectKind::Brush: dc_.brush = object; break;
      case ObjectKind::Font: dc_.font = object; break;
      case ObjectKind::None: return;
    }
    ApplyDc();
  }
  GdiObject* Slot(uint32_t handle) {
    return handle < objects_.size() ? &objects_[handle] : nullptr;
  }

  static PenStyle PenStyleOf(uint32_t style) {
    // Only the low four bits choose the dash style; 0 and values not listed draw solid.
    switch (style & 0x0F) {
      case 1: return PenStyle::Dash;
      case 2: return PenStyle::Dot;
      case 3: return PenStyle::DashDot;
      case 4: return PenStyle::DashDotDot;
      case 5: return PenStyle::Null;
      case 6: return PenStyle::InsideFrame;
      default: return PenStyle::Solid;
    }
  }

  // Fewer than two points draw nothing, which also covers a point list that Points refused.
  void Shape(const std::vector<CPoint>& pts, bool closed) {
    if (pts.size() < 2) return;
    if (closed) {
      canvas_.DrawPolygon(pts);
    } else {
      canvas_.DrawPolyline(pts);
    }
  }

  // Reads the reference point (36), the character count (44), the character offset (48) and the
  // advance offset (72), with offsets counted from the record start; more than 65536 characters
  // are refused.
  void Text(const Reader& r, bool wide) {
    const CPoint reference{r.I32(36), r.I32(40)};
    const uint32_t chars = r.U32(44);
    const uint32_t offset = r.U32(48);
    const uint32_t dx_offset = r.U32(72);
    const size_t unit = wide ? 2 : 1;
    if (chars == 0 || chars > 1 << 16 || !r.Has(offset, size_t{chars} * unit)) return;
    Count(chars);
    std::string gbk;
    std::vector<int32_t> advances;
    const bool has_dx = dx_offset != 0 && r.Has(dx_offset, size_t{chars} * 4);
    const double scale = ScaleX();
    for (uint32_t i = 0; i < chars; ++i) {
      std::string piece;
      // Each UTF-16 unit is converted to GBK on its own.
      if (wide) {
        piece = Utf16LeToGbk(
            std::string_view(reinterpret_cast<const char*>(r.rec.data() + offset + 2 * i), 2));
      } else {
        piece.assign(1, static_cast<char>(r.rec[offset + i]));
        // A lead byte and its trail byte are one character with one advance each.
      }
      if (has_dx) {
        // Advances are logical, scaled like x and clamped to plus or minus 1e6. A two-byte GBK
        // piece gets the advance split across its bytes: 15 becomes 7 and 8.
        const int32_t a = static_cast<int32_t>(
            std::lround(std::clamp(r.I32(dx_offset + 4 * i) * scale, -1.0e6, 1.0e6)));
        if (piece.size() == 2) {
          advances.push_back(a / 2);
          advances.push_back(a - a / 2);
        } else {
          advances.push_back(a);
        }
      }
      gbk += piece;
    }
    FontSpec font = dc_.font.font;
    // Height follows the y length of a unit and width the x length; a height that rounds to 0
    // becomes -1, so the canvas never gets a zero height.
    font.height =
        static_cast<int32_t>(std::lround(std::clamp(font.height * ScaleY(), -16384.0, 16384.0)));
    font.width = static_cast<int32_t>(std::lround(std::clamp(font.width * ScaleX(), 0.0, 16384.0)));
    if (font.height == 0) font.height = -1;
    canvas_.SetFont(font);
    // With the lowest bit of text_align set, text starts at the current position instead of the
    // record's reference point.
    CPoint at = Device(dc_.text_align & 1 ? dc_.current : reference);
    // With advances, the width is their sum; otherwise the canvas measures the text in the font
    // just set.
    const int32_t width = has_dx ? [&] {
      int32_t w = 0;
      for (int32_t a : advances) w += a;
      return w;
    }()
                                 : canvas_.TextWidth(gbk);
    const TextMetrics metrics = canvas_.GetTextMetrics();
    // Both bits of 6 set move the start left by half the width, and 2 alone by the whole width.
    // Vertically, 24 moves it up by the ascent and 8 by the full height.
    const uint32_t horizontal = dc_.text_align & 6;
    if (horizontal == 6)
      at.x -= width / 2;
    else if (horizontal == 2)
      at.x -= width;
    const uint32_t vertical = dc_.text_align & 24;
    if (vertical == 24)
      at.y -= metrics.ascent;
    else if (vertical == 8)
      at.y -= metrics.height;
    canvas_.DrawText(at, gbk, has_dx ? &advances : nullptr);
  }

  // Joins the record's bitmap-info block and pixel bits into one DIB, puts a file header in front
  // with BmpFromDib and decodes it, so embedded bitmaps go through the same checks as BMP files.
  void Bitmap(const Reader& r, CRect dest, CRect source, size_t bmi_at, size_t bmi_size,
              size_t bits_at, size_t bits_size) {
    // Only a solid brush fills; with a hatched or null brush nothing is drawn.
    if (bmi_size == 0 || !r.Has(bmi_at, bmi_size) || !r.Has(bits_at, bits_size)) {
      // No source: the rectangle takes the brush.
      if (dc_.brush.brush.kind == BrushSpec::Kind::Solid)
        canvas_.FillRect(DeviceRect(dest), dc_.brush.brush.color);
      return;
    }
    std::vector<uint8_t> dib(r.rec.begin() + bmi_at, r.rec.begin() + bmi_at + bmi_size);
    dib.insert(dib.end(), r.rec.begin() + bits_at, r.rec.begin() + bits_at + bits_size);
    std::optional<std::vector<uint8_t>> bmp = BmpFromDib(dib);
    if (!bmp) return;
    std::optional<RasterImage> image = DecodeBmp(*bmp);
    if (!image) return;
    // One point for every 64 pixel entries, so large bitmaps use up the point budget.
    Count(image->pixels.size() / 64);
    const CPoint a = Device(dest.left, dest.top);
    const CPoint b = Device(dest.right, dest.bottom);
    const CRect target{a.x, a.y, b.x, b.y};
    // An empty source means the whole bitmap.
    if (source.IsEmpty()) source = {0, 0, image->width, image->height};
    // The source part is shown by clipping the whole picture, drawn at the part's scale.
    const double sx = (double(target.right) - target.left) / (double(source.right) - source.left);
    const double sy = (double(target.bottom) - target.top) / (double(source.bottom) - source.top);
    const CRect whole{ToDeviceUnit(target.left - source.left * sx),
                      ToDeviceUnit(target.top - source.top * sy),
                      ToDeviceUnit(target.left + (image->width - double(source.left)) * sx),
                      ToDeviceUnit(target.top + (image->height - double(source.top)) * sy)};
    canvas_.Save();
    canvas_.IntersectClip(target.Normalized());
    canvas_.DrawImage(whole, *image);
    canvas_.Restore();
  }

  // Returns true for every known type, even when its fields were unusable; fields start at offset
  // 8, after type and size.
  bool Record(uint32_t type, const Reader& r) {
    switch (type) {
      case emr::kHeader: return true;
      // Map mode and extents change the length of a logical unit, so ApplyDc recomputes the pen
      // width; origins only move points and need no reapply.
      case emr::kSetMapMode:
        dc_.map_mode = r.U32(8);
        ApplyDc();
        return true;
      case emr::kSetWindowExtEx:
        dc_.window_ext_x = r.I32(8), dc_.window_ext_y = r.I32(12);
        ApplyDc();
        return true;
      case emr::kSetWindowOrgEx:
        dc_.window_org_x = r.I32(8), dc_.window_org_y = r.I32(12);
        return true;
      case emr::kSetViewportExtEx:
        dc_.viewport_ext_x = r.I32(8), dc_.viewport_ext_y = r.I32(12);
        ApplyDc();
        return true;
      case emr::kSetViewportOrgEx:
        dc_.viewport_org_x = r.I32(8), dc_.viewport_org_y = r.I32(12);
        return true;
      case emr::kSetBkMode:
        // Only the value 2 makes the background opaque; any other value makes it transparent.
        dc_.bk_opaque = r.U32(8) == 2;
        ApplyDc();
        return true;
      case emr::kSetTextAlign: dc_.text_align = r.U32(8); return true;
      case emr::kSetTextColor:
        if (ValidColour(r.U32(8))) dc_.text_color = r.U32(8);
        ApplyDc();
        return true;
      case emr::kSetBkColor:
        if (ValidColour(r.U32(8))) dc_.bk_color = r.U32(8);
        ApplyDc();
        return true;
      case emr::kSetPolyFillMode:
      case emr::kSetRop2:
      case emr::kSetStretchBltMode: return true;
      // The current position is kept logical and mapped only when used, so later mapping changes
      // apply to it.
      case emr::kMoveToEx: dc_.current = {r.I32(8), r.I32(12)}; return true;
      case emr::kLineTo: {
        const CPoint to{r.I32(8), r.I32(12)};
        canvas_.DrawLine(Device(dc_.current), Device(to));
        dc_.current = to;
        return true;
      }
      case emr::kIntersectClipRect: canvas_.IntersectClip(DeviceRect(r.Rect(8))); return true;
      // Past kMaxSavedStates a SaveDc is ignored entirely, keeping saved_ and the canvas saves
      // paired.
      case emr::kSaveDc:
        if (saved_.size() >= kMaxSavedStates) return true;
        saved_.push_back(dc_);
        canvas_.Save();
        ++saved_depth_;
        return true;
      case emr::kRestoreDc: {
        // Only negative values are handled, as a number of states to go back; 0 and positive
        // values change nothing. Each step pops one state and one canvas save, so -2 with three
        // saved states restores the second and leaves one saved.
        int32_t back = r.I32(8);
        if (back >= 0) return true;
        while (back++ < 0 && !saved_.empty()) {
          dc_ = saved_.back();
          saved_.pop_back();
          canvas_.Restore();
          --saved_depth_;
        }
        ApplyDc();
        return true;
      }
      case emr::kSetWorldTransform:
        dc_.world = {r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28)};
        ApplyDc();
        return true;
      case emr::kModifyWorldTransform: {
        const Xform x{r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28)};
        // Mode 1 resets to identity, 2 applies x before the current transform, 3 after it, and 4
        // replaces it; other modes keep the transform.
        switch (r.U32(32)) {
          case 1: dc_.world = Xform{}; break;
          case 2: dc_.world = x.Then(dc_.world); break;
          case 3: dc_.world = dc_.world.Then(x); break;
          case 4: dc_.world = x; break;
          default: break;
        }
        ApplyDc();
        return true;
      }
      case emr::kSelectObject: Select(r.U32(8)); return true;
      case emr::kDeleteObject:
        // Deleting empties the slot; a copy already selected into dc_ stays in use.
        if (GdiObject* slot = Slot(r.U32(8))) *slot = GdiObject{};
        return true;
      case emr::kCreatePen:
        if (GdiObject* slot = Slot(r.U32(8))) {
          slot->kind = ObjectKind::Pen;
          // Only the low 24 bits of the colour are kept; a negative width becomes 0, which is one
          // pixel after ApplyDc.
          slot->pen = {PenStyleOf(r.U32(12)), 1, r.U32(24) & 0xFFFFFF};
          slot->pen_width = std::max(0, r.I32(16));
        }
        return true;
      case emr::kExtCreatePen:
        if (GdiObject* slot = Slot(r.U32(8))) {
          slot->kind = ObjectKind::Pen;
          // A pen of a null brush draws nothing.
          const bool hollow = r.U32(36) == 1;
          slot->pen = {hollow ? PenStyle::Null : PenStyleOf(r.U32(28)), 1, r.U32(40) & 0xFFFFFF};
          slot->pen_width = std::max(0, r.I32(32));
        }
        return true;
      case emr::kCreateBrushIndirect:
        if (GdiObject* slot = Slot(r.U32(8))) {
          slot->kind = ObjectKind::Brush;
          const uint32_t style = r.U32(12);
          const uint32_t hatch = r.U32(20);
          // Style 1 makes a null brush, 2 a hatched brush and anything else a solid one; hatch
          // values above 5 become 0.
          slot->brush = {style == 1   ? BrushSpec::Kind::Null
                         : style == 2 ? BrushSpec::Kind::Hatched
                                      : BrushSpec::Kind::Solid,
                         r.U32(16) & 0xFFFFFF, static_cast<Hatch>(hatch <= 5 ? hatch : 0)};
        }
        return true;
      case emr::kExtCreateFontIndirectW:
        // The record must hold 92 bytes from offset 12: the font fields and the 32 UTF-16 units of
        // the face name at 40 to 103.
        if (GdiObject* slot = Slot(r.U32(8)); slot && r.Has(12, 92)) {
          slot->kind = ObjectKind::Font;
          FontSpec& f = slot->font;
          f.height = r.I32(12);
          f.width = std::abs(r.I32(16));
          f.escapement = r.I32(20);
          f.weight = std::clamp(r.I32(28), 0, 1000);
          // Weights are clamped to 0..1000 first, so a negative weight also ends up as 400.
          if (f.weight == 0) f.weight = 400;
          f.italic = r.rec[32] != 0;
          f.underline = r.rec[33] != 0;
          f.strike_out = r.rec[34] != 0;
          f.charset = r.rec[35];
          std::string face(reinterpret_cast<const char*>(r.rec.data() + 40), 64);
          size_t end = 0;
          while (end + 1 < face.size() && (face[end] || face[end + 1])) end += 2;
          f.face = Utf16LeToGbk(face.substr(0, end));
        }
        return true;
      case emr::kRectangle: canvas_.DrawRectangle(DeviceRect(r.Rect(8))); return true;
      case emr::kEllipse: canvas_.DrawEllipse(DeviceRect(r.Rect(8))); return true;
      case emr::kRoundRect: {
        const CRect box = r.Rect(8);
        // In 64 bits: a damaged file's box and corners can be anywhere in the 32-bit range.
        const int64_t width = std::abs(int64_t{box.right} - box.left);
        const int64_t height = std::abs(int64_t{box.bottom} - box.top);
        const auto cw = static_cast<int32_t>(std::min(std::abs(int64_t{r.I32(24)}), width) / 2);
        const auto ch = static_cast<int32_t>(std::min(std::abs(int64_t{r.I32(28)}), height) / 2);
        // Corner sizes are limited to the box and halved to radii. Each corner is a quarter
        // ellipse of 17 points, starting top right and going counter-clockwise, so the polygon has
        // 68 points.
        const CRect n = box.Normalized();
        std::vector<CPoint> pts;
        const struct {
          double cx, cy, a0;
        } corners[] = {{double(n.right - cw), double(n.top + ch), 0},
                       {double(n.left + cw), double(n.top + ch), 90},
                       {double(n.left + cw), double(n.bottom - ch), 180},
                       {double(n.right - cw), double(n.bottom - ch), 270}};
        for (const auto& c : corners) {
          for (int i = 0; i <= kCurveSegments; ++i) {
            const double a = (c.a0 + 90.0 * i / kCurveSegments) * std::numbers::pi / 180;
            pts.push_back(Device(c.cx + cw * std::cos(a), c.cy - ch * std::sin(a)));
          }
        }
        Count(pts.size());
        canvas_.DrawPolygon(pts);
        return true;
      }
      case emr::kArc:
      case emr::kArcTo:
      case emr::kChord:
      case emr::kPie: {
        const CRect box = r.Rect(8);
        const CPoint from{r.I32(24), r.I32(28)}, to{r.I32(32), r.I32(36)};
        // Pie goes to the canvas as it is; the other three are flattened by ArcPoints, and only
        // chord is closed into a polygon.
        if (type == emr::kPie) {
          canvas_.DrawPie(DeviceRect(box), Device(from), Device(to));
        } else {
          std::vector<CPoint> pts = ArcPoints(box, from, to);
          Shape(pts, type == emr::kChord);
        }
        return true;
      }
      case emr::kPolygon:
      case emr::kPolyline:
      case emr::kPolygon16:
      case emr::kPolyline16: {
        // The bounds rectangle at 8 is not read; the count is at 24 and the points start at 28.
        const bool small = type == emr::kPolygon16 || type == emr::kPolyline16;
        Shape(ToDevice(Points(r, 28, r.U32(24), small)),
              type == emr::kPolygon || type == emr::kPolygon16);
        return true;
      }
      case emr::kPolylineTo:
      case emr::kPolylineTo16: {
        std::vector<CPoint> pts = Points(r, 28, r.U32(24), type == emr::kPolylineTo16);
        if (pts.empty()) return true;
        // The current position becomes the first point of the line, and the last point becomes the
        // new current position.
        pts.insert(pts.begin(), dc_.current);
        dc_.current = pts.back();
        Shape(ToDevice(pts), false);
        return true;
      }
      case emr::kPolyBezier:
      case emr::kPolyBezier16: {
        std::vector<CPoint> pts = Points(r, 28, r.U32(24), type == emr::kPolyBezier16);
        // Fewer than four points cannot make one cubic piece.
        if (pts.size() < 4) return true;
        const CPoint start = pts.front();
        pts.erase(pts.begin());
        Shape(Bezier(start, pts), false);
        return true;
      }
      case emr::kPolyBezierTo:
      case emr::kPolyBezierTo16: {
        std::vector<CPoint> pts = Points(r, 28, r.U32(24), type == emr::kPolyBezierTo16);
        if (pts.size() < 3) return true;
        Shape(Bezier(dc_.current, pts), false);
        // The new current position is the end of the last whole piece: with 7 points, index 7 - 1
        // - 1 = 5 ends the second piece.
        dc_.current = pts[pts.size() - 1 - (pts.size() % 3)];
        return true;
      }
      case emr::kPolyPolyline:
      case emr::kPolyPolygon:
      case emr::kPolyPolyline16:
      case emr::kPolyPolygon16: {
        const bool small = type == emr::kPolyPolyline16 || type == emr::kPolyPolygon16;
        const bool closed = type == emr::kPolyPolygon || type == emr::kPolyPolygon16;
        // The per-figure counts come first at 32, followed by the points; a figure whose count
        // runs past the points read stops the rest, and the comparison is a subtraction so next +
        // n cannot wrap.
        const uint32_t polys = r.U32(24);
        const uint32_t total = r.U32(28);
        if (polys > (1 << 20) || !r.Has(32, size_t{polys} * 4)) return true;
        const std::vector<CPoint> all = Points(r, 32 + size_t{polys} * 4, total, small);
        size_t next = 0;
        for (uint32_t i = 0; i < polys; ++i) {
          const uint32_t n = r.U32(32 + 4 * i);
          if (n > all.size() - next) break;
          Shape(ToDevice({all.begin() + next, all.begin() + next + n}), closed);
          next += n;
        }
        return true;
      }
      // A new path first ends an open one; in_path_ also lets Play end a path that is still open
      // at the end.
      case emr::kBeginPath:
        if (in_path_) canvas_.EndPath();
        canvas_.BeginPath();
        in_path_ = true;
        return true;
      case emr::kEndPath:
        if (in_path_) canvas_.EndPath();
        in_path_ = false;
        return true;
      case emr::kCloseFigure: return true;
      case emr::kFillPath: canvas_.FillPath(); return true;
      case emr::kStrokePath: canvas_.StrokePath(); return true;
      case emr::kStrokeAndFillPath: canvas_.StrokeAndFillPath(); return true;
      case emr::kExtTextOutA:
      case emr::kExtTextOutW: Text(r, type == emr::kExtTextOutW); return true;
      case emr::kStretchDiBits: {
        // The destination is x and y at 24 and 28 with width and height at 72 and 76; the source
        // uses x, y, width and height at 32 to 44; the info and bits follow as offset and size
        // pairs from 48.
        const CRect dest{r.I32(24), r.I32(28), r.I32(24) + r.I32(72), r.I32(28) + r.I32(76)};
        const CRect source{r.I32(32), r.I32(36), r.I32(32) + r.I32(40), r.I32(36) + r.I32(44)};
        Bitmap(r, dest, source, r.U32(48), r.U32(52), r.U32(56), r.U32(60));
        return true;
      }
      case emr::kBitBlt:
      case emr::kStretchBlt: {
        // The source is only read for StretchBlt; for BitBlt it stays default-constructed, and
        // Bitmap takes an empty source as the whole bitmap.
        const CRect dest{r.I32(24), r.I32(28), r.I32(24) + r.I32(32), r.I32(28) + r.I32(36)};
        CRect source;
        if (type == emr::kStretchBlt)
          source = {r.I32(44), r.I32(48), r.I32(44) + r.I32(100), r.I32(48) + r.I32(104)};
        Bitmap(r, dest, source, r.U32(84), r.U32(88), r.U32(92), r.U32(96));
        return true;
      }
      default: return false;
    }
  }

  Canvas& canvas_;
  EmfHeader header_;
  double scale_x_ = 1, scale_y_ = 1, offset_x_ = 0, offset_y_ = 0;
  double pixels_per_mm_x_ = 1, pixels_per_mm_y_ = 1;
  DcState dc_;
  std::vector<DcState> saved_;
  int saved_depth_ = 0;
  std::vector<GdiObject> objects_;
  bool in_path_ = false;
  int64_t points_ = 0;
};

}  // namespace

// Requires 88 bytes, the header record type, and the signature at 40; the stated header size must
// be at least 88 and fit in the input.
std::optional<EmfHeader> ReadEmfHeader(std::span<const uint8_t> emf, std::string* error) {
  const Reader r{emf};
  if (emf.size() < 88 || r.U32(0) != emr::kHeader || r.U32(40) != emr::kSignature) {
    if (error) *error = "not an enhanced metafile";
    return std::nullopt;
  }
  const uint32_t size = r.U32(4);
  if (size < 88 || size > emf.size()) {
    if (error) *error = "the header runs past the end of the picture";
    return std::nullopt;
  }
  EmfHeader h;
  h.bounds = r.Rect(8);
  h.frame = r.Rect(24);
  h.bytes = r.U32(48);
  h.records = r.U32(52);
  h.handles = static_cast<uint16_t>(r.rec[56] | (r.rec[57] << 8));
  h.device = {r.I32(72), r.I32(76)};
  h.millimetres = {r.I32(80), r.I32(84)};
  // Refused only when both sources of size fail (unusable frame or device sizes, and inverted
  // bounds); otherwise the Player constructor picks whichever works.
  if ((h.frame.IsEmpty() || h.device.cx <= 0 || h.device.cy <= 0 || h.millimetres.cx <= 0 ||
       h.millimetres.cy <= 0) &&
      (h.bounds.right < h.bounds.left || h.bounds.bottom < h.bounds.top)) {
    if (error) *error = "the picture has no size";
    return std::nullopt;
  }
  return h;
}

// A header that fails returns at once with its reason in error and nothing drawn.
EmfPlayResult PlayEmf(std::span<const uint8_t> emf, Canvas& canvas, const CRect& dest) {
  EmfPlayResult result;
  std::optional<EmfHeader> header = ReadEmfHeader(emf, &result.error);
  if (!header) return result;
  Player player(canvas, *header, dest);
  return player.Play(emf);
}

}  // namespace vantre
