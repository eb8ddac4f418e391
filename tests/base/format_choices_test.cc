// The conversions of the paragraph dialog's fields.
#include "engine/base/format_choices.h"

#include <gtest/gtest.h>

namespace vantre {
namespace {

// TenthsAsMillimetreText prints tenths of a millimetre with one decimal, so 1505 becomes "150.5".
// MillimetreTextAsTenths truncates any further digits ("2.39" gives 23). It caps the value at its
// second argument: "150" gives 1500, but "150.1" is refused. Negative, empty and non-numeric text
// give nullopt.
TEST(FormatChoices, MillimetreFields) {
  EXPECT_EQ(TenthsAsMillimetreText(20), "2.0");
  EXPECT_EQ(TenthsAsMillimetreText(0), "0.0");
  EXPECT_EQ(TenthsAsMillimetreText(1505), "150.5");
  struct Case {
    const char* text;
    std::optional<int32_t> tenths;
  } cases[] = {
      {"2", 20},
      {"2.3", 23},
      {"2.39", 23},  // truncated, and 2.3 is not 22
      {"0.1", 1},
      {"0.7", 7},
      {"150", 1500},
      {"0", 0},
      {"150.1", std::nullopt},
      {"-1", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MillimetreTextAsTenths(c.text, 150), c.tenths) << c.text;
}

// A negative stored indent is in tenths of a millimetre and any other value is in characters. For
// example, -55 shows as 5.5 mm and 2 shows as 2 characters. StoreIndent must reverse ShowIndent
// exactly for each case.
TEST(FormatChoices, FirstLineIndentInCharactersOrMillimetres) {
  struct Case {
    int32_t stored;
    double shown;
    IndentUnit unit;
  } cases[] = {
      {-50, 5, IndentUnit::kMillimetres},     {-55, 5.5, IndentUnit::kMillimetres},
      {2, 2, IndentUnit::kCharacters},        {0, 0, IndentUnit::kCharacters},
      {-203, 20.3, IndentUnit::kMillimetres},
  };
  for (const Case& c : cases) {
    const IndentField field = ShowIndent(c.stored);
    EXPECT_DOUBLE_EQ(field.value, c.shown) << c.stored;
    EXPECT_EQ(field.unit, c.unit) << c.stored;
    EXPECT_EQ(StoreIndent(field), c.stored) << c.stored;
  }
  EXPECT_EQ(StoreIndent({5, IndentUnit::kMillimetres}), -50);
  // 0.3 mm is stored as -3, keeping the negative sign that marks millimetres.
  EXPECT_EQ(StoreIndent({0.3, IndentUnit::kMillimetres}), -3);
  EXPECT_EQ(IndentForUnit(IndentUnit::kCharacters), 2);
  EXPECT_EQ(IndentForUnit(IndentUnit::kMillimetres), 20);
}

}  // namespace
}  // namespace vantre
