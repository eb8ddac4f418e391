#include "engine/formula/formula_fill.h"

#include <array>
#include <optional>

namespace vantre {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::string UpperAsciiOnly(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte >= 0x81 && i + 1 < out.size()) {
      ++i;  // a double-byte character keeps its trail byte, letter or not
    } else if (out[i] >= 'a' && out[i] <= 'z') {
      out[i] = static_cast<char>(out[i] - 'a' + 'A');
    }
  }
  return out;
}

}  // namespace

std::string FilledFormula(std::string_view formula, const CellPosition& source, bool across,
                          int offset) {
  const std::string text = UpperAsciiOnly(formula);
  std::string out;
  out.reserve(text.size() + 8);
  size_t i = 0;
  // What came just before the current position: a letter, a digit or "@" keeps a name whole.
  bool joined = false;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x81 && i + 1 < text.size()) {
      out.append(text, i, 2);
      i += 2;
      joined = true;  // a Chinese table or sheet name runs into the name after it
      continue;
    }
    if (!IsAsciiLetter(text[i])) {
      joined = IsAsciiDigit(text[i]) || text[i] == '@';
      out.push_back(text[i++]);
      continue;
    }
    // A word: letters, then digits; a cell name when nothing joins it on either side.
    size_t end = i;
    while (end < text.size() && IsAsciiLetter(text[end])) ++end;
    const size_t letters = end - i;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    const bool followed =
        end < text.size() && (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end]) ||
                              static_cast<unsigned char>(text[end]) >= 0x81);
    const std::string_view word(text.data() + i, end - i);
    std::optional<CellPosition> at;
    if (!joined && !followed && letters <= 2) at = ParseCellName(word);
    std::string replaced(word);
    if (at) {
      CellPosition moved = *at;
      if (across && at->column == source.column && at->row < source.row) moved.column += offset;
      if (!across && at->row == source.row && at->column < source.column) moved.row += offset;
      if (moved.row >= 0 && moved.row < kMaxNamedRow && moved.column >= 0 &&
          moved.column <= kMaxNamedColumn)
        replaced = CellName(moved);
    }
    out += replaced;
    i = end;
    joined = true;
  }
  return out;
}

std::string ComputeFormula(ComputeFunction function, const CellPosition& first,
                           const CellPosition& last) {
  static constexpr std::array<std::string_view, 5> kNames = {"sum", "product", "average", "max",
                                                             "min"};
  std::string out = "=";
  out += kNames[static_cast<size_t>(function)];
  out.append("(").append(CellName(first)).append(":").append(CellName(last)).append(")");
  return out;
}

}  // namespace vantre
