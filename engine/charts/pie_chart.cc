/*
 * Stores, copies, plans and paints pie charts. Each CPieCell holds a slice's colours, the cell
 * reference it reads and the value last read, and the CPieChart that owns it is its parent. Plan
 * turns the values into clockwise sweeps in tenths of a degree, with label texts. Draw paints from
 * that plan and places labels just past the rim with PolarPoint. Loading, copying in and AddValue
 * renew points_stamp_, which the chart frame folds into its own stamp.
 */
#include "engine/charts/pie_chart.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/charts/chart_cells.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/chart_text.h"
#include "engine/formula/numeric_text.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"
#include "engine/text/char_format.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CPieCell, CBasicObj, 2000);
VANTRE_IMPLEMENT_CLASS(CPieChart, CBasicObj, 2001);

namespace {

constexpr int kFirstSchemaWithWrap = 2001;
constexpr int32_t kFullCircle = 3600;
// Label font height (0.1 mm), and the widest pie (0.1 mm) whose labels shrink with it.
constexpr int32_t kLabelHeight = 37;
constexpr int32_t kSmallPieWidth = 300;
constexpr uint8_t kGb2312Charset = 134;

// 36 tenths of a degree make 1%, so a sweep of 900 prints "25%"; %.0f rounds to whole percent.
std::string Percent(int32_t sweep) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f%%", sweep / 36.0);
  return text;
}

}  // namespace

void CPieCell::Serialize(CArchive& ar) {
  RecordSchema(ar, kClass, 2000);
  CBasicObj::Serialize(ar);
  ar.DWord(slice_colour_);
  ar.DWord(label_colour_);
  ar.Text(source_ref_);
  ar.Double(value_);
}

std::unique_ptr<CBasicObj> CPieCell::Clone() const {
  auto copy = std::make_unique<CPieCell>();
  copy->RestoreFrom(*this);
  return copy;
}

void CPieCell::RestoreFrom(const CBasicObj& snapshot) {
  CBasicObj::RestoreFrom(snapshot);
  if (const auto* cell = DynamicCast<CPieCell>(&snapshot)) {
    slice_colour_ = cell->slice_colour_;
    label_colour_ = cell->label_colour_;
    source_ref_ = cell->source_ref_;
    value_ = cell->value_;
  }
}

CPoint PolarPoint(const CRect& bounds, int32_t angle, int32_t extra) {
  // Brings any angle, negatives included, into 0-3599: -900 gives (-900 + 3600) % 3600 = 2700.
  const int32_t a = ((angle % kFullCircle) + kFullCircle) % kFullCircle;
  const double radians = a * std::numbers::pi / 1800.0;
  const double radius = bounds.Height() / 2.0 + extra * 2.0 / 3.0;
  const double cx = (bounds.left + bounds.right) / 2.0;
  const double cy = (bounds.top + bounds.bottom) / 2.0;
  // Sine for x and minus cosine for y put angle 0 straight up and turn clockwise on a y-down page:
  // angle 900 gives (cx + radius, cy). The radius follows the height only.
  return {ChartCoordinate(std::trunc(cx + radius * std::sin(radians))),
          ChartCoordinate(std::trunc(cy - radius * std::cos(radians)))};
}

void CPieChart::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CBasicObj::Serialize(ar);
  ar.DWord(stored_start_angle_);
  ar.DWord(start_angle_);
  ar.DWord(label_mode_);
  if (ar.IsLoading()) {
    std::vector<std::unique_ptr<CPieCell>> read;
    ar.SerializeArray(read);
    // Every slice is checked before slices_ is replaced, so a record with an empty slice throws
    // while the pie's old slices are still in place.
    for (const auto& slice : read) {
      if (!slice) throw ArchiveError(ArchiveCause::BadFormat, "an empty slice of a pie");
    }
    slices_ = std::move(read);
    points_stamp_ = NextChartStamp();
    for (const auto& slice : slices_) slice->SetParent(this);
  } else {
    ar.WriteArray(slices_);
  }
  if (schema >= kFirstSchemaWithWrap) SerializeWrapBlock(ar);
}

std::unique_ptr<CBasicObj> CPieChart::Clone() const {
  auto copy = std::make_unique<CPieChart>();
  copy->RestoreFrom(*this);
  return copy;
}

void CPieChart::RestoreFrom(const CBasicObj& snapshot) {
  CBasicObj::RestoreFrom(snapshot);
  const auto* pie = DynamicCast<CPieChart>(&snapshot);
  // Copying from itself is refused, because clearing slices_ would empty the very list being
  // copied.
  if (!pie || pie == this) return;
  slices_.clear();
  points_stamp_ = NextChartStamp();
  for (const auto& slice : pie->slices_) {
    auto copy = std::make_unique<CPieCell>();
    copy->RestoreFrom(*slice);
    copy->SetParent(this);
    slices_.push_back(std::move(copy));
  }
  start_angle_ = pie->start_angle_;
  stored_start_angle_ = pie->stored_start_angle_;
  label_mode_ = pie->label_mode_;
}

void CPieChart::AddValue(const std::string& reference, const ChartCellSource& source) {
  auto slice = std::make_unique<CPieCell>();
  slice->SetSliceColour(PaletteColor(static_cast<int64_t>(slices_.size())));
  slice->SetLabelColour(0);
  slice->SetSourceRef(reference);
  slice->SetValue(reference.empty() ? 0 : source.ValueOf(reference));
  slice->SetParent(this);
  slices_.push_back(std::move(slice));
  points_stamp_ = NextChartStamp();
}

bool CPieChart::CellChanged(std::string_view reference, double value) {
  bool changed = false;
  for (const auto& slice : slices_) {
    // Every slice with this reference is updated, not just the first, so two slices reading one
    // cell stay equal.
    if (slice->source_ref() != reference) continue;
    slice->SetValue(value);
    changed = true;
  }
  return changed;
}

void CPieChart::RereadValues(const ChartCellSource& source) {
  for (const auto& slice : slices_) {
    if (!slice->source_ref().empty()) slice->SetValue(source.ValueOf(slice->source_ref()));
  }
}

std::vector<PieSlicePlan> CPieChart::Plan() const {
  std::vector<PieSlicePlan> plan;
  double sum = 0;
  // Negative values lower the sum: values 3 and -3 sum to 0, which gives an empty plan.
  for (const auto& slice : slices_) sum += slice->value();
  // Nothing to share out: an empty pie rather than a division by zero.
  if (!(sum > 0) || !std::isfinite(sum)) return plan;
  int64_t angle = start_angle_;
  for (const auto& slice : slices_) {
    // Shares are truncated, so the sweeps can fall short of a full turn. Values 1 and 6 give 514
    // and 3085, 3599 in all, and the last tenth stays uncovered.
    const double share = std::trunc(slice->value() * kFullCircle / sum);
    // A negative value gives a negative sweep, held to one turn either way; Draw skips sweeps that
    // are not above 0.
    const auto sweep = static_cast<int32_t>(
        std::clamp(std::isnan(share) ? 0.0 : share, double{-kFullCircle}, double{kFullCircle}));
    // angle runs in 64 bits so the running total cannot overflow. Each start is brought below one
    // turn, and a negative start keeps its sign.
    PieSlicePlan entry{static_cast<int32_t>(angle % kFullCircle), sweep, {}};
    const std::string value = FormatAutomaticNumber(slice->value());
    switch (label_mode_) {
      case kPieValueLabels: entry.label = value; break;
      case kPiePercentLabels: entry.label = Percent(sweep); break;
      case kPieValueAndPercentLabels: entry.label = value + "(" + Percent(sweep) + ")"; break;
      default: break;
    }
    plan.push_back(std::move(entry));
    angle += sweep;
  }
  return plan;
}

void CPieChart::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  const CRect r = rect_.Normalized();
  const CRect device = pc.ToDevice(r);
  Canvas& canvas = pc.canvas;
  const std::vector<PieSlicePlan> plan = Plan();
  canvas.Save();
  if (!plan.empty()) {
    canvas.SetPen({PenStyle::Null, 0, 0});
    // A base disc in colour 0 is painted under the slices, so uncovered tenths and skipped slices
    // show in that colour.
    canvas.SetBrush({BrushSpec::Kind::Solid, pc.PrintColor(0), Hatch::Horizontal});
    canvas.DrawEllipse(device);
    for (size_t i = 0; i < plan.size(); ++i) {
      const PieSlicePlan& slice = plan[i];
      if (slice.sweep <= 0) continue;
      canvas.SetBrush({BrushSpec::Kind::Solid, slices_[i]->slice_colour(), Hatch::Horizontal});
      // A slice of the whole circle has coinciding edges; it is the whole ellipse.
      if (slice.sweep >= kFullCircle) {
        canvas.DrawEllipse(device);
        continue;
      }
      // Clockwise from start to end is counter-clockwise from end to start.
      const CPoint from = PolarPoint(device, slice.start + slice.sweep, 0);
      const CPoint to = PolarPoint(device, slice.start, 0);
      // A sweep too small to move the rim point by a whole unit gives equal end points, and such a
      // slice is left out.
      if (from == to) continue;
      canvas.DrawPie(device, from, to);
    }
    // A pie up to kSmallPieWidth wide gets labels scaled to its width: 300 gives 300 * 375 / 3000
    // = 37, and 200 gives 25.
    const int32_t height = r.Width() <= kSmallPieWidth ? r.Width() * 375 / 3000 : kLabelHeight;
    const LabelFont font{std::string(kDefaultFaceName), height, 0, height / 2, kGb2312Charset};
    for (size_t i = 0; i < plan.size(); ++i) {
      const PieSlicePlan& slice = plan[i];
      if (slice.label.empty()) continue;
      // The label sits outside the rim by its own size, measured in document units.
      FontSpec wanted;
      wanted.face = font.face;
      wanted.height = -std::max(1, pc.ToDeviceY(font.height));
      wanted.width = std::max(1, pc.ToDeviceX(font.width));
      wanted.charset = font.charset;
      canvas.SetFont(wanted);
      const int32_t w = pc.ToDocumentX(canvas.TextWidth(slice.label));
      const int32_t h = pc.ToDocumentY(canvas.GetTextMetrics().height);
      const auto wide = static_cast<int32_t>(0.8 * std::max(w, h));
      // extra is the larger of h and 0.8 times the larger of w and h. A 100 by 37 label gives 80,
      // which puts its centre 80 * 2 / 3, about 53, beyond the rim.
      const int32_t extra = wide >= h ? wide : h;
      // Uses the document rectangle r, because DrawLabel converts the anchor to device units
      // itself.
      const CPoint at = PolarPoint(r, slice.start + slice.sweep / 2, extra);
      DrawLabel(pc, font, slices_[i]->label_colour(), slice.label, at, LabelAnchor::Centre);
    }
  }
  // The outline is drawn even for an empty plan, so a pie with nothing to share still shows its
  // rim.
  canvas.SetPen({PenStyle::Solid, 1, pc.PrintColor(0)});
  canvas.SetBrush({});
  canvas.DrawEllipse(device);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

}  // namespace vantre
