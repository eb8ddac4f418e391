#include "engine/charts/nice_scale.h"

#include <cmath>
#include <optional>
#include <utility>

namespace vantre {

namespace {

// Beyond this magnitude neighbouring doubles lie more than 1 apart.
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
// Rounds to a whole step need only a handful of additions; more means the step vanished.
constexpr int kMostSteps = 10000;

double PowerOfTen(double value) { return std::pow(10.0, std::round(std::log10(value))); }

// Six steps over the data as it is, for data the round rule cannot serve.
ChartScale PlainScale(double max, double min) {
  if (!std::isfinite(max) || !std::isfinite(min)) return {1, 0, 1};
  if (max < min) std::swap(max, min);
  if (max == min) {
    if (min > 0) {
      min = 0;
    } else if (max < 0) {
      max = 0;
    } else {
      max = 1;
    }
  }
  // Each term alone: max - min may overflow where the sixths do not, and the sixths of the tiniest
  // ranges vanish where the range does not.
  double step = max / 6 - min / 6;
  if (!(step > 0)) step = max - min;
  return {max, min, step};
}

// The round scale over data that is not all negative; nothing when the step vanishes against the
// values.
std::optional<ChartScale> RoundScale(double max, double min) {
  const double b = max;
  const double c = min;
  double d = b - c;
  if (b > 0 && c > 0 && b < 2 * d) {
    min = 0;
    d = b;
  }
  double step = d / 6;
  const double g = PowerOfTen(step);
  if (g * 2 / 3 >= step) {
    step = g;
  } else if (step > 2 * g) {
    double m = std::trunc(step / g);
    if (std::fmod(m, 2) != 0) m += 1;
    step = g * m;
  } else {
    step = 2 * g;
  }
  if (!(step > 0) || !std::isfinite(step)) return std::nullopt;
  if (min != 0) {
    const double original = min;
    const double h = PowerOfTen(std::fabs(min));
    min = min > 0 ? h * (std::trunc(min / h) + 1) : h * std::trunc(min / h);
    if (std::round(std::log10(std::fabs(original))) < std::round(std::log10(step))) min = 0;
    int steps = 0;
    while (min >= c - step / 2) {
      if (++steps > kMostSteps) return std::nullopt;
      min -= step;
    }
  }
  max = min;
  int steps = 0;
  while (max < b) {
    if (++steps > kMostSteps) return std::nullopt;
    max += step;
  }
  return ChartScale{max, min, step};
}

ChartScale Mirrored(const ChartScale& scale) { return {-scale.min, -scale.max, scale.step}; }

}  // namespace

ChartScale NiceScale(double max, double min) {
  if (!std::isfinite(max) || !std::isfinite(min) || std::fabs(max) >= kExactIntegers ||
      std::fabs(min) >= kExactIntegers) {
    return PlainScale(max, min);
  }
  if (max == min) max += 1;
  // All-negative data is scaled as its mirror image, so that zero stays the round end.
  const bool mirrored = max < 0 && min < 0;
  const std::optional<ChartScale> round = mirrored ? RoundScale(-min, -max) : RoundScale(max, min);
  if (!round) return PlainScale(max, min);
  return mirrored ? Mirrored(*round) : *round;
}

}  // namespace vantre
