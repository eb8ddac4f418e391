// Editing a table cell through the real view on the offscreen platform: a double click into a cell
// of a table on a page edits that cell with the text tool, and leaving the cell enters what was typed.
#include <gtest/gtest.h>

#include <QTest>
#include <ctime>
#include <memory>
#include <string>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/table/table_frame.h"
#include "engine/tools/text_tool.h"
#include "engine/view/table_view.h"
#include "engine/view/view_host.h"

namespace vantre {
namespace {

class QuietHost : public ViewHost {
 public:
  void RefreshRulers() override {}
  void RefreshCommandStates() override {}
  void NotifyControl(int, int, unsigned, const std::string&) override {}
  int ContextMenuMode() const override { return 0; }
  std::string UserMenuFile() const override { return {}; }
  void SendCommand(int) override {}
};

// A 3 x 3 table of 400 x 100 cells placed on the first page at (1000, 2000).
class TableCellEditingViewTest : public ::testing::Test {
 protected:
  static constexpr CPoint kTableAt{1000, 2000};

  void SetUp() override {
    SetUi(&ui_);
    doc_.NewDocument();
    sheet_ = doc_.SheetAt(0);
    sheet_->ZoomMode = kZoomPercent;
    sheet_->ZoomPercent = 100;
    view_ = std::make_unique<CTableView>(nullptr, host_, doc_, *sheet_);
    view_->resize(1000, 800);
    view_->OnInitialUpdate();
    auto grid = std::make_unique<CTableFrame>(CRect{kTableAt.x, kTableAt.y, kTableAt.x + 1200, kTableAt.y + 300}, 3, 3);
    table_ = static_cast<CTableFrame*>(Page().AddObject(view_.get(), std::move(grid)));
    ASSERT_NE(table_, nullptr);
    table_->LayoutCells(layout_host_);
    doc_.SetModified(false);
  }
  void TearDown() override {
    view_.reset();
    SetUi(nullptr);
  }

  CTablePage& Page() { return *sheet_->PageAt(0); }
  CTableCell& Cell(int row, int column) { return *table_->CellAt(row, column); }
  std::string Shown(int row, int column) { return GbkToUtf8(Cell(row, column).GetText()); }
  // The middle of a cell in client pixels.
  QPoint CellCentre(int row, int column) {
    const CRect r = Cell(row, column).GetRect();
    const CPoint d = view_->PageToDevice(Page(), {kTableAt.x + (r.left + r.right) / 2, kTableAt.y + (r.top + r.bottom) / 2});
    return {d.x, d.y};
  }
  QRect CellRect(int row, int column) {
    const CRect r = Cell(row, column).GetRect();
    const CPoint a = view_->PageToDevice(Page(), {kTableAt.x + r.left, kTableAt.y + r.top});
    const CPoint b = view_->PageToDevice(Page(), {kTableAt.x + r.right, kTableAt.y + r.bottom});
    return QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1));
  }
  // A point of the page far from the table and from any text.
  QPoint Outside() {
    const CPoint d = view_->PageToDevice(Page(), {kTableAt.x + 300, kTableAt.y + 1500});
    return {d.x, d.y};
  }
  void DoubleClick(QPoint p) { QTest::mouseDClick(view_.get(), Qt::LeftButton, Qt::NoModifier, p); }
  void Click(QPoint p) { QTest::mouseClick(view_.get(), Qt::LeftButton, Qt::NoModifier, p); }
  void Type(const char* text) { QTest::keyClicks(view_.get(), QString::fromUtf8(text)); }
  bool Editing(CTableCell& cell) {
    return view_->text_tool_current() && view_->TextTool().edited_object() == &cell && cell.IsEditActive();
  }

  SilentUi ui_;
  CVexaData doc_;
  CWorkForm* sheet_ = nullptr;
  QuietHost host_;
  std::unique_ptr<CTableView> view_;
  FixedFontMetrics metrics_;
  HeadlessTextHost layout_host_{doc_, metrics_};
  CTableFrame* table_ = nullptr;
};

// From the select tool and from the text tool alike: the table is selected with the cell as its
// only selected cell, the caret sits in the cell, a press inside the cell keeps editing it, and a
// click outside enters the typed formula.
TEST_F(TableCellEditingViewTest, DoubleClickedCellTakesATypedFormulaUntilAClickOutside) {
  for (const bool fromTextTool : {false, true}) {
    SCOPED_TRACE(fromTextTool ? "text tool" : "select tool");
    if (fromTextTool) view_->ActivateTextTool();
    ASSERT_EQ(view_->text_tool_current(), fromTextTool);
    DoubleClick(CellCentre(1, 1));
    ASSERT_TRUE(Editing(Cell(1, 1)));
    ASSERT_EQ(view_->Selection().size(), 1u);
    EXPECT_EQ(view_->Selection().front(), table_);
    EXPECT_EQ(table_->activeCell, &Cell(1, 1));
    ASSERT_EQ(table_->selectedCells.size(), 1u);
    EXPECT_EQ(table_->selectedCells.front(), &Cell(1, 1));
    EXPECT_TRUE(CellRect(1, 1).contains(view_->CaretRect().center())) << view_->CaretRect().x();

    // Past the end of the centred text, the press puts the caret at its end.
    Type("=1+");
    Click(CellRect(1, 1).bottomRight() - QPoint(3, 3));
    ASSERT_TRUE(Editing(Cell(1, 1)));
    Type("2");
    EXPECT_EQ(Shown(1, 1), "=1+2");
    EXPECT_EQ(Cell(1, 1).Formula, "");
    // A double click inside the edited cell stays in it.
    DoubleClick(CellCentre(1, 1));
    EXPECT_TRUE(Editing(Cell(1, 1)));
    EXPECT_EQ(Shown(1, 1), "=1+2");

    Click(Outside());
    EXPECT_FALSE(Cell(1, 1).IsEditActive());
    EXPECT_EQ(view_->TextTool().edited_object(), nullptr);
    EXPECT_EQ(Shown(1, 1), "3");
    EXPECT_EQ(Cell(1, 1).Formula, "1+2");
    EXPECT_TRUE(doc_.modified());
    // Typing now goes to the body text, never into the cell.
    Type("x");
    EXPECT_EQ(Shown(1, 1), "3");
    Cell(1, 1).ReplaceText("");
    Cell(1, 1).Formula.clear();
    Cell(1, 1).ReflowFrom(layout_host_, 0, false);
  }
}

// A click into another cell of the edited table and Esc end the editing as a click outside does:
// the typed formula is entered. Esc also empties the selection.
TEST_F(TableCellEditingViewTest, ClickIntoAnotherCellOrEscEndsTheEditing) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "another cell");
    DoubleClick(CellCentre(0, 0));
    ASSERT_TRUE(Editing(Cell(0, 0)));
    Type(escape ? "=3*3" : "=2*4");
    if (escape) {
      QTest::keyClick(view_.get(), Qt::Key_Escape);
    } else {
      Click(CellCentre(2, 2));
    }
    EXPECT_FALSE(Cell(0, 0).IsEditActive());
    EXPECT_EQ(view_->TextTool().edited_object(), nullptr);
    EXPECT_EQ(Shown(0, 0), escape ? "9" : "8");
    EXPECT_EQ(Cell(0, 0).Formula, escape ? "3*3" : "2*4");
    EXPECT_EQ(view_->Selection().empty(), escape);
    Cell(0, 0).ReplaceText("");
    Cell(0, 0).Formula.clear();
    Cell(0, 0).ReflowFrom(layout_host_, 0, false);
  }
}

// Read-only protection refuses the double click; form filling lets the cell be filled in.
TEST_F(TableCellEditingViewTest, ProtectionDecidesWhetherACellIsEdited) {
  struct Case {
    int mode;
    bool edits;
  };
  for (const Case c : {Case{1, false}, Case{2, true}, Case{0, true}}) {
    SCOPED_TRACE(c.mode);
    doc_.ProtectMode = c.mode;
    DoubleClick(CellCentre(2, 0));
    EXPECT_EQ(Editing(Cell(2, 0)), c.edits);
    EXPECT_EQ(table_->activeCell, c.edits ? &Cell(2, 0) : nullptr);
    Type("7");
    Click(Outside());
    EXPECT_EQ(Shown(2, 0), c.edits ? "7" : "");
    EXPECT_FALSE(Cell(2, 0).IsEditActive());
    Cell(2, 0).ReplaceText("");
    Cell(2, 0).ReflowFrom(layout_host_, 0, false);
    table_->activeCell = nullptr;
    table_->selectedCells.clear();
  }
}

// A formula reading the clock is computed again by the double click, before the cell is edited,
// and leaving the cell untouched keeps the formula.
TEST_F(TableCellEditingViewTest, DoubleClickRecomputesADateFormula) {
  Cell(0, 2).ReplaceText("1999");
  Cell(0, 2).Formula = "YEAR()";
  Cell(0, 2).ReflowFrom(layout_host_, 0, false);
  const auto year = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900);
  };
  const std::string before = year();
  DoubleClick(CellCentre(0, 2));
  const std::string after = year();
  ASSERT_TRUE(Editing(Cell(0, 2)));
  const std::string shown = Shown(0, 2);
  EXPECT_TRUE(shown == before || shown == after) << shown;
  EXPECT_TRUE(doc_.modified());
  Click(Outside());
  EXPECT_EQ(Shown(0, 2), shown);
  EXPECT_EQ(Cell(0, 2).Formula, "YEAR()");
  // A formula without a date function is left as it stands.
  Cell(1, 2).ReplaceText("5");
  Cell(1, 2).Formula = "2+2";
  Cell(1, 2).ReflowFrom(layout_host_, 0, false);
  DoubleClick(CellCentre(1, 2));
  ASSERT_TRUE(Editing(Cell(1, 2)));
  EXPECT_EQ(Shown(1, 2), "5");
}

}  // namespace
}  // namespace vantre
