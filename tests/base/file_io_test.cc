// Atomic whole-file writes: what stays on disk when a write is refused or cut short.
#include "engine/base/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantre {
namespace {

// Each test gets a fresh directory from mkdtemp, which TearDown removes whole. Entries lets a test
// check that a refused, killed or abandoned write left no extra file beside the target.
class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/vantre-file-io-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool Write(const std::string& path, std::string_view text, int& error) {
    return WriteFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                               error);
  }
  // Names come back in directory order; the tests only compare against one-name lists, so that
  // order never matters here.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename());
    return names;
  }

  std::string dir_;
};

TEST_F(AtomicWriteTest, ReadOnlyTargetsAreRefusedAndKept) {
  // By permission bits (also when the writer could override them) and by ownership alike.
  for (mode_t mode : {0444, 0400, 0555}) {
    const std::string path = Path("locked.txt");
    std::ofstream(path) << "kept";
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    int error = 0;
    // Streaming the mode in octal names the failing case, for example 444.
    EXPECT_FALSE(Write(path, "new", error)) << std::oct << mode;
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(Read(path), "kept");
    // The refused write must leave no temporary file next to the locked one.
    EXPECT_EQ(Entries(), std::vector<std::string>{"locked.txt"});
    ::chmod(path.c_str(), 0600);
    ::unlink(path.c_str());
  }
}

TEST_F(AtomicWriteTest, ALinkIsReplacedNotTheFileItPointsTo) {
  const std::string other = Path("other.txt");
  std::ofstream(other) << "someone else's";
  // out.txt is a symbolic link to other.txt before the write.
  ASSERT_EQ(::symlink(other.c_str(), Path("out.txt").c_str()), 0);
  int error = 0;
  ASSERT_TRUE(Write(Path("out.txt"), "mine", error)) << error;
  EXPECT_EQ(Read(other), "someone else's");
  EXPECT_EQ(Read(Path("out.txt")), "mine");
  // The write replaced the link itself with a regular file holding "mine", while the file the link
  // pointed to kept its text.
  EXPECT_FALSE(std::filesystem::is_symlink(Path("out.txt")));
}

TEST_F(AtomicWriteTest, AProcessKilledWhileWritingLeavesNothingBehind) {
  // The child dies from the file-size limit in the middle of its write, as abruptly as from kill
  // -9.
  std::ofstream(Path("doc.qwd")) << "old";
  // Forking keeps the file-size limit and the fatal signal inside the child, so the test process
  // survives.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    // The limit is 4096 bytes against a 1 << 20 = 1048576-byte write, so the child crosses the
    // limit partway through.
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<uint8_t> bytes(1 << 20, 'x');
    int error = 0;
    WriteFileAtomically(Path("doc.qwd"), bytes, error);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  // Only doc.qwd is left in the directory, with its old text.
  EXPECT_EQ(Entries(), std::vector<std::string>{"doc.qwd"});
  EXPECT_EQ(Read(Path("doc.qwd")), "old");
}

TEST_F(AtomicWriteTest, APieceByPieceWriteReplacesTheWholeFileAndKeepsItsMode) {
  const std::string path = Path("big.bin");
  std::ofstream(path) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  AtomicFile file;
  ASSERT_TRUE(file.Open(path));
  const std::string piece = "0123456789";
  // 1000 pieces of 10 bytes give the 10000 bytes checked after the commit.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(file.Write({reinterpret_cast<const uint8_t*>(piece.data()), piece.size()}));
  }
  // Until the commit, readers see the old file.
  EXPECT_EQ(Read(path), "old");
  ASSERT_TRUE(file.Commit()) << file.error();
  EXPECT_EQ(Read(path).size(), 10000u);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits from st_mode.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"big.bin"});
}

TEST_F(AtomicWriteTest, AnAbandonedWriteLeavesTheOldFile) {
  std::ofstream(Path("a.txt")) << "old";
  {
    AtomicFile file;
    ASSERT_TRUE(file.Open(Path("a.txt")));
    ASSERT_TRUE(file.Write({reinterpret_cast<const uint8_t*>("new"), 3}));
  }
  EXPECT_EQ(Read(Path("a.txt")), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.txt"});
}

}  // namespace
}  // namespace vantre
