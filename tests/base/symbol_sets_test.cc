// The symbol dialog's sets and the cells of its grid.
#include "engine/base/symbol_sets.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

// Each tab's cells are two-byte GBK strings kept in order, and SymbolAt(set, index) returns the
// index-th one, so a count off by one would move every later cell; that is why the size is
// asserted before the first and last cells are compared.
TEST(SymbolSets, EachTabFillsTheGridWithDoubleByteCharactersRowByRow) {
  struct Case {
    const char* name;
    size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {"符号", 90, "、", "〓"},
      {"数字", 78, "零", "ⅹ"},
      {"希腊字符", 66, "Α", "︳"},
  };
  const std::vector<SymbolSet>& sets = SymbolSets();
  ASSERT_EQ(sets.size(), std::size(cases));
  for (size_t i = 0; i < sets.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sets[i].name, c.name);
    ASSERT_EQ(sets[i].cells.size(), c.count) << "a character GBK lacks would shift the grid";
    for (const std::string& cell : sets[i].cells) {
      ASSERT_EQ(cell.size(), 2u);
      EXPECT_TRUE(IsGbkLeadByte(static_cast<unsigned char>(cell[0])));
    }
    // Cells stay in GBK; only the comparison converts them to UTF-8.
    EXPECT_EQ(GbkToUtf8(*SymbolAt(static_cast<int>(i), 0)), c.first);
    EXPECT_EQ(GbkToUtf8(*SymbolAt(static_cast<int>(i), static_cast<int>(c.count) - 1)), c.last);
    EXPECT_FALSE(SymbolAt(static_cast<int>(i), static_cast<int>(c.count)))
        << "cells beyond the end hold nothing";
  }
  // Rows hold nine cells, so index 9 is row 1, column 0.
  EXPECT_EQ(GbkToUtf8(*SymbolAt(0, 9)), "～") << "the second row starts at the tenth character";
  EXPECT_FALSE(SymbolAt(3, 0)) << "\"其它\" holds no set";
  EXPECT_FALSE(SymbolAt(-1, 0));
  EXPECT_FALSE(SymbolAt(0, -1));
}

// With 19 and 1 as the last two arguments, cells repeat every 20 units: x 18 is still cell 0, x 19
// falls in the gap and x 20 starts cell 1. Nine columns and ten rows fit, so (5, 183) is row 9,
// column 0, cell 81, while y 200 lies past the grid.
TEST(SymbolSets, ThePointerFindsTheCellUnderItAndNothingOnAGapOrOutside) {
  struct Case {
    int x, y;
    std::optional<int> cell;
  } cases[] = {
      {0, 0, 0},
      {18, 18, 0},
      {19, 5, std::nullopt},  // the gap
      {20, 0, 1},
      {8 * 20 + 18, 0, 8},
      {9 * 20, 0, std::nullopt},
      {0, 20, 9},
      {5, 9 * 20 + 3, 81},
      {5, 10 * 20, std::nullopt},
      {-1, 0, std::nullopt},
      {0, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(SymbolCellAt(c.x, c.y, 19, 1), c.cell);
  }
  EXPECT_EQ(SymbolCellAt(5, 5, 0, 0), std::nullopt) << "a grid without size has no cells";
}

}  // namespace
}  // namespace vantre
