// The shell's file commands: New, Open (dialog, dropped file, a given path), Save, Save As, Save as
// text and the save question before the open document is replaced. The component reads and writes;
// these decide when, to which path, keep `CurrentFile` and the caption, and put the product mark
// at the head of the files the shell writes (document_head.h); files are opened as they are.
// Questions and file dialogs go through the process's UiServices.
#pragma once

#include <functional>
#include <string>

namespace vantre {

class DocumentComponent;
struct ShellState;

// The caption of a new or template-started document.
inline constexpr char kUntitledCaption[] = "Quillon  2015";

// What the user decided about the changes of the open document before it is replaced.
enum class ReplaceDecision {
  Stay,     // Cancel, or a save that was cancelled or failed: nothing changes
  Go,       // nothing to save, or saved
  Discard,  // No: the changes are lost with the document
};

class DocumentCommands {
 public:
  // `setCaption` receives UTF-8 text.
  DocumentCommands(DocumentComponent& component, ShellState& state,
                   std::function<void(const std::string&)> setCaption);

  // Asks once, with Yes, No and Cancel, whether a modified document is saved before it is
  // replaced. Yes saves it (an untitled one under a name chosen now); nothing is saved otherwise.
  ReplaceDecision AskSaveBeforeReplace();
  // The question before the window closes: true when it may close, the document saved (Yes) or
  // given up (No); false for Cancel or a save that did not happen.
  bool AskSaveBeforeClose();
  void CmdNew();
  void CmdOpen();
  // One path per line ("\r\n" between); only the first is opened.
  void OnFilesDropped(const std::string& paths);
  // Opens `path`: true when the component opened it.
  bool OpenPath(const std::string& path);
  // Saves a modified document: to `CurrentFile`, or to a chosen path for an untitled one. Answers
  // false when nothing was written.
  bool CmdSave();
  void CmdSaveAs();
  void CmdSaveAsText();
  // Opens the command line's path at start-up; the message on failure.
  bool OpenFromCommandLine(const std::string& path);

 private:
  // Whether the document is the native file `CurrentFile` names (not untitled, not read from
  // another kind of file).
  bool HasOwnFile() const;
  // `CurrentFile` and the caption, which names it.
  void SetCurrentFile(const std::string& path);
  // Opens `path` through the component; on failure one message: the component's, or `failure`.
  bool OpenReporting(const std::string& path, const char* failure);
  // Saves to `path` through the component and marks the file that was written.
  bool SaveAndMark(const std::string& path);
  // Lets the component replace the document without asking again when the user gave it up.
  void Apply(ReplaceDecision decision);
  // The document's database goes with it (the record database itself is a later addition).
  void DetachDatabase() {}
  void AttachDatabase() {}

  DocumentComponent& component_;
  ShellState& state_;
  std::function<void(const std::string&)> set_caption_;
};

// The document filter of the shell's file dialog, GBK.
std::string DocumentFilter();
// The filter of the Open dialog (GBK): every kind the editor opens, all of them first.
std::string OpenFilter();

}  // namespace vantre
