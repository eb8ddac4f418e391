// The value scale of category charts: a bottom, a top and a step between value labels chosen so
// that the labels read as round numbers and the data fills most of the height.
#pragma once

namespace vantre {

struct ChartScale {
  double max = 0;
  double min = 0;
  double step = 1;
  bool operator==(const ChartScale&) const = default;
};

// The scale for data between `min` and `max`. Always ends with a finite step above 0 and
// min < max: data beyond 2^53 in magnitude (where a step can vanish against the values), infinite
// or not a number gets a plain scale over the data (or 0 to 1) instead of the round one.
ChartScale NiceScale(double max, double min);

}  // namespace vantre
