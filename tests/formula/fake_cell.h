// A table cell reduced to what value formats touch.
#pragma once

#include <string>

#include "engine/formula/cell_attrib.h"
#include "engine/formula/formattable_cell.h"

namespace vantre {

// Each override reads or writes a public field, so a test sets the text, formula flag, row count
// and colour directly, then checks what a value format wrote back into text, colour or alignment.
struct FakeCell : FormattableCell {
  std::string text;
  bool hasFormula = false;
  int rows = 1;
  uint32_t colour = kBlackTextColour;
  int alignment = 1;

  std::string Text() const override { return text; }
  void ReplaceText(std::string_view t) override { text = std::string(t); }
  bool HasFormula() const override { return hasFormula; }
  int TextRowCount() const override { return rows; }
  uint32_t TextColour() const override { return colour; }
  void SetTextColour(uint32_t c) override { colour = c; }
  void SetAlignment(int a) override { alignment = a; }
};

}  // namespace vantre
