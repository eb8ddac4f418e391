// A save cut short at any moment (the saving process killed) leaves the previous file whole: the
// document is written to a temporary file beside it and renamed over it only when complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/io/document_session.h"
#include "engine/io/document_view.h"
#include "engine/io/private_temp_dir.h"
#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(InterruptedSave, KillingTheSavingProcessAnywhereLeavesAWholeFile) {
  PrivateTempDir dir("vantre-kill-test");
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.PathOf("document.qwd");

  auto old = samples::MakeRichDocument();
  std::string message;
  ASSERT_TRUE(WriteNativeFile(*old, path, &message));
  const std::string oldBytes = Slurp(path);

  auto large = samples::MakeMixedTextDocument(1000);
  HeadlessDocumentView view;
  DocumentSession session(*large, &view);
  // How long one whole save takes here, so that the kills fall before, during and after it.
  const std::string probe = dir.PathOf("probe.qwd");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(session.SaveDocument(probe));
  const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  const std::string newBytes = Slurp(probe);
  ASSERT_NE(newBytes, oldBytes);

  std::mt19937 random(20240611);
  constexpr int kKills = 16;
  int keptOld = 0;
  for (int i = 0; i < kKills; ++i) {
    // Spread over 1.2 times the save, with some jitter inside each slice.
    std::uniform_int_distribution<int64_t> jitter(0, saveTime.count() / kKills);
    const auto delay =
        std::chrono::microseconds(saveTime.count() * 6 * i / (5 * kKills) + jitter(random));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool saved = session.SaveDocument(path);
      ::_exit(saved ? 0 : 1);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const std::string now = Slurp(path);
    EXPECT_TRUE(now == oldBytes || now == newBytes)
        << "kill " << i << " after " << delay.count() << " us";
    CVexaData reread;
    EXPECT_TRUE(ReadNativeFile(reread, path, "", false).ok()) << "kill " << i;
    if (now == oldBytes) ++keptOld;
  }
  // The early kills all fall before the rename.
  EXPECT_GT(keptOld, 0);
}

}  // namespace
}  // namespace vantre
