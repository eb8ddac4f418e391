/*
 * Runs the file commands by pairing UiServices questions and dialogs with DocumentComponent reads
 * and writes, while ShellState holds the current path, the template flag and the close permission.
 * Each command that replaces the document first calls AskSaveBeforeReplace and stops on Stay. It
 * passes Discard on through Apply, so the component drops the changes without asking again. A
 * successful open then sets the path and caption through SetCurrentFile. Save and Save As go
 * through SaveAndMark or WriteProductMark to turn the component's header into the product mark.
 * MessageCountingUi briefly installs itself as the process's UI so that OpenReporting can tell
 * whether the component already reported a failure.
 */
#include "shell/document_commands.h"

#include <filesystem>
#include <system_error>

#include "component/document_component.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/vexa_data.h"
#include "shell/core/document_head.h"
#include "shell/core/shell_paths.h"
#include "shell/shell_state.h"

namespace vantre {

namespace {

constexpr char kSaveQuestion[] = "是否保存文件。";
constexpr char kModifiedQuestion[] = "文件已被修改，是否保存？";
constexpr char kOpenFailed[] = "打开文件失败!";
constexpr char kCannotOpenType[] = "此类型文件无法打开。";
constexpr char kTextFilter[] = "文本文件(*.txt)|*.txt||";

// Passes everything on to the services in use and counts the messages shown, so the shell can
// leave its own failure message out when the component has already said why.
class MessageCountingUi : public UiServices {
 public:
  // Remembers the services in use before replacing them, and the destructor puts exactly those
  // back. Nested instances must therefore end in reverse order of creation. Copying is deleted so
  // that no two objects restore the same services.
  MessageCountingUi() : outer_(Ui()) { SetUi(this); }
  ~MessageCountingUi() override { SetUi(&outer_); }
  MessageCountingUi(const MessageCountingUi&) = delete;
  MessageCountingUi& operator=(const MessageCountingUi&) = delete;

  int messages() const { return messages_; }

  // Only ShowMessage is counted; questions and dialogs pass through unchanged.
  void ShowMessage(std::string_view text, MessageIcon icon) override {
    ++messages_;
    outer_.ShowMessage(text, icon);
  }
  Answer AskYesNo(std::string_view text, MessageIcon icon) override {
    return outer_.AskYesNo(text, icon);
  }
  Answer AskYesNoCancel(std::string_view text, MessageIcon icon) override {
    return outer_.AskYesNoCancel(text, icon);
  }
  bool AskPassword(std::string_view title, std::string_view expected) override {
    return outer_.AskPassword(title, expected);
  }
  NewPassword AskNewPassword(std::string_view title, std::string_view current,
                             const PasswordStorableCheck& storable) override {
    return outer_.AskNewPassword(title, current, storable);
  }
  std::optional<std::string> AskOpenFileName(std::string_view filter) override {
    return outer_.AskOpenFileName(filter);
  }
  std::optional<std::string> AskSaveFileName(std::string_view filter,
                                             std::string_view extension) override {
    return outer_.AskSaveFileName(filter, extension);
  }
  void BeginWait() override { outer_.BeginWait(); }
  void EndWait() override { outer_.EndWait(); }

 private:
  UiServices& outer_;
  int messages_ = 0;
};

// Identical path strings count as success without touching the file. Otherwise copy_file
// overwrites the target and reports errors through `ec` instead of throwing.
bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (from == to) return true;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

// The filter strings go to the dialogs as GBK. Each description is followed by '|' and its
// patterns, and the list ends with "||".
std::string DocumentFilter() { return Utf8ToGbk("办公文件（*.qwd）|*.qwd"); }

std::string OpenFilter() {
  return Utf8ToGbk(
      "所有支持的文件|*.qwd;*.pqn;*.rtf;*.txt;*.doc|办公文件（*.qwd）|*.qwd|Vexa文件(*.pqn)|*.pqn|"
      "RTF文件(*.rtf)|*.rtf|文本文件(*.txt)|*.txt|Word文件(*.doc)|*.doc||");
}

DocumentCommands::DocumentCommands(DocumentComponent& component, ShellState& state,
                                   std::function<void(const std::string&)> setCaption)
    : component_(component), state_(state), set_caption_(std::move(setCaption)) {}

// An untitled document (empty path) or one read from another format has no native file, so Save
// has to ask for a name.
bool DocumentCommands::HasOwnFile() const {
  return !state_.current_file.empty() && !component_.document().foreign_origin();
}

void DocumentCommands::SetCurrentFile(const std::string& path) {
  state_.current_file = path;
  // An empty path shows kUntitledCaption instead of a file name.
  set_caption_(path.empty() ? kUntitledCaption : path);
}

bool DocumentCommands::OpenReporting(const std::string& path, const char* failure) {
  // The counter stays installed until this method returns, so the fallback message below is
  // counted as well; nothing reads the count after it.
  MessageCountingUi counting;
  if (component_.OpenDocument(path)) return true;
  // One message: the component's reason when it gave one, else the shell's own.
  if (counting.messages() == 0) Ui().ShowMessage(Utf8ToGbk(failure), MessageIcon::Information);
  return false;
}

bool DocumentCommands::SaveAndMark(const std::string& path) {
  if (!component_.SaveDocument(path)) return false;
  // A foreign document may have asked for another name: the mark goes on the file written.
  const std::string written = component_.document().file_name();
  // The save counts as done whatever WriteProductMark returns. A file that does not begin with the
  // component header is left unmarked.
  WriteProductMark(written);
  return true;
}

// Only Yes leads to a save; No gives Discard, and any other answer gives Stay. An untitled
// document that started from a template is saved to its working copy first and then copied to the
// chosen name. These saves call SaveDocument directly, without the product mark.
ReplaceDecision DocumentCommands::AskSaveBeforeReplace() {
  if (!component_.IsModified()) return ReplaceDecision::Go;
  switch (Ui().AskYesNoCancel(Utf8ToGbk(kSaveQuestion), MessageIcon::Information)) {
    case Answer::No: return ReplaceDecision::Discard;
    case Answer::Yes: break;
    default: return ReplaceDecision::Stay;
  }
  if (HasOwnFile()) {
    return component_.SaveDocument(state_.current_file) ? ReplaceDecision::Go
                                                        : ReplaceDecision::Stay;
  }
  std::optional<std::string> chosen = Ui().AskSaveFileName(DocumentFilter(), "qwd");
  if (!chosen || chosen->empty()) return ReplaceDecision::Stay;
  if (state_.from_template) {
    if (!component_.SaveDocument(state_.template_copy_path)) return ReplaceDecision::Stay;
    return CopyFile(state_.template_copy_path, *chosen) ? ReplaceDecision::Go
                                                        : ReplaceDecision::Stay;
  }
  return component_.SaveDocument(*chosen) ? ReplaceDecision::Go : ReplaceDecision::Stay;
}

// Yes hands over to CmdSave. A cancelled name dialog or a failed save there returns false, which
// keeps the window open.
bool DocumentCommands::AskSaveBeforeClose() {
  if (!component_.IsModified()) return true;
  switch (Ui().AskYesNoCancel(Utf8ToGbk(kModifiedQuestion), MessageIcon::Information)) {
    case Answer::No: return true;
    case Answer::Yes: return CmdSave();
    default: return false;
  }
}

// Go needs no action, because the document is either unchanged or already saved.
void DocumentCommands::Apply(ReplaceDecision decision) {
  if (decision == ReplaceDecision::Discard) component_.DiscardChanges();
}

void DocumentCommands::CmdNew() {
  const ReplaceDecision decision = AskSaveBeforeReplace();
  if (decision == ReplaceDecision::Stay) return;
  // The old path is dropped before the new document is made, and from_template is reset because a
  // new document did not come from a template.
  if (!state_.current_file.empty()) {
    DetachDatabase();
    state_.current_file.clear();
  }
  state_.from_template = false;
  Apply(decision);
  component_.NewDocument();
  SetCurrentFile({});
}

void DocumentCommands::CmdOpen() {
  const ReplaceDecision decision = AskSaveBeforeReplace();
  if (decision == ReplaceDecision::Stay) return;
  if (!state_.current_file.empty()) {
    DetachDatabase();
    state_.current_file.clear();
  }
  // The save question comes before this dialog, so a save chosen with Yes has already happened
  // even if the dialog is cancelled.
  std::optional<std::string> chosen = Ui().AskOpenFileName(OpenFilter());
  // A cancelled dialog keeps the document and its changes.
  if (!chosen || chosen->empty()) return;
  Apply(decision);
  OpenPath(*chosen);
}

void DocumentCommands::OnFilesDropped(const std::string& paths) {
  // Keeps the text up to the first CR or LF: "a.qwd\r\nb.qwd" gives "a.qwd". An empty first line
  // returns before any question is asked.
  std::string first = paths.substr(0, paths.find_first_of("\r\n"));
  if (first.empty()) return;
  const ReplaceDecision decision = AskSaveBeforeReplace();
  if (decision == ReplaceDecision::Stay) return;
  Apply(decision);
  OpenPath(first);
}

bool DocumentCommands::OpenPath(const std::string& path) {
  // A template-started document that is still modified gets its own question. Yes saves to the
  // current file, or to the working copy followed by a copy to a chosen name. No still writes the
  // working copy.
  if (state_.from_template && component_.IsModified()) {
    if (Ui().AskYesNo(Utf8ToGbk(kSaveQuestion), MessageIcon::Information) == Answer::Yes) {
      if (!state_.current_file.empty()) {
        component_.SaveDocument(state_.current_file);
      } else {
        std::optional<std::string> chosen = Ui().AskSaveFileName(DocumentFilter(), "qwd");
        const bool saved = component_.SaveDocument(state_.template_copy_path);
        if (saved && chosen && !chosen->empty()) CopyFile(state_.template_copy_path, *chosen);
      }
    } else {
      // The edits stay in the template's working copy.
      component_.SaveDocument(state_.template_copy_path);
    }
  }
  // The path is cleared before opening, so a failed open leaves current_file empty.
  if (!state_.current_file.empty()) {
    DetachDatabase();
    state_.current_file.clear();
  }
  if (!OpenReporting(path, kOpenFailed)) return false;
  SetCurrentFile(path);
  AttachDatabase();
  return true;
}

bool DocumentCommands::CmdSave() {
  // An unmodified document is not written, and the call answers false.
  if (!component_.IsModified()) return false;
  std::string target = state_.current_file;
  if (!HasOwnFile()) {
    // Untitled, or read from another kind of file: the user names the native file.
    std::optional<std::string> chosen = Ui().AskSaveFileName(DocumentFilter(), "qwd");
    if (!chosen || chosen->empty()) return false;
    target = *chosen;
  }
  if (!SaveAndMark(target)) return false;
  // `CurrentFile` and the caption follow only a save that succeeded.
  SetCurrentFile(component_.document().file_name());
  // A successful save is what lets the window close.
  state_.close_allowed = true;
  return true;
}

void DocumentCommands::CmdSaveAs() {
  std::optional<std::string> chosen = Ui().AskSaveFileName(DocumentFilter(), "qwd");
  if (!chosen || chosen->empty()) return;
  if (component_.document().foreign_origin()) {
    // A document read from another kind of file has no native file to stay with: the one written
    // now becomes its file.
    if (SaveAndMark(*chosen)) SetCurrentFile(component_.document().file_name());
    return;
  }
  // A native document writes a copy and keeps its own path and modified state. The mark goes
  // straight onto the chosen path.
  if (!component_.SaveDocumentCopy(*chosen)) return;
  WriteProductMark(*chosen);
  if (state_.current_file.empty()) return;
  // The copy gets a fresh copy of the document's database beside it.
  const std::string database = CompanionDatabasePath(state_.current_file);
  const std::string copy = CompanionDatabasePath(*chosen);
  // When both names lead to the same database, the code returns before the removal, which would
  // otherwise delete the document's own database.
  if (copy == database) return;
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  if (std::filesystem::is_regular_file(database, ec)) CopyFile(database, copy);
}

void DocumentCommands::CmdSaveAsText() {
  std::optional<std::string> chosen = Ui().AskSaveFileName(Utf8ToGbk(kTextFilter), "txt");
  if (!chosen || chosen->empty()) return;
  // The text only: the document keeps its own path and modified state.
  component_.SaveTextCopy(*chosen);
}

// Ignores an empty path and the file that is already current. Unlike OpenPath, it asks nothing
// about unsaved changes.
bool DocumentCommands::OpenFromCommandLine(const std::string& path) {
  if (path.empty() || path == state_.current_file) return false;
  if (!OpenReporting(path, kCannotOpenType)) return false;
  SetCurrentFile(path);
  AttachDatabase();
  return true;
}

}  // namespace vantre
