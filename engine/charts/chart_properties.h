// The property sheet "图表属性" of a chart's plot or pie: what it shows, and taking back what the
// user chose.
#pragma once

#include "engine/base/document_choices.h"

namespace vantre {

class CAxis;
class CPieChart;

ChartPropertiesChoice PropertiesOf(const CAxis& plot);
ChartPropertiesChoice PropertiesOf(const CPieChart& pie);

// Stores the texts (each label ended by "|"), the grid and every element's value flag. The layout
// is not redone, so value labels the user typed stay until the next layout. A grid kept on keeps
// its lines; one switched on gets the horizontal lines.
void ApplyProperties(CAxis& plot, const ChartPropertiesChoice& choice);
// Stores the label mode; one outside the four modes is refused.
void ApplyProperties(CPieChart& pie, const ChartPropertiesChoice& choice);

}  // namespace vantre
