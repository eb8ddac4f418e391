// Makes the chart classes readable from archives.
#pragma once

namespace vantre {

// The chart frame, the category plot with its stored series container, the pie and its slices.
void RegisterChartClasses();

}  // namespace vantre
