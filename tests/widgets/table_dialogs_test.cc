// "定制表格" and "分解表元": millimetres shown, tenths of a millimetre answered, counts within
// their limits.
#include "platform/widgets/table_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace vantre {
namespace {

// TableChoice holds rows, columns, row height and column width, the lengths in tenths of a
// millimetre: 80 shows as 8.0 and 12.5 comes back as 125, while untouched fields come back as
// given.
TEST(TableDialogTest, ShowsMillimetresAndAnswersTenths) {
  TableDialog dialog(TableChoice{3, 4, 80, 200});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("定制表格"));
  EXPECT_EQ(dialog.row_height()->value(), 8.0);
  EXPECT_EQ(dialog.column_width()->value(), 20.0);
  dialog.rows()->setValue(7);
  dialog.column_width()->setValue(12.5);
  const TableChoice c = dialog.choice();
  EXPECT_EQ(c.rows, 7);
  EXPECT_EQ(c.columns, 4);
  EXPECT_EQ(c.row_height, 80);
  EXPECT_EQ(c.column_width, 125);
  // Zero rows is answered as 1, so a table always has at least one row.
  dialog.rows()->setValue(0);
  EXPECT_EQ(dialog.choice().rows, 1);
}

// The row box's maximum is the cell's row limit; with a 1-by-1 limit both the row box and OK are
// disabled, and 9 columns come back as the column limit.
TEST(CellSplitDialogTest, CountsStayWithinTheCellsLimits) {
  struct Case {
    int maxRows, maxColumns;
    bool editable;
  };
  for (const Case& c : {Case{4, 3, true}, Case{1, 1, false}}) {
    SCOPED_TRACE(c.maxRows);
    CellSplitDialog dialog(CellSplitChoice{2, 2, c.maxRows, c.maxColumns});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("分解表元"));
    EXPECT_EQ(dialog.rows()->maximum(), c.maxRows);
    EXPECT_EQ(dialog.rows()->isEnabled(), c.editable);
    bool okEnabled = false;
    for (QAbstractButton* b : dialog.buttons()->buttons()) {
      if (dialog.buttons()->buttonRole(b) == QDialogButtonBox::AcceptRole)
        okEnabled = b->isEnabled();
    }
    EXPECT_EQ(okEnabled, c.editable);
    dialog.columns()->setValue(9);
    EXPECT_EQ(dialog.choice().columns, c.maxColumns);
    EXPECT_EQ(dialog.choice().max_rows, c.maxRows);
  }
}

}  // namespace
}  // namespace vantre
