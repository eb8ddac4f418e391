// The plot of category charts (columns in three dimensions or flat, cylinders, pyramids, cones,
// lines and scattered points): series of chart elements in category order, the value scale with
// its labels, the category labels, and the plot area they are drawn on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/charts/chart_cells.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/chart_text.h"
#include "engine/objects/basic_obj.h"
#include "engine/shapes/rectangle.h"
#include "engine/storage/persistent.h"

namespace vantre {

class ChartCellSource;
class FontMetrics;

// The stored container of one series: COUNT and the elements as OBJECT cells.
class CObArray : public CPersistent {
  VANTRE_DECLARE_CLASS(CObArray)

 public:
  void Serialize(CArchive& ar) override;
  std::vector<std::unique_ptr<CDataRectangle>> elements;
};

class CAxis : public CBasicObj {
  VANTRE_DECLARE_CLASS(CAxis)

 public:
  using Series = std::vector<std::unique_ptr<CDataRectangle>>;

  CAxis();
  explicit CAxis(const CRect& rect) : CAxis() { rect_ = rect; }

  // Base record, ARRAY children, ARRAY of series, kind, the label texts, the scale, the angles,
  // colours, plot edges, grid mode, fonts, three reserved DWORDs, then (2001) the wrap block.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;
  void Draw(PaintContext& pc) const override;

  // Appends to series `series` (made when missing; series before it are made empty) an element
  // reading `reference`: coloured from the palette by series, of the plot's kind, with its value
  // read through `source`. Kinds outside the category kinds add nothing.
  void AddValue(int series, const std::string& reference, const ChartCellSource& source);
  // Scale, value labels, plot edges and element rectangles from the values, the labels measured
  // through `metrics`. Nothing happens without an element in the first series.
  void LayoutChart(FontMetrics& metrics);
  // Every element reading `reference` (compared exactly) takes `value`; answers whether any did.
  // The layout is the caller's to redo.
  bool CellChanged(std::string_view reference, double value);
  // Re-reads every element through `source`.
  void RereadValues(const ChartCellSource& source);

  int32_t chart_kind() const { return chart_kind_; }
  // Takes the kind over into every element (markers by series for the point kinds).
  void SetChartKind(int32_t kind);
  const std::vector<Series>& series() const { return series_; }
  const std::string& category_labels() const { return category_labels_; }
  void SetCategoryLabels(std::string labels) { category_labels_ = std::move(labels); }
  void AppendCategoryLabel(std::string_view label);
  const std::string& value_labels() const { return value_labels_; }
  void SetValueLabels(std::string labels) { value_labels_ = std::move(labels); }
  double max_value() const { return max_value_; }
  double min_value() const { return min_value_; }
  double value_step() const { return value_step_; }
  int32_t plot_left() const { return plot_left_; }
  int32_t plot_bottom() const { return plot_bottom_; }
  int32_t category_label_angle() const { return category_label_angle_; }
  int32_t grid_mode() const { return grid_mode_; }
  void SetGridMode(int32_t mode) { grid_mode_ = mode; }
  // The value-label flag of the first element (0 without elements), and of all elements at once.
  int32_t value_flag() const;
  void SetValueFlags(int32_t flag);
  int ElementCount() const;
  // Changes whenever points are added, read or copied in.
  uint64_t points_stamp() const { return points_stamp_; }

 private:
  // Font heights as drawn, 0.1 mm: the stored heights scaled down for small plots.
  LabelFont CategoryFont() const;
  LabelFont ValueFont() const;
  LabelFont DataFont() const;
  // Width of one category and of one bar, from the layout.
  int32_t CategoryWidth() const;
  int32_t BarWidth() const;
  int32_t ValueY(double value) const;
  // Value steps up to the top of the scale (inner grid lines lie below it), bounded for scales a
  // damaged file stores.
  int InnerStepLimit() const;
  void DrawPlotArea(PaintContext& pc) const;
  void DrawBox(PaintContext& pc, int32_t dx, int32_t dy) const;
  void DrawValueLabels(PaintContext& pc) const;
  void DrawElements(PaintContext& pc) const;
  void DrawCategoryLabels(PaintContext& pc) const;
  void CopyChartFrom(const CAxis& other);

  std::vector<Series> series_;
  uint64_t points_stamp_ = NextChartStamp();
  int32_t chart_kind_ = kChartColumn;
  std::string category_labels_;
  std::string value_labels_;
  double max_value_ = 0;
  double min_value_ = 0;
  double value_step_ = 1.0;
  int32_t category_label_angle_ = 0;
  int32_t value_label_angle_ = 0;
  COLORREF plot_colour_ = 0x00C0C0C0;
  COLORREF floor_colour_ = 0x00808080;
  COLORREF box_line_colour_ = 0x00808080;
  int32_t plot_left_ = 0;
  int32_t plot_bottom_ = 0;
  int32_t grid_mode_ = 1;
  int32_t category_font_height_ = kDefaultFontHeight;
  int32_t value_font_height_ = kDefaultFontHeight;
  int32_t data_font_height_ = kDefaultFontHeight;
  std::string category_font_;
  std::string value_font_;
  std::string data_font_;
  int32_t reserved_[3] = {0, 0, 0};
};

}  // namespace vantre
