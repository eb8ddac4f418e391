// What the font, paragraph and date dialogs exchange with the engine, and the conversions between
// stored values and what their fields show: the engine fills a choice from the current format, the
// dialog shows it and changes it, and OK hands it back. Lengths are stored in 0.1 mm and shown in
// millimetres with one decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/color.h"

namespace vantre {

// The font dialog's ten values.
struct FontChoice {
  std::string face;   // GBK
  int32_t size = -9;  // size code: points, or 0 … -14 for the named sizes
  COLORREF colour = 0;
  bool underline = false;
  bool strikeout = false;
  bool bold = false;
  bool italic = false;
  int32_t script = 0;        // 0 normal, 1 superscript, 2 subscript
  int32_t char_scale = 100;  // glyph width in percent
  int32_t char_margin = 0;   // extra space after each character, 0.1 mm
};

// The paragraph dialog's values. Without margins it is the dialog of body text (alignment, vertical
// alignment, line spacing and first-line indent only).
struct ParagraphChoice {
  bool with_margins = false;
  int32_t alignment = 3;           // 0 left … 4 fully justified
  int32_t vertical_alignment = 2;  // 0 top, 1 middle, 2 bottom
  int32_t line_space = 20;         // 0.1 mm
  int32_t first_line_indent = 0;   // characters when positive, minus 0.1 mm when negative
  int32_t left_margin = 0;         // 0.1 mm
  int32_t top_margin = 0;
  int32_t right_margin = 0;
  int32_t bottom_margin = 0;  // shown, but text objects keep no bottom margin
};

// The spin ranges of the paragraph dialog's fields.
constexpr double kMaxLineSpaceMillimetres = 150;
constexpr double kMaxMarginMillimetres = 100;
constexpr int kMaxIndentCharacters = 10;
constexpr double kMaxIndentMillimetres = 50;

// A stored length shown in millimetres with one decimal ("2.0" for 20).
std::string TenthsAsMillimetreText(int32_t tenths);
// A typed length in millimetres back in 0.1 mm, truncated ("2.39" gives 23). Read as a double and
// truncated after a margin far below a tenth, so that "2.3" is 23 and not 22. Nothing for text that
// is not a number or lies outside 0 … `max_millimetres`.
std::optional<int32_t> MillimetreTextAsTenths(std::string_view text, double max_millimetres);

// The first-line indent field: a value and its unit box ("格" characters or "毫米" millimetres).
enum class IndentUnit { kCharacters, kMillimetres };
struct IndentField {
  double value = 0;
  IndentUnit unit = IndentUnit::kCharacters;
};
// A negative stored indent shows as millimetres (-50 is 5 mm), any other value as characters.
IndentField ShowIndent(int32_t stored);
// Millimetres are stored as minus tenths (5 mm is -50), characters unchanged.
int32_t StoreIndent(const IndentField& field);
// The value the field takes when its unit changes: 2 characters or 20 mm.
double IndentForUnit(IndentUnit unit);

}  // namespace vantre
