// vantre-cli reading text, RTF and documents on servers, as scripts use it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "engine/model/native_file.h"
#include "tests/io/helper_processes.h"
#include "tests/io/session_fixture.h"

namespace vantre {
namespace {

using testing::LocalServer;
using testing::SessionTest;

// A fixture that runs the command-line program through RunProgram and keeps its error output in
// errors_, so that a failed assertion can print it.
class CliInputTest : public SessionTest {
 protected:
  // Runs vantre-cli; answers its exit status and keeps its error output.
  int Cli(std::vector<std::string> args) {
    // The program path goes first so that `args` forms a full argument list. A status of -1 means
    // the program could not start, died of a signal, or ran past 120 seconds.
    args.insert(args.begin(), VANTRE_CLI_PATH);
    int status = testing::RunProgram(args, std::chrono::seconds(120), Path("stderr"));
    // errors_ is overwritten on every call, so each assertion sees only the output of the most
    // recent run.
    errors_ = Read(Path("stderr"));
    return status;
  }
  std::string errors_;
};

TEST_F(CliInputTest, ConvertsTextAndRtfToNativeAndText) {
  Write("gbk.txt", "\xb5\xda\xd2\xbb\xb6\xce\r\nsecond");
  Write("doc.rtf", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4 {\\b bold}\\par}");
  ASSERT_EQ(Cli({"convert", Path("gbk.txt"), Path("gbk.qwd")}), 0) << errors_;
  CVexaData doc;
  ASSERT_TRUE(ReadNativeFile(doc, Path("gbk.qwd"), "", false).ok());
  // The CRLF-separated input comes out as two paragraphs, each ending in "\n".
  EXPECT_EQ(GbkToUtf8(BodyTextOfDocument(doc)), "第一段\nsecond\n");
  ASSERT_EQ(Cli({"convert", Path("doc.rtf"), Path("doc.txt")}), 0) << errors_;
  // Text output begins with the UTF-8 byte order mark and ends each paragraph with "\r\n". The
  // bold group keeps its text but loses its formatting.
  EXPECT_EQ(Read(Path("doc.txt")), "\xEF\xBB\xBF中文 bold\r\n");
}

TEST_F(CliInputTest, CharactersTheImportCannotKeepAreCountedInAWarning) {
  // The explicit length of 8 keeps the trailing NUL byte, which a C-string literal would cut off.
  Write("emoji.txt", std::string("\xe7\xac\x91\xf0\x9f\x98\x80\0", 8));
  ASSERT_EQ(Cli({"convert", Path("emoji.txt"), Path("emoji.qwd")}), 0) << errors_;
  EXPECT_NE(errors_.find("emoji.txt: 有 2 个字符无法按原样保留"), std::string::npos) << errors_;
  // "save" is checked as well as "convert", because both commands must report the same count.
  ASSERT_EQ(Cli({"save", Path("emoji.txt"), Path("saved.qwd")}), 0) << errors_;
  EXPECT_NE(errors_.find("emoji.txt: 有 2 个字符无法按原样保留"), std::string::npos) << errors_;
  Write("clean.txt", "干净");
  ASSERT_EQ(Cli({"convert", Path("clean.txt"), Path("clean.qwd")}), 0) << errors_;
  // A file that loses nothing leaves the error output completely empty.
  EXPECT_EQ(errors_, "");
}

TEST_F(CliInputTest, ReadsFromHttpAndFtpServers) {
  Write("served.rtf", "{\\rtf1 from a server\\par}");
  std::string error;
  // The server serves the fixture's folder, so the file written above is reachable under the base
  // URL.
  auto http = LocalServer::StartHttp(files_->path(), error);
  ASSERT_NE(http, nullptr) << error;
  ASSERT_EQ(Cli({"convert", http->HttpBase() + "/served.rtf", Path("http.txt")}), 0) << errors_;
  EXPECT_EQ(Read(Path("http.txt")),
            "\xEF\xBB\xBF"
            "from a server\r\n");

  auto ftp = LocalServer::StartFtp(files_->path(), "reader", "pass word", error);
  ASSERT_NE(ftp, nullptr) << error;
  ::setenv("VANTRE_FTP_USER", "reader", 1);
  ::setenv("VANTRE_FTP_PASSWORD", "pass word", 1);
  const int status = Cli({"convert", "ftp://" + ftp->Address() + "/served.rtf", Path("ftp.txt")});
  ::unsetenv("VANTRE_FTP_USER");
  ::unsetenv("VANTRE_FTP_PASSWORD");
  // The status is kept and asserted only after unsetenv, so a failing ASSERT, which returns from
  // the test, cannot leave the credentials set for later tests.
  ASSERT_EQ(status, 0) << errors_;
  EXPECT_EQ(Read(Path("ftp.txt")),
            "\xEF\xBB\xBF"
            "from a server\r\n");
}

TEST_F(CliInputTest, FailuresNameTheReason) {
  Write("data.xyz", "x");
  Write("cut.rtf", "{\\rtf1 cut");
  const struct {
    std::string input;
    const char* reason;
  } cases[] = {
      {Path("data.xyz"), "不支持的文件类型。"},
      {Path("cut.rtf"), "打开文档失败。"},
      {"http://127.0.0.1:1/folder/", "文件名称错误！"},
      {"ftp:/a.txt", "没指定服务器IP地址。"},
  };
  // Each input must make the program exit with status 1 and print its own reason: an unknown
  // extension, truncated RTF, a URL that ends in a folder, and an FTP URL without a host.
  for (const auto& c : cases) {
    EXPECT_EQ(Cli({"convert", c.input, Path("out.txt")}), 1) << c.input;
    EXPECT_NE(errors_.find(c.reason), std::string::npos) << errors_;
  }
}

// Ended by a termination signal in the middle of a download, the command leaves no copy behind.
TEST_F(CliInputTest, ASignalDuringADownloadLeavesNoTemporaryFolder) {
  std::string error;
  // The "/trickle" path sends two bytes a second and never finishes, so the download is sure to be
  // running when the signal arrives.
  auto server = LocalServer::StartMisbehavingHttp(Path("requests.log"), error);
  ASSERT_NE(server, nullptr) << error;
  const std::string url = server->HttpBase() + "/trickle.txt";
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // fork and execl are used here instead of RunProgram, so that the test holds the child's pid
    // and can send it a chosen signal.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::execl(VANTRE_CLI_PATH, VANTRE_CLI_PATH, "info", url.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Wait until the download has made its folder.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 20 ms, for up to 20 seconds, until the download's temporary folder appears.
    while (TemporaryFolderIsEmpty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(TemporaryFolderIsEmpty()) << "no download started";
    // The extra 300 ms lets the download get underway before the signal is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must report death by the very signal that was sent, not a normal exit. The
    // temporary folder must also be empty afterwards.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    EXPECT_TRUE(TemporaryFolderIsEmpty()) << signal;
  }
}

}  // namespace
}  // namespace vantre
