// What a value format needs of a table cell: its text, whether it holds a formula, and its colour
// and alignment. The table cell implements it; tests use a small stand-in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantre {

class FormattableCell {
 public:
  virtual ~FormattableCell() = default;
  // The cell's whole text as GBK bytes (rows joined as the text object stores them).
  virtual std::string Text() const = 0;
  // Replaces the cell's whole text, keeping the format of its first run.
  virtual void ReplaceText(std::string_view text) = 0;
  virtual bool HasFormula() const = 0;
  // Number of text rows after the last replacement.
  virtual int TextRowCount() const = 0;
  // Text colour (0x00BBGGRR) of the cell's text, and setting it on all of it.
  virtual uint32_t TextColour() const = 0;
  virtual void SetTextColour(uint32_t colour) = 0;
  // Horizontal alignment of all the cell's rows: 0 left, 2 right, 4 fully justified.
  virtual void SetAlignment(int alignment) = 0;
};

}  // namespace vantre
