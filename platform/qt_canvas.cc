#include "platform/qt_canvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPalette>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>

#include "engine/base/gbk.h"
#include "engine/base/muldiv.h"
#include "platform/font_faces.h"

namespace vantre {
namespace {

// 宋体 in GBK: the face a fresh device context's text falls to.
constexpr char kDefaultFace[] = "\xCB\xCE\xCC\xE5";
constexpr uint8_t kGb2312Charset = 134;
// How many resolved fonts are kept; a page uses a handful.
constexpr size_t kFontCacheSize = 16;
// The opacity of the selection highlight: light enough over paper that black text keeps its
// contrast, strong enough to be seen at a glance.
constexpr int kHighlightAlpha = 96;

QColor ToQColor(COLORREF color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

QPointF ToQPoint(CPoint p, CPoint origin) { return QPointF(p.x + origin.x, p.y + origin.y); }

// Characters of a GBK text as (offset, length): a lead byte takes the next byte only when it can be
// a trail byte, as the converter reads them.
std::vector<std::pair<size_t, size_t>> SplitCharacters(std::string_view gbk) {
  std::vector<std::pair<size_t, size_t>> chars;
  chars.reserve(gbk.size());
  for (size_t i = 0; i < gbk.size();) {
    size_t n = 1;
    if (IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) && i + 1 < gbk.size()) {
      auto trail = static_cast<unsigned char>(gbk[i + 1]);
      if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) n = 2;
    }
    chars.emplace_back(i, n);
    i += n;
  }
  return chars;
}

// Control characters take their advance but show nothing (a device context would draw its default
// glyph, a box, which documents never meant).
bool IsDrawable(std::string_view character) {
  auto c = static_cast<unsigned char>(character.front());
  return character.size() == 2 || (c >= 0x20 && c != 0x7F);
}

QString ToQString(std::string_view gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

QPainter::CompositionMode CompositionFor(RasterOp op) {
  switch (op) {
    case RasterOp::Xor: return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case RasterOp::Invert: return QPainter::RasterOp_NotDestination;
    case RasterOp::Copy: break;
  }
  return QPainter::CompositionMode_SourceOver;
}

// The dash patterns of one-pixel styled pens, in device pixels, as the device contexts drew them.
QList<qreal> DashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

bool IsStyled(const PenSpec& pen) { return pen.width <= 1 && !DashPattern(pen.style).isEmpty(); }

// Pens of width 0 and 1 are one screen pixel (`hairline` device units) at any transform, end
// without their last pixel and carry the dash patterns, which Qt measures in pen widths; wider pens
// are round-capped and round-joined and always solid (styles apply to one-pixel pens only).
QPen MakePen(const PenSpec& request, COLORREF color, qreal hairline) {
  if (request.style == PenStyle::Null) return QPen(Qt::NoPen);
  if (request.width <= 1) {
    QPen pen(ToQColor(color), hairline);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    QList<qreal> dashes = DashPattern(request.style);
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
  }
  QPen pen(ToQColor(color), request.width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Hatches are 8-pixel patterns of one-pixel lines. ForwardDiagonal is the "\\\\" hatch (lines
// running down from left to right), BackwardDiagonal the "////" one; Qt's FDiag and BDiag
// patterns have the same orientations.
Qt::BrushStyle HatchStyle(Hatch hatch) {
  switch (hatch) {
    case Hatch::Horizontal: return Qt::HorPattern;
    case Hatch::Vertical: return Qt::VerPattern;
    case Hatch::ForwardDiagonal: return Qt::FDiagPattern;
    case Hatch::BackwardDiagonal: return Qt::BDiagPattern;
    case Hatch::Cross: return Qt::CrossPattern;
    case Hatch::DiagonalCross: return Qt::DiagCrossPattern;
  }
  return Qt::HorPattern;
}

QBrush MakeBrush(const BrushSpec& request) {
  switch (request.kind) {
    case BrushSpec::Kind::Solid: return QBrush(ToQColor(request.color));
    case BrushSpec::Kind::Hatched:
      return QBrush(ToQColor(request.color), HatchStyle(request.hatch));
    case BrushSpec::Kind::Null: break;
  }
  return QBrush(Qt::NoBrush);
}

CRect Intersect(const CRect& a, const CRect& b) {
  CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? CRect{} : r;
}

CRect FromQRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The angle, in degrees counter-clockwise as seen on the device, at which the ray from the centre
// of `bounds` towards `p` meets the ellipse, expressed as the parameter Qt's arcs use (which for an
// ellipse differs from the ray's own angle).
double EllipseAngle(const QRectF& bounds, CPoint p) {
  double rx = bounds.width() / 2;
  double ry = bounds.height() / 2;
  double dx = p.x - bounds.center().x();
  double dy = bounds.center().y() - p.y;
  if (rx > 0 && ry > 0) {
    dx /= rx;
    dy /= ry;
  }
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

}  // namespace

// Glyphs drawn from one real font on one horizontal scale.
struct QtCanvas::GlyphGroup {
  QRawFont raw_font;
  double scale;
  QList<quint32> glyphs;
  QList<QPointF> positions;
};

struct QtCanvas::ResolvedFont {
  FontSpec request;
  QFont font;
  // QFont::key of the font and of `latin`, made once: making it for each character drawn cost more
  // than the drawing of short texts.
  QString font_key;
  QString latin_key;
  bool half_width = false;
  int32_t single_advance = 0;  // half-width faces: every single-byte character's advance
  TextMetrics metrics;
  QFontMetricsF qt_metrics{QFont()};
  // Half-width faces: the font their printable ASCII characters are drawn from and, for each of
  // those from the space on, the horizontal scale that fits its glyph into the cell and its advance
  // on that scale.
  std::optional<QFont> latin;
  std::array<double, 95> latin_scale{};
  std::array<double, 95> latin_width{};

  // The index of `character` in the tables above when it is drawn from the Latin font, else -1.
  int LatinIndex(std::string_view character) const {
    if (!latin || character.size() != 1) return -1;
    auto c = static_cast<unsigned char>(character.front());
    return c >= 0x20 && c < 0x7F ? c - 0x20 : -1;
  }

  // Texts drawn at their own advances, shaped and grouped once: a chart or a table draws the same
  // few numbers thousands of times. Bounded; cleared when full.
  struct NaturalText {
    double total = 0;
    std::vector<std::pair<double, QGlyphRun>> runs;  // horizontal scale, glyphs
  };
  static constexpr size_t kNaturalTextsKept = 4096;
  mutable std::unordered_map<std::string, NaturalText> natural_texts;
};

namespace {

int CharacterHeight(const FontSpec& request, int dpi, bool half_width) {
  if (request.height < 0) return request.height == INT32_MIN ? INT32_MAX : -request.height;
  if (request.height == 0) return MulDiv(12, dpi, 72);
  // A cell height: the Chinese system faces have no internal leading, so cell and character are the
  // same; other faces give up their leading, measured on a large probe.
  if (half_width) return request.height;
  QFont probe = PaintFont(request.face, request.charset, 256, request.weight, request.italic);
  QFontMetricsF metrics(probe);
  double cell = metrics.ascent() + metrics.descent();
  if (cell <= 0) return request.height;
  return std::max(1, static_cast<int>(std::lround(request.height * 256.0 / cell)));
}

}  // namespace

QFont QtCanvas::MakeQFont(const FontSpec& request, int dpi) {
  bool half_width = IsHalfWidthChineseFace(request.face);
  int height = std::min(CharacterHeight(request, dpi, half_width), 1 << 16);
  QFont font = PaintFont(request.face, request.charset, height, request.weight, request.italic);
  if (request.width > 0) {
    double natural = half_width ? height / 2.0 : WindowsAverageCharWidth(font);
    if (natural > 0) {
      font.setStretch(
          static_cast<int>(std::clamp(std::lround(request.width * 100.0 / natural), 1L, 4000L)));
    }
  }
  return font;
}

// The Latin face a half-width face's letters are drawn from, with each letter narrowed where its
// glyph is wider than half the character height and then scaled with the cell when a width was
// asked for; narrower letters keep their shape.
void QtCanvas::ResolveLatinLetters(ResolvedFont& resolved, int char_height, bool printing) {
  const FontSpec& request = resolved.request;
  QFont latin = HalfWidthLatinFont(request.face, char_height, request.weight, request.italic);
  if (printing) latin.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF metrics(latin);
  const double cell = resolved.single_advance;
  const double natural = request.width > 0 ? char_height / 2.0 : cell;
  for (size_t i = 0; i < resolved.latin_scale.size(); ++i) {
    const double advance = metrics.horizontalAdvance(QChar(static_cast<char16_t>(0x20 + i)));
    const double fit = advance > natural && advance > 0 ? natural / advance : 1.0;
    const double scale = natural > 0 ? fit * cell / natural : 1.0;
    resolved.latin_scale[i] = scale;
    resolved.latin_width[i] = advance * scale;
  }
  resolved.latin = latin;
}

QtCanvas::QtCanvas(QPainter* painter, int dpi, bool printing)
    : painter_(painter), dpi_(dpi > 0 ? dpi : 96), printing_(printing), raster_ops_(false) {
  if (painter_->isActive()) {
    base_transform_ = painter_->transform();
    initial_pen_ = painter_->pen();
    if (painter_->hasClipping()) {
      initial_clip_ = FromQRect(painter_->clipBoundingRect().toAlignedRect());
    }
  }
  ResetDevice();
}

QtCanvas::~QtCanvas() {
  if (painter_->isActive()) painter_->setPen(initial_pen_);
}

void QtCanvas::ResetDevice() {
  saved_.clear();
  open_path_.reset();
  closed_path_.reset();
  state_ = State{};
  state_.font.face = kDefaultFace;
  state_.font.height = -MulDiv(12, dpi_, 72);
  state_.font.charset = kGb2312Charset;
  current_font_ = nullptr;
  device_rect_ = CRect{};
  raster_ops_ = false;
  if (!painter_->isActive()) return;
  QPaintDevice* device = painter_->device();
  QRect whole(0, 0, device->width(), device->height());
  bool invertible = false;
  QTransform inverse = base_transform_.inverted(&invertible);
  device_rect_ = FromQRect(invertible ? inverse.mapRect(whole) : whole);
  if (initial_clip_) device_rect_ = Intersect(device_rect_, *initial_clip_);
  state_.clip = device_rect_;
  raster_ops_ = painter_->paintEngine() != nullptr &&
                painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
  painter_->setTransform(base_transform_);
  painter_->setBrushOrigin(0, 0);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->setBackgroundMode(Qt::TransparentMode);
  ApplyClip();
}

void QtCanvas::SetViewportOrigin(CPoint origin) { state_.origin = origin; }

void QtCanvas::Save() { saved_.push_back(state_); }

void QtCanvas::Restore() {
  if (saved_.empty()) return;
  const bool font_changed = !(saved_.back().font == state_.font);
  // Most saves only change pens and brushes; setting the painter's clip again costs more than the
  // drawing of a small shape.
  const bool clip_changed = saved_.back().clip != state_.clip;
  state_ = std::move(saved_.back());
  saved_.pop_back();
  if (font_changed) current_font_ = nullptr;
  if (clip_changed) ApplyClip();
}

void QtCanvas::IntersectClip(const CRect& rect) {
  state_.clip = Intersect(state_.clip, rect.Normalized().Offset(state_.origin.x, state_.origin.y));
  ApplyClip();
}

CRect QtCanvas::ClipBox() const {
  if (state_.clip.IsEmpty()) return CRect{};
  return state_.clip.Offset(-state_.origin.x, -state_.origin.y);
}

void QtCanvas::ApplyClip() {
  if (!painter_->isActive()) return;
  const CRect& c = state_.clip;
  // An empty rectangle clips everything away, as an empty clip region does.
  painter_->setClipRect(QRect(c.left, c.top, std::max(0, c.Width()), std::max(0, c.Height())),
                        Qt::ReplaceClip);
}

void QtCanvas::SetPen(const PenSpec& pen) { state_.pen = pen; }
void QtCanvas::SetBrush(const BrushSpec& brush) { state_.brush = brush; }

void QtCanvas::SetFont(const FontSpec& font) {
  if (font == state_.font) return;
  state_.font = font;
  current_font_ = nullptr;
}

void QtCanvas::SetTextColor(COLORREF color) { state_.text_color = color; }

void QtCanvas::SetBackground(bool opaque, COLORREF color) {
  state_.background_opaque = opaque;
  state_.background_color = color;
}

void QtCanvas::SetRasterOp(RasterOp op) { state_.raster_op = op; }

const QtCanvas::ResolvedFont& QtCanvas::Font() const {
  if (current_font_ != nullptr) return *current_font_;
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
  resolved->half_width = IsHalfWidthChineseFace(request.face);
  resolved->font = MakeQFont(request, dpi_);
  // Printed and exported glyphs keep their outlines' own proportions; screens may hint.
  if (printing_) resolved->font.setHintingPreference(QFont::PreferNoHinting);
  resolved->font_key = resolved->font.key();
  resolved->qt_metrics = QFontMetricsF(resolved->font);
  TextMetrics& m = resolved->metrics;
  int char_height = resolved->font.pixelSize();
  if (resolved->half_width) {
    // The proportions of the Windows faces (an ascent of 220/256 of the character height, no
    // leading), so that text sits where it did there whichever font stands in.
    m.height = char_height;
    m.ascent = static_cast<int32_t>((static_cast<int64_t>(char_height) * 220 + 128) / 256);
    m.descent = char_height - m.ascent;
    m.internal_leading = 0;
    m.average_char_width = request.width > 0 ? request.width : char_height / 2;
    resolved->single_advance = m.average_char_width;
    ResolveLatinLetters(*resolved, char_height, printing_);
    if (resolved->latin) resolved->latin_key = resolved->latin->key();
  } else {
    m.ascent = static_cast<int32_t>(std::lround(resolved->qt_metrics.ascent()));
    m.descent = static_cast<int32_t>(std::lround(resolved->qt_metrics.descent()));
    m.height = m.ascent + m.descent;
    m.internal_leading = std::max(0, m.height - char_height);
    m.average_char_width =
        request.width > 0
            ? request.width
            : static_cast<int32_t>(std::lround(WindowsAverageCharWidth(resolved->font)));
  }
  if (fonts_.size() >= kFontCacheSize) fonts_.erase(fonts_.begin());
  fonts_.push_back(std::move(resolved));
  current_font_ = fonts_.back().get();
  return *current_font_;
}

TextMetrics QtCanvas::GetTextMetrics() const { return Font().metrics; }

std::vector<double> QtCanvas::CharacterAdvances(std::string_view gbk,
                                                const std::vector<int32_t>* advances) const {
  const ResolvedFont& font = Font();
  std::vector<double> result;
  for (auto [offset, length] : SplitCharacters(gbk)) {
    if (advances != nullptr && offset + length <= advances->size()) {
      double sum = 0;
      for (size_t i = offset; i < offset + length; ++i) sum += (*advances)[i];
      result.push_back(sum);
    } else if (font.half_width) {
      // Every single byte half the character height wide, every double-byte character the full
      // height, as on the system the documents come from.
      result.push_back(static_cast<double>(font.single_advance) * static_cast<double>(length));
    } else {
      std::string_view character = gbk.substr(offset, length);
      double advance =
          IsDrawable(character) ? font.qt_metrics.horizontalAdvance(ToQString(character)) : 0;
      result.push_back(std::round(advance));
    }
  }
  return result;
}

int32_t QtCanvas::TextWidth(std::string_view gbk) const {
  double total = 0;
  for (double advance : CharacterAdvances(gbk, nullptr)) total += advance;
  return static_cast<int32_t>(std::lround(total));
}

void QtCanvas::DrawText(CPoint origin, std::string_view gbk, const std::vector<int32_t>* advances) {
  if (!painter_->isActive() || gbk.empty()) return;
  const ResolvedFont& font = Font();
  const TextMetrics& m = font.metrics;

  // Texts at their own advances come from the font's shaped texts; others are grouped here.
  ResolvedFont::NaturalText given;
  const ResolvedFont::NaturalText* shaped = nullptr;
  if (advances == nullptr && !open_path_) {
    const auto known = font.natural_texts.find(std::string(gbk));
    if (known != font.natural_texts.end()) shaped = &known->second;
  }
  std::vector<std::pair<size_t, size_t>> chars;
  std::vector<double> widths;
  if (!shaped) {
    chars = SplitCharacters(gbk);
    widths = CharacterAdvances(gbk, advances);
    for (double w : widths) given.total += w;
  }
  const double total = shaped ? shaped->total : given.total;

  // The text's own frame: its cell's top-left at 0, the baseline at the ascent, turned by the
  // escapement about the starting point.
  QTransform frame;
  frame.translate(origin.x + state_.origin.x, origin.y + state_.origin.y);
  if (state_.font.escapement != 0) frame.rotate(-state_.font.escapement / 10.0);

  // Underline and strike-out run under the whole text, advances included, not glyph by glyph.
  QPainterPath lines;
  if (state_.font.underline || state_.font.strike_out) {
    const double line_width = std::max(1.0, std::round(font.qt_metrics.lineWidth()));
    if (state_.font.underline) {
      double y = m.ascent + std::max(1.0, std::round(font.qt_metrics.underlinePos()));
      lines.addRect(QRectF(0, y, total, line_width));
    }
    if (state_.font.strike_out) {
      double y = m.ascent - std::round(font.qt_metrics.strikeOutPos());
      lines.addRect(QRectF(0, y, total, line_width));
    }
  }

  if (open_path_) {
    QPainterPath glyphs;
    double x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      std::string_view character = gbk.substr(chars[i].first, chars[i].second);
      if (IsDrawable(character)) {
        if (int latin = font.LatinIndex(character); latin >= 0) {
          const auto k = static_cast<size_t>(latin);
          const double left = x + (widths[i] - font.latin_width[k]) / 2;
          QPainterPath letter;
          letter.addText(QPointF(0, m.ascent), *font.latin, ToQString(character));
          glyphs.addPath(QTransform(font.latin_scale[k], 0, 0, 1, left, 0).map(letter));
        } else {
          glyphs.addText(QPointF(x, m.ascent), font.font, ToQString(character));
        }
      }
      x += widths[i];
    }
    glyphs.addPath(lines);
    open_path_->addPath(frame.map(glyphs));
    path_has_text_ = true;
    return;
  }

  if (!shaped) {
    for (const GlyphGroup& group : GlyphGroups(font, gbk, widths)) {
      QGlyphRun run;
      run.setRawFont(group.raw_font);
      run.setGlyphIndexes(group.glyphs);
      run.setPositions(group.positions);
      given.runs.emplace_back(group.scale, std::move(run));
    }
    if (advances == nullptr) {
      if (font.natural_texts.size() >= ResolvedFont::kNaturalTextsKept) font.natural_texts.clear();
      shaped = &font.natural_texts.emplace(std::string(gbk), std::move(given)).first->second;
    } else {
      shaped = &given;
    }
  }

  // Only the transform and the composition are given back; saving the painter's whole state for
  // each text cost more than drawing a short one. Glyph runs carry their own fonts.
  const QTransform before = painter_->worldTransform();
  const QPainter::CompositionMode mode = painter_->compositionMode();
  // Text ignores the raster operation of pens and brushes.
  if (mode != QPainter::CompositionMode_SourceOver)
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setTransform(frame * base_transform_);
  if (state_.background_opaque) {
    painter_->fillRect(QRectF(0, 0, total, m.height), ToQColor(state_.background_color));
  }
  const QColor color = ToQColor(state_.text_color);
  const QPen& pen = painter_->pen();
  if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
      pen.color() != color) {
    painter_->setPen(color);
  }
  for (const auto& [scale, run] : shaped->runs) {
    painter_->setTransform(QTransform::fromScale(scale, 1) * frame * base_transform_);
    painter_->drawGlyphRun(QPointF(0, 0), run);
  }
  if (!lines.isEmpty()) {
    painter_->setTransform(frame * base_transform_);
    painter_->fillPath(lines, color);
  }
  painter_->setTransform(before);
  if (mode != QPainter::CompositionMode_SourceOver) painter_->setCompositionMode(mode);
}

// Each character keeps its own advance, but the text is drawn as one glyph run per real font and
// horizontal scale (a fallback font gives its own run), so a PDF gets one text object per run, not
// per character. A run's positions are on its own scale. A letter of a half-width face stands
// centred in its cell, on the scale that fits it there.
std::vector<QtCanvas::GlyphGroup> QtCanvas::GlyphGroups(const ResolvedFont& font,
                                                        std::string_view gbk,
                                                        const std::vector<double>& widths) {
  const std::vector<std::pair<size_t, size_t>> chars = SplitCharacters(gbk);
  std::vector<GlyphGroup> groups;
  double x = 0;
  for (size_t i = 0; i < chars.size() && i < widths.size(); ++i) {
    std::string_view character = gbk.substr(chars[i].first, chars[i].second);
    if (IsDrawable(character)) {
      const int latin = font.LatinIndex(character);
      double left = x;
      double scale = 1.0;
      if (latin >= 0) {
        const auto k = static_cast<size_t>(latin);
        left = x + (widths[i] - font.latin_width[k]) / 2;
        scale = font.latin_scale[k];
      }
      for (const QGlyphRun& run :
           ShapedGlyphs(latin >= 0 ? *font.latin : font.font,
                        latin >= 0 ? font.latin_key : font.font_key, ToQString(character))) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const GlyphGroup& g) {
          return g.raw_font == run.rawFont() && g.scale == scale;
        });
        if (group == groups.end())
          group = groups.insert(groups.end(), GlyphGroup{run.rawFont(), scale, {}, {}});
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype k = 0; k < indexes.size() && k < positions.size(); ++k) {
          group->glyphs.push_back(indexes[k]);
          group->positions.push_back(QPointF(positions[k].x() + left / scale, font.metrics.ascent));
        }
      }
    }
    x += widths[i];
  }
  return groups;
}

const QList<QGlyphRun>& QtCanvas::ShapedGlyphs(const QFont& font, const QString& fontKey,
                                               const QString& character) {
  constexpr size_t kMaxShaped = 8192;
  auto key = std::make_pair(fontKey, character);
  auto it = shaped_.find(key);
  if (it != shaped_.end()) return it->second;
  if (shaped_.size() >= kMaxShaped) shaped_.clear();
  QTextLayout layout(character, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return shaped_.emplace(std::move(key), layout.glyphRuns()).first->second;
}

void QtCanvas::ApplyCompositionForShapes() {
  painter_->setCompositionMode(raster_ops_ ? CompositionFor(state_.raster_op)
                                           : QPainter::CompositionMode_SourceOver);
}

void QtCanvas::ApplyCompositionForCopy() {
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A screen pixel in device units: paper devices have many dots to the screen's pixel, and thin
// lines, dashes and hatches drawn one dot wide would all but vanish or run together there.
qreal QtCanvas::Hairline() const { return printing_ && dpi_ > 96 ? dpi_ / 96.0 : 1.0; }

// Qt's raster engine sets a pen or brush up again unless it is the very object it had last, and a
// page of many shapes goes back and forth between a few of them.
const QPen& QtCanvas::Pen(const PenSpec& wanted, COLORREF color) {
  PenSpec key = wanted;
  key.color = color;
  for (const auto& cached : pens_) {
    if (cached && cached->first == key) return cached->second;
  }
  auto& slot = pens_[next_pen_];
  next_pen_ = (next_pen_ + 1) % pens_.size();
  slot.emplace(key, MakePen(wanted, color, Hairline()));
  return slot->second;
}

const QBrush& QtCanvas::Brush(const BrushSpec& wanted) {
  for (const auto& cached : brushes_) {
    if (cached && cached->first == wanted) return cached->second;
  }
  auto& slot = brushes_[next_brush_];
  next_brush_ = (next_brush_ + 1) % brushes_.size();
  slot.emplace(wanted, MakeBrush(wanted));
  return slot->second;
}

void QtCanvas::StrokeWithPen(const QPainterPath& path) {
  if (state_.pen.style == PenStyle::Null) return;
  // The gaps of a styled pen show the background colour when the background is opaque.
  if (state_.background_opaque && IsStyled(state_.pen)) {
    PenSpec solid = state_.pen;
    solid.style = PenStyle::Solid;
    painter_->strokePath(path, Pen(solid, state_.background_color));
  }
  painter_->strokePath(path, Pen(state_.pen, state_.pen.color));
}

void QtCanvas::FillWithBrush(const QPainterPath& path) {
  if (state_.brush.kind == BrushSpec::Kind::Null) return;
  if (state_.brush.kind == BrushSpec::Kind::Hatched && state_.background_opaque) {
    painter_->fillPath(path, ToQColor(state_.background_color));
  }
  if (state_.brush.kind == BrushSpec::Kind::Hatched && Hairline() != 1) {
    HatchOnPaper(path);
    return;
  }
  painter_->fillPath(path, Brush(state_.brush));
}

// Qt's hatch patterns are eight device dots apart, which on paper runs into a grey tone (and its
// PDF engine ignores a brush transform): the lines are drawn as lines, as far apart as on screen.
void QtCanvas::HatchOnPaper(const QPainterPath& path) {
  const qreal step = 8 * Hairline();
  const QRectF box = path.boundingRect();
  const Hatch hatch = state_.brush.hatch;
  const bool horizontal = hatch == Hatch::Horizontal || hatch == Hatch::Cross;
  const bool vertical = hatch == Hatch::Vertical || hatch == Hatch::Cross;
  const bool down = hatch == Hatch::ForwardDiagonal || hatch == Hatch::DiagonalCross;
  const bool up = hatch == Hatch::BackwardDiagonal || hatch == Hatch::DiagonalCross;
  QPainterPath lines;
  // Lines sit on multiples of the step from the device origin, so neighbouring shapes line up.
  const qreal left = std::floor(box.left() / step) * step,
              top = std::floor(box.top() / step) * step;
  if (horizontal) {
    for (qreal y = top; y <= box.bottom(); y += step) {
      lines.moveTo(box.left(), y);
      lines.lineTo(box.right(), y);
    }
  }
  if (vertical) {
    for (qreal x = left; x <= box.right(); x += step) {
      lines.moveTo(x, box.top());
      lines.lineTo(x, box.bottom());
    }
  }
  // Diagonals: x - y (running down to the right) or x + y (running up) constant along a line.
  const qreal span = box.width() + box.height();
  if (down) {
    for (qreal c = std::floor((box.left() - box.bottom()) / step) * step;
         c <= box.right() - box.top(); c += step) {
      lines.moveTo(c + box.top(), box.top());
      lines.lineTo(c + box.top() + span, box.top() + span);
    }
  }
  if (up) {
    for (qreal c = std::floor((box.left() + box.top()) / step) * step;
         c <= box.right() + box.bottom(); c += step) {
      lines.moveTo(c - box.top(), box.top());
      lines.lineTo(c - box.top() - span, box.top() + span);
    }
  }
  painter_->save();
  painter_->setClipPath(path, Qt::IntersectClip);
  QPen pen(ToQColor(state_.brush.color), Hairline());
  pen.setCapStyle(Qt::FlatCap);
  painter_->strokePath(lines, pen);
  painter_->restore();
}

void QtCanvas::DrawShape(const QPainterPath& path, bool fill, bool stroke) {
  if (open_path_) {
    open_path_->addPath(path);
    return;
  }
  if (!painter_->isActive()) return;
  ApplyCompositionForShapes();
  if (fill) FillWithBrush(path);
  if (stroke) StrokeWithPen(path);
}

QRectF QtCanvas::OutlineRect(const CRect& rect) const {
  CRect r = rect.Normalized().Offset(state_.origin.x, state_.origin.y);
  QRectF outline(r.left, r.top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1));
  if (state_.pen.style == PenStyle::InsideFrame && state_.pen.width > 1) {
    double inset =
        std::min((state_.pen.width - 1) / 2.0, std::min(outline.width(), outline.height()) / 2);
    outline.adjust(inset, inset, -inset, -inset);
  }
  return outline;
}

void QtCanvas::DrawLine(CPoint from, CPoint to) {
  QPainterPath path(ToQPoint(from, state_.origin));
  path.lineTo(ToQPoint(to, state_.origin));
  DrawShape(path, false, true);
}

void QtCanvas::DrawPolyline(const std::vector<CPoint>& points) {
  if (points.size() < 2) return;
  QPainterPath path(ToQPoint(points.front(), state_.origin));
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(ToQPoint(points[i], state_.origin));
  DrawShape(path, false, true);
}

void QtCanvas::DrawRectangle(const CRect& rect) {
  QPainterPath path;
  path.addRect(OutlineRect(rect));
  DrawShape(path, true, true);
}

void QtCanvas::DrawPolygon(const std::vector<CPoint>& points) {
  if (points.size() < 2) return;
  QPainterPath path(ToQPoint(points.front(), state_.origin));
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(ToQPoint(points[i], state_.origin));
  path.closeSubpath();
  // Self-crossing polygons fill alternately, as polygons were filled by default.
  path.setFillRule(Qt::OddEvenFill);
  DrawShape(path, true, true);
}

void QtCanvas::DrawEllipse(const CRect& bounds) {
  QPainterPath path;
  path.addEllipse(OutlineRect(bounds));
  DrawShape(path, true, true);
}

QPainterPath QtCanvas::ArcPath(const CRect& bounds, CPoint start, CPoint end, bool pie) const {
  QRectF outline = OutlineRect(bounds);
  CPoint o = state_.origin;
  double from = EllipseAngle(outline, {start.x + o.x, start.y + o.y});
  double to = EllipseAngle(outline, {end.x + o.x, end.y + o.y});
  // Counter-clockwise from start to end; the same ray twice is the whole ellipse.
  double span = to - from;
  while (span <= 0) span += 360;
  QPainterPath path;
  if (pie) {
    path.moveTo(outline.center());
    path.arcTo(outline, from, span);
    path.closeSubpath();
  } else {
    path.arcMoveTo(outline, from);
    path.arcTo(outline, from, span);
  }
  return path;
}

void QtCanvas::DrawArc(const CRect& bounds, CPoint start, CPoint end) {
  DrawShape(ArcPath(bounds, start, end, false), false, true);
}

void QtCanvas::DrawPie(const CRect& bounds, CPoint start, CPoint end) {
  DrawShape(ArcPath(bounds, start, end, true), true, true);
}

void QtCanvas::FillRect(const CRect& rect, COLORREF color) {
  if (!painter_->isActive() || color == kNoColor) return;
  CRect r = rect.Normalized().Offset(state_.origin.x, state_.origin.y);
  ApplyCompositionForCopy();
  painter_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
}

void QtCanvas::InvertRect(const CRect& rect) {
  // Inverting is feedback on a screen (trackers, selections); a printed page has no such thing.
  if (!painter_->isActive() || !raster_ops_) return;
  CRect r = rect.Normalized().Offset(state_.origin.x, state_.origin.y);
  painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
  painter_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::white);
  ApplyCompositionForCopy();
}

void QtCanvas::HighlightRect(const CRect& rect) {
  // Selections are feedback on a screen, not part of the page.
  if (!painter_->isActive() || printing_) return;
  CRect r = rect.Normalized().Offset(state_.origin.x, state_.origin.y);
  QColor color = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
  color.setAlpha(kHighlightAlpha);
  ApplyCompositionForCopy();
  painter_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), color);
}

void QtCanvas::BeginPath() {
  open_path_.emplace();
  closed_path_.reset();
  path_has_text_ = false;
}

void QtCanvas::EndPath() {
  if (!open_path_) return;
  closed_path_ = std::move(open_path_);
  open_path_.reset();
  // Glyph outlines overlap themselves (strokes of Chinese characters often do); they fill by
  // winding. Plain figures fill alternately.
  closed_path_->setFillRule(path_has_text_ ? Qt::WindingFill : Qt::OddEvenFill);
}

void QtCanvas::StrokePath() {
  EndPath();
  if (!closed_path_ || !painter_->isActive()) return;
  ApplyCompositionForShapes();
  StrokeWithPen(*closed_path_);
  closed_path_.reset();
}

void QtCanvas::FillPath() {
  EndPath();
  if (!closed_path_ || !painter_->isActive()) return;
  ApplyCompositionForShapes();
  FillWithBrush(*closed_path_);
  closed_path_.reset();
}

void QtCanvas::StrokeAndFillPath() {
  EndPath();
  if (!closed_path_ || !painter_->isActive()) return;
  ApplyCompositionForShapes();
  FillWithBrush(*closed_path_);
  StrokeWithPen(*closed_path_);
  closed_path_.reset();
}

void QtCanvas::DrawImage(const CRect& dest, const RasterImage& image) {
  if (!painter_->isActive() || image.width <= 0 || image.height <= 0) return;
  if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return;
  QImage source =
      printing_
          ? PrintedImage(image)
          : QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                   static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
  // A destination given right-to-left or bottom-to-top mirrors the picture.
  bool mirror_x = dest.right < dest.left;
  bool mirror_y = dest.bottom < dest.top;
  if (mirror_x || mirror_y) source = source.mirrored(mirror_x, mirror_y);
  CRect r = dest.Normalized().Offset(state_.origin.x, state_.origin.y);
  if (r.IsEmpty()) return;
  ApplyCompositionForCopy();
  painter_->drawImage(QRect(r.left, r.top, r.Width(), r.Height()), source);
}

// Qt's PDF and print engines write a picture once for each QImage they are given and again for
// every new one: a tiled background would be stored a thousand times. The same pixels therefore
// come back as the same QImage.
QImage QtCanvas::PrintedImage(const RasterImage& image) {
  const std::string_view bytes(reinterpret_cast<const char*>(image.pixels.data()),
                               image.pixels.size() * sizeof(uint32_t));
  const size_t hash = std::hash<std::string_view>{}(bytes);
  for (const PrintedPicture& kept : printed_images_) {
    if (kept.hash == hash && kept.image.width() == image.width &&
        kept.image.height() == image.height &&
        std::memcmp(kept.image.constBits(), bytes.data(), bytes.size()) == 0)
      return kept.image;
  }
  QImage copy = QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width,
                       image.height, static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32)
                    .copy();
  if (printed_images_.size() == kPrintedImagesKept) printed_images_.erase(printed_images_.begin());
  printed_images_.push_back({hash, copy});
  return copy;
}

namespace detail {

ImageSurface::ImageSurface(int width, int height, int dpi, COLORREF background)
    : image(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  int dots_per_meter = static_cast<int>(std::lround((dpi > 0 ? dpi : 96) / 0.0254));
  image.setDotsPerMeterX(dots_per_meter);
  image.setDotsPerMeterY(dots_per_meter);
  image.fill(ToQColor(background));
  painter.begin(&image);
}

PrinterSurface::PrinterSurface(QPrinter& target) : printer(&target) { painter.begin(printer); }

}  // namespace detail

ImageCanvas::ImageCanvas(int width, int height, int dpi, COLORREF background)
    : ImageSurface(width, height, dpi, background), QtCanvas(&painter, dpi, false) {}

QImage ImageCanvas::TakeQImage() {
  if (painter.isActive()) painter.end();
  return std::move(image);
}

RasterImage ImageCanvas::TakeImage() {
  QImage taken = TakeQImage().convertToFormat(QImage::Format_ARGB32);
  RasterImage result;
  result.width = taken.width();
  result.height = taken.height();
  result.pixels.resize(static_cast<size_t>(result.width) * static_cast<size_t>(result.height));
  for (int y = 0; y < taken.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(taken.constScanLine(y));
    std::copy(row, row + taken.width(),
              result.pixels.begin() + static_cast<ptrdiff_t>(y) * result.width);
  }
  return result;
}

PrinterCanvas::PrinterCanvas(QPrinter& printer)
    : PrinterSurface(printer), QtCanvas(&painter, printer.resolution(), true) {}

PrinterCanvas::~PrinterCanvas() { Finish(); }

bool PrinterCanvas::NewPage() {
  if (!painter.isActive() || !printer->newPage()) return false;
  ResetDevice();
  return true;
}

bool PrinterCanvas::Finish() {
  if (!painter.isActive()) return false;
  return painter.end();
}

}  // namespace vantre
