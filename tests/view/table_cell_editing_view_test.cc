// Editing a table cell through the real view on the offscreen platform: a double click into a cell
// of a table on a page, or of a table the body text carries, edits that cell with the text tool,
// and leaving the cell enters what was typed.
#include <gtest/gtest.h>

#include <QTest>
#include <ctime>
#include <memory>
#include <string>

#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/io/body_text_builder.h"
#include "engine/io/document_view.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/document_tables.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/table/table_frame.h"
#include "engine/text/editing/caret_motion.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "engine/tools/text_tool.h"
#include "engine/view/table_view.h"
#include "engine/view_core/view_host.h"
#include "tests/view/shown_view.h"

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
    view_ = testing::ShowAtFullSize(host_, doc_, *sheet_);
    auto grid = std::make_unique<CTableFrame>(
        CRect{kTableAt.x, kTableAt.y, kTableAt.x + 1200, kTableAt.y + 300}, 3, 3);
    table_ = static_cast<CTableFrame*>(Page().AddObject(&view_->controller(), std::move(grid)));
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
    const CPoint d = view_->PageToDevice(
        Page(), {kTableAt.x + (r.left + r.right) / 2, kTableAt.y + (r.top + r.bottom) / 2});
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
    return view_->text_tool_current() && view_->TextTool().edited_object() == &cell &&
           cell.IsEditActive();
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
// the typed formula is entered. The click goes on to edit the cell clicked; Esc empties the
// selection.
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
    EXPECT_EQ(view_->TextTool().edited_object(), escape ? nullptr : &Cell(2, 2));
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
  // A formula without a date function is left as it stands: the double click asks whether to
  // change the formula, and No leaves the cell as it was, not edited.
  Cell(1, 2).ReplaceText("5");
  Cell(1, 2).Formula = "2+2";
  Cell(1, 2).ReflowFrom(layout_host_, 0, false);
  DoubleClick(CellCentre(1, 2));
  EXPECT_EQ(GbkToUtf8(ui_.last_message()), "是否修改表元公式？");
  EXPECT_FALSE(Editing(Cell(1, 2)));
  EXPECT_EQ(Shown(1, 2), "5");
}

// A document LibreOffice wrote: a paragraph, a 3 x 3 table the body text carries (cell (1, 1) holds
// "1200"), a paragraph.
class CarriedTableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUi(&ui_);
    doc_.NewDocument();
    std::vector<uint8_t> rtf;
    int error = 0;
    ASSERT_TRUE(ReadWholeFile(VANTRE_TEST_DATA_DIR "/office_table.rtf", rtf, error));
    CTextObj& body = *doc_.SheetAt(0)->PageAt(0)->text_flow().front();
    BodyTextBuilder builder(body, doc_.SheetAt(0));
    ASSERT_TRUE(ReadRtf(rtf, builder).ok());
    builder.Finish();
    HeadlessDocumentView().LayOutDocument(doc_);
    for (const auto& row : body.rows()) {
      for (const auto& run : row->runs()) {
        if (auto* table = DynamicCast<CTableFrame>(run->mutable_format().FollowObj.get()))
          table_ = table;
      }
    }
    ASSERT_NE(table_, nullptr);
    ASSERT_TRUE(Carried());
    sheet_ = doc_.SheetAt(0);
    view_ = testing::ShowAtFullSize(host_, doc_, *sheet_);
    doc_.SetModified(false);
  }
  void TearDown() override {
    view_.reset();
    SetUi(nullptr);
  }

  CTableCell& Cell(int row, int column) { return *table_->CellAt(row, column); }
  // The client pixel `inside` (0.1 mm) from a cell's top-left corner, where layout put the table.
  QPoint InCell(int row, int column, CPoint inside) {
    const CPoint origin = TextOrigin(Cell(row, column));
    const CPoint d =
        view_->PageToDevice(*sheet_->PageAt(0), {origin.x + inside.x, origin.y + inside.y});
    return {d.x, d.y};
  }
  QPoint Centre(int row, int column) {
    const CRect r = Cell(row, column).GetRect();
    return InCell(row, column, {r.Width() / 2, r.Height() / 2});
  }
  bool Editing(CTableCell& cell) {
    return view_->text_tool_current() && view_->TextTool().edited_object() == &cell &&
           cell.IsEditActive();
  }
  bool Carried() {
    const auto tables = DocumentTables(doc_).tables().front();
    return tables.size() == 1 && tables.front() == table_;
  }

  SilentUi ui_;
  CVexaData doc_;
  CWorkForm* sheet_ = nullptr;
  QuietHost host_;
  std::unique_ptr<CTableView> view_;
  CTableFrame* table_ = nullptr;
};

// Double click, typing, a click into another cell, Tab and a click outside, in each protection
// mode: read-only edits nothing; form filling fills the cell in. The table stays selected while one
// of its cells is edited, and stays in the text throughout.
TEST_F(CarriedTableViewTest, CellsAreEditedWhereLayoutPutTheTable) {
  ASSERT_EQ(GbkToUtf8(Cell(1, 1).GetText()), "1200");
  const std::string first = Cell(0, 0).GetText();
  for (const int mode : {0, 2, 1}) {
    SCOPED_TRACE(mode);
    doc_.ProtectMode = mode;
    const bool edits = mode != 1;
    // As the window system delivers a double click: press, release, double click, release.
    QTest::mouseClick(view_.get(), Qt::LeftButton, Qt::NoModifier, Centre(1, 1));
    QTest::mouseDClick(view_.get(), Qt::LeftButton, Qt::NoModifier, Centre(1, 1));
    QTest::mouseRelease(view_.get(), Qt::LeftButton, Qt::NoModifier, Centre(1, 1));
    ASSERT_EQ(Editing(Cell(1, 1)), edits);
    QTest::keyClicks(view_.get(), QStringLiteral("99"));
    EXPECT_EQ(GbkToUtf8(Cell(1, 1).GetText()), edits ? "99" : "1200");
    EXPECT_TRUE(Carried());
    if (edits) {
      ASSERT_EQ(view_->Selection().size(), 1u);
      EXPECT_EQ(view_->Selection().front(), table_);
      QTest::mouseClick(view_.get(), Qt::LeftButton, Qt::NoModifier, Centre(0, 0));
      EXPECT_TRUE(Editing(Cell(0, 0)));
      EXPECT_EQ(table_->activeCell, &Cell(0, 0));
      ASSERT_EQ(view_->Selection().size(), 1u);
      QTest::keyClick(view_.get(), Qt::Key_Tab);
      EXPECT_TRUE(Editing(Cell(0, 1)));
    }
    // Below the table's last row, on the paragraph after it.
    const CRect last = Cell(2, 0).GetRect();
    QTest::mouseClick(view_.get(), Qt::LeftButton, Qt::NoModifier,
                      InCell(2, 0, {5, last.Height() + 40}));
    EXPECT_EQ(view_->TextTool().edited_object(), nullptr);
    EXPECT_TRUE(view_->Selection().empty());
    EXPECT_EQ(Cell(0, 0).GetText(), first);
    EXPECT_EQ(GbkToUtf8(Cell(1, 1).GetText()), edits ? "99" : "1200");
    EXPECT_TRUE(Carried());
    Cell(1, 1).ReplaceText("1200");
    Cell(1, 1).ReflowFrom(*view_->LayoutHost(), 0, false);
  }
}

}  // namespace
}  // namespace vantre
