// vantre-cli fill: values entered into named cells, formulas reading them recomputed, the result
// written by the output's type; a wrong name writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/formula/cell_attrib.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"

namespace vantre {
namespace {

class CliFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantre-cli-fill-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
    WriteInput();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Exit status and standard error of vantre-cli with `args`.
  std::pair<int, std::string> Cli(const std::string& args) const {
    const std::string err = Path("stderr");
    const std::string command = std::string(VANTRE_CLI_PATH) + " " + args + " >/dev/null 2>" + err;
    const int raw = std::system(command.c_str());
    std::ifstream in(err, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
  }

  static CTableFrame* AddTable(CVexaData& doc, int sheet, const char* name, int rows, int columns) {
    auto table = std::make_unique<CTableFrame>(
        CRect{100, 100, 100 + columns * 200, 100 + rows * 80}, rows, columns);
    auto* added = static_cast<CTableFrame*>(
        doc.SheetAt(sheet)->PageAt(0)->AddObject(nullptr, std::move(table)));
    added->tableName = name;
    return added;
  }

  // Sheet 1: "Prices" (A1 3, B1 =A1*2, C1 in an amount format, A2 a formula to be typed over) and
  // "T"; sheet 2 "第二页": another "T" whose A1 reads Prices!A1 across the sheets.
  void WriteInput() {
    CVexaData doc;
    doc.AddSheet(Utf8ToGbk("第二页"));
    CTableFrame* prices = AddTable(doc, 0, "Prices", 2, 3);
    prices->CellAt(0, 0)->ReplaceText("3");
    prices->CellAt(0, 1)->Formula = "=A1*2";
    prices->CellAt(0, 1)->ReplaceText("6");
    prices->CellAt(0, 2)->SetValueFormat(std::make_unique<CAttrib_Amount>(1, 2, 0));
    prices->CellAt(1, 0)->Formula = "=A1+1";
    prices->CellAt(1, 0)->ReplaceText("4");
    AddTable(doc, 0, "T", 1, 2);
    CTableFrame* second = AddTable(doc, 1, "T", 1, 2);
    second->CellAt(0, 1)->Formula = Utf8ToGbk("=[工作表1@PRICES@A1]*10");
    ASSERT_TRUE(WriteNativeFile(doc, Path("in.qwd"), nullptr));
  }

  static const CTableFrame* Table(const CVexaData& doc, int sheet, int index) {
    int seen = 0;
    for (const auto& object : doc.SheetAt(sheet)->PageAt(0)->objects()) {
      if (const auto* table = DynamicCast<CTableFrame>(object.get()); table && seen++ == index)
        return table;
    }
    return nullptr;
  }

  std::filesystem::path dir_;
};

TEST_F(CliFillTest, ValuesEnterNamedCellsAndTheirDependentsFollow) {
  const auto [status, err] = Cli("fill " + Path("in.qwd") + " " + Path("out.qwd") +
                                 " prices@a1=5 Prices@C1=1234.5 PRICES@A2=text 't@B1=x y' "
                                 "'第二页@t@A1=第一格'");
  ASSERT_EQ(status, 0) << err;
  CVexaData doc;
  ASSERT_TRUE(ReadNativeFile(doc, Path("out.qwd"), "", false).ok());
  const CTableFrame* prices = Table(doc, 0, 0);
  const CTableFrame* first = Table(doc, 0, 1);
  const CTableFrame* second = Table(doc, 1, 0);
  ASSERT_TRUE(prices && first && second);
  EXPECT_EQ(prices->CellAt(0, 0)->GetText(), "5");
  EXPECT_EQ(prices->CellAt(0, 1)->GetText(), "10");
  EXPECT_EQ(prices->CellAt(0, 2)->GetText(), "1,234.50");
  EXPECT_EQ(prices->CellAt(0, 2)->RawText(), "1234.5");
  // Typing over a formula replaces it.
  EXPECT_EQ(prices->CellAt(1, 0)->GetText(), "text");
  EXPECT_EQ(prices->CellAt(1, 0)->Formula, "");
  // Without a sheet the first sheet's table; with one, that sheet's; across sheets formulas follow.
  EXPECT_EQ(first->CellAt(0, 1)->GetText(), "x y");
  EXPECT_EQ(second->CellAt(0, 0)->GetText(), Utf8ToGbk("第一格"));
  EXPECT_EQ(second->CellAt(0, 1)->GetText(), "50");

  // The other outputs of convert work too.
  EXPECT_EQ(Cli("fill " + Path("in.qwd") + " " + Path("out.txt") + " Prices@A1=1").first, 0);
  EXPECT_TRUE(std::filesystem::exists(Path("out.txt")));
}

// Values the document's encoding cannot hold still fill their cells, with a warning that counts
// them.
TEST_F(CliFillTest, ValuesWithCharactersGbkCannotHoldAreFilledWithAWarning) {
  // An emoji, and a byte that is no UTF-8 at all.
  const auto [status, err] = Cli("fill " + Path("in.qwd") + " " + Path("out.qwd") +
                                 " 'Prices@A2=\xf0\x9f\x98\x80ok' 'T@A1=\xff'");
  ASSERT_EQ(status, 0) << err;
  EXPECT_NE(err.find("有 2 个字符无法按原样保留"), std::string::npos) << err;
  CVexaData doc;
  ASSERT_TRUE(ReadNativeFile(doc, Path("out.qwd"), "", false).ok());
  EXPECT_EQ(Table(doc, 0, 0)->CellAt(1, 0)->GetText(), "?ok");
  EXPECT_EQ(Table(doc, 0, 1)->CellAt(0, 0)->GetText(), "?");
}

TEST_F(CliFillTest, UnknownNamesFailAndWriteNothing) {
  struct Case {
    std::string assignment;
    std::string mentioned;
  };
  const std::vector<Case> cases = {
      {"Prices@Z9=1", "Prices@Z9"},
      {"Nothing@A1=1", "Nothing@A1"},
      {"A1=1", "A1"},
      {"Nowhere@T@A1=1", "Nowhere@T@A1"},
      {"Prices@A1", "Prices@A1"},
      {"a@b@c@A1=1", "a@b@c@A1"},
  };
  for (const Case& c : cases) {
    const auto [status, err] = Cli("fill " + Path("in.qwd") + " " + Path("out.qwd") +
                                   " Prices@A1=2 '" + c.assignment + "'");
    EXPECT_NE(status, 0) << c.assignment;
    EXPECT_NE(err.find(c.mentioned), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.qwd"))) << c.assignment;
  }
  EXPECT_NE(Cli("fill " + Path("in.qwd") + " " + Path("out.qwd")).first, 0);
}

}  // namespace
}  // namespace vantre
