// What the shell does without a window: the head of saved files, the command line, folders, the
// companion database path and the file association.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/file_io.h"
#include "shell/core/document_head.h"
#include "shell/core/file_association.h"
#include "shell/core/shell_paths.h"

namespace vantre {
namespace {

// The error code is discarded, so the tests compare only the bytes that come back against the
// bytes they expect.
std::vector<uint8_t> Read(const std::string& path) {
  std::vector<uint8_t> bytes;
  int error = 0;
  ReadWholeFile(path, bytes, error);
  return bytes;
}

// A failed ASSERT here returns only from this helper; the calling test goes on to its next step.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  int error = 0;
  ASSERT_TRUE(WriteFileAtomically(path, bytes, error));
}

// Lays the fixed-size head in front of the tail, so a head of kDocumentHeadSize bytes and the tail
// {1, 2, 3} give kDocumentHeadSize + 3 bytes.
std::vector<uint8_t> Head(const std::array<uint8_t, kDocumentHeadSize>& head,
                          std::vector<uint8_t> tail) {
  std::vector<uint8_t> bytes(head.begin(), head.end());
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

// A file that opens with the component header has exactly that head replaced by the product mark,
// and the bytes after it are kept.
TEST(DocumentHead, MarkGoesOnlyOverTheComponentHeader) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("d.qwd").toStdString();
  const std::vector<uint8_t> tail = {1, 2, 3};
  Write(path, Head(ComponentHeader(), tail));
  EXPECT_EQ(WriteProductMark(path), HeadRewrite::Done);
  EXPECT_EQ(Read(path), Head(ProductMark(), tail));
  // Marking twice changes nothing.
  EXPECT_EQ(WriteProductMark(path), HeadRewrite::NotApplicable);
  // The second call answers NotApplicable because the head is now the mark, not the component
  // header.
  EXPECT_EQ(Read(path), Head(ProductMark(), tail));
}

TEST(DocumentHead, OtherFilesAreLeftAlone) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Only the first 64 bytes of the product mark.
  const std::vector<uint8_t> shortMark(ProductMark().begin(), ProductMark().begin() + 64);
  const Case cases[] = {
      {"empty", {}},
      {"short mark", shortMark},
      {"text", std::vector<uint8_t>(100, 'x')},
  };
  // Each case must answer NotApplicable and leave the file byte for byte as written.
  for (const Case& c : cases) {
    const std::string path = dir.filePath(c.name).toStdString();
    Write(path, c.bytes);
    EXPECT_EQ(WriteProductMark(path), HeadRewrite::NotApplicable) << c.name;
    EXPECT_EQ(Read(path), c.bytes) << c.name;
  }
  // A file that cannot be read is told apart from one that is merely not a component file.
  EXPECT_EQ(WriteProductMark(dir.filePath("missing").toStdString()), HeadRewrite::Unreadable);
}

TEST(ShellPaths, CommandLineWordsJoinWithOneBlank) {
  EXPECT_EQ(JoinCommandLine({"a", "b.qwd"}), "a b.qwd");
  EXPECT_EQ(JoinCommandLine({"/d/x.qwd"}), "/d/x.qwd");
  // Joining "x " and " " with one blank would give "x" and three blanks; the expected "x" shows
  // the trailing blanks are dropped.
  EXPECT_EQ(JoinCommandLine({"x ", " "}), "x");
  EXPECT_EQ(JoinCommandLine({}), "");
}

TEST(ShellPaths, CompanionDatabaseReplacesTheExtension) {
  struct Case {
    const char* document;
    const char* database;
  };
  // From these cases: a name without an extension gets ".qdb" appended, a dot in a folder name is
  // not taken as an extension, only the last extension is replaced, and a name made only of ".qwd"
  // is kept whole.
  for (const Case& c : {Case{"/d/report.qwd", "/d/report.qdb"}, Case{"/d/report", "/d/report.qdb"},
                        Case{"/d.v/report", "/d.v/report.qdb"}, Case{"/d/a.b.pqn", "/d/a.b.qdb"},
                        Case{"/d/.qwd", "/d/.qwd.qdb"}}) {
    EXPECT_EQ(CompanionDatabasePath(c.document), c.database) << c.document;
  }
}

TEST(ShellPaths, VantreHomeElseXdg) {
  // These calls change the process environment for every later test in the same process; only
  // VANTRE_HOME is unset again at the end.
  setenv("HOME", "/home/u", 1);
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored: not absolute
  unsetenv("VANTRE_HOME");
  ShellPaths paths = ShellPathsFromEnvironment();
  // With XDG_CONFIG_HOME ignored, the settings fall back under HOME, while templates go under
  // XDG_DATA_HOME.
  EXPECT_EQ(paths.settings_file(), "/home/u/.config/vantre/peizhi.ini");
  EXPECT_EQ(paths.templates_dir(), "/x/data/vantre/模板");
  setenv("VANTRE_HOME", "/v/", 1);
  paths = ShellPathsFromEnvironment();
  // The trailing slash of VANTRE_HOME is not doubled in the joined path.
  EXPECT_EQ(paths.settings_file(), "/v/peizhi.ini");
  EXPECT_EQ(paths.pictures_dir(), "/v/图片文件");
  // VANTRE_HOME moves the files but xdg_data_home is still read from the environment.
  EXPECT_EQ(paths.xdg_data_home, "/x/data");
  unsetenv("VANTRE_HOME");
}

TEST(FileAssociation, WrittenOnlyWhenChanged) {
  QTemporaryDir dir;
  const std::string home = dir.path().toStdString();
  FileAssociationResult first = WriteFileAssociation(home, "/opt/v antre/vantre");
  EXPECT_TRUE(first.desktop_changed);
  EXPECT_TRUE(first.mime_changed);
  EXPECT_FALSE(first.failed);
  const std::string desktop = home + "/applications/vantre.desktop";
  // Kept to prove below that the second call does not rewrite the desktop file at all.
  const auto stamp = std::filesystem::last_write_time(desktop);
  FileAssociationResult second = WriteFileAssociation(home, "/opt/v antre/vantre");
  EXPECT_FALSE(second.desktop_changed);
  EXPECT_FALSE(second.mime_changed);
  EXPECT_EQ(std::filesystem::last_write_time(desktop), stamp);
  const std::vector<uint8_t> bytes = Read(desktop);
  const std::string text(bytes.begin(), bytes.end());
  // An executable path holding a blank is written quoted in the Exec line.
  EXPECT_NE(text.find("Exec=\"/opt/v antre/vantre\" %f\n"), std::string::npos);
  EXPECT_NE(text.find("MimeType=application/x-vantre-qwd;"), std::string::npos);
  // A different executable path counts as a change and rewrites the desktop file.
  EXPECT_TRUE(WriteFileAssociation(home, "/elsewhere/vantre").desktop_changed);
}

TEST(FileAssociation, TurnedOffByTheEnvironment) {
  setenv("VANTRE_NO_FILE_ASSOCIATION", "1", 1);
  EXPECT_TRUE(FileAssociationDisabled());
  setenv("VANTRE_NO_FILE_ASSOCIATION", "0", 1);
  EXPECT_FALSE(FileAssociationDisabled());
  unsetenv("VANTRE_NO_FILE_ASSOCIATION");
}

}  // namespace
}  // namespace vantre
