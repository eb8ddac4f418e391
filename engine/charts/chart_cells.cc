/*
 * Issues process-wide chart stamps and reads references as number texts only.
 */
#include "engine/charts/chart_cells.h"

#include <atomic>

#include "engine/formula/numeric_text.h"

namespace vantre {

uint64_t NextChartStamp() {
  // Starts at 1; a relaxed fetch_add still gives each caller a distinct number.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

double NumberTextSource::ValueOf(std::string_view reference) const {
  return NumericTextValue(reference).value_or(0);
}

}  // namespace vantre
