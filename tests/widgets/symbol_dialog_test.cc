// The symbol dialog: the grid under the pointer, a release choosing a cell, the tabs and "其它".
#include "platform/widgets/symbol_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "engine/base/gbk.h"
#include "engine/base/symbol_sets.h"

namespace vantre {
namespace {

// Replaces the character-map launcher and the message sink with stubs: each start attempt counts
// in map_starts_ and answers map_starts_ok_, and each message lands in messages_.
class SymbolDialogTest : public ::testing::Test {
 protected:
  SymbolDialogTest() {
    dialog_.set_start_character_map([this] {
      ++map_starts_;
      return map_starts_ok_;
    });
    dialog_.set_on_message([this](const QString& text) { messages_ << text; });
  }
  // Cells are numbered row by row, 9 per row, and the release is at the cell's centre.
  void ReleaseOn(int cell) {
    QTest::mouseRelease(dialog_.grid(), Qt::LeftButton, {}, dialog_.grid()->CellCentre(cell));
  }
  // Gives the chosen character in UTF-8, or "(none)" when nothing is chosen, so failures print
  // readably.
  std::string Chosen() { return dialog_.chosen() ? GbkToUtf8(*dialog_.chosen()) : "(none)"; }

  SymbolDialog dialog_;
  int map_starts_ = 0;
  bool map_starts_ok_ = false;
  QStringList messages_;
};

TEST_F(SymbolDialogTest, OpensOnTheSymbolsWithFourTabsAndNothingChosen) {
  EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("符号"));
  QStringList tabs;
  for (int i = 0; i < dialog_.tabs()->count(); ++i) tabs << dialog_.tabs()->tabText(i);
  EXPECT_EQ(tabs.join(QLatin1Char('|')).toStdString(), "符号|数字|希腊字符|其它");
  EXPECT_EQ(dialog_.tabs()->currentIndex(), 0);
  EXPECT_EQ(Chosen(), "(none)");
  // 9 columns and 10 rows of 19-pixel cells a pixel apart, inside a 2-pixel sunken edge.
  EXPECT_EQ(dialog_.grid()->size(), QSize(9 * 20 - 1 + 4, 10 * 20 - 1 + 4));
}

TEST_F(SymbolDialogTest, AReleaseOverAFilledCellChoosesItsCharacterAndALaterOneReplacesIt) {
  struct Case {
    int tab;
    int cell;
    const char* chosen;  // after the release; a cell beyond the set keeps the previous choice
  } cases[] = {
      {0, 0, "、"}, {0, 26, "±"}, {0, 89, "〓"}, {1, 0, "零"},
      {1, 77, "ⅹ"}, {1, 78, "ⅹ"}, {2, 65, "︳"}, {2, 89, "︳"},
  };
  // Cell 78 on tab 1 and cell 89 on tab 2 lie beyond the last character (77 and 65), so they keep
  // the choice made just before; the preview label shows the same text as chosen().
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    dialog_.tabs()->setCurrentIndex(c.tab);
    ReleaseOn(c.cell);
    EXPECT_EQ(Chosen(), c.chosen);
    EXPECT_EQ(dialog_.preview()->text().toStdString(), c.chosen);
  }
  // A new tab starts without a choice.
  dialog_.tabs()->setCurrentIndex(0);
  EXPECT_EQ(Chosen(), "(none)");
}

// Mouse moves reach the grid only once the window is shown and exposed; on tab 2 cell 10 holds a
// character but cell 80 does not, so it frames nothing (-1).
TEST_F(SymbolDialogTest, ThePointerFramesTheCellUnderItOnlyWhenItIsFilled) {
  dialog_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  dialog_.tabs()->setCurrentIndex(2);
  QTest::mouseMove(dialog_.grid(), dialog_.grid()->CellCentre(10));
  EXPECT_EQ(dialog_.grid()->hovered(), 10);
  QTest::mouseMove(dialog_.grid(), dialog_.grid()->CellCentre(80));
  EXPECT_EQ(dialog_.grid()->hovered(), -1);
}

// Releasing on cell 4 chooses a character, and OK answers it as a two-byte GBK string.
TEST_F(SymbolDialogTest, OkAnswersTheChoiceAndCancelNothing) {
  ReleaseOn(4);
  for (QPushButton* b : dialog_.findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("确定")) b->click();
  }
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(Chosen(), "ˇ");
  ASSERT_EQ(dialog_.chosen()->size(), 2u);
}

// A double click both chooses the cell and accepts the dialog.
TEST_F(SymbolDialogTest, ADoubleClickChoosesAndCloses) {
  QTest::mouseDClick(dialog_.grid(), Qt::LeftButton, {}, dialog_.grid()->CellCentre(1));
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_EQ(Chosen(), "。");
}

// With nothing chosen, Right picks cell 0; Down moves one row of 9 and Left one cell; Right at
// cell 65, the last character on this tab, stays there.
TEST_F(SymbolDialogTest, ArrowKeysMoveTheChoiceOverFilledCells) {
  dialog_.tabs()->setCurrentIndex(2);
  QTest::keyClick(dialog_.grid(), Qt::Key_Right);
  EXPECT_EQ(dialog_.grid()->chosen(), 0);
  QTest::keyClick(dialog_.grid(), Qt::Key_Down);
  EXPECT_EQ(dialog_.grid()->chosen(), 9);
  QTest::keyClick(dialog_.grid(), Qt::Key_Left);
  EXPECT_EQ(dialog_.grid()->chosen(), 8);
  ReleaseOn(65);
  QTest::keyClick(dialog_.grid(), Qt::Key_Right);
  EXPECT_EQ(dialog_.grid()->chosen(), 65) << "no further than the last character";
}

// Selecting 其它 tries to start the character map; when that fails one message is given, and either
// way the tab returns to the previous one with its choice kept.
TEST_F(SymbolDialogTest, OthersOpensTheCharacterMapOrSaysThereIsNoneAndKeepsTheTab) {
  dialog_.tabs()->setCurrentIndex(1);
  ReleaseOn(3);
  dialog_.tabs()->setCurrentIndex(3);
  EXPECT_EQ(map_starts_, 1);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0], QStringLiteral("你的操作系统没有安装字符映射表,不能插入其它符号!"));
  EXPECT_EQ(dialog_.tabs()->currentIndex(), 1);
  EXPECT_EQ(Chosen(), "叁") << "the choice survives";

  // A successful start gives no message.
  map_starts_ok_ = true;
  dialog_.tabs()->setCurrentIndex(3);
  EXPECT_EQ(map_starts_, 2);
  EXPECT_EQ(messages_.size(), 1);
  EXPECT_EQ(dialog_.tabs()->currentIndex(), 1);
}

}  // namespace
}  // namespace vantre
