// The chart frame: a filled, outlined page object holding the chart's parts (one plot, the title,
// the legend and any text boxes added), whose rectangles are relative to the frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/charts/chart_cells.h"
#include "engine/objects/filled_obj.h"
#include "engine/shapes/line_props.h"

namespace vantre {

class ChartCellSource;
class FontMetrics;

class CTableChart : public WithLine<CFilledObj> {
  VANTRE_DECLARE_CLASS(CTableChart)

 public:
  CTableChart();
  explicit CTableChart(const CRect& rect) : CTableChart() { rect_ = rect; }

  // Fill base record, DWORD reserved, ARRAY parts, the frame line, then (2001) the wrap block and
  // (2002) the chart's name.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;
  // The frame, then the parts from last to first.
  void Draw(PaintContext& pc) const override;
  // Parts keep their place and size in the frame as it moves.
  CRect GetBoundRect() const override;

  // Appends `part` unchanged (its rectangle already relative to the frame).
  void AddChild(std::unique_ptr<CBasicObj> part) override;

  // The data-changed hook: every plot and pie with a point reading `reference` takes `value`.
  // Answers whether anything changed; the caller lays the plots out again once it has passed on
  // every changed cell.
  bool CellChanged(std::string_view reference, double value);
  // Lays out every category plot.
  void LayoutPlots(FontMetrics& metrics);
  // Every point reads its cell again through `source` and the plots lay out again.
  void Refresh(const ChartCellSource& source, FontMetrics& metrics);
  // Changes whenever parts are added or copied in, or a part's points change.
  uint64_t PointsStamp() const;
  // Calls `visit`(reference) for every point of every part.
  template <typename Visit>
  void ForEachReference(Visit&& visit) const;

 private:
  int32_t reserved_ = 0;
  uint64_t parts_stamp_ = NextChartStamp();
};

}  // namespace vantre

#include "engine/charts/axis.h"
#include "engine/charts/pie_chart.h"

namespace vantre {

template <typename Visit>
void CTableChart::ForEachReference(Visit&& visit) const {
  for (const auto& part : children()) {
    if (const auto* axis = DynamicCast<CAxis>(part.get())) {
      for (const auto& series : axis->series()) {
        for (const auto& element : series) visit(element->label());
      }
    } else if (const auto* pie = DynamicCast<CPieChart>(part.get())) {
      for (const auto& slice : pie->slices()) visit(slice->source_ref());
    }
  }
}

}  // namespace vantre
