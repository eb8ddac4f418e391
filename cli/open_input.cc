#include "cli/open_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/io/document_session.h"
#include "engine/io/document_view.h"
#include "engine/io/file_kind.h"
#include "engine/model/vexa_data.h"

namespace vantre::cli {
namespace {

// Nobody answers at a command line: questions get their safe answers, messages are kept to be
// printed as the reason of a failure.
class CollectingUi : public UiServices {
 public:
  explicit CollectingUi(const std::string& path) : path_(path) {}
  // A notice (information) is no failure: it is printed at once, as a warning.
  void ShowMessage(std::string_view text, MessageIcon icon) override {
    // Information notices are printed at once; warnings and errors are kept, and the last one
    // becomes the reason of a failed open.
    if (icon == MessageIcon::Information) {
      PrintWarning(path_, text);
    } else {
      messages.emplace_back(text);
    }
  }
  Answer AskYesNo(std::string_view text, MessageIcon icon) override {
    // The question's text is still recorded, so a refusal that stops the open is reported.
    ShowMessage(text, icon);
    return Answer::No;
  }
  Answer AskYesNoCancel(std::string_view text, MessageIcon icon) override {
    ShowMessage(text, icon);
    return Answer::Cancel;
  }
  // No password is asked for; only the one given on the command line is used.
  bool AskPassword(std::string_view, std::string_view) override { return false; }

  // Long opens show how far they have come on a terminal; piped output stays clean.
  void BeginProgress(std::string_view text) override {
    progress_text_ = GbkToUtf8(text);
    // Decided once per progress run: progress is drawn only when standard error is a terminal.
    showing_ = ::isatty(STDERR_FILENO) == 1;
  }
  bool UpdateProgress(int permille) override {
    // Redraws only when the whole percent changes, so permille values 455 and 459 both show 45%
    // and write once. Returning true lets the open go on.
    if (showing_ && permille / 10 != shown_percent_) {
      shown_percent_ = permille / 10;
      std::fprintf(stderr, "\r%s %3d%%", progress_text_.c_str(), shown_percent_);
      std::fflush(stderr);
    }
    return true;
  }
  void EndProgress() override {
    // "\r\033[K" returns to the line start and erases the line. It is written only when a
    // percentage was actually printed.
    if (showing_ && shown_percent_ >= 0) std::fputs("\r\033[K", stderr);
    showing_ = false;
    shown_percent_ = -1;
  }

  std::vector<std::string> messages;  // GBK

 private:
  std::string path_;
  std::string progress_text_;
  bool showing_ = false;
  int shown_percent_ = -1;
};

// Installs the UI on construction and removes it on destruction, on every return path. It cannot
// be copied, so the UI is never removed twice.
class InstalledUi {
 public:
  explicit InstalledUi(UiServices& ui) { SetUi(&ui); }
  ~InstalledUi() { SetUi(nullptr); }
  InstalledUi(const InstalledUi&) = delete;
  InstalledUi& operator=(const InstalledUi&) = delete;
};

std::string Environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give the fallback.
  return value && *value ? value : fallback;
}

}  // namespace

void PrintWarning(const std::string& path, std::string_view gbkText) {
  std::fprintf(stderr, "vantre-cli: %s: %s\n", path.c_str(), GbkToUtf8(gbkText).c_str());
}

bool IsRemoteInput(const std::string& path) { return IsHttpPath(path) || IsFtpPath(path); }

bool OpenInput(CVexaData& doc, const std::string& path, const std::string& passwordUtf8,
               std::string& error, InputLayout* layout) {
  CollectingUi ui(path);
  InstalledUi installed(ui);
  HeadlessDocumentView view(layout ? layout->metrics : nullptr);
  DocumentSession session(doc, &view);

  std::string location = path;
  if (IsFtpPath(path) && std::string_view(path).substr(4, 2) == "//") {
    // "ftp://host:port/dir/name": the server from the location, the rest is the path on it.
    const size_t slash = path.find('/', 6);
    session.ftp_server().address =
        path.substr(6, slash == std::string::npos ? std::string::npos : slash - 6);
    location = "ftp:" + (slash == std::string::npos ? std::string() : path.substr(slash));
  }
  // The credentials are set for every input, whatever its kind.
  session.ftp_server().user = Environment("VANTRE_FTP_USER", "anonymous");
  session.ftp_server().password = Environment("VANTRE_FTP_PASSWORD", "");

  const bool opened = session.OpenDocumentFile(location, Utf8ToGbk(passwordUtf8), false, false);
  // laid_out is true only when the open succeeded and the view reports a layout.
  if (layout) layout->laid_out = opened && view.laid_out();
  if (opened) return true;
  // Kept messages are GBK, so they are converted to UTF-8. The most recent one is taken as the
  // reason.
  if (!ui.messages.empty()) {
    error = GbkToUtf8(ui.messages.back());
  } else if (!session.pending_error().empty()) {
    error = GbkToUtf8(session.pending_error());
  } else if (KindOfPath(location) == DocumentKind::Unknown) {
    error = "不支持的文件类型。";
  } else {
    error = "打开文档失败。";
  }
  return false;
}

}  // namespace vantre::cli
