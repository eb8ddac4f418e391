/*
 * Turns canvas calls into a PDF page content stream, in device units at a chosen resolution with y
 * running down from the page's top-left corner. Drawing calls build operators in path_ and paint
 * them into content_; between BeginPath and EndPath, figures and glyph outlines are collected
 * instead and painted later by the path calls. emitted_ mirrors the graphics state already
 * written, so setters write operators only on change, and graphics_stack_ keeps a copy of it for
 * each open q so that Restore and TakeContent can close them and put it back. Fonts are resolved
 * lazily from the document's font set and cached, and each character code that finds a glyph is
 * reported once per canvas through TakeGlyphUses.
 */
#include "engine/pdf/pdf_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/base/gbk.h"
#include "engine/base/muldiv.h"
#include "engine/pdf/pdf_syntax.h"

namespace vantre {
namespace {

constexpr const char* kDefaultFace = "\xCB\xCE\xCC\xE5";  // 宋体
constexpr uint8_t kGb2312Charset = 134;

// Characters of a GBK text as (offset, length): a lead byte takes the next byte only when it can be
// a trail byte, as the converter reads them.
std::vector<std::pair<size_t, size_t>> SplitCharacters(std::string_view gbk) {
  // Reserving one slot per byte covers the worst case, where every character is a single byte.
  std::vector<std::pair<size_t, size_t>> chars;
  chars.reserve(gbk.size());
  for (size_t i = 0; i < gbk.size();) {
    size_t n = 1;
    // A lead byte at the very end of the text stays a one-byte character.
    if (IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) && i + 1 < gbk.size()) {
      auto trail = static_cast<unsigned char>(gbk[i + 1]);
      // Trail bytes below 0x40, 0x7F and 0xFF break the pair: a lead byte followed by 0x31 gives
      // two one-byte characters.
      if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) n = 2;
    }
    chars.emplace_back(i, n);
    i += n;
  }
  return chars;
}

// Control characters take their advance but show nothing.
bool IsDrawable(std::string_view character) {
  // Every two-byte character counts as drawable. A single byte is not drawable when it is below
  // 0x20 or is 0x7F; single bytes from 0x80 up, such as an unpaired lead byte, still are.
  auto c = static_cast<unsigned char>(character.front());
  return character.size() == 2 || (c >= 0x20 && c != 0x7F);
}

// The dash patterns of one-pixel styled pens, in pixels at 96 dpi, as screens draw them.
std::vector<double> DashPattern(PenStyle style) {
  // SetDash multiplies these by unit_, so at 1200 dpi the Dash pattern becomes 225 on and 75 off
  // in device units.
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// Only pens of width 0 or 1 with one of the four dashed styles count as styled; wider pens are
// drawn solid whatever their style.
bool IsStyled(const PenSpec& pen) { return pen.width <= 1 && !DashPattern(pen.style).empty(); }

CRect Intersect(const CRect& a, const CRect& b) {
  CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  // Every empty result collapses to the same empty rectangle, so IntersectClip treats an
  // already-empty clip as unchanged and opens no further state.
  return r.IsEmpty() ? CRect{} : r;
}

void AppendColor(std::string& out, COLORREF color, const char* op) {
  // COLORREF keeps red in the low byte, then green, then blue. 0x0000FF is written as the
  // components 1, 0 and 0, which is red.
  pdf::AppendNumber(out, (color & 0xFF) / 255.0);
  out += ' ';
  pdf::AppendNumber(out, ((color >> 8) & 0xFF) / 255.0);
  out += ' ';
  pdf::AppendNumber(out, ((color >> 16) & 0xFF) / 255.0);
  out += ' ';
  out += op;
  out += '\n';
}

// The angle (radians, counter-clockwise as seen on the page) of the ellipse parameter where the ray
// from the centre towards `p` meets the ellipse.
double EllipseAngle(double cx, double cy, double rx, double ry, double px, double py) {
  double dx = px - cx;
  // Flipped because device y runs downwards while the angle is measured counter-clockwise on the
  // page.
  double dy = cy - py;
  // Dividing by the radii gives the ellipse parameter rather than the geometric angle. With centre
  // (100,100), radii 50 and 25 and p at (100,50), dy becomes 2 and the result is pi/2, the top of
  // the ellipse. Degenerate radii skip the division.
  if (rx > 0 && ry > 0) {
    dx /= rx;
    dy /= ry;
  }
  // A point at the centre has no direction, so the arc starts at angle 0.
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(dy, dx);
}

void AppendHex4(std::string& out, uint32_t value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Writes the low 16 bits as four upper-case hex digits, highest first: 0x1A3 gives 01A3.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

}  // namespace

// A FontSpec turned into what text drawing needs: the face chain to find glyphs in, the em size, a
// horizontal scale and the metrics reported to callers.
struct PdfCanvas::ResolvedFont {
  FontSpec request;
  pdf::FaceChain* chain = nullptr;
  double size = 0;   // the em, in device units
  double scale = 1;  // horizontal, for a requested average width
  // Copied from the chain. Such faces give every byte the same cell, single_advance wide, and
  // their single bytes are looked up as Latin letters.
  bool half_width = false;
  int32_t single_advance = 0;
  TextMetrics metrics;
};

// A dpi of zero or less falls back to 1200. unit_ is one pixel of a 96-dpi screen in device units,
// which is 12.5 at 1200 dpi.
PdfCanvas::PdfCanvas(PdfDocument& document, int dpi, double width_pt, double height_pt)
    : document_(document),
      dpi_(dpi > 0 ? dpi : 1200),
      unit_(dpi_ / 96.0),
      id_(document.NewCanvasId()) {
  // The page in device units: 595 points at 1200 dpi gives 595 * 1200 / 72 = 9916.67, rounded to
  // 9917.
  page_ = CRect{0, 0, static_cast<int32_t>(std::lround(width_pt * dpi_ / 72)),
                static_cast<int32_t>(std::lround(height_pt * dpi_ / 72))};
  state_.clip = page_;
  state_.font.face = kDefaultFace;
  // Negative means a character height, as Font() reads heights: 12 points at 1200 dpi is -200.
  state_.font.height = -MulDiv(12, dpi_, 72);
  state_.font.charset = kGb2312Charset;
  // Device units, y downwards from the top-left corner.
  const double scale = 72.0 / dpi_;
  // The matrix [s 0 0 -s 0 height_pt] with s = 72 / dpi maps device (0,0) to the page's top-left
  // corner with device y running down. Everything written later is in these units.
  pdf::AppendNumber(content_, scale);
  content_ += " 0 0 ";
  pdf::AppendNumber(content_, -scale);
  content_ += " 0 ";
  pdf::AppendNumber(content_, height_pt);
  content_ += " cm\n";
}

// Defined here, where ResolvedFont is complete, so that the owning pointers in fonts_ can destroy
// it.
PdfCanvas::~PdfCanvas() = default;

// Closes each q still open, such as clips set without a matching Restore, so that the q and Q of
// the returned stream balance.
std::string PdfCanvas::TakeContent() {
  while (!graphics_stack_.empty()) {
    content_ += "Q\n";
    graphics_stack_.pop_back();
  }
  return std::move(content_);
}

std::vector<pdf::GlyphUse> PdfCanvas::TakeGlyphUses() { return std::move(glyph_uses_); }

// Records how many q are open, so that Restore closes only the ones opened after this point.
// Nothing is written to the stream here.
void PdfCanvas::Save() {
  saved_.push_back(state_);
  saved_.back().saved_graphics = graphics_stack_.size();
}

void PdfCanvas::Restore() {
  // A Restore without a matching Save is ignored.
  if (saved_.empty()) return;
  const size_t open = saved_.back().saved_graphics;
  // Each Q puts emitted_ back to the copy taken at its q. This keeps the cache of written state in
  // line with what the reader will have.
  while (graphics_stack_.size() > open) {
    content_ += "Q\n";
    emitted_ = graphics_stack_.back();
    graphics_stack_.pop_back();
  }
  // Compared before state_ is replaced. Only a changed font drops current_font_, so that Font()
  // looks the request up again.
  const bool font_changed = !(saved_.back().font == state_.font);
  state_ = std::move(saved_.back());
  saved_.pop_back();
  if (font_changed) current_font_ = nullptr;
}

void PdfCanvas::IntersectClip(const CRect& rect) {
  // The clip is kept in device coordinates, so the rectangle is moved by the origin first. A clip
  // only narrows; only Restore can widen it again.
  CRect clip = Intersect(state_.clip, rect.Normalized().Offset(state_.origin.x, state_.origin.y));
  // No q is opened when the clip does not change, and that includes a clip that was already empty.
  if (clip == state_.clip) return;
  state_.clip = clip;
  // The current emitted_ is pushed so that the matching Q can restore it. path_ serves as scratch
  // space and is cleared afterwards.
  graphics_stack_.push_back(emitted_);
  content_ += "q ";
  // An empty clip has width and height 0 here, so the clip path never has a negative size.
  RectPath(clip.left, clip.top, std::max(0, clip.Width()), std::max(0, clip.Height()));
  content_ += path_;
  path_.clear();
  content_ += "W n\n";
}

CRect PdfCanvas::ClipBox() const {
  // An empty clip answers an empty rectangle, not one moved by the origin.
  if (state_.clip.IsEmpty()) return CRect{};
  return state_.clip.Offset(-state_.origin.x, -state_.origin.y);
}

void PdfCanvas::SetFont(const FontSpec& font) {
  // The same font keeps current_font_. Any other font drops it, and Font() resolves the new one on
  // its next use.
  if (font == state_.font) return;
  state_.font = font;
  current_font_ = nullptr;
}

// Only remembered here. Hatch fills, styled pens and text backgrounds read it when they paint.
void PdfCanvas::SetBackground(bool opaque, COLORREF color) {
  state_.background_opaque = opaque;
  state_.background_color = color;
}

// --- graphics state --------------------------------------------------------------------------

COLORREF PdfCanvas::OnPaper(COLORREF color) const {
  // The colour as it would end up on a white page. Xor with white gives the complement, so
  // 0x0000FF becomes 0xFFFF00; Invert gives black; Copy and NotXor keep the colour.
  switch (state_.raster_op) {
    case RasterOp::Xor: return (color ^ 0xFFFFFF) & 0xFFFFFF;
    case RasterOp::Invert: return 0;
    case RasterOp::NotXor:
    case RasterOp::Copy: break;
  }
  return color & 0xFFFFFF;
}

void PdfCanvas::SetFillColor(COLORREF color) {
  color &= 0xFFFFFF;
  // emitted_.fill holds either a colour from 0 to 0xFFFFFF or a negative pattern key. A colour
  // therefore never matches a pattern, and switching between them writes the operator again.
  if (emitted_.fill == static_cast<int64_t>(color)) return;
  emitted_.fill = color;
  AppendColor(content_, color, "rg");
}

void PdfCanvas::SetFillPattern(Hatch hatch, COLORREF color) {
  std::string name = document_.HatchName(hatch, color & 0xFFFFFF);
  // The name's characters from the third on are read as a number n and stored as -1 - n. The key
  // is always negative, so pattern keys stay apart from colours.
  const int64_t key = -1 - std::stoll(name.substr(2));
  if (emitted_.fill == key) return;
  emitted_.fill = key;
  content_ += "/Pattern cs " + name + " scn\n";
}

void PdfCanvas::SetStrokeColor(COLORREF color) {
  color &= 0xFFFFFF;
  if (emitted_.stroke == color) return;
  emitted_.stroke = color;
  AppendColor(content_, color, "RG");
}

void PdfCanvas::SetLineWidth(double width) {
  if (emitted_.line_width == width) return;
  emitted_.line_width = width;
  pdf::AppendNumber(content_, width);
  content_ += " w\n";
}

void PdfCanvas::SetDash(PenStyle style) {
  std::vector<double> pattern = DashPattern(style);
  // Every style without a pattern shares key 0, so switching between them writes no new dash. An
  // empty array with phase 0 is a solid line.
  const int key = pattern.empty() ? 0 : static_cast<int>(style);
  if (emitted_.dash == key) return;
  emitted_.dash = key;
  content_ += '[';
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (i > 0) content_ += ' ';
    pdf::AppendNumber(content_, pattern[i] * unit_);
  }
  content_ += "] 0 d\n";
}

void PdfCanvas::SetCapJoin(int cap, int join) {
  if (emitted_.cap != cap) {
    emitted_.cap = cap;
    pdf::AppendInt(content_, cap);
    content_ += " J\n";
  }
  if (emitted_.join != join) {
    emitted_.join = join;
    pdf::AppendInt(content_, join);
    content_ += " j\n";
  }
}

// Pens of width 0 and 1 are one pixel of a 96-dpi screen wide, square-ended, and carry the dash
// patterns at their screen sizes; wider pens are round-capped and round-joined and always solid.
void PdfCanvas::SetupPen(const PenSpec& pen, COLORREF color, bool styled) {
  SetStrokeColor(color);
  // At 1200 dpi these lines are 12.5 device units wide. styled is false when the caller wants this
  // pen solid, as PaintPath does for its background pass.
  if (pen.width <= 1) {
    SetLineWidth(unit_);
    SetCapJoin(0, 0);
    SetDash(styled ? pen.style : PenStyle::Solid);
  } else {
    SetLineWidth(pen.width);
    SetCapJoin(1, 1);
    SetDash(PenStyle::Solid);
  }
}

// --- shapes ----------------------------------------------------------------------------------

void PdfCanvas::Point(double x, double y, const char* op) {
  // Appends one "x y op" line to path_, where op is m, l or, after the control points, c.
  pdf::AppendNumber(path_, x);
  path_ += ' ';
  pdf::AppendNumber(path_, y);
  path_ += ' ';
  path_ += op;
  path_ += '\n';
}

void PdfCanvas::RectPath(double x, double y, double w, double h) {
  pdf::AppendNumber(path_, x);
  path_ += ' ';
  pdf::AppendNumber(path_, y);
  path_ += ' ';
  pdf::AppendNumber(path_, w);
  path_ += ' ';
  pdf::AppendNumber(path_, h);
  path_ += " re\n";
}

// Writes cubic Bézier pieces of at most a quarter turn each, for an elliptic arc from angle `from`
// through `span` radians. The start point is either moved to or, for pies, joined by a line from
// the current point.
void PdfCanvas::ArcPath(double cx, double cy, double rx, double ry, double from, double span,
                        bool move_to_start) {
  // Device y runs downwards: counter-clockwise on the page is a negative angle there.
  auto at = [&](double a) { return std::make_pair(cx + rx * std::cos(a), cy - ry * std::sin(a)); };
  auto [x0, y0] = at(from);
  Point(x0, y0, move_to_start ? "m" : "l");
  // The small tolerance keeps a span of exactly pi/2 from splitting in two. A full turn gives four
  // pieces.
  const int segments =
      std::max(1, static_cast<int>(std::ceil(std::abs(span) / (std::numbers::pi / 2) - 1e-9)));
  const double step = span / segments;
  // The usual cubic approximation of a circular arc: control points lie along the tangents at k
  // times the radius, with k = 4/3 tan(step/4), about 0.552 for a quarter turn.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  double a = from;
  for (int i = 0; i < segments; ++i) {
    const double b = a + step;
    // The tangent at angle a, with y flipped, is (-sin a, -cos a) scaled by the radii. c1
    // therefore leaves the start going forward, and c2 comes back from the end.
    const double c1x = cx + rx * (std::cos(a) - k * std::sin(a));
    const double c1y = cy - ry * (std::sin(a) + k * std::cos(a));
    const double c2x = cx + rx * (std::cos(b) + k * std::sin(b));
    const double c2y = cy - ry * (std::sin(b) - k * std::cos(b));
    auto [ex, ey] = at(b);
    pdf::AppendNumber(path_, c1x);
    path_ += ' ';
    pdf::AppendNumber(path_, c1y);
    path_ += ' ';
    pdf::AppendNumber(path_, c2x);
    path_ += ' ';
    pdf::AppendNumber(path_, c2y);
    path_ += ' ';
    Point(ex, ey, "c");
    a = b;
  }
}

// A closed ellipse of four quarter turns, starting at its rightmost point.
void PdfCanvas::EllipsePath(double cx, double cy, double rx, double ry) {
  ArcPath(cx, cy, rx, ry, 0, 2 * std::numbers::pi, true);
  path_ += "h\n";
}

// The outline's bounds in device units are one less than the rectangle in each direction:
// (0,0,10,10) gives x 0 and w 9.
PdfCanvas::Outline PdfCanvas::OutlineRect(const CRect& rect) const {
  CRect r = rect.Normalized().Offset(state_.origin.x, state_.origin.y);
  Outline o{static_cast<double>(r.left), static_cast<double>(r.top),
            static_cast<double>(std::max(0, r.Width() - 1)),
            static_cast<double>(std::max(0, r.Height() - 1))};
  // InsideFrame pens wider than one pixel are drawn inside the bounds. Width 5 insets by 2 on each
  // side, but never by more than half the smaller side, so the outline cannot turn inside out.
  if (state_.pen.style == PenStyle::InsideFrame && state_.pen.width > 1) {
    double inset = std::min((state_.pen.width - 1) / 2.0, std::min(o.w, o.h) / 2);
    o.x += inset;
    o.y += inset;
    o.w -= 2 * inset;
    o.h -= 2 * inset;
  }
  return o;
}

// Paints one path with the current brush and pen, using as many passes as hatches and styled pens
// need. even_odd chooses the fill rule.
void PdfCanvas::PaintPath(const std::string& path, bool fill, bool stroke, bool even_odd) {
  const BrushSpec& brush = state_.brush;
  const PenSpec& pen = state_.pen;
  // A null brush or a null pen removes that half of the painting. With neither, nothing is
  // written.
  fill = fill && brush.kind != BrushSpec::Kind::Null;
  stroke = stroke && pen.style != PenStyle::Null;
  if (!fill && !stroke) return;
  const char* fill_op = even_odd ? "f*\n" : "f\n";
  if (fill) {
    if (brush.kind == BrushSpec::Kind::Hatched) {
      // The gaps of a hatch show the background colour when the background is opaque.
      if (state_.background_opaque) {
        SetFillColor(OnPaper(state_.background_color));
        content_ += path;
        content_ += fill_op;
      }
      SetFillPattern(brush.hatch, OnPaper(brush.color));
    } else {
      SetFillColor(OnPaper(brush.color));
    }
  }
  const bool styled = IsStyled(pen);
  if (stroke && styled && state_.background_opaque) {
    // The gaps of a styled pen show the background colour when the background is opaque.
    if (fill) {
      // The fill is painted first on its own, so the background stroke and then the dashes lie
      // above it rather than under a later fill.
      content_ += path;
      content_ += fill_op;
      fill = false;
    }
    // A solid stroke in the background colour comes first; the dashes in the pen's colour go on
    // top of it.
    SetupPen(pen, OnPaper(state_.background_color), false);
    content_ += path;
    content_ += "S\n";
  }
  if (stroke) SetupPen(pen, OnPaper(pen.color), styled);
  content_ += path;
  // Once the fill has been cleared above, a styled pen on an opaque background ends in a plain S.
  if (fill && stroke) {
    content_ += even_odd ? "B*\n" : "B\n";
  } else if (fill) {
    content_ += fill_op;
  } else {
    content_ += "S\n";
  }
}

// Inside BeginPath ... EndPath the geometry only joins the open path. path_ is emptied either way,
// so the next shape starts clean.
void PdfCanvas::Paint(bool fill, bool stroke, bool even_odd) {
  if (open_path_) {
    *open_path_ += path_;
  } else {
    PaintPath(path_, fill, stroke, even_odd);
  }
  path_.clear();
}

void PdfCanvas::DrawLine(CPoint from, CPoint to) {
  const CPoint o = state_.origin;
  Point(from.x + o.x, from.y + o.y, "m");
  Point(to.x + o.x, to.y + o.y, "l");
  Paint(false, true, false);
}

void PdfCanvas::DrawPolyline(const std::vector<CPoint>& points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2) return;
  const CPoint o = state_.origin;
  for (size_t i = 0; i < points.size(); ++i) {
    Point(points[i].x + o.x, points[i].y + o.y, i == 0 ? "m" : "l");
  }
  Paint(false, true, false);
}

void PdfCanvas::DrawRectangle(const CRect& rect) {
  Outline r = OutlineRect(rect);
  RectPath(r.x, r.y, r.w, r.h);
  Paint(true, true, true);
}

void PdfCanvas::DrawPolygon(const std::vector<CPoint>& points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2) return;
  const CPoint o = state_.origin;
  for (size_t i = 0; i < points.size(); ++i) {
    Point(points[i].x + o.x, points[i].y + o.y, i == 0 ? "m" : "l");
  }
  path_ += "h\n";
  // Self-crossing polygons fill alternately, as polygons were filled by default.
  Paint(true, true, true);
}

void PdfCanvas::DrawEllipse(const CRect& bounds) {
  Outline r = OutlineRect(bounds);
  // The centre and radii come from the outline: bounds (0,0,101,51) give centre (50,25) and radii
  // 50 and 25.
  EllipsePath(r.x + r.w / 2, r.y + r.h / 2, r.w / 2, r.h / 2);
  Paint(true, true, true);
}

void PdfCanvas::ArcShape(const CRect& bounds, CPoint start, CPoint end, bool pie) {
  Outline r = OutlineRect(bounds);
  const double cx = r.x + r.w / 2;
  const double cy = r.y + r.h / 2;
  const double rx = r.w / 2;
  const double ry = r.h / 2;
  const CPoint o = state_.origin;
  // Both points are taken in device coordinates, and only their direction from the centre counts;
  // they need not lie on the ellipse.
  const double from = EllipseAngle(cx, cy, rx, ry, start.x + o.x, start.y + o.y);
  const double to = EllipseAngle(cx, cy, rx, ry, end.x + o.x, end.y + o.y);
  // Counter-clockwise from start to end; the same ray twice is the whole ellipse.
  double span = to - from;
  while (span <= 1e-12) span += 2 * std::numbers::pi;
  if (pie) {
    // A pie runs from the centre to the start of the arc, along the arc and back to the centre,
    // closed by h.
    Point(cx, cy, "m");
    ArcPath(cx, cy, rx, ry, from, span, false);
    path_ += "h\n";
  } else {
    ArcPath(cx, cy, rx, ry, from, span, true);
  }
  // An arc is only stroked; a pie is filled and stroked.
  Paint(pie, true, true);
}

void PdfCanvas::DrawArc(const CRect& bounds, CPoint start, CPoint end) {
  ArcShape(bounds, start, end, false);
}

void PdfCanvas::DrawPie(const CRect& bounds, CPoint start, CPoint end) {
  ArcShape(bounds, start, end, true);
}

void PdfCanvas::FillRect(const CRect& rect, COLORREF color) {
  // kNoColor draws nothing. The colour is used as given, with no raster operation, brush or pen,
  // and the nonzero rule fills it.
  if (color == kNoColor) return;
  CRect r = rect.Normalized().Offset(state_.origin.x, state_.origin.y);
  if (r.IsEmpty()) return;
  SetFillColor(color);
  RectPath(r.left, r.top, r.Width(), r.Height());
  content_ += path_;
  content_ += "f\n";
  path_.clear();
}

// Inverting and selection highlights are feedback on a screen; a page has no such thing.
void PdfCanvas::InvertRect(const CRect&) {}
void PdfCanvas::HighlightRect(const CRect&) {}

// --- paths -----------------------------------------------------------------------------------

void PdfCanvas::BeginPath() {
  // A new path discards any closed path, and its text, that was never painted.
  open_path_.emplace();
  closed_path_.reset();
  path_text_.clear();
  path_has_text_ = false;
}

// Without an open path this does nothing, and any closed path stays as it was.
void PdfCanvas::EndPath() {
  if (!open_path_) return;
  closed_path_ = std::move(open_path_);
  open_path_.reset();
}

void PdfCanvas::StrokePath() {
  // An open path is ended here, so painting without EndPath also works. A second paint call finds
  // no closed path.
  EndPath();
  if (!closed_path_) return;
  const bool text = path_has_text_;
  // The figures are stroked through PaintPath. Glyph outlines exist only as text objects, so they
  // are replayed below in stroke render mode instead.
  if (!closed_path_->empty()) PaintPath(*closed_path_, false, true, !text);
  if (text && state_.pen.style != PenStyle::Null) {
    content_ += "q\n";
    graphics_stack_.push_back(emitted_);
    SetupPen(state_.pen, OnPaper(state_.pen.color), IsStyled(state_.pen));
    // The text objects carry their own Tf and Tz, written when DrawText collected them. The q ...
    // Q keeps render mode 1 and this pen from leaking, and emitted_ is put back to match.
    content_ += "1 Tr\n" + path_text_ + "Q\n";
    emitted_ = graphics_stack_.back();
    graphics_stack_.pop_back();
  }
  closed_path_.reset();
}

void PdfCanvas::FillPath() {
  EndPath();
  if (!closed_path_) return;
  const bool text = path_has_text_;
  // Glyph outlines overlap themselves (strokes of Chinese characters often do); they fill by
  // winding. Plain figures fill alternately.
  if (!closed_path_->empty()) PaintPath(*closed_path_, true, false, !text);
  // Path text is filled with the brush in fill render mode; the text colour plays no part here.
  if (text && state_.brush.kind != BrushSpec::Kind::Null) {
    content_ += "q\n";
    graphics_stack_.push_back(emitted_);
    if (state_.brush.kind == BrushSpec::Kind::Hatched) {
      SetFillPattern(state_.brush.hatch, OnPaper(state_.brush.color));
    } else {
      SetFillColor(OnPaper(state_.brush.color));
    }
    content_ += "0 Tr\n" + path_text_ + "Q\n";
    emitted_ = graphics_stack_.back();
    graphics_stack_.pop_back();
  }
  closed_path_.reset();
}

void PdfCanvas::StrokeAndFillPath() {
  EndPath();
  if (!closed_path_) return;
  // FillPath resets the closed path, so the figures and the text are copied aside and handed back
  // before StrokePath paints the same outline. Filling first leaves the stroke on top.
  std::string text = std::move(path_text_);
  const bool has_text = path_has_text_;
  std::string shapes = std::move(*closed_path_);
  closed_path_ = shapes;
  path_text_ = text;
  FillPath();
  closed_path_ = std::move(shapes);
  path_text_ = std::move(text);
  path_has_text_ = has_text;
  StrokePath();
}

// --- text ------------------------------------------------------------------------------------

const PdfCanvas::ResolvedFont& PdfCanvas::Font() const {
  // current_font_ answers until SetFont or Restore changes the font.
  if (current_font_ != nullptr) return *current_font_;
  // Fonts are kept in order of last use. A hit is rotated to the back, and the front entry is
  // dropped when a seventeenth font would be added.
  for (size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i]->request == state_.font) {
      std::rotate(fonts_.begin() + static_cast<ptrdiff_t>(i),
                  fonts_.begin() + static_cast<ptrdiff_t>(i) + 1, fonts_.end());
      current_font_ = fonts_.back().get();
      return *current_font_;
    }
  }
  auto resolved = std::make_unique<ResolvedFont>();
  const FontSpec& request = state_.font;
  resolved->request = request;
  resolved->chain =
      &document_.fonts().Chain(request.face, request.charset, request.weight, request.italic);
  const pdf::FaceChain& chain = *resolved->chain;
  resolved->half_width = chain.half_width;
  double size = 0;
  // Negative heights are character heights. INT32_MIN cannot be negated in 32 bits, so it is taken
  // as 1e6, which the cap below brings down to 65536.
  if (request.height < 0) {
    size = request.height == INT32_MIN ? 1e6 : -static_cast<double>(request.height);
  } else if (request.height == 0) {
    // A height of 0 asks for 12 points, which is 200 device units at 1200 dpi.
    size = MulDiv(12, dpi_, 72);
  } else if (chain.half_width) {
    // Half-width faces take a positive height as the em, unchanged.
    size = request.height;
  } else {
    // A cell height: the face gives up its internal leading.
    const double cell = chain.geometry.ascent + chain.geometry.descent;
    // Otherwise the height is a cell height, divided by the face's ascent plus descent in ems: 230
    // with a cell of 1.15 gives an em of 200.
    size = std::max(1.0, std::round(request.height / (cell > 0 ? cell : 1)));
  }
  size = std::min(size, 65536.0);
  resolved->size = size;
  TextMetrics& m = resolved->metrics;
  const auto s = static_cast<int32_t>(size);
  if (chain.half_width) {
    // The proportions of the Windows faces (an ascent of 220/256 of the character height, no
    // leading), so that text sits where it did there whichever font stands in.
    m.height = s;
    // Rounded to the nearest unit: an em of 16 gives (3520 + 128) / 256 = 14 for the ascent and 2
    // for the descent.
    m.ascent = static_cast<int32_t>((static_cast<int64_t>(s) * 220 + 128) / 256);
    m.descent = s - m.ascent;
    m.internal_leading = 0;
    m.average_char_width = request.width > 0 ? request.width : s / 2;
    resolved->single_advance = m.average_char_width;
  } else {
    // The face's geometry is scaled by the em. Internal leading is the amount by which the cell
    // exceeds the em, and it is never negative.
    m.ascent = static_cast<int32_t>(std::lround(chain.geometry.ascent * size));
    m.descent = static_cast<int32_t>(std::lround(chain.geometry.descent * size));
    m.height = m.ascent + m.descent;
    m.internal_leading = std::max(0, m.height - s);
    const double natural = chain.average_width * size;
    m.average_char_width =
        request.width > 0 ? request.width : static_cast<int32_t>(std::lround(natural));
    // A requested width scales glyphs horizontally by width / natural width, held between 0.01 and
    // 40. The average width reported is the one asked for.
    if (request.width > 0 && natural > 0)
      resolved->scale = std::clamp(request.width / natural, 0.01, 40.0);
  }
  constexpr size_t kFontCacheSize = 16;
  if (fonts_.size() >= kFontCacheSize) fonts_.erase(fonts_.begin());
  fonts_.push_back(std::move(resolved));
  current_font_ = fonts_.back().get();
  return *current_font_;
}

TextMetrics PdfCanvas::GetTextMetrics() const { return Font().metrics; }

// Finds the glyph for one character in a chain and caches it per code. With `use` set, it also
// reports the glyph for the page's glyph set.
uint64_t PdfCanvas::CodeGlyph(pdf::FaceChain& chain, std::string_view character, bool latin,
                              bool use) const {
  // The tables are allocated on first use, with one entry per code.
  if (chain.by_code.empty()) {
    chain.by_code.assign(pdf::FaceChain::kCodes, 0);
    chain.used_on.assign(pdf::FaceChain::kCodes, 0);
  }
  const auto first = static_cast<unsigned char>(character[0]);
  // Two-byte characters are indexed by both bytes. Single bytes are indexed by the byte, plus
  // 65536 when looked up as a Latin letter, so "A" is 0x41 or 65601 and the two lookups are cached
  // apart.
  const size_t code = character.size() == 2
                          ? (size_t{first} << 8) | static_cast<unsigned char>(character[1])
                          : (latin ? 65536 : 0) + first;
  uint64_t& found = chain.by_code[code];
  if (found == 0) {
    uint32_t file = 0;
    uint32_t glyph = 0;
    document_.fonts().Glyph(chain, document_.UnicodeOf(character), latin, &file, &glyph);
    // The file goes in the high 32 bits and the glyph in the low 32 bits. A file of UINT32_MAX is
    // skipped by the callers and draws nothing.
    found = (static_cast<uint64_t>(file) << 32) | glyph;
  }
  // used_on holds the id of the canvas that last reported the code. Each code is therefore
  // reported once per canvas, even though the chain's tables live on in the document.
  if (use && chain.used_on[code] != id_ && (found >> 32) != UINT32_MAX) {
    chain.used_on[code] = id_;
    // Two codes may share a glyph: the set of fonts keeps the first character it was used for.
    glyph_uses_.push_back({static_cast<uint32_t>(found >> 32), static_cast<uint32_t>(found),
                           document_.UnicodeOf(character)});
  }
  return found;
}

// Returns one advance per character, in device units: the given advances summed over the
// character's bytes, or else the face's own advance.
std::vector<double> PdfCanvas::CharacterAdvances(std::string_view gbk, const Characters& chars,
                                                 const std::vector<int32_t>* advances) const {
  const ResolvedFont& font = Font();
  std::vector<double> result;
  result.reserve(chars.size());
  for (auto [offset, length] : chars) {
    // Given advances are used only for characters whose bytes they cover in full. A shorter vector
    // leaves the remaining characters to the font.
    if (advances != nullptr && offset + length <= advances->size()) {
      double sum = 0;
      for (size_t i = offset; i < offset + length; ++i) sum += (*advances)[i];
      result.push_back(sum);
    } else if (font.half_width) {
      // Half-width faces give each byte the same cell, so a double-byte character is two cells
      // wide.
      result.push_back(static_cast<double>(font.single_advance) * static_cast<double>(length));
    } else {
      std::string_view character = gbk.substr(offset, length);
      double advance = 0;
      uint32_t file = 0;
      uint32_t glyph = 0;
      // Control characters and characters without a glyph advance by 0. Other characters advance
      // by the glyph's advance in ems times size and scale: 0.5 em at size 200 and scale 1 gives
      // 100.
      if (IsDrawable(character)) {
        const uint64_t found = CodeGlyph(*font.chain, character, false, false);
        file = static_cast<uint32_t>(found >> 32);
        glyph = static_cast<uint32_t>(found);
        if (file != UINT32_MAX)
          advance = document_.fonts().Advance(file, glyph) * font.size * font.scale;
      }
      result.push_back(std::round(advance));
    }
  }
  return result;
}

// Sums the rounded advances of the font's own widths; no given advances are involved.
int32_t PdfCanvas::TextWidth(std::string_view gbk) const {
  double total = 0;
  for (double advance : CharacterAdvances(gbk, SplitCharacters(gbk), nullptr)) total += advance;
  return static_cast<int32_t>(std::lround(total));
}

// The text objects of `gbk` (without colour), and into `lines` the path of its underline and
// strike-out.
void PdfCanvas::TextBody(CPoint origin, std::string_view gbk, const std::vector<int32_t>* advances,
                         bool outline, std::string& lines) {
  // Glyphs go into path_text_ when `outline` is set, and otherwise into content_ with the text
  // paint state. The background box is drawn only in the second case.
  const ResolvedFont& font = Font();
  const TextMetrics& m = font.metrics;
  pdf::FontSet& fonts = document_.fonts();
  const pdf::FaceChain& chain = *font.chain;
  std::vector<std::pair<size_t, size_t>> chars = SplitCharacters(gbk);
  std::vector<double> widths = CharacterAdvances(gbk, chars, advances);
  double total = 0;
  for (double w : widths) total += w;

  // The text's frame: its cell's top-left at the origin, turned by the escapement.
  const double angle = state_.font.escapement / 10.0 * std::numbers::pi / 180;
  // Escapement is in tenths of a degree. At 0 the trigonometry is skipped, so upright text gets
  // exactly 1 and 0.
  const double cosa = state_.font.escapement == 0 ? 1 : std::cos(angle);
  const double sina = state_.font.escapement == 0 ? 0 : std::sin(angle);
  const double ox = origin.x + state_.origin.x;
  const double oy = origin.y + state_.origin.y;
  // Maps a point of the text frame, with x along the baseline and y downwards, to device
  // coordinates. With escapement 900, a point (x, 0) goes to (ox, oy - x), so the text runs up the
  // page.
  auto device = [&](double x, double y) {
    return std::make_pair(ox + x * cosa + y * sina, oy - x * sina + y * cosa);
  };
  // Writes a closed four-corner path around a frame rectangle; turned text needs this in place of
  // re.
  auto frame_rect = [&](std::string& out, double x, double y, double w, double h) {
    const std::array<std::pair<double, double>, 4> corners = {
        device(x, y), device(x + w, y), device(x + w, y + h), device(x, y + h)};
    for (size_t i = 0; i < corners.size(); ++i) {
      pdf::AppendNumber(out, corners[i].first);
      out += ' ';
      pdf::AppendNumber(out, corners[i].second);
      out += i == 0 ? " m\n" : " l\n";
    }
    out += "h\n";
  };

  // The opaque background is a box from the top of the cell, as wide as the total advance and as
  // tall as the font's height, in the background colour as given.
  if (state_.background_opaque && !outline) {
    frame_rect(path_, 0, 0, total, m.height);
    SetFillColor(state_.background_color);
    content_ += path_;
    content_ += "f\n";
    path_.clear();
  }
  const double size = font.size;
  const pdf::FaceGeometry& g = chain.geometry;
  // Decorations are as thick as the face's line width in ems times the size, and at least one
  // unit.
  const double line_width = std::max(1.0, std::round(g.line_width * size));
  // The underline starts at least one unit below the baseline, and the strike-out stands above the
  // baseline by the face's offset. Both go into `lines`, for the caller to fill.
  if (state_.font.underline) {
    frame_rect(lines, 0, m.ascent + std::max(1.0, std::round(g.underline * size)), total,
               line_width);
  }
  if (state_.font.strike_out) {
    frame_rect(lines, 0, m.ascent - std::round(g.strike_out * size), total, line_width);
  }

  // Where each glyph stands, first; then the text objects, which need to know where the next
  // glyph stands.
  struct Placed {
    uint32_t file;
    uint32_t glyph;
    double scale;
    double left;
    double advance;  // ems, as the width table states it
  };
  // The first pass finds each drawable character's glyph and where it stands, counting the advance
  // of every character, whether drawn or not.
  std::vector<Placed> placed;
  placed.reserve(chars.size());
  double x = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const std::string_view character = gbk.substr(chars[i].first, chars[i].second);
    const double cell = widths[i];
    const double left_of_cell = x;
    x += cell;
    // Characters that are not drawn still move x, so the next glyph keeps its place.
    if (!IsDrawable(character)) continue;
    const bool latin = font.half_width && character.size() == 1;
    const uint64_t found = CodeGlyph(*font.chain, character, latin, true);
    const auto file = static_cast<uint32_t>(found >> 32);
    const auto glyph = static_cast<uint32_t>(found);
    if (file == UINT32_MAX) continue;
    const double advance = fonts.Advance(file, glyph);
    double left = left_of_cell;
    double scale = font.scale;
    if (latin) {
      // A letter of a half-width face stands centred in its cell, narrowed where its glyph is
      // wider than the cell and scaled with the cell when a width was asked for.
      const double natural = state_.font.width > 0 ? size / 2 : font.single_advance;
      const double glyph_width = advance * size;
      const double fit = glyph_width > natural && glyph_width > 0 ? natural / glyph_width : 1.0;
      scale = natural > 0 ? fit * font.single_advance / natural : 1.0;
      left = left_of_cell + (cell - glyph_width * scale) / 2;
    }
    placed.push_back({file, glyph, scale, left, advance});
  }
  // With nothing drawable, no text object is written, although the background and lines may
  // already have been.
  if (placed.empty()) return;

  if (!outline) TextPaintState(font);
  std::string& out = outline ? path_text_ : content_;
  // Italic that the font does not have leans the glyphs by about 12 degrees.
  const double shear = chain.fake_italic ? 0.21 : 0;
  // Readers of the text take a wide gap between glyphs for a space between words. Where the text
  // has no space there (a narrow letter centred in a half-width cell, spaced-out text), the glyphs
  // carry their text as a whole.
  bool spaced = false;
  // A gap is where the next glyph starts minus where this one ends. A gap over 0.08 em anywhere,
  // which is 16 units at size 200, marks the whole text as spaced.
  for (size_t i = 0; i + 1 < placed.size() && !spaced; ++i) {
    const double gap =
        placed[i + 1].left - placed[i].left - placed[i].advance * size * placed[i].scale;
    spaced = gap > 0.08 * size;
  }
  if (spaced) {
    // The ActualText holds the drawable characters in UTF-16 hex, four digits each, after the FEFF
    // byte order mark.
    out += "/Span <</ActualText <FEFF";
    for (auto [offset, length] : chars) {
      const std::string_view character = gbk.substr(offset, length);
      if (IsDrawable(character)) AppendHex4(out, document_.UnicodeOf(character));
    }
    out += ">>> BDC\n";
  }
  out += "BT\n";
  bool in_hex = false;
  bool in_array = false;
  // Ends an open hex string and the TJ array, so that a change of font or scale can follow.
  auto close_array = [&] {
    if (in_hex) out += '>';
    if (in_array) out += "] TJ\n";
    in_hex = in_array = false;
  };
  double pen = 0;  // along the baseline, in device units
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    // A new run starts where the font file or the horizontal scale changes. Tf and Tz are written
    // only when they differ from what was last written.
    const bool new_run = i == 0 || p.file != placed[i - 1].file || p.scale != placed[i - 1].scale;
    if (new_run) {
      close_array();
      if (emitted_.font != static_cast<int64_t>(p.file) || emitted_.font_size != size) {
        emitted_.font = p.file;
        emitted_.font_size = size;
        out += "/F";
        pdf::AppendInt(out, p.file);
        out += ' ';
        pdf::AppendNumber(out, size);
        out += " Tf\n";
      }
      if (emitted_.horizontal_scale != p.scale * 100) {
        emitted_.horizontal_scale = p.scale * 100;
        pdf::AppendNumber(out, p.scale * 100);
        out += " Tz\n";
      }
    }
    // One text matrix for the whole text: later runs only change font or scale and move on along
    // the baseline, where the pen is kept in device units. Glyph space has y upwards; the
    // device's runs downwards.
    if (i == 0) {
      // The baseline lies one ascent below the top of the cell. The matrix's (c, d) column turns
      // the page's downward y into glyph space's upward y and leans it by the shear; for upright
      // text the matrix is [1 0 shear -1 bx by].
      auto [bx, by] = device(p.left, m.ascent);
      pdf::AppendNumber(out, cosa);
      out += ' ';
      pdf::AppendNumber(out, -sina);
      out += ' ';
      pdf::AppendNumber(out, shear * cosa - sina);
      out += ' ';
      pdf::AppendNumber(out, -shear * sina - cosa);
      out += ' ';
      pdf::AppendNumber(out, bx);
      out += ' ';
      pdf::AppendNumber(out, by);
      out += " Tm\n";
      pen = p.left;
    }
    // A glyph with advance a moves the pen a * size * scale along the baseline.
    const double step = size * p.scale;
    if (!in_array) {
      out += '[';
      in_array = true;
    }
    // The pen's position after the previous glyph is compared with where this glyph belongs, and
    // the difference goes into the array as a TJ number.
    const double gap = p.left - pen;
    if (std::abs(gap) > 1e-6) {
      // TJ numbers are thousandths of a step, with positive values moving left, and are rounded to
      // three decimals: a gap of 20 at step 200 gives -100. The pen moves by the rounded amount,
      // so rounding errors do not build up.
      const double adjust = std::round(-gap / step * 1000 * 1000) / 1000;
      if (adjust != 0) {
        if (in_hex) out += '>';
        in_hex = false;
        pdf::AppendNumber(out, adjust);
        pen -= adjust / 1000 * step;
      }
    }
    if (!in_hex) {
      out += '<';
      in_hex = true;
    }
    // Each glyph id is written as four hex digits, two bytes per glyph.
    AppendHex4(out, p.glyph);
    pen += p.advance * step;
  }
  close_array();
  out += "ET\n";
  if (spaced) out += "EMC\n";
}

// Text ignores the raster operation of pens and brushes.
void PdfCanvas::TextPaintState(const ResolvedFont& font) {
  // Text uses the text colour as it is, whatever the raster operation.
  const COLORREF color = state_.text_color & 0xFFFFFF;
  SetFillColor(color);
  // Fake bold uses render mode 2, which fills and then strokes, with a stroke of size / 30 and at
  // least one unit: 6.67 at size 200.
  const bool bold = font.chain->fake_bold;
  if (bold) {
    // Bold that the font does not have: the outlines stroked as well as filled.
    SetStrokeColor(color);
    SetLineWidth(std::max(1.0, font.size / 30));
    SetCapJoin(0, 0);
    SetDash(PenStyle::Solid);
  }
  const int render = bold ? 2 : 0;
  if (emitted_.render != render) {
    emitted_.render = render;
    pdf::AppendInt(content_, render);
    content_ += " Tr\n";
  }
}

void PdfCanvas::DrawText(CPoint origin, std::string_view gbk,
                         const std::vector<int32_t>* advances) {
  // Empty text writes nothing, not even its background.
  if (gbk.empty()) return;
  std::string lines;
  if (open_path_) {
    // The path's text is written when the path is painted, inside a state of its own: it states
    // its font and scale from scratch.
    const Emitted before = emitted_;
    // Marking these as unknown makes the collected text objects state their own font and scale,
    // because they are replayed later inside q ... Q. emitted_ is then put back, since nothing
    // reached content_.
    emitted_.font = -1;
    emitted_.horizontal_scale = -1;
    TextBody(origin, gbk, advances, true, lines);
    emitted_ = before;
    *open_path_ += lines;
    // Underline and strike-out have joined the path's figures. The flag makes the paint calls
    // replay path_text_ and fill the figures by winding.
    path_has_text_ = true;
    return;
  }
  TextBody(origin, gbk, advances, false, lines);
  // Underline and strike-out are filled in the text colour, after the glyphs.
  if (!lines.empty()) {
    SetFillColor(state_.text_color);
    content_ += lines;
    content_ += "f\n";
  }
}

// --- pictures --------------------------------------------------------------------------------

void PdfCanvas::DrawImage(const CRect& dest, const RasterImage& image) {
  // Nothing is drawn for an image without pixels, for one whose buffer holds fewer than width
  // times height entries, for an empty destination, or inside an open path.
  if (image.width <= 0 || image.height <= 0) return;
  if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return;
  CRect r = dest.Normalized().Offset(state_.origin.x, state_.origin.y);
  if (r.IsEmpty() || open_path_) return;
  // A destination given right-to-left or bottom-to-top mirrors the picture.
  const bool mirror_x = dest.right < dest.left;
  const bool mirror_y = dest.bottom < dest.top;
  const std::string name = document_.ImageName(image);
  // The cm maps the image's unit square onto the destination with its top row at the top. dest
  // (10,20,110,70) gives 100 0 0 -50 10 70; given as (110,20,10,70), it gives -100 0 0 -50 110 70,
  // which is mirrored.
  content_ += "q ";
  pdf::AppendInt(content_, mirror_x ? -r.Width() : r.Width());
  content_ += " 0 0 ";
  pdf::AppendInt(content_, mirror_y ? r.Height() : -r.Height());
  content_ += ' ';
  pdf::AppendInt(content_, mirror_x ? r.right : r.left);
  content_ += ' ';
  pdf::AppendInt(content_, mirror_y ? r.top : r.bottom);
  content_ += " cm " + name + " Do Q\n";
}

}  // namespace vantre
