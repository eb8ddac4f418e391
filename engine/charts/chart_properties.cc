/*
 * Moves a chart's property-sheet choices between the sheet and the chart. PropertiesOf reads a
 * category plot's label lists, grid and value flag, or a pie's label mode, into a
 * ChartPropertiesChoice, setting the pie flag for pies. ApplyProperties writes an edited choice
 * back to the same kind of part.
 */
#include "engine/charts/chart_properties.h"

#include "engine/charts/axis.h"
#include "engine/charts/chart_text.h"
#include "engine/charts/pie_chart.h"

namespace vantre {
namespace {

// The grid a newly ticked "显示网格线" gives: the horizontal lines, as a new chart has.
constexpr int32_t kDefaultGrid = 1;

}  // namespace

ChartPropertiesChoice PropertiesOf(const CAxis& plot) {
  ChartPropertiesChoice choice;
  choice.category_labels = plot.category_labels();
  choice.value_labels = plot.value_labels();
  choice.show_grid = plot.grid_mode() != 0;
  // Only a value flag of exactly 1 counts as shown; any other stored flag reads as off.
  choice.show_values = plot.value_flag() == 1;
  return choice;
}

ChartPropertiesChoice PropertiesOf(const CPieChart& pie) {
  ChartPropertiesChoice choice;
  choice.pie = true;
  choice.pie_label_mode = pie.label_mode();
  return choice;
}

void ApplyProperties(CAxis& plot, const ChartPropertiesChoice& choice) {
  plot.SetCategoryLabels(TerminatedLabels(choice.category_labels));
  plot.SetValueLabels(TerminatedLabels(choice.value_labels));
  if (!choice.show_grid) {
    plot.SetGridMode(0);
  } else if (plot.grid_mode() == 0) {
    plot.SetGridMode(kDefaultGrid);
  }
  plot.SetValueFlags(choice.show_values ? 1 : 0);
}

void ApplyProperties(CPieChart& pie, const ChartPropertiesChoice& choice) {
  if (choice.pie_label_mode >= kPieNoLabels && choice.pie_label_mode <= kPieValueAndPercentLabels)
    pie.SetLabelMode(choice.pie_label_mode);
}

}  // namespace vantre
