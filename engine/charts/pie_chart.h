// The pie plot: slices in insertion order drawn clockwise from a start angle, each labelled with
// its value, its share or both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/charts/chart_cells.h"
#include "engine/objects/basic_obj.h"

namespace vantre {

class ChartCellSource;

// One slice: its colour, the colour of its label, the cell it reads and the value read.
class CPieCell : public CBasicObj {
  VANTRE_DECLARE_CLASS(CPieCell)

 public:
  CPieCell() = default;

  // Base record, DWORD slice colour, DWORD label colour, TEXT reference, double value.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

  COLORREF slice_colour() const { return slice_colour_; }
  void SetSliceColour(COLORREF colour) { slice_colour_ = colour; }
  COLORREF label_colour() const { return label_colour_; }
  void SetLabelColour(COLORREF colour) { label_colour_ = colour; }
  const std::string& source_ref() const { return source_ref_; }
  void SetSourceRef(std::string reference) { source_ref_ = std::move(reference); }
  double value() const { return value_; }
  void SetValue(double value) { value_ = value; }

 private:
  COLORREF slice_colour_ = 0x00FF00FF;
  COLORREF label_colour_ = 0;
  std::string source_ref_;
  double value_ = 0;
};

enum PieLabelMode : int32_t {
  kPieNoLabels = 0,
  kPieValueLabels = 1,
  kPiePercentLabels = 2,
  kPieValueAndPercentLabels = 3,
};

// The point at `angle` (tenths of a degree clockwise from 12 o'clock, any value: it is brought into
// 0-3599) on the circle about `bounds`' centre whose radius is half its height plus two thirds of
// `extra`; coordinates cut to whole units.
CPoint PolarPoint(const CRect& bounds, int32_t angle, int32_t extra);

// What a pie shows: each slice's sweep in tenths of a degree and its label text.
struct PieSlicePlan {
  int32_t start = 0;
  int32_t sweep = 0;
  std::string label;
};

class CPieChart : public CBasicObj {
  VANTRE_DECLARE_CLASS(CPieChart)

 public:
  CPieChart() = default;
  explicit CPieChart(const CRect& rect) : CBasicObj(rect) {}

  // Base record, DWORD start angle twice (the second counts), DWORD label mode, ARRAY slices, then
  // (2001) the wrap block.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;
  void Draw(PaintContext& pc) const override;

  // Appends a slice reading `reference`, coloured by its position from the palette.
  void AddValue(const std::string& reference, const ChartCellSource& source);
  // Every slice reading `reference` takes `value`; answers whether any did.
  bool CellChanged(std::string_view reference, double value);
  void RereadValues(const ChartCellSource& source);

  // The slices as drawn: sweeps from the share of the sum (none when the sum is not above 0) and
  // labels by the label mode.
  std::vector<PieSlicePlan> Plan() const;

  // Changes whenever slices are added, read or copied in.
  uint64_t points_stamp() const { return points_stamp_; }
  const std::vector<std::unique_ptr<CPieCell>>& slices() const { return slices_; }
  int32_t start_angle() const { return start_angle_; }
  void SetStartAngle(int32_t angle) { start_angle_ = stored_start_angle_ = angle; }
  int32_t label_mode() const { return label_mode_; }
  void SetLabelMode(int32_t mode) { label_mode_ = mode; }

 private:
  std::vector<std::unique_ptr<CPieCell>> slices_;
  int32_t start_angle_ = 0;
  // The first of the two stored angles, which readers pass over: kept so the record writes back
  // as it was read.
  int32_t stored_start_angle_ = 0;
  int32_t label_mode_ = kPieValueLabels;
  uint64_t points_stamp_ = NextChartStamp();
};

}  // namespace vantre
