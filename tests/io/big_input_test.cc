// Opening big files: progress while the text is built and laid out, cancelling it, and running out
// of memory on the way, which ends the open with the message and a new empty document.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/model/work_form.h"
#include "tests/io/session_fixture.h"

namespace vantre::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Lines of 79 letters and digits and a line end.
std::string Lines(size_t bytes) {
  std::string text;
  text.reserve(bytes + 80);
  for (size_t line = 0; text.size() < bytes; ++line) {
    for (int i = 0; i < 79; ++i)
      text.push_back(static_cast<char>(i % 10 == 9 ? ' ' : 'a' + (line + i) % 26));
    text.push_back('\n');
  }
  return text;
}

class BigInputTest : public SessionTest {
 protected:
  int Pages() { return doc_.SheetAt(0)->PageCount(); }
};

TEST_F(BigInputTest, OpeningShowsProgressToTheEnd) {
  const std::string path = Write("big.txt", Lines(400000));
  ASSERT_TRUE(session_->OpenDocumentFile(path, "", false, false));
  EXPECT_GT(Pages(), 50);
  ASSERT_EQ(ui_.progress_texts.size(), 1u);
  EXPECT_EQ(ui_.progress_depth, 0);
  ASSERT_GT(ui_.progress.size(), 10u);
  EXPECT_TRUE(std::is_sorted(ui_.progress.begin(), ui_.progress.end()));
  EXPECT_EQ(ui_.progress.back(), 1000);
}

// Cancelling while the text is built or while it is laid out ends the open without a word and
// leaves a new empty document.
TEST_F(BigInputTest, CancellingAnOpenLeavesANewEmptyDocument) {
  const std::string path = Write("big.txt", Lines(400000));
  const std::string newDocument = Body();
  for (int update : {1, 5, 60}) {
    SCOPED_TRACE(update);
    ui_.progress.clear();
    ui_.messages.clear();
    ui_.cancel_at_update = update;
    EXPECT_FALSE(session_->OpenDocumentFile(path, "", false, false));
    EXPECT_EQ(static_cast<int>(ui_.progress.size()), update);
    EXPECT_EQ(ui_.progress_depth, 0);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(Body(), newDocument);
    EXPECT_FALSE(doc_.modified());
  }
}

// An RTF file: a picture group the reader skips, then short paragraphs.
std::string PictureAndParagraphsRtf() {
  std::string rtf = "{\\rtf1\\ansi{\\pict\\wmetafile8 ";
  for (int line = 0; line < 8192; ++line) rtf += std::string(128, 'a') + "\n";
  rtf += "}";
  for (int i = 0; i < 20000; ++i) rtf += "Paragraph " + std::to_string(i) + "\\par\n";
  return rtf + "}";
}

// The RTF reader reports the bytes it has read, in the first part of the bar (the rest is the
// layout's), and a cancel while it reads stops it there, with the outcome of a cancelled text open.
TEST_F(BigInputTest, AnRtfOpenShowsProgressWhileReadingAndCancelsThere) {
  const std::string path = Write("big.rtf", PictureAndParagraphsRtf());
  const std::string newDocument = Body();
  ASSERT_TRUE(session_->OpenDocumentFile(path, "", false, false));
  EXPECT_EQ(ui_.progress_depth, 0);
  const auto reading = std::count_if(ui_.progress.begin(), ui_.progress.end(),
                                     [](int p) { return p > 0 && p < 200; });
  EXPECT_GT(reading, 10);
  EXPECT_TRUE(std::is_sorted(ui_.progress.begin(), ui_.progress.end()));
  EXPECT_EQ(ui_.progress.back(), 1000);
  // The next opens go on without the question about saving the imported document.
  doc_.SetModified(false);

  for (int update : {1, 12, 19}) {
    SCOPED_TRACE(update);
    ui_.progress.clear();
    ui_.messages.clear();
    ui_.cancel_at_update = update;
    EXPECT_FALSE(session_->OpenDocumentFile(path, "", false, false));
    ASSERT_EQ(static_cast<int>(ui_.progress.size()), update);
    EXPECT_LT(ui_.progress.back(), 200) << "stopped while reading";
    EXPECT_EQ(ui_.progress_depth, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(Body(), newDocument);
    EXPECT_FALSE(doc_.modified());
  }
}

// In a child process whose address space is held to a little more than it already uses, opening
// a text that needs far more memory must end with the message, not an abort.
TEST_F(BigInputTest, RunningOutOfMemoryEndsTheOpenWithTheMessage) {
  if (kSanitized)
    GTEST_SKIP() << "the sanitizer's own reservations make the address space limit meaningless";
  const std::string path = Write("huge.txt", Lines(size_t{24} << 20));
  const std::string newDocument = Body();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    const rlimit limit{used + (rlim_t{160} << 20), used + (rlim_t{160} << 20)};
    if (pages <= 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(10);
    const bool opened = session_->OpenDocumentFile(path, "", false, false);
    if (opened) ::_exit(11);
    if (Messages() != std::vector<std::string>{kOutOfMemoryMessage}) ::_exit(12);
    if (Pages() != 1 || Body() != newDocument) ::_exit(13);
    // The editor goes on working with the new document.
    if (!session_->OpenDocumentFile(Write("small.txt", "还能打开。\n"), "", false, false))
      ::_exit(14);
    if (Body() != "还能打开。\n") ::_exit(15);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vantre::testing
