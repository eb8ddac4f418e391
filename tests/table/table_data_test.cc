// Sorting tables and filling cells: the worked examples of the sort and fill rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/formula/cell_attrib.h"
#include "engine/table/cell_fill.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_sort.h"

namespace vantre {
namespace {

// Cases are written in UTF-8 and converted here, so inputs and expectations both reach the engine
// in GBK.
std::vector<std::string> Gbk(const std::vector<const char*>& utf8) {
  std::vector<std::string> out;
  for (const char* text : utf8) out.push_back(Utf8ToGbk(text));
  return out;
}

TEST(CellFill, SeriesDatesProgressionsAndRepeats) {
  struct Case {
    FillKind kind;
    std::vector<const char*> texts;
    std::vector<const char*> expected;  // empty: the fill does nothing
  };
  // Weekdays wrap from Sunday to Monday, and padding around a name is dropped. Dates roll over the
  // leap day of 2000 and over the year's end. Two numbers set the step (1 and 3 give 2), and a
  // single number steps by 1. A geometric fill multiplies by 6 / 2 = 3, giving 18 and then 54. A
  // zero first term, a non-number or a blank first cell refuses the fill. Text that starts no
  // series overwrites every following cell with the first one, even the non-empty "x".
  const Case cases[] = {
      {FillKind::kAutomatic,
       {"星期三", "", "", "", "", ""},
       {"星期三", "星期四", "星期五", "星期六", "星期日", "星期一"}},
      {FillKind::kAutomatic, {" Tues ", "", ""}, {"Tues", "Wed", "Thur"}},
      {FillKind::kAutomatic,
       {"2000年2月28日", "", ""},
       {"2000年2月28日", "2000年2月29日", "2000年3月1日"}},
      {FillKind::kAutomatic, {"1999/12/31", ""}, {"1999/12/31", "2000/1/1"}},
      {FillKind::kAutomatic, {"1", "3", "", "", ""}, {"1", "3", "5", "7", "9"}},
      {FillKind::kArithmetic, {"1", "", "", ""}, {"1", "2", "3", "4"}},
      {FillKind::kArithmetic, {"0.1", "0.2", ""}, {"0.1", "0.2", "0.3"}},
      {FillKind::kGeometric, {"2", "6", "", ""}, {"2", "6", "18", "54"}},
      {FillKind::kGeometric, {"0", "6", ""}, {}},
      {FillKind::kGeometric, {"2", "x", ""}, {}},
      {FillKind::kAutomatic, {"abc", "x"}, {"abc", "abc"}},
      {FillKind::kRepeat, {"12", "", ""}, {"12", "12", "12"}},
      {FillKind::kAutomatic, {" ", "1"}, {}},
  };
  for (const Case& c : cases) {
    const auto filled = FillTexts(c.kind, Gbk(c.texts));
    if (c.expected.empty()) {
      EXPECT_FALSE(filled.has_value()) << c.texts[0];
    } else {
      ASSERT_TRUE(filled.has_value()) << c.texts[0];
      EXPECT_EQ(*filled, Gbk(c.expected)) << c.texts[0];
    }
  }
}

class TableSortTest : public ::testing::Test {
 protected:
  // A 1-column-per-text table: each row of `rows` is one row of cells.
  void Make(const std::vector<std::vector<const char*>>& rows) {
    // The first row sets the column count. Each column is 100 wide and each row 40 high, so the
    // five rows of two used below give a 200 x 200 rectangle.
    const int columns = static_cast<int>(rows.front().size());
    table = std::make_unique<CTableFrame>(
        CRect{0, 0, columns * 100, static_cast<int>(rows.size()) * 40},
        static_cast<int>(rows.size()), columns);
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].size(); ++c)
        table->CellAt(static_cast<int>(r), static_cast<int>(c))->ReplaceText(rows[r][c]);
    }
  }
  // The column's texts top to bottom, each followed by ';', so two rows read as "5;2000%;".
  std::string Column(int column) const {
    std::string out;
    for (int r = 0; r < table->RowCount(); ++r) out += table->CellAt(r, column)->GetText() + ";";
    return out;
  }
  std::unique_ptr<CTableFrame> table;
};

TEST_F(TableSortTest, RowsMoveWholeByTheirKeysAndEqualRowsKeepTheirOrder) {
  struct Case {
    SortOptions options;
    const char* firstColumn;
  };
  // Keys are column indices, with -1 for none. A shorter braced list such as {false} leaves the
  // remaining directions false.
  auto options = [](std::array<int, 3> keys, std::array<bool, 3> down, bool numeric, bool title,
                    bool caseSensitive) {
    SortOptions o;
    o.keys = keys;
    o.descending = down;
    o.numeric = numeric;
    o.title_row = title;
    o.case_sensitive = caseSensitive;
    return o;
  };
  // By value the Value column orders b (9), a (10), c (1,000), B (1,000.5), so thousands
  // separators are read as part of the number. The title row stays on top in every case. The
  // case-sensitive text sort puts "B" ahead of the lower-case letters.
  const Case cases[] = {
      // Numbers compare by value, not as text: 10 after 9.
      {options({1, -1, -1}, {false}, true, true, false), "Name;b;a;c;B;"},
      {options({1, -1, -1}, {true}, true, true, false), "Name;B;c;a;b;"},
      // Text without case: "b" and "B" are equal and keep their order; then the second key, as
      // text too ("1000.5" before "9").
      {options({0, -1, -1}, {false}, false, true, false), "Name;a;b;B;c;"},
      {options({0, 1, -1}, {false, false}, false, true, false), "Name;a;B;b;c;"},
      {options({0, -1, -1}, {false}, false, true, true), "Name;B;a;b;c;"},
  };
  for (const Case& c : cases) {
    // Rebuilt for each case, because each sort reorders the rows and clears the formula set below.
    Make({{"Name", "Value"}, {"b", "9"}, {"a", "10"}, {"c", "1,000"}, {"B", "1,000.5"}});
    table->CellAt(1, 1)->Formula = "=A1";
    ASSERT_EQ(SortTable(*table, c.options), SortOutcome::kSorted);
    EXPECT_EQ(Column(0), c.firstColumn);
    // Rows keep their cells together and the table its rows' heights; formulas are gone.
    EXPECT_EQ(table->RowCount(), 5);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(table->RowHeight(r), 40);
    for (const auto& cell : table->cells()) EXPECT_TRUE(cell->Formula.empty());
  }
  // The numeric sort reads a formatted cell's raw value.
  Make({{"5"}, {"20"}});
  // The cell now shows 2000% while its value stays 20. So the ascending sort keeps 5 first, and
  // only the descending one swaps the rows.
  table->CellAt(1, 0)->ChangeValueFormat(std::make_unique<CAttrib_Percent>(-1));
  ASSERT_EQ(Column(0), "5;2000%;");
  SortOptions byValue;
  byValue.keys = {0, -1, -1};
  ASSERT_EQ(SortTable(*table, byValue), SortOutcome::kSorted);
  EXPECT_EQ(Column(0), "5;2000%;");
  byValue.descending[0] = true;
  ASSERT_EQ(SortTable(*table, byValue), SortOutcome::kSorted);
  EXPECT_EQ(Column(0), "2000%;5;");
}

TEST_F(TableSortTest, ColumnsSortAndMergedCellsRefuse) {
  Make({{"3", "1", "2"}, {"c", "a", "b"}});
  SortOptions o;
  o.by_columns = true;
  o.keys = {0, -1, -1};
  // By columns, the keys in row 0 (3, 1, 2) reorder whole columns, and the letters of row 1 move
  // with them.
  ASSERT_EQ(SortTable(*table, o), SortOutcome::kSorted);
  EXPECT_EQ(Column(0) + Column(1) + Column(2), "1;a;2;b;3;c;");
  // A cell spanning two rows makes the table irregular: nothing changes, formulas included.
  Make({{"2", "x"}, {"1", "y"}});
  table->CellAt(0, 1)->Formula = "=A1";
  CTableCell* spanning = table->CellAt(0, 1);
  // Moves the lower right cell out of the way so that the cell above can stretch down to 80, over
  // both rows. The index has to be rebuilt before the table sees that shape.
  table->CellAt(1, 1)->SetRect(table->CellAt(1, 1)->GetRect().left, 200, 200, 240);
  spanning->SetBottom(80);
  table->RebuildIndex();
  EXPECT_FALSE(IsRegularTable(*table));
  EXPECT_EQ(SortTable(*table, SortOptions{}), SortOutcome::kIrregular);
  EXPECT_EQ(spanning->Formula, "=A1");
}

}  // namespace
}  // namespace vantre
