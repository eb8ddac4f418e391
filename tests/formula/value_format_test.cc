/*
 * Runs each value-format class over a FakeCell and checks the text, colour and alignment it
 * leaves. It also checks the editing helpers that keep a cell's format slot. Apply rewrites the
 * cell and returns 1, or returns 0 and leaves it alone. SetValueFormat installs or removes a
 * format and keeps the typed text as a raw value that RestoreRaw and NumericValue give back.
 * IncreaseDecimals and DecreaseDecimals create a format when the slot is empty and clamp decimals
 * to -1..30. Test texts are UTF-8 and are converted to and from GBK around each call.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/formula/cell_attrib.h"
#include "tests/formula/fake_cell.h"

namespace vantre {
namespace {

constexpr uint32_t kRed = kRedTextColour;
constexpr uint32_t kBlack = kBlackTextColour;
constexpr uint32_t kBlue = 0x00FF0000;
// Cases use this marker when the format must not write any alignment.
constexpr int kKeep = -1;  // the alignment was not touched (the fake starts at 1)

struct FormatCase {
  const char* name;
  std::function<std::unique_ptr<CCell_Attrib>()> make;
  const char* input;  // UTF-8
  uint32_t startColour;
  int applied;
  const char* shown;  // UTF-8
  uint32_t colour;
  int alignment;  // kKeep: unchanged
};

TEST(ValueFormatTest, ApplyToCellText) {
  auto amount = [](int t, int d, int s) {
    return [=] { return std::make_unique<CAttrib_Amount>(t, d, s); };
  };
  auto money = [](int sym, int d, int s) {
    return [=] { return std::make_unique<CAttrib_Money>(sym, d, s); };
  };
  auto accountant = [](int sym, int d) {
    return [=] { return std::make_unique<CAttrib_Accountant>(sym, d); };
  };
  auto percent = [](int d) { return [=] { return std::make_unique<CAttrib_Percent>(d); }; };
  auto special = [](int k) { return [=] { return std::make_unique<CAttrib_Special>(k); }; };
  auto text = [] { return std::make_unique<CAttrib_Text>(); };
  // Formatted numbers align as 2, accountant values with a symbol as 4, and special forms as 0.
  // Negative styles: 0 shows black, 1 red, 2 parentheses in black, 3 parentheses in red, and 6
  // leaves the colour as it was. A positive value turns red to black under styles 1 and 3.
  // Decimals of 99 are capped at 30. A money symbol index of 0, or one past the table, and special
  // kind 3 are refused with 0. A 17-digit special value is left as typed but still counts as
  // applied.
  const FormatCase cases[] = {
      {"amount thousands", amount(1, 2, 0), "1234567.891", kBlack, 1, "1,234,567.89", kBlack, 2},
      {"amount keeps digits", amount(0, -1, 0), "12.3456", kBlack, 1, "12.3456", kBlack, 2},
      {"amount rounds", amount(0, 1, 0), "2.25", kBlack, 1, "2.2", kBlack,
       2},  // binary 2.25 rounds to even
      {"amount 0 decimals", amount(1, 0, 0), "-1234.5", kBlack, 1, "-1,234", kBlack, 2},
      {"amount style 0 clears red", amount(0, 2, 0), "-5", kRed, 1, "-5.00", kBlack, 2},
      {"amount style 1", amount(0, 2, 1), "-5", kBlue, 1, "-5.00", kRed, 2},
      {"amount style 2", amount(0, 2, 2), "-5", kRed, 1, "(-5.00)", kBlack, 2},
      {"amount style 3", amount(0, 2, 3), "-5", kBlack, 1, "(-5.00)", kRed, 2},
      {"amount style 6 keeps", amount(1, 2, 6), "-5", kBlue, 1, "-5.00", kBlue, 2},
      {"amount positive red to black", amount(0, 2, 1), "5", kRed, 1, "5.00", kBlack, 2},
      {"amount non-numeric", amount(1, 2, 0), "abc", kRed, 0, "abc", kRed, kKeep},
      {"amount huge decimals", amount(0, 99, 0), "1", kBlack, 1, "1.000000000000000000000000000000",
       kBlack, 2},
      {"money style 3", money(1, 2, 3), "-1234.5", kBlack, 1, "(￥-1,234.50)", kRed, 2},
      {"money positive", money(1, 2, 3), "5", kRed, 1, "￥5.00", kBlack, 2},
      {"money dollar", money(2, 0, 0), "1000", kBlack, 1, "＄1,000", kBlack, 2},
      {"money backslash", money(4, 2, 0), "1", kBlack, 1, "\\1.00", kBlack, 2},
      {"money pound", money(5, -1, 0), "12345", kBlack, 1, "￡12,345", kBlack, 2},
      {"money none", money(0, 2, 0), "12", kBlack, 0, "12", kBlack, kKeep},
      {"money beyond table", money(6, 2, 0), "12", kBlack, 0, "12", kBlack, kKeep},
      {"accountant US dollar", accountant(3, 2), "1000", kRed, 1, "US＄1,000.00", kRed, 4},
      {"accountant no symbol", accountant(0, 2), "1000", kBlack, 1, "1,000.00", kBlack, 2},
      {"accountant negative", accountant(1, 2), "-1000", kRed, 1, "￥-1,000.00", kRed, 4},
      {"accountant beyond table", accountant(6, 2), "1000", kBlack, 0, "1000", kBlack, kKeep},
      {"percent automatic", percent(-1), "0.125", kBlack, 1, "12.5%", kBlack, 2},
      {"percent one decimal", percent(1), "0.125", kBlack, 1, "12.5%", kBlack, 2},
      {"percent whole", percent(-1), "1", kBlack, 1, "100%", kBlack, 2},
      {"percent negative", percent(0), "-0.5", kRed, 1, "-50%", kRed, 2},
      {"special money negative", special(2), "-3", kBlack, 1, "负叁元整", kBlack, 0},
      {"special money", special(2), "20.00", kBlack, 1, "贰拾元整", kBlack, 0},
      {"special money zeros", special(2), "1010", kBlack, 1, "壹仟零壹拾元整", kBlack, 0},
      {"special upper", special(0), "100010", kBlack, 1, "壹拾万零壹拾", kBlack, 0},
      {"special lower", special(1), "2016", kBlack, 1, "二千○一十六", kBlack, 0},
      {"special zero", special(0), "-0.25", kBlack, 1, "负零.贰伍", kBlack, 0},
      {"special too long", special(0), "12345678901234567", kBlack, 1, "12345678901234567", kBlack,
       0},
      {"special unknown kind", special(3), "12", kBlack, 0, "12", kBlack, kKeep},
      {"text", text, "12", kRed, 1, "12", kRed, kKeep},
      {"text on text", text, "abc", kBlack, 1, "abc", kBlack, kKeep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCell cell;
    cell.text = Utf8ToGbk(c.input);
    cell.colour = c.startColour;
    auto format = c.make();
    EXPECT_EQ(format->Apply(&cell), c.applied);
    EXPECT_EQ(GbkToUtf8(cell.text), c.shown);
    EXPECT_EQ(cell.colour, c.colour);
    // A case that expects no change still checks for the fake's starting alignment of 1.
    EXPECT_EQ(cell.alignment, c.alignment == kKeep ? 1 : c.alignment);
  }
}

TEST(ValueFormatTest, AmountIsLeftAlignedOverSeveralRows) {
  FakeCell cell;
  cell.text = "12";
  // With more than one row the amount is left-aligned (0) instead of taking the usual 2.
  cell.rows = 2;
  CAttrib_Amount amount(0, 2, 0);
  ASSERT_EQ(amount.Apply(&cell), 1);
  EXPECT_EQ(cell.alignment, 0);
}

TEST(ValueFormatTest, RawValueComesBackForEditing) {
  FakeCell cell;
  cell.text = "1234567.891";
  std::unique_ptr<CCell_Attrib> slot;
  // The typed text is kept as the raw value before the display is rewritten. NumericValue reads
  // that raw value, so grouping and rounding do not change the number.
  SetValueFormat(cell, slot, std::make_unique<CAttrib_Amount>(1, 2, 0));
  EXPECT_EQ(cell.text, "1,234,567.89");
  EXPECT_EQ(slot->hasRaw, 1);
  EXPECT_DOUBLE_EQ(NumericValue(cell, slot.get()), 1234567.891);
  EXPECT_EQ(slot->RestoreRaw(&cell), 1);
  EXPECT_EQ(cell.text, "1234567.891");
  // Restoring keeps the raw value, so the cell can be formatted again.
  EXPECT_EQ(slot->Apply(&cell), 1);
  EXPECT_EQ(cell.text, "1,234,567.89");

  // Typing a text replaces the raw value; non-numeric text holds none.
  slot->RestoreRaw(&cell);
  cell.text = "abc";
  // Non-numeric text refuses the format and clears the raw value, so RestoreRaw returns 0 and
  // NumericValue gives 0.
  EXPECT_EQ(slot->Apply(&cell), 0);
  EXPECT_EQ(slot->hasRaw, 0);
  EXPECT_EQ(slot->RestoreRaw(&cell), 0);
  EXPECT_EQ(cell.text, "abc");
  EXPECT_EQ(NumericValue(cell, slot.get()), 0);
}

TEST(ValueFormatTest, GeneralCategoryPutsTheRawValueBack) {
  FakeCell cell;
  cell.text = "-1234.5";
  std::unique_ptr<CCell_Attrib> slot;
  SetValueFormat(cell, slot, std::make_unique<CAttrib_Money>(1, 2, 3));
  EXPECT_EQ(GbkToUtf8(cell.text), "(￥-1,234.50)");
  // A null format empties the slot and puts the raw text back in the cell.
  SetValueFormat(cell, slot, nullptr);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(cell.text, "-1234.5");
  // Switching between formats carries the raw value over.
  SetValueFormat(cell, slot, std::make_unique<CAttrib_Percent>(-1));
  SetValueFormat(cell, slot, std::make_unique<CAttrib_Special>(2));
  EXPECT_EQ(GbkToUtf8(cell.text), "负壹仟贰佰叁拾肆元伍角整");
}

TEST(ValueFormatTest, FormulaCellFormatsItsLastResult) {
  FakeCell cell;
  cell.hasFormula = true;
  cell.text = "1234.5";
  std::unique_ptr<CCell_Attrib> slot;
  // The first format of a formula cell has no result yet: the cell keeps its text.
  SetValueFormat(cell, slot, std::make_unique<CAttrib_Amount>(1, 2, 0));
  // A formula cell's text is not taken as the raw value, so nothing is formatted until a result is
  // handed over.
  EXPECT_EQ(cell.text, "1234.5");
  // The recalculation hands its result over as the raw value and formats.
  slot->SetRawValue("99.5");
  cell.text = "99.5";
  EXPECT_EQ(slot->Apply(&cell), 1);
  EXPECT_EQ(cell.text, "99.50");
}

TEST(ValueFormatTest, DecimalsCommands) {
  struct Step {
    bool increase;
    const char* shown;
  };
  FakeCell cell;
  cell.text = "12";
  std::unique_ptr<CCell_Attrib> slot;
  // Decreasing on a plain 12 gives an Amount keeping the digits; 12345 then shows separators.
  DecreaseDecimals(cell, slot);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetDecimals(), -1);
  EXPECT_EQ(slot->GetNegativeStyle(), kKeepNegativeStyle);
  EXPECT_EQ(cell.text, "12");

  FakeCell big;
  big.text = "12345";
  std::unique_ptr<CCell_Attrib> bigSlot;
  DecreaseDecimals(big, bigSlot);
  EXPECT_EQ(big.text, "12,345");

  const Step steps[] = {
      {true, "12.0"}, {true, "12.00"}, {false, "12.0"}, {false, "12"}, {false, "12"}};
  for (const auto& step : steps) {
    step.increase ? IncreaseDecimals(cell, slot) : DecreaseDecimals(cell, slot);
    EXPECT_EQ(cell.text, step.shown);
  }

  FakeCell plain;
  plain.text = "1.5";
  std::unique_ptr<CCell_Attrib> plainSlot;
  // An empty slot starts from the text's own decimals: "1.5" has 1, so one step more gives 2.
  IncreaseDecimals(plain, plainSlot);
  EXPECT_EQ(plain.text, "1.50");

  FakeCell word;
  word.text = "abc";
  std::unique_ptr<CCell_Attrib> wordSlot;
  // Non-numeric text gets no format at all.
  DecreaseDecimals(word, wordSlot);
  EXPECT_EQ(wordSlot, nullptr);
}

// Decimals come from files and may hold any value; stepping from the extremes stays in range.
TEST(ValueFormatTest, DecimalsCommandsFromStoredExtremes) {
  // Both extremes must land inside -1..30 after one step, with no integer overflow.
  for (int32_t stored : {INT32_MAX, INT32_MIN}) {
    FakeCell cell;
    cell.text = "1.5";
    std::unique_ptr<CCell_Attrib> slot = std::make_unique<CAttrib_Amount>(0, stored, 0);
    IncreaseDecimals(cell, slot);
    EXPECT_GE(slot->GetDecimals(), -1);
    EXPECT_LE(slot->GetDecimals(), 30);
    slot = std::make_unique<CAttrib_Amount>(0, stored, 0);
    DecreaseDecimals(cell, slot);
    EXPECT_GE(slot->GetDecimals(), -1);
    EXPECT_LE(slot->GetDecimals(), 30);
  }
}

TEST(ValueFormatTest, CloneAndCopyKeepEveryField) {
  CAttrib_Money money(3, 4, 2);
  money.hasRaw = 1;
  money.rawValue = "7";
  auto clone = money.Clone();
  auto* copy = DynamicCast<CAttrib_Money>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->typeCode, kMoneyCategory);
  EXPECT_EQ(copy->symbolIndex, 3);
  EXPECT_EQ(copy->decimals, 4);
  EXPECT_EQ(copy->negativeStyle, 2);
  EXPECT_EQ(copy->hasRaw, 1);
  EXPECT_EQ(copy->rawValue, "7");
  // Every category code from Amount through Text makes a format of that code, whose clone keeps
  // the class. The general category has no class, so it yields null.
  for (uint16_t code = kAmountCategory; code <= kTextCategory; ++code) {
    auto format = MakeValueFormat(code);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->typeCode, code);
    EXPECT_EQ(format->Clone()->GetClassInfo().name, format->GetClassInfo().name);
  }
  EXPECT_EQ(MakeValueFormat(kGeneralCategory), nullptr);
  EXPECT_EQ(GbkToUtf8(std::string(CurrencySymbol(3))), "US＄");
}

}  // namespace
}  // namespace vantre
