/*
 * Holds and draws a chart plot: series of CDataRectangle elements, other child objects, the scale,
 * category and value labels kept as '|'-terminated text, and the plot's left and bottom edges.
 * Values arrive through AddValue, CellChanged and RereadValues, which match elements to cells by
 * their label. LayoutChart derives the scale, writes the value labels, places plot_left_ and
 * plot_bottom_, sizes every element and picks the category label angle. Draw only reads what that
 * layout or a loaded record stored, moving the viewport to the chart's top-left and painting plot
 * area, value labels, elements and category labels in that order.
 */
#include "engine/charts/axis.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/charts/chart_cells.h"
#include "engine/charts/nice_scale.h"
#include "engine/formula/numeric_text.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"
#include "engine/text/char_format.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CObArray, void, 0);
VANTRE_IMPLEMENT_CLASS(CAxis, CBasicObj, 2001);

namespace {

constexpr int kFirstSchemaWithWrap = 2001;
// Gap between labels and the plot area, 0.1 mm.
constexpr int32_t kLabelGap = 20;
// Length of the category tick marks, 0.1 mm.
constexpr int32_t kTickLength = 10;
// A layout writes at most this many value labels; a scale needing more is one a damaged file or
// absurd data asked for.
constexpr int kMostValueLabels = 1000;
// Below these sizes (0.1 mm) the fonts shrink with the plot.
constexpr int32_t kSmallPlotHeight = 351;
constexpr int32_t kSmallPlotWidth = 701;
// The width the category labels are checked against is at least this.
constexpr int32_t kLeastLabelRowWidth = 700;
constexpr int32_t kSlantedLabelAngle = -200;

// Bit flags tested with &, so a grid mode of 3 draws both sets of lines.
enum GridMode : int32_t { kGridHorizontal = 1, kGridVertical = 2 };

// These kinds get the slanted box from DrawBox instead of a flat plot rectangle.
bool HasThreeDimensionalBox(int32_t kind) {
  return kind == kChart3dColumn || kind == kChartCylinder || kind == kChartPyramid ||
         kind == kChartCone;
}

// Heights come from files: the arithmetic is wide enough for any stored value.
int32_t FontUnits(int32_t storedHeight) {
  // Rounds to the nearest tenth: a stored 95 gives 10, 94 gives 9.
  return ClampToDocument((int64_t{storedHeight} + 5) / 10);
}
// A stored height scaled to a plot `size` units across, `full` being the size it is meant for.
int32_t ScaledFont(int32_t storedHeight, int32_t size, int32_t full) {
  // At the size thresholds this meets FontUnits: width 700 against 7000 with stored 95 gives
  // 700·100/7000 = 10, as FontUnits does; width 350 gives 5.
  return ClampToDocument(int64_t{size} * (int64_t{storedHeight} + 5) / full);
}

PenSpec OnePixel(COLORREF color) { return {PenStyle::Solid, 1, color}; }

}  // namespace

void CObArray::Serialize(CArchive& ar) { ar.SerializeArray(elements); }

CAxis::CAxis()
    : category_font_(kDefaultFaceName),
      value_font_(kDefaultFaceName),
      data_font_(kDefaultFaceName) {}

// The child list is read and checked for empty entries before it replaces the old one; series
// follow as a count of CObArray records.
void CAxis::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CBasicObj::Serialize(ar);
  auto& children = mutable_children();
  if (ar.IsLoading()) {
    std::vector<std::unique_ptr<CBasicObj>> read;
    ar.SerializeArray(read);
    for (auto& child : read) {
      if (!child) throw ArchiveError(ArchiveCause::BadFormat, "an empty part of a chart plot");
    }
    children = std::move(read);
    const uint32_t count = ar.ReadCount();
    std::vector<Series> series;
    series.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      std::unique_ptr<CObArray> stored = ar.ReadOwned<CObArray>();
      series.emplace_back();
      // An empty record still adds an empty series, so later series keep their index and palette
      // colour.
      if (!stored) continue;
      for (auto& element : stored->elements) {
        if (!element) throw ArchiveError(ArchiveCause::BadFormat, "an empty chart element");
      }
      series.back() = std::move(stored->elements);
    }
    series_ = std::move(series);
  } else {
    ar.WriteArray(children);
    ar.WriteCount(static_cast<uint32_t>(series_.size()));
    for (const Series& series : series_) {
      // Each series is wrapped in a CObArray record, the form the loading branch reads back.
      ar.WriteRecord(CObArray::kClass, [&] { ar.WriteArray(series); });
    }
  }
  ar.DWord(chart_kind_);
  ar.Text(category_labels_);
  ar.Text(value_labels_);
  ar.Double(max_value_);
  ar.Double(min_value_);
  ar.Double(value_step_);
  ar.DWord(category_label_angle_);
  ar.DWord(value_label_angle_);
  ar.DWord(plot_colour_);
  ar.DWord(floor_colour_);
  ar.DWord(box_line_colour_);
  ar.DWord(plot_left_);
  ar.DWord(plot_bottom_);
  ar.DWord(grid_mode_);
  ar.DWord(category_font_height_);
  ar.DWord(value_font_height_);
  ar.DWord(data_font_height_);
  ar.Text(category_font_);
  ar.Text(value_font_);
  ar.Text(data_font_);
  for (int32_t& reserved : reserved_) ar.DWord(reserved);
  if (schema >= kFirstSchemaWithWrap) SerializeWrapBlock(ar);
  // Parents are set only after the whole record is read, and the element set gets a fresh stamp.
  if (ar.IsLoading()) {
    points_stamp_ = NextChartStamp();
    for (const auto& child : children) child->SetParent(this);
    for (const Series& series : series_) {
      for (const auto& element : series) element->SetParent(this);
    }
  }
}

void CAxis::CopyChartFrom(const CAxis& other) {
  auto& mine = mutable_children();
  mine.clear();
  // The selection is emptied together with the children.
  selected_children().clear();
  for (const auto& child : other.children()) {
    if (std::unique_ptr<CBasicObj> copy = child->Clone()) {
      copy->SetParent(this);
      mine.push_back(std::move(copy));
    }
  }
  series_.clear();
  points_stamp_ = NextChartStamp();
  for (const Series& series : other.series_) {
    Series copied;
    for (const auto& element : series) {
      // Elements are rebuilt as fresh CDataRectangle objects filled by RestoreFrom, each
      // reparented to this plot.
      auto copy = std::make_unique<CDataRectangle>();
      copy->RestoreFrom(*element);
      copy->SetParent(this);
      copied.push_back(std::move(copy));
    }
    series_.push_back(std::move(copied));
  }
  chart_kind_ = other.chart_kind_;
  category_labels_ = other.category_labels_;
  value_labels_ = other.value_labels_;
  max_value_ = other.max_value_;
  min_value_ = other.min_value_;
  value_step_ = other.value_step_;
  category_label_angle_ = other.category_label_angle_;
  value_label_angle_ = other.value_label_angle_;
  plot_colour_ = other.plot_colour_;
  floor_colour_ = other.floor_colour_;
  box_line_colour_ = other.box_line_colour_;
  plot_left_ = other.plot_left_;
  plot_bottom_ = other.plot_bottom_;
  grid_mode_ = other.grid_mode_;
  category_font_height_ = other.category_font_height_;
  value_font_height_ = other.value_font_height_;
  data_font_height_ = other.data_font_height_;
  category_font_ = other.category_font_;
  value_font_ = other.value_font_;
  data_font_ = other.data_font_;
  std::copy(std::begin(other.reserved_), std::end(other.reserved_), std::begin(reserved_));
}

std::unique_ptr<CBasicObj> CAxis::Clone() const {
  auto copy = std::make_unique<CAxis>();
  copy->RestoreFrom(*this);
  return copy;
}

void CAxis::RestoreFrom(const CBasicObj& snapshot) {
  CBasicObj::RestoreFrom(snapshot);
  if (const auto* axis = DynamicCast<CAxis>(&snapshot); axis && axis != this) CopyChartFrom(*axis);
}

void CAxis::AddValue(int series, const std::string& reference, const ChartCellSource& source) {
  // Ignored for kinds that are not category charts and for a negative series index.
  if (!IsCategoryChartKind(chart_kind_) || series < 0) return;
  auto element = std::make_unique<CDataRectangle>();
  element->SetLabel(reference);
  element->SetElementKind(chart_kind_);
  if (IsPointChartKind(chart_kind_)) element->SetMarkerKind(MarkerKindOfSeries(series));
  element->SetNoFill(0);
  element->SetFillColor(PaletteColor(series));
  // An empty reference gets 0 without asking the source.
  element->SetValue(reference.empty() ? 0 : source.ValueOf(reference));
  element->SetParent(this);
  if (series_.size() <= static_cast<size_t>(series))
    series_.resize(static_cast<size_t>(series) + 1);
  series_[static_cast<size_t>(series)].push_back(std::move(element));
  points_stamp_ = NextChartStamp();
}

void CAxis::AppendCategoryLabel(std::string_view label) {
  category_labels_ += label;
  // Each label is followed by '|', so "Jan" then "Feb" gives "Jan|Feb|".
  category_labels_ += '|';
}

int CAxis::ElementCount() const {
  int count = 0;
  for (const Series& series : series_) count += static_cast<int>(series.size());
  return count;
}

void CAxis::SetChartKind(int32_t kind) {
  chart_kind_ = kind;
  for (size_t i = 0; i < series_.size(); ++i) {
    for (const auto& element : series_[i]) {
      element->SetElementKind(kind);
      if (IsPointChartKind(kind))
        element->SetMarkerKind(MarkerKindOfSeries(static_cast<int32_t>(i)));
    }
  }
}

int32_t CAxis::value_flag() const {
  for (const Series& series : series_) {
    // The first element of the first non-empty series speaks for the whole chart; 0 when there are
    // no elements.
    if (!series.empty()) return series.front()->value_flag();
  }
  return 0;
}

void CAxis::SetValueFlags(int32_t flag) {
  for (const Series& series : series_) {
    for (const auto& element : series) element->SetValueFlag(flag);
  }
}

bool CAxis::CellChanged(std::string_view reference, double value) {
  bool changed = false;
  for (const Series& series : series_) {
    for (const auto& element : series) {
      // Every element whose label matches exactly takes the value; the result tells whether any
      // did.
      if (element->label() != reference) continue;
      element->SetValue(value);
      changed = true;
    }
  }
  return changed;
}

void CAxis::RereadValues(const ChartCellSource& source) {
  for (const Series& series : series_) {
    for (const auto& element : series) {
      if (!element->label().empty()) element->SetValue(source.ValueOf(element->label()));
    }
  }
}

LabelFont CAxis::CategoryFont() const {
  const int32_t width = rect_.Normalized().Width();
  int32_t height = FontUnits(category_font_height_);
  // Below the small width the font follows the plot's width, scaled against 7000.
  if (width < kSmallPlotWidth) height = ScaledFont(category_font_height_, width, 7000);
  return {category_font_, height, category_label_angle_};
}

LabelFont CAxis::ValueFont() const {
  const int32_t plotHeight = rect_.Normalized().Height();
  int32_t height = FontUnits(value_font_height_);
  // Same for value labels, but against the plot's height and 3500.
  if (plotHeight < kSmallPlotHeight) height = ScaledFont(value_font_height_, plotHeight, 3500);
  return {value_font_, height, value_label_angle_};
}

LabelFont CAxis::DataFont() const {
  const int32_t width = rect_.Normalized().Width();
  int32_t height = FontUnits(data_font_height_);
  if (width < kSmallPlotWidth) height = ScaledFont(data_font_height_, width, 7000);
  return {data_font_, height, 0};
}

int32_t CAxis::CategoryWidth() const {
  // Categories are counted in the first series only; no first series, or an empty one, gives 0.
  if (series_.empty() || series_.front().empty()) return 0;
  const int64_t room = int64_t{rect_.Normalized().Width()} - plot_left_;
  // Example: width 7000, plot_left_ 400 and 6 elements give (7000-400)/6 = 1100.
  return ClampToDocument(room / static_cast<int64_t>(series_.front().size()));
}

int32_t CAxis::BarWidth() const {
  // The category splits into one slot per series plus one on each side: 1100 with 3 series gives
  // 220, bars in slots 1 to 3 and gaps in slots 0 and 4.
  return static_cast<int32_t>(CategoryWidth() / static_cast<int64_t>(series_.size() + 2));
}

int CAxis::InnerStepLimit() const {
  const double steps = (max_value_ - min_value_) / value_step_;
  // A zero, negative, NaN or infinite count gives 0, so the grid loops draw nothing. Example: 0 to
  // 100 in steps of 20 gives 5, and the grid draws the 4 inner lines.
  if (!(steps > 0) || !std::isfinite(steps)) return 0;
  return static_cast<int>(std::min(std::ceil(steps), double{kMostValueLabels}));
}

int32_t CAxis::ValueY(double value) const {
  const double range = max_value_ - min_value_;
  // y grows downwards: min_value_ maps to plot_bottom_ and max_value_ to 0. Example: plot_bottom_
  // 3000, range 0 to 100, value 25 gives 3000-750 = 2250. A range that is not positive puts
  // everything on plot_bottom_.
  if (!(range > 0) || !std::isfinite(range)) return plot_bottom_;
  return ChartCoordinate(plot_bottom_ - (value - min_value_) * plot_bottom_ / range);
}

void CAxis::LayoutChart(FontMetrics& metrics) {
  // Nothing is laid out unless the first series has an element, even when later series do.
  if (series_.empty() || series_.front().empty()) return;
  const CRect box = rect_.Normalized();
  // 1. The scale over every value.
  double top = series_.front().front()->value();
  double bottom = top;
  for (const Series& series : series_) {
    for (const auto& element : series) {
      top = std::max(top, element->value());
      bottom = std::min(bottom, element->value());
    }
  }
  const ChartScale scale = NiceScale(top, bottom);
  max_value_ = scale.max;
  min_value_ = scale.min;
  value_step_ = scale.step;
  // 2-3. The value labels and the left edge of the plot area.
  const double steps = std::trunc((max_value_ - min_value_) / value_step_);
  int n = static_cast<int>(std::clamp(steps, 0.0, double{kMostValueLabels}));
  // One label per whole step from min_value_, plus one more when the last falls short of
  // max_value_; the loop writes n+1 labels. Example: 0 to 100 in steps of 20 gives n = 5 and
  // labels 0 to 100; steps of 30 give n = 4 and labels 0 to 120.
  if (n < kMostValueLabels && n * value_step_ + min_value_ < max_value_) ++n;
  const LabelFont valueFont = ValueFont();
  value_labels_.clear();
  int32_t widest = 0;
  for (int i = 0; i <= n; ++i) {
    const std::string label = FormatAutomaticNumber(i * value_step_ + min_value_);
    widest = std::max(widest, LabelWidth(metrics, valueFont.face, valueFont.height, label));
    value_labels_ += label + "|";
  }
  plot_left_ = ClampToDocument(int64_t{widest} + kLabelGap);
  // 4. The category axis, above the tallest category label.
  const LabelFont categoryFont = CategoryFont();
  const std::vector<std::string> categories = SplitLabels(category_labels_);
  int32_t widestCategory = 0;
  for (const std::string& label : categories) {
    widestCategory = std::max(widestCategory,
                              LabelWidth(metrics, categoryFont.face, categoryFont.height, label));
  }
  // The row's height is taken as the font height, not measured, and is 0 when there are no
  // categories.
  const int32_t tallest = categories.empty() ? 0 : categoryFont.height;
  plot_bottom_ = ClampToDocument(int64_t{box.Height()} - tallest - kLabelGap);
  // 5-6. The elements.
  const int32_t w = CategoryWidth();
  const int32_t u = BarWidth();
  // Bars run from their value's y to this baseline: one unit above plot_bottom_ when the scale
  // starts at or above 0, otherwise the y of 0, so a negative value gets a top below its bottom.
  const int32_t zero = min_value_ >= 0 ? plot_bottom_ - 1 : ValueY(0);
  for (size_t i = 0; i < series_.size(); ++i) {
    for (size_t j = 0; j < series_[i].size(); ++j) {
      CDataRectangle& element = *series_[i][j];
      const int64_t x = static_cast<int64_t>(j) * w;
      int64_t left;
      int64_t right;
      // Point kinds span the category less one bar width at each side, with w 1100 and u 220 from
      // 220 to 880 past the category's start; other kinds sit in slots 1, 2 and on, by series, as
      // BarWidth divides them.
      if (IsPointChartKind(chart_kind_)) {
        left = x + plot_left_ + u;
        right = x + plot_left_ - u + w;
      } else {
        left = x + plot_left_ + static_cast<int64_t>(i + 1) * u;
        right = left + u;
      }
      element.SetRectRaw(ClampToDocument(left), ValueY(element.value()), ClampToDocument(right),
                         zero);
      element.SetElementKind(chart_kind_);
    }
  }
  // 7. Labels that do not fit side by side are slanted.
  category_label_angle_ = 0;
  if (!categories.empty()) {
    const int64_t room = std::max(box.Width(), kLeastLabelRowWidth) - int64_t{plot_left_};
    // Slanted when each label's share of the room is less than the widest label; the room counts
    // at least 700 units of width.
    if (room / static_cast<int64_t>(categories.size()) < widestCategory)
      category_label_angle_ = kSlantedLabelAngle;
  }
}

void CAxis::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  // Without data the plot has no scale to draw on: only the chart's frame shows.
  if (ElementCount() > 0 && !series_.front().empty()) {
    Canvas& canvas = pc.canvas;
    canvas.Save();
    const CPoint origin = canvas.ViewportOrigin();
    const CPoint own = pc.ToDevice(rect_.Normalized().TopLeft());
    // The viewport origin moves to the chart's top-left so every part below draws in
    // chart-relative coordinates.
    canvas.SetViewportOrigin({origin.x + own.x, origin.y + own.y});
    DrawPlotArea(pc);
    DrawValueLabels(pc);
    DrawElements(pc);
    DrawCategoryLabels(pc);
    canvas.Restore();
  }
  // Runs with or without data, after the canvas is restored.
  CBasicObj::Draw(pc);
}

void CAxis::DrawPlotArea(PaintContext& pc) const {
  const int32_t width = rect_.Normalized().Width();
  if (HasThreeDimensionalBox(chart_kind_)) {
    const int64_t u = BarWidth();
    // The box's depth is 80% of the bar width across and 60% up: u = 220 gives 176 and 132.
    DrawBox(pc, static_cast<int32_t>(u * 80 / 100), static_cast<int32_t>(u * 60 / 100));
    return;
  }
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetPen(OnePixel(pc.PrintColor(0)));
  canvas.SetBrush({BrushSpec::Kind::Solid, plot_colour_, Hatch::Horizontal});
  canvas.DrawRectangle(pc.ToDevice(CRect{plot_left_, 0, width, plot_bottom_}));
  if (grid_mode_ & kGridHorizontal) {
    // Lines at the inner steps only; the plot rectangle's own top and bottom mark the outer ones.
    for (int i = 1; i < InnerStepLimit(); ++i) {
      const int32_t y = ValueY(min_value_ + i * value_step_);
      canvas.DrawLine(pc.ToDevice(CPoint{plot_left_, y}), pc.ToDevice(CPoint{width, y}));
    }
  }
  if (grid_mode_ & kGridVertical) {
    const int32_t w = CategoryWidth();
    const size_t count = series_.front().size();
    // Lines between categories only; none when the category width is 0.
    for (size_t k = 1; k < count && w > 0; ++k) {
      const int32_t x = ChartCoordinate(plot_left_ + static_cast<double>(k) * w);
      canvas.DrawLine(pc.ToDevice(CPoint{x, 0}), pc.ToDevice(CPoint{x, plot_bottom_}));
    }
  }
  canvas.Restore();
}

void CAxis::DrawBox(PaintContext& pc, int32_t dx, int32_t dy) const {
  const int32_t width = rect_.Normalized().Width();
  const int32_t left = plot_left_;
  const int32_t bottom = plot_bottom_;
  Canvas& canvas = pc.canvas;
  auto device = [&](std::initializer_list<CPoint> points) {
    std::vector<CPoint> out;
    for (CPoint p : points) out.push_back(pc.ToDevice(p));
    return out;
  };
  canvas.Save();
  // The back wall, outlined.
  canvas.SetPen(OnePixel(pc.PrintColor(box_line_colour_)));
  canvas.SetBrush({BrushSpec::Kind::Solid, plot_colour_, Hatch::Horizontal});
  // The back wall is the plot rectangle moved dx right and dy up.
  canvas.DrawRectangle(pc.ToDevice(CRect{left + dx, -dy, width + dx, bottom - dy}));
  // The left wall and the floor, without outline.
  canvas.SetPen({PenStyle::Null, 0, 0});
  canvas.DrawPolygon(
      device({{left, 0}, {left, bottom}, {left + dx, bottom - dy}, {left + dx, -dy}}));
  canvas.SetBrush({BrushSpec::Kind::Solid, floor_colour_, Hatch::Horizontal});
  canvas.DrawPolygon(device(
      {{left, bottom}, {width, bottom}, {width + dx, bottom - dy}, {left + dx, bottom - dy}}));
  canvas.SetPen(OnePixel(pc.PrintColor(0)));
  if (grid_mode_ & kGridHorizontal) {
    for (int i = 1; i < InnerStepLimit(); ++i) {
      const int32_t y = ValueY(min_value_ + i * value_step_);
      // Each grid line runs up the left wall and along the back wall.
      canvas.DrawPolyline(device({{left, y}, {left + dx, y - dy}, {width + dx, y - dy}}));
    }
  }
  if (grid_mode_ & kGridVertical) {
    const int32_t w = CategoryWidth();
    const size_t count = series_.front().size();
    for (size_t k = 1; k < count && w > 0; ++k) {
      const int32_t x = ChartCoordinate(left + static_cast<double>(k) * w);
      // Each one runs back across the floor, one unit above the bottom, and up the back wall.
      canvas.DrawPolyline(device({{x, bottom - 1}, {x + dx, bottom - dy - 1}, {x + dx, -dy}}));
    }
  }
  // The front left and bottom edges come last, over the walls and floor.
  canvas.DrawPolyline(device({{left + dx, -dy}, {left, 0}, {left, bottom}, {width, bottom}}));
  canvas.Restore();
}

void CAxis::DrawValueLabels(PaintContext& pc) const {
  const LabelFont font = ValueFont();
  const std::vector<std::string> labels = SplitLabels(value_labels_);
  pc.canvas.Save();
  for (size_t i = 0; i < labels.size(); ++i) {
    const int32_t y = ValueY(static_cast<double>(i) * value_step_ + min_value_);
    // Label i goes at min_value_ + i·value_step_, the values LayoutChart wrote it for,
    // right-aligned one gap left of the plot.
    DrawLabel(pc, font, 0, labels[i], {plot_left_ - kLabelGap, y}, LabelAnchor::RightMiddle);
  }
  pc.canvas.Restore();
}

void CAxis::DrawElements(PaintContext& pc) const {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  const LabelFont font = DataFont();
  FontSpec wanted;
  wanted.face = font.face;
  // At least one device unit high, however small the zoom.
  wanted.height = -std::max(1, pc.ToDeviceY(font.height));
  canvas.SetFont(wanted);
  for (const Series& series : series_) {
    for (const auto& element : series) element->Draw(pc);
  }
  if (chart_kind_ == kChartLine) {
    for (size_t i = 0; i < series_.size(); ++i) {
      std::vector<CPoint> points;
      for (const auto& element : series_[i]) {
        const CRect r = element->GetRect();
        points.push_back(pc.ToDevice(CPoint{r.left + (r.right - r.left) / 2, r.top}));
      }
      // The line joins the top centres of a series' elements; a series with fewer than two draws
      // none.
      if (points.size() < 2) continue;
      canvas.SetPen(OnePixel(pc.PrintColor(PaletteColor(static_cast<int64_t>(i)))));
      canvas.DrawPolyline(points);
    }
  }
  // A large chart shows the same few values many times over; each is put in words once.
  std::unordered_map<uint64_t, std::string> texts;
  for (const Series& series : series_) {
    for (const auto& element : series) {
      // Only elements whose flag is 1 show their value.
      if (element->value_flag() != 1) continue;
      const CRect r = element->GetRect();
      const double value = element->value();
      // Keyed by the value's bits, so NaN, which never equals itself, still finds its entry, and 0
      // and -0 are kept apart.
      auto text = texts.find(std::bit_cast<uint64_t>(value));
      if (text == texts.end())
        text = texts.emplace(std::bit_cast<uint64_t>(value), FormatAutomaticNumber(value)).first;
      DrawLabel(pc, font, 0, text->second,
                {r.left + (r.right - r.left) / 2, std::min(r.top, r.bottom)},
                LabelAnchor::CentreBottom);
    }
  }
  canvas.Restore();
}

void CAxis::DrawCategoryLabels(PaintContext& pc) const {
  const std::vector<std::string> labels = SplitLabels(category_labels_);
  if (labels.empty()) return;
  const LabelFont font = CategoryFont();
  const double w = CategoryWidth();
  Canvas& canvas = pc.canvas;
  canvas.Save();
  for (size_t k = 0; k < labels.size(); ++k) {
    // Label k is centred in its category: plot_left_ 400 and w 1100 put label 0 at 950 and label 1
    // at 2050.
    const int32_t centre = ChartCoordinate(plot_left_ + (static_cast<double>(k) + 0.5) * w);
    DrawLabel(pc, font, 0, labels[k], {centre, plot_bottom_ + kLabelGap}, LabelAnchor::CentreTop);
  }
  if (labels.size() > 1) {
    canvas.SetPen(OnePixel(pc.PrintColor(0)));
    for (size_t k = 1; k < labels.size(); ++k) {
      // Ticks mark the boundaries between categories, rising kTickLength from just above the
      // bottom edge.
      const int32_t x = ChartCoordinate(plot_left_ + static_cast<double>(k) * w);
      canvas.DrawLine(pc.ToDevice(CPoint{x, plot_bottom_ - 1}),
                      pc.ToDevice(CPoint{x, plot_bottom_ - 1 - kTickLength}));
    }
  }
  canvas.Restore();
}

}  // namespace vantre
