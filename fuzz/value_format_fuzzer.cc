// Value format records read from documents, and cell texts typed by users: a record either reads
// and formats cells or fails as a whole; any text either formats or is left alone; nothing crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/formula/cell_attrib.h"
#include "engine/formula/chinese_numerals.h"
#include "engine/formula/formattable_cell.h"
#include "engine/formula/formula_classes.h"
#include "engine/formula/numeric_text.h"
#include "engine/storage/archive.h"
#include "engine/storage/archive_error.h"

namespace {

using namespace vantre;

struct PlainCell : FormattableCell {
  std::string text;
  uint32_t colour = 0;
  std::string Text() const override { return text; }
  void ReplaceText(std::string_view t) override { text = std::string(t); }
  bool HasFormula() const override { return false; }
  int TextRowCount() const override { return 1; }
  uint32_t TextColour() const override { return colour; }
  void SetTextColour(uint32_t c) override { colour = c; }
  void SetAlignment(int) override {}
};

// Formats `text` with `format`, changes its decimals both ways and puts the raw value back.
void Exercise(CCell_Attrib& format, std::string_view text) {
  PlainCell cell;
  cell.text = std::string(text);
  format.Apply(&cell);
  std::unique_ptr<CCell_Attrib> slot = format.Clone();
  IncreaseDecimals(cell, slot);
  DecreaseDecimals(cell, slot);
  format.SetDecimals(&cell, std::min(format.GetDecimals(), 1000) + 1);
  format.RestoreRaw(&cell);
  // A text format never rewrites the cell; every other one shows its raw value again.
  if (format.hasRaw && !format.IsKindOf(CAttrib_Text::kClass) && cell.text != format.rawValue)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterFormulaClasses(), true);
  (void)registered;

  // The bytes as a stored format.
  try {
    CArchive in{std::span<const uint8_t>(data, size)};
    if (std::unique_ptr<CCell_Attrib> format = in.ReadOwned<CCell_Attrib>()) {
      Exercise(*format, "-1234.5");
      Exercise(*format, "0.125");
      CArchive out;
      out.WriteObject(format.get());
    }
  } catch (const ArchiveError&) {
  }

  // The bytes as a typed cell text, under every category.
  std::string_view text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 512));
  (void)NumericTextValue(text);
  (void)InsertThousandsSeparators(text);
  (void)DecimalsOf(text);
  for (int mode = 0; mode <= 2; ++mode) (void)ChineseNumber(text, mode);
  (void)ChineseDigits(text, 0);
  for (uint16_t code = kAmountCategory; code <= kTextCategory; ++code) {
    std::unique_ptr<CCell_Attrib> format = MakeValueFormat(code);
    if (auto* money = DynamicCast<CAttrib_Money>(format.get())) money->symbolIndex = 1;
    Exercise(*format, text);
  }
  PlainCell cell;
  cell.text = std::string(text);
  std::unique_ptr<CCell_Attrib> slot;
  IncreaseDecimals(cell, slot);
  DecreaseDecimals(cell, slot);
  DecreaseDecimals(cell, slot);
  SetValueFormat(cell, slot, nullptr);
  return 0;
}
