// vantre-cli as scripts use it: exit status, output files and messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/formula/cell_attrib.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// The outcome of one vantre-cli run: its exit status, or -1 when the shell did not exit normally,
// plus everything it wrote to standard output and standard error.
struct CliResult {
  int status;
  std::string out;
  std::string err;
};

// Runs the built vantre-cli through the shell from a scratch folder made for each test, and
// captures both output streams in files inside that folder.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the current test's name, so each test of this fixture gets its own
    // folder; create_directories does not fail when the folder is left over from an earlier run.
    dir_ = std::filesystem::temp_directory_path() /
           ("vantre-cli-test-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  // remove_all also deletes the captured stdout and stderr files and every output the CLI wrote.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // args goes into the shell line exactly as written, so callers pass already separated words;
  // both streams are redirected to files and read back once the command has finished.
  CliResult Cli(const std::string& args) const {
    std::string out = Path("stdout"), err = Path("stderr");
    std::string command = std::string(VANTRE_CLI_PATH) + " " + args + " >" + out + " 2>" + err;
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }

  // Reads a whole file as raw bytes; a file that cannot be opened gives an empty string.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
};

// The file from the new command must match, byte for byte, WriteNativeDocument of a default
// CVexaData, so both must produce the same default stream.
TEST_F(CliTest, NewWritesTheNewDocumentStreamAndConvertRoundTripsIt) {
  ASSERT_EQ(Cli("new " + Path("a.qwd")).status, 0);
  CVexaData fresh;
  const std::vector<uint8_t> stream = WriteNativeDocument(fresh);
  EXPECT_EQ(Slurp(Path("a.qwd")), std::string(stream.begin(), stream.end()));
  // Converting to a .pqn name gives the same bytes as the source, so that extension is written in
  // the native format.
  ASSERT_EQ(Cli("convert " + Path("a.qwd") + " " + Path("b.pqn")).status, 0);
  EXPECT_EQ(Slurp(Path("a.qwd")), Slurp(Path("b.pqn")));
}

TEST_F(CliTest, InfoPrintsTheStructureAsJson) {
  CVexaData doc;
  // Names and text are stored as GBK, while the expected JSON strings are UTF-8, so info converts
  // them back to UTF-8 when it prints.
  doc.SheetAt(0)->SheetName = Utf8ToGbk("报表");
  CTextObj* column = doc.SheetAt(0)->PageAt(0)->text_flow()[0].get();
  column->RowAt(0)->RunAt(0)->SetText(PlainToStored(Utf8ToGbk("中文 and \"quotes\"")));
  column->RowAt(0)->RunAt(0)->mutable_format().FontColor = 255;
  std::string message;
  ASSERT_TRUE(WriteNativeFile(doc, Path("c.qwd"), &message));

  CliResult run = Cli("info " + Path("c.qwd"));
  ASSERT_EQ(run.status, 0) << run.err;
  // Only substrings are checked, so key order and spacing elsewhere do not matter; the quotes
  // inside the text must come out escaped. Nothing here sets the rect or FirstLineIndent, so those
  // values come from the new document's defaults.
  for (const char* expected :
       {"\"SheetName\": \"报表\"", "\"class\": \"CTextObj\"", "\"rect\": [200, 200, 1900, 2770]",
        "\"text\": \"中文 and \\\"quotes\\\"\"", "\"FontColor\": 255", "\"FirstLineIndent\": 2"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
  }
}

TEST_F(CliTest, InfoListsTablesOnPagesAndInTextWithTheirCells) {
  CVexaData doc;
  doc.SheetAt(0)->SheetName = Utf8ToGbk("报表");
  auto table = std::make_unique<CTableFrame>(CRect{200, 300, 800, 500}, 2, 2);
  table->tableName = "T1";
  CTableCell* amount = table->CellAt(0, 0);
  amount->ReplaceText("1234.5");
  // CAttrib_Amount(1, 2, 0) is reported as thousands 1 and decimals 2; Apply reformats the cell's
  // text, so 1234.5 shows as "1,234.50" while raw keeps "1234.5".
  amount->SetValueFormat(std::make_unique<CAttrib_Amount>(1, 2, 0));
  amount->value_format()->Apply(amount);
  table->CellAt(0, 1)->Formula = "=A1*2";
  table->CellAt(1, 0)->ReplaceText(Utf8ToGbk("中文"));
  table->CellAt(1, 1)->Postil = Utf8ToGbk("备注");
  doc.SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(table));
  // A one-cell table carried by the body text.
  auto carried = std::make_unique<CTableFrame>(CRect{0, 0, 300, 100}, 1, 1);
  carried->tableName = "INNER";
  carried->CellAt(0, 0)->ReplaceText("x");
  std::string placeholder;
  // The run's text is a single object placeholder unit, and SetInlineObject hangs the table on it,
  // so info must find tables carried inside text as well as those placed on pages.
  AppendUnit(placeholder, kObjectPlaceholder);
  auto run = std::make_unique<CSentence>(CRect{}, placeholder);
  run->SetInlineObject(std::move(carried));
  doc.SheetAt(0)->PageAt(0)->text_flow()[0]->RowAt(0)->AppendRun(std::move(run));
  std::string message;
  ASSERT_TRUE(WriteNativeFile(doc, Path("t.qwd"), &message)) << message;

  CliResult info = Cli("info " + Path("t.qwd"));
  ASSERT_EQ(info.status, 0) << info.err;
  // Each cell reference joins the sheet name, the table name and the cell name with @, for example
  // 报表@T1@A1.
  for (const char* expected :
       {"\"TableName\": \"T1\"", "\"rows\": 2", "\"columns\": 2", "\"name\": \"A1\"",
        "\"reference\": \"报表@T1@A1\"", "\"text\": \"1,234.50\"", "\"class\": \"CAttrib_Amount\"",
        "\"thousands\": 1", "\"decimals\": 2", "\"raw\": \"1234.5\"", "\"Formula\": \"=A1*2\"",
        "\"reference\": \"报表@T1@A2\"", "\"text\": \"中文\"", "\"Postil\": \"备注\"",
        "\"TableName\": \"INNER\"", "\"reference\": \"报表@INNER@A1\"", "\"text\": \"x\""}) {
    EXPECT_NE(info.out.find(expected), std::string::npos) << expected;
  }
}

TEST_F(CliTest, ConvertToTextWritesOneParagraphALineInUtf8) {
  CVexaData doc;
  CTextObj* column = doc.SheetAt(0)->PageAt(0)->text_flow()[0].get();
  CTextRow* row = column->RowAt(0);
  row->RunAt(0)->SetText(PlainToStored(Utf8ToGbk("第一段")));
  auto second = std::make_unique<CTextRow>();
  // The leading \r makes this run the start of a second paragraph; text output puts each paragraph
  // on its own line ending in CR LF, after a UTF-8 byte order mark.
  second->AppendRun(std::make_unique<CSentence>(CRect{}, PlainToStored(Utf8ToGbk("\r第二段"))));
  column->AppendRow(std::move(second));
  std::string message;
  ASSERT_TRUE(WriteNativeFile(doc, Path("d.qwd"), &message));
  ASSERT_EQ(Cli("convert " + Path("d.qwd") + " " + Path("d.txt")).status, 0);
  EXPECT_EQ(Slurp(Path("d.txt")), "\xEF\xBB\xBF第一段\r\n第二段\r\n");
}

// Unreadable or missing files exit with 1, and usage errors (an unknown command, a wrong argument
// count) exit with 2; each case must also print its reason on stderr.
TEST_F(CliTest, FailuresExitNonZeroWithTheReason) {
  std::ofstream(Path("bad.qwd")) << "garbage";
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"info " + Path("bad.qwd"), 1, "打开文档失败。"},
      {"info " + Path("missing.qwd"), 1, "无法找到该文件。"},
      {"convert " + Path("bad.qwd") + " " + Path("out.qwd"), 1, "打开文档失败。"},
      {"frobnicate", 2, "unknown command"},
      {"info", 2, "info takes one file"},
  };
  for (const Case& c : cases) {
    CliResult run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
  }
  // This checks the convert case from bad.qwd, which failed to read and therefore wrote no output.
  EXPECT_FALSE(std::filesystem::exists(Path("out.qwd"))) << "nothing is written from a failed read";
  EXPECT_EQ(Cli("--help").status, 0);
}

}  // namespace
}  // namespace vantre
