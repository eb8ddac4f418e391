// Value formats of table cells: a fixed number of decimals, thousands separators, currency symbols,
// percent, negative styles and Chinese numerals. A format rewrites the cell's text into the
// presentation and keeps the unformatted text as the raw value, which calculation, sorting and
// editing use instead.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/persistent.h"

namespace vantre {

class FormattableCell;

constexpr uint32_t kRedTextColour = 0x000000FF;
constexpr uint32_t kBlackTextColour = 0x00000000;

// Category codes; the list index of a category is its code - 100 (100 is "常规", no format).
enum ValueFormatCode : uint16_t {
  kGeneralCategory = 100,
  kAmountCategory = 101,
  kMoneyCategory = 102,
  kAccountantCategory = 103,
  kPercentCategory = 104,
  kSpecialCategory = 105,
  kTextCategory = 106,
};

// Negative styles: minus sign black or red, in parentheses black or red. Any other value (the
// decimals commands use 6) leaves a negative value alone.
constexpr uint16_t kKeepNegativeStyle = 6;

// The currency symbols by index (GBK): 无, ￥, ＄, US＄, "\", ￡. Index 0 means no symbol.
constexpr int kCurrencySymbolCount = 6;
std::string_view CurrencySymbol(int index);

// The presentation a format makes of a numeric source, before it is put into a cell.
struct FormattedValue {
  enum class Colour { Keep, Red, Black, BlackIfRed };
  enum class Alignment { Keep, Left, RightWhenOneRow, Right, Justified };
  std::string text;  // empty: the cell's text stays as it is
  bool parentheses = false;
  Colour colour = Colour::Keep;
  Alignment alignment = Alignment::Keep;
};

class CCell_Attrib : public CPersistent {
  VANTRE_DECLARE_CLASS(CCell_Attrib)

 public:
  CCell_Attrib() = default;
  void Serialize(CArchive& ar) override;

  virtual std::unique_ptr<CCell_Attrib> Clone() const;
  // Copies the category, the raw value and the class's own fields from a format of the same class.
  virtual void CopyFrom(const CCell_Attrib& other);
  // Formats the cell: 1 when its text was numeric and is now presented, 0 otherwise.
  virtual int Apply(FormattableCell* cell);
  // Puts the raw value back as the cell's text: 1 when done (or for a text format), else 0.
  virtual int RestoreRaw(FormattableCell* cell);
  // Restores, changes the number of decimals and formats again (formats with decimals only).
  virtual void SetDecimals(FormattableCell* cell, int decimals);
  virtual int GetDecimals() const { return -1; }
  virtual int16_t GetNegativeStyle() const { return 0; }

  // The presentation of a numeric `source` whose value is `value`; nothing when this format leaves
  // the cell unformatted. Apply puts it into the cell.
  virtual std::optional<FormattedValue> Format(std::string_view source, double value) const;

  // Replaces the raw value, leaving `hasRaw` as it is.
  void SetRawValue(std::string_view text) { rawValue = std::string(text); }

  uint16_t typeCode = 0;
  int32_t hasRaw = 0;
  std::string rawValue;

 protected:
  explicit CCell_Attrib(uint16_t code) : typeCode(code) {}
  void CopyBase(const CCell_Attrib& other);
};

class CAttrib_Amount : public CCell_Attrib {
  VANTRE_DECLARE_CLASS(CAttrib_Amount)

 public:
  CAttrib_Amount() : CCell_Attrib(kAmountCategory) {}
  CAttrib_Amount(int32_t thousands, int32_t decimals, uint16_t negativeStyle)
      : CCell_Attrib(kAmountCategory),
        thousands(thousands),
        decimals(decimals),
        negativeStyle(negativeStyle) {}
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CCell_Attrib> Clone() const override;
  void CopyFrom(const CCell_Attrib& other) override;
  void SetDecimals(FormattableCell* cell, int decimals) override;
  int GetDecimals() const override { return decimals; }
  int16_t GetNegativeStyle() const override { return static_cast<int16_t>(negativeStyle); }
  std::optional<FormattedValue> Format(std::string_view source, double value) const override;

  int32_t thousands = 0;
  int32_t decimals = 2;
  uint16_t negativeStyle = 0;
};

class CAttrib_Money : public CCell_Attrib {
  VANTRE_DECLARE_CLASS(CAttrib_Money)

 public:
  CAttrib_Money() : CCell_Attrib(kMoneyCategory) {}
  CAttrib_Money(uint16_t symbolIndex, int32_t decimals, uint16_t negativeStyle)
      : CCell_Attrib(kMoneyCategory),
        symbolIndex(symbolIndex),
        decimals(decimals),
        negativeStyle(negativeStyle) {}
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CCell_Attrib> Clone() const override;
  void CopyFrom(const CCell_Attrib& other) override;
  void SetDecimals(FormattableCell* cell, int decimals) override;
  int GetDecimals() const override { return decimals; }
  int16_t GetNegativeStyle() const override { return static_cast<int16_t>(negativeStyle); }
  std::optional<FormattedValue> Format(std::string_view source, double value) const override;

  uint16_t symbolIndex = 0;
  int32_t decimals = 2;
  uint16_t negativeStyle = 0;
};

class CAttrib_Accountant : public CCell_Attrib {
  VANTRE_DECLARE_CLASS(CAttrib_Accountant)

 public:
  CAttrib_Accountant() : CCell_Attrib(kAccountantCategory) {}
  CAttrib_Accountant(uint16_t symbolIndex, int32_t decimals)
      : CCell_Attrib(kAccountantCategory), symbolIndex(symbolIndex), decimals(decimals) {}
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CCell_Attrib> Clone() const override;
  void CopyFrom(const CCell_Attrib& other) override;
  void SetDecimals(FormattableCell* cell, int decimals) override;
  int GetDecimals() const override { return decimals; }
  std::optional<FormattedValue> Format(std::string_view source, double value) const override;

  uint16_t symbolIndex = 0;
  int32_t decimals = 2;
};

class CAttrib_Percent : public CCell_Attrib {
  VANTRE_DECLARE_CLASS(CAttrib_Percent)

 public:
  CAttrib_Percent() : CCell_Attrib(kPercentCategory) {}
  explicit CAttrib_Percent(int32_t decimals) : CCell_Attrib(kPercentCategory), decimals(decimals) {}
  // The record holds no decimals: a loaded percent format uses the automatic number form.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CCell_Attrib> Clone() const override;
  void CopyFrom(const CCell_Attrib& other) override;
  void SetDecimals(FormattableCell* cell, int decimals) override;
  int GetDecimals() const override { return decimals; }
  std::optional<FormattedValue> Format(std::string_view source, double value) const override;

  int32_t decimals = -1;
};

class CAttrib_Special : public CCell_Attrib {
  VANTRE_DECLARE_CLASS(CAttrib_Special)

 public:
  CAttrib_Special() : CCell_Attrib(kSpecialCategory) {}
  explicit CAttrib_Special(uint16_t specialKind)
      : CCell_Attrib(kSpecialCategory), specialKind(specialKind) {}
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CCell_Attrib> Clone() const override;
  void CopyFrom(const CCell_Attrib& other) override;
  std::optional<FormattedValue> Format(std::string_view source, double value) const override;

  uint16_t specialKind = 0;  // 0 upper-case numerals, 1 lower-case numerals, 2 money text
};

// Treats the cell's text as text: nothing is formatted, and a typed "=" starts no formula.
class CAttrib_Text : public CCell_Attrib {
  VANTRE_DECLARE_CLASS(CAttrib_Text)

 public:
  CAttrib_Text() : CCell_Attrib(kTextCategory) {}
  std::unique_ptr<CCell_Attrib> Clone() const override;
  int Apply(FormattableCell* cell) override;
  int RestoreRaw(FormattableCell* cell) override;
};

// A new format of the category `code` (101-106) with the default options; null for anything else.
std::unique_ptr<CCell_Attrib> MakeValueFormat(uint16_t code);

// Cell operations on the format slot of a cell (the table cell owns the slot).

// Replaces the cell's format (null: general), moving the raw value over and formatting again.
void SetValueFormat(FormattableCell& cell, std::unique_ptr<CCell_Attrib>& slot,
                    std::unique_ptr<CCell_Attrib> format);
// The number the cell stands for: the raw value while the format holds one, else the cell's text;
// 0 when that is not numeric text.
double NumericValue(const FormattableCell& cell, const CCell_Attrib* format);
// The toolbar's decimals commands.
void IncreaseDecimals(FormattableCell& cell, std::unique_ptr<CCell_Attrib>& slot);
void DecreaseDecimals(FormattableCell& cell, std::unique_ptr<CCell_Attrib>& slot);

}  // namespace vantre
