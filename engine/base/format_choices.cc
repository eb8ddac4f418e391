/*
 * Converts between the 0.1 mm integers the engine stores and the millimetre texts and indent
 * fields the paragraph dialog shows. Typed text goes through ParseNumber, then TruncatedTenths.
 */
#include "engine/base/format_choices.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vantre {
namespace {

// Far below a tenth and far above the error of a decimal fraction read as a double.
constexpr double kTruncationMargin = 1e-6;

// Only spaces are trimmed. Text with anything after the number, or an infinity or NaN that
// from_chars accepts, gives nothing.
std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

int32_t TruncatedTenths(double millimetres) {
  // "2.3" reads as 22.999999999999996 tenths, and the margin lifts it to 23.0000009 before
  // truncating; "2.39" still gives 23.
  return static_cast<int32_t>(std::trunc(millimetres * 10 + kTruncationMargin));
}

}  // namespace

std::string TenthsAsMillimetreText(int32_t tenths) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", tenths * 0.1);
  return text;
}

std::optional<int32_t> MillimetreTextAsTenths(std::string_view text, double max_millimetres) {
  const std::optional<double> value = ParseNumber(text);
  if (!value || *value < 0 || *value > max_millimetres) return std::nullopt;
  return TruncatedTenths(*value);
}

IndentField ShowIndent(int32_t stored) {
  if (stored < 0) return {std::abs(static_cast<double>(stored)) / 10, IndentUnit::kMillimetres};
  return {static_cast<double>(stored), IndentUnit::kCharacters};
}

int32_t StoreIndent(const IndentField& field) {
  // A 0 mm indent stores as 0, which ShowIndent reads back as characters.
  if (field.unit == IndentUnit::kMillimetres) return -TruncatedTenths(field.value);
  return static_cast<int32_t>(field.value);
}

double IndentForUnit(IndentUnit unit) { return unit == IndentUnit::kMillimetres ? 20 : 2; }

}  // namespace vantre
