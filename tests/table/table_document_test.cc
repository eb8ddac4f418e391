// Tables inside native documents: written and read back as page objects. Setting
// VANTRE_TABLE_SEED_DIR makes the first test also write the fuzz seed with a table there:
//   VANTRE_TABLE_SEED_DIR=fuzz/corpus/document build/tests/table/vantre_table_tests
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/file_io.h"
#include "engine/formula/cell_attrib.h"
#include "engine/model/document_tables.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/native_file.h"
#include "engine/model/page_layout.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/paint/recording_canvas.h"
#include "table_test_support.h"

namespace vantre {
namespace {

// A new document whose first page holds a 3 x 3 table with texts, a formula, a value format, a
// check box, a comment and an invisible line.
std::unique_ptr<CVexaData> MakeTableDocument() {
  auto doc = std::make_unique<CVexaData>();
  auto table = table_test::MakeGrid(3, 3, 300, 100, {200, 300});
  table->tableName = "T1";
  table->CellAt(0, 0)->ReplaceText("1.5");
  table->CellAt(0, 1)->ReplaceText("2");
  table->CellAt(0, 2)->Formula = "=A1+B1";
  table->CellAt(1, 0)->SetValueFormat(std::make_unique<CAttrib_Amount>(1, 2, 0));
  table->CellAt(1, 1)->controlKind = kCellCheckBox;
  table->CellAt(1, 2)->Postil = "p";
  table->CellAt(2, 0)->rightLineStyle = 5;
  table->CellAt(2, 1)->bottomLineStyle = 101;
  FixedFontMetrics metrics;
  HeadlessTextHost host(*doc, metrics);
  table->LayoutCells(host);
  doc->SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(table));
  return doc;
}

const CTableFrame* FirstTable(const CVexaData& doc) {
  for (const auto& object : doc.SheetAt(0)->PageAt(0)->objects()) {
    if (const auto* table = DynamicCast<CTableFrame>(object.get())) return table;
  }
  return nullptr;
}

TEST(TableDocument, TablesTravelThroughNativeDocuments) {
  auto original = MakeTableDocument();
  const std::vector<uint8_t> first = WriteNativeDocument(*original);
  if (const char* dir = std::getenv("VANTRE_TABLE_SEED_DIR")) {
    int error = 0;
    EXPECT_TRUE(WriteFileAtomically(std::string(dir) + "/table.qwd", first, error)) << error;
  }

  CVexaData reread;
  ASSERT_TRUE(ReadNativeDocument(reread, first, "", false).ok());
  const CTableFrame* table = FirstTable(reread);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowCount(), 3);
  EXPECT_EQ(table->ColumnCount(), 3);
  EXPECT_EQ(table->GetRect(), (CRect{200, 300, 1100, 600}));
  EXPECT_EQ(table->TableName(), "T1");
  EXPECT_EQ(table->CellAt(0, 0)->GetText(), "1.5");
  EXPECT_EQ(table->CellAt(0, 2)->Formula, "=A1+B1");
  EXPECT_EQ(table->CellAt(1, 1)->controlKind, kCellCheckBox);
  // Loading numbers the sheet's unnamed objects, which the first write did not have yet; from then
  // on the bytes stay the same.
  const std::vector<uint8_t> second = WriteNativeDocument(reread);
  EXPECT_EQ(second.size(), first.size());
  CVexaData again;
  ASSERT_TRUE(ReadNativeDocument(again, second, "", false).ok());
  EXPECT_EQ(WriteNativeDocument(again), second);
}

TEST(TableDocument, FormulasReachTheTablesOfTheDocument) {
  CVexaData doc;
  ASSERT_TRUE(ReadNativeDocument(doc, WriteNativeDocument(*MakeTableDocument()), "", false).ok());
  const CTableFrame* table = FirstTable(doc);
  ASSERT_NE(table, nullptr);
  DocumentTables tables(doc);
  ASSERT_EQ(tables.sheets().size(), 1u);
  EXPECT_EQ(tables.SheetOf(*table), tables.sheets()[0]);
  const TableFormulaContext context = tables.ContextFor(*table);
  CTableCell& cell = *table->CellAt(0, 2);
  const std::string sheet = doc.SheetAt(0)->SheetName;
  const std::vector<std::string> formulas{"=A1+B1", "[T1@A1]+B1", "[" + sheet + "@t1@A1]+[T1@B1]"};
  for (const std::string& formula : formulas) {
    cell.Formula = formula;
    cell.ReplaceText("");
    ASSERT_TRUE(CalculateCell(cell, context)) << formula;
    EXPECT_EQ(cell.GetText(), "3.5") << formula;
  }
}

// Every byte of the stream set to a few telling values: the document either fails to read with a
// clear result or reads into something that lays out and draws (the sanitizer run watches both).
TEST(TableDocument, DamagedDocumentsFailCleanlyOrDraw) {
  const std::vector<uint8_t> good = WriteNativeDocument(*MakeTableDocument());
  FixedFontMetrics metrics;
  int accepted = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    for (uint8_t value : {0x00, 0xFF}) {
      std::vector<uint8_t> damaged = good;
      if (damaged[at] == value) continue;
      damaged[at] = value;
      CVexaData doc;
      if (!ReadNativeDocument(doc, damaged, "", false).ok()) continue;
      ++accepted;
      HeadlessTextHost host(doc, metrics);
      LayoutDocument(host, doc);
      RecordingCanvas canvas;
      for (const auto& sheet : doc.sheets()) {
        for (const auto& page : sheet->pages()) {
          for (bool printing : {false, true}) {
            PaintContext pc(canvas);
            pc.text_host = &host;
            pc.view = &host;
            pc.printing = printing;
            page->Draw(pc);
            canvas.Clear();
          }
        }
      }
    }
  }
  // Most single-byte changes land in texts, rectangles and colours, which read fine.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace vantre
