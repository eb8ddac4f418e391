// vantre-cli driving the document component without a window: save, save-copy and page-image.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"

namespace vantre {
namespace {

// Each test works in its own directory under the system temp directory, named after the test. Cli
// runs the built vantre-cli through the shell and keeps its standard error in a file there for Err
// to read.
class CliComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantre-cli-component-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing before creating removes files left by an earlier interrupted run, so the existence
    // checks on outputs cannot see stale files.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  int Cli(const std::string& args) const {
    // The arguments are pasted into the command unquoted, so paths must hold no spaces or shell
    // characters. Standard output is thrown away.
    const std::string command =
        std::string(VANTRE_CLI_PATH) + " " + args + " >/dev/null 2>" + Path("stderr");
    const int raw = std::system(command.c_str());
    // A process ended by a signal has no exit status and reports -1, which fails every status
    // check.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Err() const {
    std::ifstream in(Path("stderr"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  std::filesystem::path dir_;
};

TEST_F(CliComponentTest, SaveAndSaveCopyWriteNativeFiles) {
  // The plain-text input uses CRLF line ends.
  const std::string text = Write("note.txt", "first line\r\nsecond line\r\n");
  ASSERT_EQ(Cli("save " + text + " " + Path("note.qwd")), 0) << Err();
  ASSERT_EQ(Cli("save-copy " + Path("note.qwd") + " " + Path("copy.qwd")), 0) << Err();
  for (const char* name : {"note.qwd", "copy.qwd"}) {
    CVexaData doc;
    EXPECT_TRUE(ReadNativeFile(doc, Path(name), "", false).ok()) << name;
  }
}

TEST_F(CliComponentTest, SaveReportsAnInputItCannotOpen) {
  // Exit status 1 for a file that cannot be opened; the message must name it, and no output may be
  // created.
  EXPECT_EQ(Cli("save " + Path("missing.qwd") + " " + Path("out.qwd")), 1);
  EXPECT_NE(Err().find("missing.qwd"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Path("out.qwd")));
}

TEST_F(CliComponentTest, PageImageIsABitmapOfThePage) {
  CVexaData doc;
  doc.current_sheet()->NewPage();
  std::string message;
  ASSERT_TRUE(WriteNativeFile(doc, Path("two.qwd"), &message));
  ASSERT_EQ(
      Cli("page-image " + Path("two.qwd") + " " + Path("p2.bmp") + " --page 2 --zoom 50 --mirror"),
      0)
      << Err();
  QImage image(QString::fromStdString(Path("p2.bmp")), "BMP");
  ASSERT_FALSE(image.isNull());
  // A4 at 100% is about 794 pixels wide, so 50% gives about 397; the tolerance of 2 allows for
  // rounding. Page 2 exists only because of the NewPage call above.
  EXPECT_NEAR(image.width(), 397, 2);
  EXPECT_EQ(Cli("page-image " + Path("two.qwd") + " " + Path("p3.bmp") + " --page 3"), 1);
  EXPECT_FALSE(std::filesystem::exists(Path("p3.bmp")));
}

}  // namespace
}  // namespace vantre
