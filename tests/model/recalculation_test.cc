// Recalculation over a whole document: dependency order, ranges, other tables and sheets, cycles,
// the calculation switch, noticing changed structure, and what one recomputed cell shows. Setting
// VANTRE_RECALC_SEED_DIR makes the test of other tables also write the fuzz seed of its document:
//   VANTRE_RECALC_SEED_DIR=fuzz/corpus/recalc build-r1/tests/model/vantre_model_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/app_settings.h"
#include "engine/base/file_io.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/native_file.h"
#include "engine/paint/font_metrics.h"

#include "engine/formula/cell_attrib.h"
#include "engine/formula/expression.h"
#include "engine/formula/formula_messages.h"
#include "engine/model/recalculation.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"
#include "scripted_ui.h"

namespace vantre {
namespace {

using testing::ScriptedUi;

class RecalculationTest : public ::testing::Test {
 protected:
  // A `rows` x `columns` table called `name` on the first page of sheet `sheet`.
  CTableFrame& AddTable(const char* name, int rows, int columns, int sheet = 0,
                        int cellHeight = 50) {
    while (doc.SheetCount() <= sheet) doc.AddSheet(doc.NewSheetName());
    auto table =
        std::make_unique<CTableFrame>(CRect{0, 0, columns * 100, rows * cellHeight}, rows, columns);
    auto* added = static_cast<CTableFrame*>(
        doc.SheetAt(sheet)->PageAt(0)->AddObject(nullptr, std::move(table)));
    added->tableName = name;
    return *added;
  }
  static std::string Text(const CTableFrame& table, int row, int column) {
    return table.CellAt(row, column)->GetText();
  }
  void Changed(std::vector<CTableCell*> cells) { recalc().CellsChanged(cells, ui, nullptr); }
  Recalculation& recalc() { return RecalculationOf(doc); }

  CVexaData doc;
  ScriptedUi ui;
};

TEST_F(RecalculationTest, ChainsAndDiamondsComputeEachCellOnceAfterWhatItReads) {
  // A column of 50 cells, each one more than the cell above, entered bottom first so that the
  // document order is the reverse of the dependency order; and a diamond on its head.
  CTableFrame& t = AddTable("T", 50, 3);
  for (int r = 1; r < 50; ++r) t.CellAt(r, 0)->Formula = "=A" + std::to_string(r) + "+1";
  t.CellAt(0, 1)->Formula = "A1*2";
  t.CellAt(1, 1)->Formula = "A1*3";
  t.CellAt(0, 2)->Formula = "B1+B2";
  t.CellAt(0, 0)->ReplaceText("1");
  Changed({t.CellAt(0, 0)});
  EXPECT_EQ(Text(t, 49, 0), "50");
  EXPECT_EQ(Text(t, 0, 2), "5");
  EXPECT_EQ(recalc().LastEvaluationCount(), 49 + 3);
  EXPECT_TRUE(ui.messages.empty());

  // A change at the tail recomputes only what reads it: nothing reads A50.
  t.CellAt(49, 0)->Formula.clear();
  t.CellAt(49, 0)->ReplaceText("7");
  Changed({t.CellAt(49, 0)});
  EXPECT_EQ(recalc().LastEvaluationCount(), 0);
  t.CellAt(48, 0)->ReplaceText("3");
  t.CellAt(48, 0)->Formula.clear();
  t.CellAt(49, 0)->Formula = "A49+1";
  Changed({t.CellAt(48, 0)});
  EXPECT_EQ(recalc().LastEvaluationCount(), 1);
  EXPECT_EQ(Text(t, 49, 0), "4");
}

TEST_F(RecalculationTest, RangesOtherTablesAndOtherSheetsCarryChanges) {
  CTableFrame& main = AddTable("Main", 3, 3);
  CTableFrame& rates = AddTable("Rates", 2, 2);
  CTableFrame& far = AddTable("Far", 1, 1, 1);
  const std::string farSheet = doc.SheetAt(1)->SheetName;
  main.CellAt(2, 0)->Formula = "SUM(A1:B2)";
  main.CellAt(2, 1)->Formula = "[rates@A1]*2";
  main.CellAt(1, 2)->Formula = "SUM([" + farSheet + "@Far@A1]:[" + farSheet + "@Far@A1])";
  struct Case {
    CTableCell* changed;
    const char* text;
    std::vector<std::pair<CTableCell*, const char*>> expected;
  };
  const std::vector<Case> cases = {
      {main.CellAt(1, 1), "4", {{main.CellAt(2, 0), "4"}}},
      {rates.CellAt(0, 0), "5", {{main.CellAt(2, 1), "10"}}},
      {far.CellAt(0, 0), "6", {{main.CellAt(1, 2), "6"}}},
  };
  for (const Case& c : cases) {
    c.changed->ReplaceText(c.text);
    Changed({c.changed});
    for (const auto& [cell, text] : c.expected) EXPECT_EQ(cell->GetText(), text) << c.text;
  }
  // The sum over two bracketed corners of another table, spelled differently, reaches a cell that
  // is not a corner.
  main.CellAt(2, 2)->Formula = "SUM([Rates@A1]:[RATES@B2])+[" + farSheet + "@FAR@A1]";
  rates.CellAt(0, 1)->ReplaceText("1");
  Changed({rates.CellAt(0, 1)});
  EXPECT_EQ(Text(main, 2, 2), "12");
  EXPECT_TRUE(ui.messages.empty());
  // Running totals over long ranges: a change reaches exactly the totals whose range holds it.
  CTableFrame& totals = AddTable("Totals", 40, 3);
  for (int r = 0; r < 40; ++r) {
    totals.CellAt(r, 0)->ReplaceText("1");
    totals.CellAt(r, 1)->Formula = "SUM(A1:A" + std::to_string(r + 1) + ")";
  }
  totals.CellAt(0, 2)->Formula = "SUM(B1:B40)+SUM(A3:A39)";
  recalc().RecalculateAll(ui, nullptr);
  EXPECT_EQ(Text(totals, 39, 1), "40");
  EXPECT_EQ(Text(totals, 0, 2), "857");
  totals.CellAt(29, 0)->ReplaceText("11");
  Changed({totals.CellAt(29, 0)});
  EXPECT_EQ(recalc().LastEvaluationCount(), 11 + 1);
  EXPECT_EQ(Text(totals, 28, 1), "29");
  EXPECT_EQ(Text(totals, 29, 1), "40");
  EXPECT_EQ(Text(totals, 39, 1), "50");
  EXPECT_EQ(Text(totals, 0, 2), "977");
  if (const char* dir = std::getenv("VANTRE_RECALC_SEED_DIR")) {
    main.CellAt(0, 0)->Formula = "B1+1";  // and a cycle
    main.CellAt(0, 1)->Formula = "A1*2";
    int error = 0;
    EXPECT_TRUE(
        WriteFileAtomically(std::string(dir) + "/tables.qwd", WriteNativeDocument(doc), error))
        << error;
  }
}

// Long ranges read numbers the action keeps at hand: cells the same action recomputes before the
// range is read must show there with their new values, also through another table's reference.
TEST_F(RecalculationTest, LongRangesSeeCellsRecomputedInTheSameAction) {
  CTableFrame& list = AddTable("List", 100, 3);
  CTableFrame& other = AddTable("Other", 1, 2);
  list.CellAt(0, 0)->ReplaceText("1");
  for (int r = 1; r < 100; ++r) {
    list.CellAt(r, 0)->Formula = "=A" + std::to_string(r) + "+1";
    list.CellAt(r, 1)->ReplaceText(r % 2 ? "1,000" : "x");
  }
  // C3 reads a long range before the column below A1 is recomputed: A2 waits for it.
  list.CellAt(1, 0)->Formula = "=A1+1+0*C3";
  list.CellAt(2, 2)->Formula = "SUM(B1:B100)";
  list.CellAt(0, 2)->Formula = "SUM(A1:A100)+SUM(B1:B100)";
  list.CellAt(1, 2)->Formula = "MIN(A2:B100)";
  other.CellAt(0, 0)->Formula = "SUM([List@A1]:[List@A100])";
  other.CellAt(0, 1)->Formula = "AVERAGE([List@A1]:[List@B100])";
  struct Case {
    const char* head;
    const char* total;
    const char* least;
    const char* otherTotal;
    const char* average;
  };
  for (const Case& c :
       {Case{"1", "55050", "0", "5050", "275.25"}, Case{"2", "55150", "0", "5150", "275.75"},
        Case{"-200", "34950", "-199", "-15050", "174.75"}}) {
    list.CellAt(0, 0)->ReplaceText(c.head);
    Changed({list.CellAt(0, 0)});
    EXPECT_EQ(Text(list, 0, 2), c.total) << c.head;
    EXPECT_EQ(Text(list, 1, 2), c.least) << c.head;
    EXPECT_EQ(Text(other, 0, 0), c.otherTotal) << c.head;
    EXPECT_EQ(Text(other, 0, 1), c.average) << c.head;
  }
  // Between actions the cells are free to change; the next action reads them afresh.
  list.CellAt(1, 1)->ReplaceText("5");
  list.CellAt(50, 0)->Formula.clear();
  list.CellAt(50, 0)->ReplaceText("0");
  recalc().RecalculateAll(ui, nullptr);
  EXPECT_EQ(Text(list, 0, 2), "41455");
}

TEST_F(RecalculationTest, CyclesStopAtTheLimitWithOneWarning) {
  CTableFrame& t = AddTable("T", 2, 3);
  recalc().SetMaxIterations(200);
  const std::string warning = FormatMessage(formula_messages::kCircularReference, "200");
  struct Case {
    const char* name;
    std::vector<std::pair<CellPosition, const char*>> formulas;
    int evaluations;
    bool warns;
  };
  const std::vector<Case> cases = {
      // Two cells reading each other, and a second cycle in the same action: one warning.
      {"two cycles",
       {{{0, 1}, "A1+B2+1"}, {{1, 1}, "B1+1"}, {{0, 2}, "A1+C2"}, {{1, 2}, "C1+1"}},
       800,
       true},
      {"self", {{{0, 1}, "B1+A1"}}, 200, true},
      // A cycle whose cells stop changing is finished without a warning.
      {"settles", {{{0, 1}, "A1*0+B2*0"}, {{1, 1}, "B1"}}, 4, false},
  };
  for (const Case& c : cases) {
    for (const auto& cell : t.cells()) cell->Formula.clear();
    for (const auto& [at, formula] : c.formulas) t.CellAt(at.row, at.column)->Formula = formula;
    ui.messages.clear();
    t.CellAt(0, 0)->ReplaceText("1");
    Changed({t.CellAt(0, 0)});
    EXPECT_EQ(recalc().LastEvaluationCount(), c.evaluations) << c.name;
    EXPECT_EQ(ui.messages, c.warns ? std::vector<std::string>{warning} : std::vector<std::string>{})
        << c.name;
    if (c.warns) {
      EXPECT_EQ(ui.icons.back(), MessageIcon::Warning);
    }
  }
  // The limit comes from the setting and is bounded.
  MemorySettings settings;
  SetSettings(&settings);
  EXPECT_EQ(Recalculation(doc).MaxIterations(), 200);
  settings.SetInt("Settings", "MaxIterriveCount", 7);
  EXPECT_EQ(Recalculation(doc).MaxIterations(), 7);
  SetSettings(nullptr);
  recalc().SetMaxIterations(-3);
  EXPECT_EQ(recalc().MaxIterations(), 0);
  recalc().SetMaxIterations(2000000000);
  EXPECT_LE(recalc().MaxIterations(), 10000);
}

TEST_F(RecalculationTest, TheSwitchStopsPropagationButNotTheCellItself) {
  CTableFrame& t = AddTable("T", 1, 3);
  t.CellAt(0, 1)->Formula = "A1+1";
  t.CellAt(0, 2)->Formula = "B1+1";
  recalc().SetEnabled(false);
  t.CellAt(0, 0)->ReplaceText("5");
  Changed({t.CellAt(0, 0)});
  EXPECT_EQ(Text(t, 0, 1), "");
  EXPECT_TRUE(recalc().RecalculateCell(*t.CellAt(0, 1), ui, nullptr));
  EXPECT_EQ(Text(t, 0, 1), "6");
  EXPECT_EQ(Text(t, 0, 2), "");
  recalc().SetEnabled(true);
  EXPECT_TRUE(recalc().RecalculateCell(*t.CellAt(0, 1), ui, nullptr));
  EXPECT_EQ(Text(t, 0, 2), "7");
}

TEST_F(RecalculationTest, TheGraphFollowsFormulasCellsAndTables) {
  CTableFrame& t = AddTable("T", 1, 3);
  t.CellAt(0, 1)->Formula = "A1";
  recalc().RecalculateAll(ui, nullptr);
  EXPECT_TRUE(recalc().LastActionRebuiltGraph());
  t.CellAt(0, 0)->ReplaceText("2");
  Changed({t.CellAt(0, 0)});
  EXPECT_FALSE(recalc().LastActionRebuiltGraph());
  EXPECT_EQ(Text(t, 0, 1), "2");

  // A changed formula.
  t.CellAt(0, 2)->Formula = "A1*10";
  Changed({t.CellAt(0, 0)});
  EXPECT_TRUE(recalc().LastActionRebuiltGraph());
  EXPECT_EQ(Text(t, 0, 2), "20");

  // A new cell: a row below, read by a formula that existed before it.
  t.CellAt(0, 1)->Formula = "A2+1";
  Changed({t.CellAt(0, 0)});
  auto* below = t.AddCell(std::make_unique<CTableCell>(CRect{0, 50, 100, 100}));
  t.RebuildIndex();
  below->ReplaceText("8");
  Changed({below});
  EXPECT_TRUE(recalc().LastActionRebuiltGraph());
  EXPECT_EQ(Text(t, 0, 1), "9");

  // A new table that a formula already names.
  t.CellAt(0, 2)->Formula = "[New@A1]";
  Changed({t.CellAt(0, 0)});
  CTableFrame& added = AddTable("New", 1, 1);
  added.CellAt(0, 0)->ReplaceText("42");
  Changed({added.CellAt(0, 0)});
  EXPECT_EQ(Text(t, 0, 2), "42");

  // Invalidate rebuilds even when nothing seems to differ.
  recalc().Invalidate();
  Changed({t.CellAt(0, 0)});
  EXPECT_TRUE(recalc().LastActionRebuiltGraph());
}

TEST_F(RecalculationTest, OneCellShowsItsResultThroughItsFormat) {
  CTableFrame& t = AddTable("T", 1, 4);
  t.CellAt(0, 0)->ReplaceText("5");
  struct Case {
    const char* formula;
    int hideZero;
    bool amount;
    bool ok;
    const char* text;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"=A1/0", 0, false, false, "", {formula_messages::kDivideByZero}},
      {"A1-A1", 1, false, true, "", {}},
      {"A1-A1", 0, false, true, "0", {}},
      {"A1*1000", 0, true, true, "5,000.00", {}},
      {"(A1+1", 0, false, false, "", {formula_messages::kMissingParenthesis}},
  };
  CTableCell& cell = *t.CellAt(0, 1);
  for (const Case& c : cases) {
    cell.ReplaceText("old");
    cell.Formula = c.formula;
    cell.hideZero = c.hideZero;
    cell.SetValueFormat(c.amount ? std::make_unique<CAttrib_Amount>(1, 2, 0) : nullptr);
    ui.messages.clear();
    EXPECT_EQ(recalc().RecalculateCell(cell, ui, nullptr), c.ok) << c.formula;
    EXPECT_EQ(cell.GetText(), c.text) << c.formula;
    EXPECT_EQ(ui.messages, c.messages) << c.formula;
  }
  // The format keeps the unformatted result for formulas of other cells.
  cell.Formula = "A1*1000";
  cell.SetValueFormat(std::make_unique<CAttrib_Amount>(1, 2, 0));
  t.CellAt(0, 2)->Formula = "B1+1";
  FixedFontMetrics metrics;
  HeadlessTextHost host(doc, metrics);
  recalc().RecalculateCell(cell, ui, &host);
  EXPECT_EQ(cell.RawText(), "5000");
  EXPECT_EQ(Text(t, 0, 2), "5001");
  // Both recomputed cells were laid out again.
  for (const CTableCell* shown : {&cell, t.CellAt(0, 2)}) {
    ASSERT_NE(shown->RowAt(0), nullptr);
    EXPECT_GT(shown->RowAt(0)->FirstRun()->GetRect().Width(), 0);
  }
}

TEST_F(RecalculationTest, LongChainsNeedNoCallDepth) {
  CTableFrame& t = AddTable("T", 10000, 1, 0, 2);
  for (int r = 1; r < 10000; ++r) t.CellAt(r, 0)->Formula = "A" + std::to_string(r) + "+1";
  t.CellAt(0, 0)->ReplaceText("0");
  Changed({t.CellAt(0, 0)});
  EXPECT_EQ(Text(t, 9999, 0), "9999");
  // One cycle through the whole chain.
  t.CellAt(0, 0)->Formula = "A10000";
  recalc().SetMaxIterations(2);
  recalc().RecalculateCell(*t.CellAt(0, 0), ui, nullptr);
  EXPECT_EQ(recalc().LastEvaluationCount(), 20000);
  EXPECT_EQ(ui.messages.size(), 1u);
}

// Every byte of a document with formulas across tables and sheets, ranges and a cycle set to a few
// telling values: what reads is recalculated and changed without a crash (the sanitizer run
// watches).
TEST(RecalculationOfDamagedDocuments, FinishWithoutFault) {
  CVexaData original;
  auto* table = static_cast<CTableFrame*>(original.SheetAt(0)->PageAt(0)->AddObject(
      nullptr, std::make_unique<CTableFrame>(CRect{0, 0, 300, 150}, 3, 3)));
  table->tableName = "T";
  const char* formulas[] = {"B2+1", "A2*2", "SUM(A1:C2)", "[T@A1]+[T@B2]:[t@C3]", "C2/0", "(A1"};
  for (int i = 0; i < 6; ++i) table->CellAt(1 + i / 3, i % 3)->Formula = formulas[i];
  const std::vector<uint8_t> good = WriteNativeDocument(original);
  ScriptedUi ui;
  int recalculated = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    for (uint8_t value : {0x00, 0x41, 0xFF}) {
      std::vector<uint8_t> damaged = good;
      damaged[at] = value;
      CVexaData doc;
      if (!ReadNativeDocument(doc, damaged, "", false).ok()) continue;
      Recalculation& recalc = RecalculationOf(doc);
      recalc.SetMaxIterations(3);
      recalc.RecalculateAll(ui, nullptr);
      ++recalculated;
    }
  }
  EXPECT_GT(recalculated, 0);
}

TEST_F(RecalculationTest, PageFunctionsAnswerTheSheetsPageNumbers) {
  struct Case {
    int pages, start, skipFirst;
    const char* total;    // TOTALPAGENUM: the last page's number
    const char* current;  // CURPAGEINDEX of a table on the second page
  } cases[] = {
      {3, 1, 0, "3", "2"},
      {3, 1, 1, "2", "1"},
      {2, 10, 0, "11", "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages * 100 + c.start * 10 + c.skipFirst);
    doc.NewDocument();
    CWorkForm& sheet = *doc.SheetAt(0);
    while (sheet.PageCount() < c.pages) sheet.NewPage();
    sheet.PageNumStart = c.start;
    sheet.PageNumSkipFirst = c.skipFirst;
    auto* t = static_cast<CTableFrame*>(sheet.PageAt(1)->AddObject(
        nullptr, std::make_unique<CTableFrame>(CRect{0, 0, 200, 50}, 1, 2)));
    t->CellAt(0, 0)->Formula = "TOTALPAGENUM()";
    t->CellAt(0, 1)->Formula = "CURPAGEINDEX()";
    recalc().RecalculateAll(ui, nullptr);
    EXPECT_EQ(Text(*t, 0, 0), c.total);
    EXPECT_EQ(Text(*t, 0, 1), c.current);
  }
}

}  // namespace
}  // namespace vantre
