// The component's cell values: cells reached by field names and qualified names agree with what
// `vantre-cli fill` writes into the same names, and values set through the component recompute the
// formulas reading them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/formula/cell_attrib.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"

namespace vantre {
namespace {

// fill writes a file through the CLI, and the component then opens that file, so both sides must
// resolve the same cell names.
TEST(ComponentCells, ValuesAgreeWithTheCommandLineFillAndFollowFormulas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string in = dir.filePath("in.qwd").toStdString();
  const std::string out = dir.filePath("out.qwd").toStdString();
  {
    CVexaData doc;
    // One row of three cells: A1 holds 3 and is also named price, B1 doubles A1, and C1 carries an
    // amount format with 2 decimals.
    auto made = std::make_unique<CTableFrame>(CRect{100, 100, 700, 180}, 1, 3);
    auto* table =
        static_cast<CTableFrame*>(doc.SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(made)));
    table->tableName = "Prices";
    table->CellAt(0, 0)->ReplaceText("3");
    table->CellAt(0, 0)->SetObjectName("price");
    table->CellAt(0, 1)->Formula = "=A1*2";
    table->CellAt(0, 2)->SetValueFormat(std::make_unique<CAttrib_Amount>(1, 2, 0));
    ASSERT_TRUE(WriteNativeFile(doc, in, nullptr));
  }
  // fill's first name is the lower-case prices@A1, yet it reaches table Prices, so table names
  // match regardless of case.
  const std::string command = std::string(VANTRE_CLI_PATH) + " fill " + in + " " + out +
                              " prices@A1=5 Prices@C1=1234.5 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  // The component reads its settings through SetSettings; the call at the end removes the pointer
  // to this local object before it goes away.
  MemorySettings settings;
  SetSettings(&settings);
  DocumentComponent component;
  const ComponentInterface h = component.GetInterface();
  ASSERT_EQ(component.OpenDocument(out), 1);
  struct Read {
    const char* alias;
    const char* value;
  };
  // B1 reads 10 because fill set A1 to 5 and the formula was recomputed; C1 shows 1,234.50 through
  // its amount format; an unknown name gives an empty string.
  for (const Read& r : {Read{"Prices@A1", "5"}, Read{"price", "5"}, Read{"PRICES@B1", "10"},
                        Read{"Prices@C1", "1,234.50"}, Read{"nothing", ""}}) {
    EXPECT_EQ(component.GetCellValue(h, r.alias), r.value) << r.alias;
  }
  // Setting through either name reaches the same cell and recomputes what reads it.
  EXPECT_EQ(component.SetCellValue(h, "price", "7"), 1);
  EXPECT_EQ(component.GetCellValue(h, "Prices@A1"), "7");
  EXPECT_EQ(component.GetCellValue(h, "Prices@B1"), "14");
  EXPECT_EQ(component.SetCellValue(h, "Prices@C1", "2"), 1);
  // The amount format applies to values set here as well: 2 becomes 2.00.
  EXPECT_EQ(component.GetCellValue(h, "Prices@C1"), "2.00");
  EXPECT_EQ(component.SetCellValue(h, "Prices@A1", "a\r\nb"), 1);
  // CR LF comes back as a single CR.
  EXPECT_EQ(component.GetCellValue(h, "price"), "a\rb");
  // Unknown names make the setters return 0, not an error message.
  EXPECT_EQ(component.SetCellValue(h, "nothing", "1"), 0);
  EXPECT_EQ(component.SetCellKind(h, "price", 1), 1);
  EXPECT_EQ(component.SetCellKind(h, "nothing", 1), 0);
  EXPECT_EQ(component.SetCellVerticalAlignment(h, "Prices@B1", 2), 1);
  // Field names are split on |, and the empty pieces at either end are dropped; a lone name gives
  // one entry, and an empty string clears the list.
  EXPECT_EQ(component.SetFieldNames(h, "|a|b|"), 1);
  EXPECT_EQ(component.FieldNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(component.SetFieldNames(h, "c"), 1);
  EXPECT_EQ(component.FieldNames(), (std::vector<std::string>{"c"}));
  EXPECT_EQ(component.SetFieldNames(h, ""), 1);
  EXPECT_TRUE(component.FieldNames().empty());
  SetSettings(nullptr);
}

}  // namespace
}  // namespace vantre
