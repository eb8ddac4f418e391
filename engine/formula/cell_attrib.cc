/*
 * Cell number formats. The CCell_Attrib family turns a cell's numeric text into formatted text,
 * colour and alignment, and remembers the raw text so it can be put back. Apply takes the source
 * text, parses it, asks the subclass's Format for a FormattedValue and writes the result into the
 * cell; RestoreRaw undoes this. SetDecimals restores the raw text, changes the decimals and
 * applies again. The free functions at the end create a format, swap one format for another on a
 * cell, and step the decimals up or down.
 */
#include "engine/formula/cell_attrib.h"

#include <algorithm>
#include <cmath>

#include "engine/formula/chinese_numerals.h"
#include "engine/formula/formattable_cell.h"
#include "engine/formula/numeric_text.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CCell_Attrib, void, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Amount, CCell_Attrib, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Money, CCell_Attrib, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Accountant, CCell_Attrib, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Percent, CCell_Attrib, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Special, CCell_Attrib, 2000);
VANTRE_IMPLEMENT_CLASS(CAttrib_Text, CCell_Attrib, 2000);

namespace {

constexpr int kMaxDecimals = 30;

// 无, ￥, ＄, US＄, the backslash, ￡.
constexpr std::string_view kCurrencySymbols[kCurrencySymbolCount] = {
    "\xCE\xDE", "\xA3\xA4", "\xA1\xE7", "US\xA1\xE7", "\\", "\xA1\xEA",
};

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The digits of the source, reprinted with a fixed number of decimals when the format asks for it.
std::string Reprint(std::string_view source, double value, int decimals) {
  // Decimals of -1 reprint the source as typed, less surrounding blanks; 0 or more print the value
  // with that many decimals.
  return decimals >= 0 ? PrintFixed(value, decimals) : std::string(TrimBlanks(source));
}

// Colour and parentheses of Amount and Money by their negative style.
void ApplyNegativeStyle(FormattedValue& out, double value, uint16_t style) {
  using Colour = FormattedValue::Colour;
  // Zero and positive values never get parentheses, and only a red left by an earlier negative is
  // cleared.
  if (value >= 0) {
    out.colour = Colour::BlackIfRed;
    return;
  }
  switch (style) {
    case 0: out.colour = Colour::BlackIfRed; break;
    case 1: out.colour = Colour::Red; break;
    case 2:
      out.colour = Colour::Black;
      out.parentheses = true;
      break;
    case 3:
      out.colour = Colour::Red;
      out.parentheses = true;
      break;
    // Any other style leaves colour and parentheses as FormattedValue starts them.
    default: break;
  }
}

// Ranges from -1 (source digits) to kMaxDecimals; counts outside this range are pulled in.
int ClampDecimals(int decimals) { return std::clamp(decimals, -1, kMaxDecimals); }

}  // namespace

std::string_view CurrencySymbol(int index) {
  // An index outside the table gives an empty symbol.
  return index >= 0 && index < kCurrencySymbolCount ? kCurrencySymbols[index] : std::string_view();
}

// ---- CCell_Attrib

void CCell_Attrib::Serialize(CArchive& ar) {
  ar.Word(typeCode);
  ar.DWord(hasRaw);
  // The raw text is written and read only while hasRaw marks the format as applied.
  if (hasRaw != 0) ar.Text(rawValue);
}

std::unique_ptr<CCell_Attrib> CCell_Attrib::Clone() const {
  auto copy = std::make_unique<CCell_Attrib>();
  copy->CopyFrom(*this);
  return copy;
}

void CCell_Attrib::CopyBase(const CCell_Attrib& other) {
  typeCode = other.typeCode;
  hasRaw = other.hasRaw;
  rawValue = other.rawValue;
}

void CCell_Attrib::CopyFrom(const CCell_Attrib& other) { CopyBase(other); }

std::optional<FormattedValue> CCell_Attrib::Format(std::string_view, double) const {
  // The base format formats nothing, so Apply on it changes no cell and answers 0.
  return std::nullopt;
}

int CCell_Attrib::Apply(FormattableCell* cell) {
  if (!cell) return 0;
  // Cleared first, so any early return leaves the format marked as not applied.
  hasRaw = 0;
  // A formula cell is formatted from the remembered raw text, any other cell from its current
  // text.
  std::string source = cell->HasFormula() ? rawValue : cell->Text();
  std::optional<double> value = NumericTextValue(source);
  if (!value) return 0;
  std::optional<FormattedValue> formatted = Format(source, *value);
  if (!formatted) return 0;
  // Kept before the cell's text is replaced, so RestoreRaw can bring it back.
  rawValue = source;
  // An empty formatted text leaves the cell's text as it was.
  if (!formatted->text.empty()) {
    cell->ReplaceText(formatted->parentheses ? "(" + formatted->text + ")" : formatted->text);
  }
  using Colour = FormattedValue::Colour;
  switch (formatted->colour) {
    case Colour::Red: cell->SetTextColour(kRedTextColour); break;
    case Colour::Black: cell->SetTextColour(kBlackTextColour); break;
    case Colour::BlackIfRed:
      // Turns only red text black, such as a cell made red by an earlier negative value; any other
      // colour stays.
      if (cell->TextColour() == kRedTextColour) cell->SetTextColour(kBlackTextColour);
      break;
    case Colour::Keep: break;
  }
  using Alignment = FormattedValue::Alignment;
  switch (formatted->alignment) {
    case Alignment::Left: cell->SetAlignment(0); break;
    case Alignment::Right: cell->SetAlignment(2); break;
    case Alignment::Justified: cell->SetAlignment(4); break;
    // A single row goes right (2); text over several rows goes left (0).
    case Alignment::RightWhenOneRow: cell->SetAlignment(cell->TextRowCount() == 1 ? 2 : 0); break;
    case Alignment::Keep: break;
  }
  hasRaw = 1;
  return 1;
}

int CCell_Attrib::RestoreRaw(FormattableCell* cell) {
  if (!cell || hasRaw == 0) return 0;
  // hasRaw stays set after restoring; the next Apply clears it and sets it again.
  cell->ReplaceText(rawValue);
  return 1;
}

void CCell_Attrib::SetDecimals(FormattableCell*, int) {}

// ---- CAttrib_Amount

void CAttrib_Amount::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  ar.DWord(thousands);
  ar.DWord(decimals);
  ar.Word(negativeStyle);
}

std::unique_ptr<CCell_Attrib> CAttrib_Amount::Clone() const {
  auto copy = std::make_unique<CAttrib_Amount>();
  copy->CopyFrom(*this);
  return copy;
}

void CAttrib_Amount::CopyFrom(const CCell_Attrib& other) {
  CopyBase(other);
  if (auto* same = DynamicCast<CAttrib_Amount>(&other)) {
    thousands = same->thousands;
    decimals = same->decimals;
    negativeStyle = same->negativeStyle;
  }
}

void CAttrib_Amount::SetDecimals(FormattableCell* cell, int n) {
  // Restoring first lets Apply parse the raw text rather than the formatted one, which may carry
  // separators or parentheses.
  RestoreRaw(cell);
  decimals = ClampDecimals(n);
  Apply(cell);
}

std::optional<FormattedValue> CAttrib_Amount::Format(std::string_view source, double value) const {
  FormattedValue out;
  out.text = Reprint(source, value, decimals);
  // Separators go into the text after its decimals are fixed.
  if (thousands != 0) out.text = InsertThousandsSeparators(out.text);
  ApplyNegativeStyle(out, value, negativeStyle);
  out.alignment = FormattedValue::Alignment::RightWhenOneRow;
  return out;
}

// ---- CAttrib_Money

void CAttrib_Money::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  ar.Word(symbolIndex);
  ar.DWord(decimals);
  ar.Word(negativeStyle);
}

std::unique_ptr<CCell_Attrib> CAttrib_Money::Clone() const {
  auto copy = std::make_unique<CAttrib_Money>();
  copy->CopyFrom(*this);
  return copy;
}

void CAttrib_Money::CopyFrom(const CCell_Attrib& other) {
  CopyBase(other);
  if (auto* same = DynamicCast<CAttrib_Money>(&other)) {
    symbolIndex = same->symbolIndex;
    decimals = same->decimals;
    negativeStyle = same->negativeStyle;
  }
}

void CAttrib_Money::SetDecimals(FormattableCell* cell, int n) {
  RestoreRaw(cell);
  decimals = ClampDecimals(n);
  Apply(cell);
}

std::optional<FormattedValue> CAttrib_Money::Format(std::string_view source, double value) const {
  // Index 0 and indexes past the table are refused, so a Money format always shows a symbol.
  if (symbolIndex < 1 || symbolIndex >= kCurrencySymbolCount) return std::nullopt;
  FormattedValue out;
  // Money always inserts thousands separators, with the symbol in front of them.
  out.text = std::string(CurrencySymbol(symbolIndex)) +
             InsertThousandsSeparators(Reprint(source, value, decimals));
  ApplyNegativeStyle(out, value, negativeStyle);
  out.alignment = FormattedValue::Alignment::RightWhenOneRow;
  return out;
}

// ---- CAttrib_Accountant

void CAttrib_Accountant::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  ar.Word(symbolIndex);
  ar.DWord(decimals);
}

std::unique_ptr<CCell_Attrib> CAttrib_Accountant::Clone() const {
  auto copy = std::make_unique<CAttrib_Accountant>();
  copy->CopyFrom(*this);
  return copy;
}

void CAttrib_Accountant::CopyFrom(const CCell_Attrib& other) {
  CopyBase(other);
  if (auto* same = DynamicCast<CAttrib_Accountant>(&other)) {
    symbolIndex = same->symbolIndex;
    decimals = same->decimals;
  }
}

void CAttrib_Accountant::SetDecimals(FormattableCell* cell, int n) {
  RestoreRaw(cell);
  decimals = ClampDecimals(n);
  Apply(cell);
}

std::optional<FormattedValue> CAttrib_Accountant::Format(std::string_view source,
                                                         double value) const {
  // Index 0 means no symbol, and the text is then right-aligned instead of justified.
  if (symbolIndex >= kCurrencySymbolCount) return std::nullopt;
  FormattedValue out;
  out.text = InsertThousandsSeparators(Reprint(source, value, decimals));
  if (symbolIndex != 0) out.text = std::string(CurrencySymbol(symbolIndex)) + out.text;
  out.alignment =
      symbolIndex != 0 ? FormattedValue::Alignment::Justified : FormattedValue::Alignment::Right;
  return out;
}

// ---- CAttrib_Percent

void CAttrib_Percent::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  // decimals is not part of the record, so a loaded percent format always starts at -1 and prints
  // automatically.
  if (ar.IsLoading()) decimals = -1;
}

std::unique_ptr<CCell_Attrib> CAttrib_Percent::Clone() const {
  auto copy = std::make_unique<CAttrib_Percent>();
  copy->CopyFrom(*this);
  return copy;
}

void CAttrib_Percent::CopyFrom(const CCell_Attrib& other) {
  CopyBase(other);
  if (auto* same = DynamicCast<CAttrib_Percent>(&other)) decimals = same->decimals;
}

void CAttrib_Percent::SetDecimals(FormattableCell* cell, int n) {
  RestoreRaw(cell);
  decimals = ClampDecimals(n);
  Apply(cell);
}

std::optional<FormattedValue> CAttrib_Percent::Format(std::string_view, double value) const {
  // For example, 0.125 becomes 12.5 before it is formatted.
  double percent = value * 100;
  // A value near the top of the double range has no percent form; the cell keeps its text.
  if (!std::isfinite(percent)) return std::nullopt;
  FormattedValue out;
  out.text = FormatAutomaticNumber(percent, decimals) + "%";
  out.alignment = FormattedValue::Alignment::RightWhenOneRow;
  return out;
}

// ---- CAttrib_Special

void CAttrib_Special::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  ar.Word(specialKind);
}

std::unique_ptr<CCell_Attrib> CAttrib_Special::Clone() const {
  auto copy = std::make_unique<CAttrib_Special>();
  copy->CopyFrom(*this);
  return copy;
}

void CAttrib_Special::CopyFrom(const CCell_Attrib& other) {
  CopyBase(other);
  if (auto* same = DynamicCast<CAttrib_Special>(&other)) specialKind = same->specialKind;
}

std::optional<FormattedValue> CAttrib_Special::Format(std::string_view source, double) const {
  // Kinds past kChineseMoney are refused, and the cell keeps its text.
  if (specialKind > kChineseMoney) return std::nullopt;
  source = TrimBlanks(source);
  bool negative = !source.empty() && source.front() == '-';
  if (negative) source.remove_prefix(1);
  FormattedValue out;
  // The numerals are built from the typed digits, not from the parsed value.
  out.text = ChineseNumber(source, specialKind);
  // Too many digits for the numerals: the cell keeps its text rather than showing "负" alone.
  if (negative && !out.text.empty()) out.text = kChineseNegative + out.text;
  out.alignment = FormattedValue::Alignment::Left;
  return out;
}

// ---- CAttrib_Text

std::unique_ptr<CCell_Attrib> CAttrib_Text::Clone() const {
  auto copy = std::make_unique<CAttrib_Text>();
  copy->CopyFrom(*this);
  return copy;
}

// The text format touches nothing and still reports success.
int CAttrib_Text::Apply(FormattableCell*) { return 1; }

int CAttrib_Text::RestoreRaw(FormattableCell* cell) { return cell ? 1 : 0; }

// ---- construction and cell operations

std::unique_ptr<CCell_Attrib> MakeValueFormat(uint16_t code) {
  switch (code) {
    case kAmountCategory: return std::make_unique<CAttrib_Amount>();
    case kMoneyCategory: return std::make_unique<CAttrib_Money>();
    case kAccountantCategory: return std::make_unique<CAttrib_Accountant>();
    case kPercentCategory: return std::make_unique<CAttrib_Percent>();
    case kSpecialCategory: return std::make_unique<CAttrib_Special>();
    case kTextCategory: return std::make_unique<CAttrib_Text>();
    // An unknown code gives no format.
    default: return nullptr;
  }
}

void SetValueFormat(FormattableCell& cell, std::unique_ptr<CCell_Attrib>& slot,
                    std::unique_ptr<CCell_Attrib> format) {
  std::string remembered;
  // The old format puts the raw text back before it goes, so the new format works on the raw text
  // and not on the old formatted text.
  if (slot) {
    remembered = slot->rawValue;
    slot->RestoreRaw(&cell);
    slot.reset();
  }
  slot = std::move(format);
  if (slot) {
    // The old raw text carries over, which a formula cell needs because Apply reads it from
    // rawValue. An empty raw text is not carried.
    if (!remembered.empty()) slot->SetRawValue(remembered);
    slot->Apply(&cell);
  }
}

double NumericValue(const FormattableCell& cell, const CCell_Attrib* format) {
  // The raw text is used only while a format is applied; text that does not parse counts as 0.
  std::string text = format && format->hasRaw == 1 ? format->rawValue : cell.Text();
  return NumericTextValue(text).value_or(0.0);
}

void IncreaseDecimals(FormattableCell& cell, std::unique_ptr<CCell_Attrib>& slot) {
  if (slot) {
    // Stored decimals can be anything a file held; stepping from them must not overflow.
    int decimals = slot->GetDecimals();
    // Automatic (below 0) steps to 1; otherwise 2 gives 3, and 30 stays 30.
    slot->SetDecimals(&cell, decimals < 0 ? 1 : std::min(decimals, kMaxDecimals - 1) + 1);
    return;
  }
  std::string text = cell.Text();
  int n = DecimalsOf(text);
  // Without a format, a new Amount is built with DecimalsOf's count for the text plus one, clamped
  // to 0-30, and that text as its raw value.
  auto amount =
      std::make_unique<CAttrib_Amount>(1, std::clamp(n + 1, 0, kMaxDecimals), kKeepNegativeStyle);
  amount->SetRawValue(text);
  SetValueFormat(cell, slot, std::move(amount));
}

void DecreaseDecimals(FormattableCell& cell, std::unique_ptr<CCell_Attrib>& slot) {
  if (slot) {
    // The clamp keeps the - 1 in range: 3 gives 2, 0 gives -1 (source digits), and -1 gives -2,
    // which is handled below.
    int decimals = std::clamp(slot->GetDecimals(), -1, kMaxDecimals + 1) - 1;
    // From automatic, one fewer than the raw text's own decimals as DecimalsOf counts them.
    if (decimals < -1) decimals = DecimalsOf(slot->rawValue) - 1;
    slot->SetDecimals(&cell, decimals);
    return;
  }
  std::string text = cell.Text();
  int decimals = DecimalsOf(text) - 1;
  // A DecimalsOf result below 0 leaves the cell without a format.
  if (decimals < -1) return;
  auto amount =
      std::make_unique<CAttrib_Amount>(1, std::min(decimals, kMaxDecimals), kKeepNegativeStyle);
  amount->SetRawValue(text);
  SetValueFormat(cell, slot, std::move(amount));
}

}  // namespace vantre
