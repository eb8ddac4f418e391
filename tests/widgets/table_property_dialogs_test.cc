// The table dialogs: the property sheets answer the tab in front as the page that applies, with the
// values their fields hold; the formula dialog's buttons put ASCII operators at the caret.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "engine/base/gbk.h"
#include "platform/widgets/table_property_dialogs.h"

namespace vantre {
namespace {

// Finds a push button by its exact text and answers null when none matches.
QPushButton* Button(QDialog& dialog, const QString& text) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// For each tab, the sheet opens with category 102 on list row 2 and row 4 answers 104; whichever
// page is in front when OK is clicked goes into choice.front, while edits on other pages are still
// written back.
TEST(TableDialogs, CellSheetAnswersThePageInFrontAndItsFields) {
  struct Case {
    int tab;
    int front;
  };
  for (const Case c :
       {Case{0, CellPropertiesChoice::kNumber}, Case{3, CellPropertiesChoice::kAlignment},
        Case{4, CellPropertiesChoice::kOther}}) {
    CellPropertiesChoice choice;
    choice.value.category = 102;  // 货币
    // The dialog writes its answer into this caller's choice when OK is clicked.
    CellPropertiesDialog dialog(choice);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("表元属性"));
    ASSERT_EQ(dialog.pages()->count(), 5);
    auto* categories = dialog.findChild<QListWidget*>();
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->currentRow(), 2);  // 货币
    categories->setCurrentRow(4);            // 百分比
    dialog.findChild<QSpinBox*>()->setValue(3);
    dialog.pages()->setCurrentIndex(c.tab);
    Button(dialog, QStringLiteral("确定"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(choice.front, c.front);
    EXPECT_EQ(choice.value.category, 104);
    EXPECT_EQ(choice.value.decimals, 3);
  }
}

// The formula starts as B1 with the caret after it; the × and （ buttons insert ASCII '*' and '('
// at the caret. Cancel leaves choice untouched, and a later OK still writes the edited formula and
// the checkbox.
TEST(TableDialogs, FormulaButtonsTypeAsciiAndCancelChangesNothing) {
  CellFormulaChoice choice{Utf8ToGbk("表元 A1="), "B1", false};
  CellFormulaDialog dialog(choice);
  auto* formula = dialog.findChild<QLineEdit*>();
  ASSERT_NE(formula, nullptr);
  formula->setCursorPosition(2);
  Button(dialog, QStringLiteral("×"))->click();
  Button(dialog, QStringLiteral("（"))->click();
  EXPECT_EQ(formula->text(), QStringLiteral("B1*("));
  Button(dialog, QStringLiteral("取消"))->click();
  EXPECT_EQ(choice.formula, "B1");
  dialog.findChild<QCheckBox*>()->setChecked(true);
  Button(dialog, QStringLiteral("确定"))->click();
  EXPECT_EQ(choice.formula, "B1*(");
  EXPECT_TRUE(choice.hide_zero);
}

}  // namespace
}  // namespace vantre
