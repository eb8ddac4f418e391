// Where vantre-cli's outputs land: every kind of output is written under exactly the name given
// (whatever its encoding), replaces a symbolic link rather than the file behind it, refuses a
// read-only file, and native bytes never go over an imported file or under another kind's name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"

namespace vantre {
namespace {

// One way of writing an output: the command line before the output's name, and the extension.
struct OutputCase {
  const char* name;
  const char* command;  // "{in}" stands for the input document
  const char* extension;
  const char* refusal;  // the message of a refused write; "{name}" stands for the output's name
};

constexpr char kReadOnly[] = "无法对 {name} 进行写操作，因为它是只读文件或已经被其他人打开。";

class CliOutputTest : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vantre-cli-output-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    CVexaData doc;
    std::string message;
    ASSERT_TRUE(WriteNativeFile(doc, Path("in.qwd"), &message)) << message;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs vantre-cli with `args` (each quoted); answers the exit status.
  int Cli(const std::vector<std::string>& args) {
    std::string command = std::string(VANTRE_CLI_PATH);
    for (const auto& a : args) command += " '" + a + "'";
    command += " >/dev/null 2>'" + Path("stderr") + "'";
    const int raw = std::system(command.c_str());
    err_ = Read(Path("stderr"));
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  int Run(const OutputCase& c, const std::string& out) {
    std::vector<std::string> args;
    std::istringstream words(c.command);
    for (std::string word; words >> word;) args.push_back(word == "{in}" ? Path("in.qwd") : word);
    args.push_back(out);
    return Cli(args);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
  std::string err_;
};

TEST_P(CliOutputTest, ALinkAtTheNameIsReplacedAndTheFileBehindItKept) {
  const OutputCase& c = GetParam();
  const std::string victim = Path("victim");
  std::ofstream(victim) << "someone else's file";
  const std::string out = Path(std::string("out.") + c.extension);
  ASSERT_EQ(::symlink(victim.c_str(), out.c_str()), 0);
  ASSERT_EQ(Run(c, out), 0) << err_;
  EXPECT_EQ(Read(victim), "someone else's file");
  EXPECT_FALSE(std::filesystem::is_symlink(out));
  EXPECT_GT(std::filesystem::file_size(out), 0u);
}

TEST_P(CliOutputTest, AReadOnlyFileIsRefusedWithTheSaveMessage) {
  const OutputCase& c = GetParam();
  const std::string out = Path(std::string("out.") + c.extension);
  std::ofstream(out) << "read only";
  ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
  EXPECT_EQ(Run(c, out), 1);
  std::string message = c.refusal;
  message.replace(message.find("{name}"), 6, "out." + std::string(c.extension));
  EXPECT_NE(err_.find(message), std::string::npos) << err_;
  EXPECT_EQ(Read(out), "read only");
}

TEST_P(CliOutputTest, ANameThatIsNotUtf8IsWrittenAsItsBytes) {
  const OutputCase& c = GetParam();
  // "报告" in GBK: not valid UTF-8.
  const std::string name = std::string("\xb1\xa8\xb8\xe6.") + c.extension;
  ASSERT_EQ(Run(c, Path(name)), 0) << err_;
  const std::vector<std::string> expected = {name, "in.qwd", "stderr"};
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(Entries(), sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CliOutputTest,
    ::testing::Values(OutputCase{"ConvertPdf", "convert {in}", "pdf", kReadOnly},
                      OutputCase{"ConvertPng", "convert {in}", "png", kReadOnly},
                      OutputCase{"ConvertText", "convert {in}", "txt", kReadOnly},
                      OutputCase{"ConvertNative", "convert {in}", "qwd", kReadOnly},
                      OutputCase{"Save", "save {in}", "qwd", kReadOnly},
                      OutputCase{"SaveCopy", "save-copy {in}", "qwd", kReadOnly},
                      // The component's own message for a picture it cannot write.
                      OutputCase{"PageImage", "page-image {in}", "bmp",
                                 "{name} : Write file error!"}),
    [](const auto& info) { return info.param.name; });

class CliNativeNameTest : public CliOutputTest {};

TEST_F(CliNativeNameTest, NativeBytesNeverGoOverTheImportedFileNorUnderAnotherKindsName) {
  std::ofstream(Path("a.txt")) << "imported text";
  const struct {
    std::vector<std::string> args;
    std::string untouched;  // the file that must keep its bytes, or must not appear
  } cases[] = {
      {{"save-copy", Path("a.txt"), Path("a.txt")}, Path("a.txt")},
      {{"save", Path("a.txt"), Path("a.txt")}, Path("a.txt")},
      {{"save", Path("in.qwd"), Path("report.pdf")}, Path("report.pdf")},
      {{"save-copy", Path("in.qwd"), Path("report.RTF")}, Path("report.RTF")},
      {{"save", Path("a.txt"), Path("b.txt")}, Path("b.txt")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cli(c.args), 1) << c.args[0] << " " << c.args[2];
    EXPECT_FALSE(err_.empty());
    if (c.untouched == Path("a.txt")) {
      EXPECT_EQ(Read(c.untouched), "imported text");
    } else {
      EXPECT_FALSE(std::filesystem::exists(c.untouched)) << c.untouched;
    }
  }
  // A native name is written as before, and a copy under a text name gets the text.
  EXPECT_EQ(Cli({"save-copy", Path("a.txt"), Path("a.qwd")}), 0) << err_;
  EXPECT_EQ(Cli({"save-copy", Path("a.txt"), Path("copy.txt")}), 0) << err_;
  EXPECT_EQ(Read(Path("copy.txt")), "\xEF\xBB\xBFimported text\r\n");
}

}  // namespace
}  // namespace vantre
