/*
 * Registers the five chart classes with the class registry, so that reading an archive can
 * recreate stored charts; this must run before any chart is read.
 */
#include "engine/charts/chart_classes.h"

#include "engine/charts/axis.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/storage/class_registry.h"

namespace vantre {

void RegisterChartClasses() {
  for (const ClassInfo* info : {&CTableChart::kClass, &CAxis::kClass, &CObArray::kClass,
                                &CPieChart::kClass, &CPieCell::kClass})
    RegisterClass(*info);
}

}  // namespace vantre
