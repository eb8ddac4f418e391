// Where chart data points read their values: every point keeps the reference text of the cell it
// came from ("SHEET@TABLE@A1"), and a source answers the value that reference has now.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantre {

class ChartCellSource {
 public:
  virtual ~ChartCellSource() = default;
  // The numeric value of the cell `reference` names, or of `reference` itself when it is a plain
  // number text; 0 for a cell without a value, a missing cell or an empty reference.
  virtual double ValueOf(std::string_view reference) const = 0;
};

// A number no earlier call in the process answered: charts mark every change of their points with
// one, so that a cached view of them notices any change.
uint64_t NextChartStamp();

// Reads references as numbers only: for charts drawn or copied without their document.
class NumberTextSource : public ChartCellSource {
 public:
  double ValueOf(std::string_view reference) const override;
};

}  // namespace vantre
