/*
 * Implements the chart frame, which owns a chart's parts as its children. Serialize and
 * RestoreFrom rebuild the part list, set each part's parent and renew parts_stamp_, and
 * PointsStamp folds that stamp together with every plot's and pie's own. Draw paints the frame,
 * then clips to it and shifts the viewport so the frame-relative parts land inside it.
 * CellChanged, LayoutPlots and Refresh pass data changes on to category plots and pies, the only
 * part kinds they handle.
 */
#include "engine/charts/table_chart.h"

#include "engine/charts/axis.h"
#include "engine/charts/pie_chart.h"
#include "engine/objects/fill_paint.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CTableChart, CFilledObj, 2002);

namespace {

constexpr int kFirstSchemaWithWrap = 2001;
constexpr int kFirstSchemaWithName = 2002;

}  // namespace

CTableChart::CTableChart() { line_.width = 1; }

void CTableChart::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CFilledObj::Serialize(ar);
  ar.DWord(reserved_);
  auto& parts = mutable_children();
  if (ar.IsLoading()) {
    std::vector<std::unique_ptr<CBasicObj>> read;
    ar.SerializeArray(read);
    // All parts are checked before any of them replaces the current list, so a bad record throws
    // with the frame's parts untouched.
    for (const auto& part : read) {
      if (!part) throw ArchiveError(ArchiveCause::BadFormat, "an empty part of a chart");
    }
    parts = std::move(read);
    parts_stamp_ = NextChartStamp();
    for (const auto& part : parts) part->SetParent(this);
  } else {
    ar.WriteArray(parts);
  }
  line_.Serialize(ar);
  if (schema >= kFirstSchemaWithWrap) SerializeWrapBlock(ar);
  if (schema >= kFirstSchemaWithName) SerializeObjectName(ar);
}

std::unique_ptr<CBasicObj> CTableChart::Clone() const {
  auto copy = std::make_unique<CTableChart>();
  copy->RestoreFrom(*this);
  return copy;
}

void CTableChart::RestoreFrom(const CBasicObj& snapshot) {
  CFilledObj::RestoreFrom(snapshot);
  const auto* chart = DynamicCast<CTableChart>(&snapshot);
  if (!chart || chart == this) return;
  line_ = chart->line_;
  reserved_ = chart->reserved_;
  auto& parts = mutable_children();
  parts.clear();
  // The selection is emptied along with the parts it was made from.
  selected_children().clear();
  parts_stamp_ = NextChartStamp();
  for (const auto& part : chart->children()) {
    // A part whose Clone gives null is left out of the copy.
    if (std::unique_ptr<CBasicObj> copy = part->Clone()) {
      copy->SetParent(this);
      parts.push_back(std::move(copy));
    }
  }
}

void CTableChart::AddChild(std::unique_ptr<CBasicObj> part) {
  if (!part) return;
  part->SetParent(this);
  mutable_children().push_back(std::move(part));
  parts_stamp_ = NextChartStamp();
}

uint64_t CTableChart::PointsStamp() const {
  uint64_t stamp = parts_stamp_;
  for (const auto& part : children()) {
    uint64_t own = 0;
    if (const auto* axis = DynamicCast<CAxis>(part.get())) {
      own = axis->points_stamp();
    } else if (const auto* pie = DynamicCast<CPieChart>(part.get())) {
      own = pie->points_stamp();
    }
    // Each part adds a multiply-and-xor step, with 0 for parts that are neither plots nor pies.
    // Adding or reordering parts therefore changes the result, as changed points do. Unsigned
    // overflow wraps.
    stamp = stamp * 0x100000001B3ULL ^ own;
  }
  return stamp;
}

CRect CTableChart::GetBoundRect() const { return rect_.Normalized(); }

void CTableChart::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  const CRect box = pc.ToDevice(rect_).Normalized();
  PaintFill(pc, *this, box, FillShape::Rectangle);
  StrokePoints(
      pc, {box.TopLeft(), {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}},
      DrawnLine(pc, line_), true);
  Canvas& canvas = pc.canvas;
  canvas.Save();
  // The clip keeps parts inside the frame, and the shifted origin puts their frame-relative
  // rectangles at the frame's top-left. Restore undoes both before the base draw.
  canvas.IntersectClip(box);
  const CPoint origin = canvas.ViewportOrigin();
  const CPoint own = pc.ToDevice(rect_.Normalized().TopLeft());
  canvas.SetViewportOrigin({origin.x + own.x, origin.y + own.y});
  // Drawing last to first leaves the first part on top.
  for (auto part = children().rbegin(); part != children().rend(); ++part) (*part)->Draw(pc);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

bool CTableChart::CellChanged(std::string_view reference, double value) {
  bool changed = false;
  for (const auto& part : children()) {
    if (auto* axis = DynamicCast<CAxis>(part.get())) {
      // The call comes before ||, so every part is told even after something has already changed.
      changed = axis->CellChanged(reference, value) || changed;
    } else if (auto* pie = DynamicCast<CPieChart>(part.get())) {
      changed = pie->CellChanged(reference, value) || changed;
    }
  }
  return changed;
}

void CTableChart::LayoutPlots(FontMetrics& metrics) {
  for (const auto& part : children()) {
    if (auto* axis = DynamicCast<CAxis>(part.get())) axis->LayoutChart(metrics);
  }
}

void CTableChart::Refresh(const ChartCellSource& source, FontMetrics& metrics) {
  for (const auto& part : children()) {
    if (auto* axis = DynamicCast<CAxis>(part.get())) {
      axis->RereadValues(source);
      axis->LayoutChart(metrics);
    } else if (auto* pie = DynamicCast<CPieChart>(part.get())) {
      // Pies are only reread, because they have nothing to lay out.
      pie->RereadValues(source);
    }
  }
}

}  // namespace vantre
