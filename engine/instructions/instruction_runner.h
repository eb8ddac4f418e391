// Running automatic instructions: what each instruction does, through what the view and the frame
// offer (InstructionHost). Programs, files and addresses go through ExternalActionConsent and the
// ProgramLauncher; commands of the frame and the view are posted, so they run after the click
// that ran the instruction has been handled.
#pragma once

#include <string>
#include <string_view>

namespace vantre {

class ExternalActionConsent;

// The frame's and the view's commands an instruction may post.
enum class PostedCommand {
  Save,
  SaveAs,
  Print,
  Preview,
  PageSetup,
  OpenDialog,
  NewFile,
  AddPage,
  AddSheet,
  Find,
  Replace,
  Exit,
};

class InstructionHost {
 public:
  virtual ~InstructionHost() = default;
  virtual void Post(PostedCommand command) = 0;
  // Scrolls the view by `pages` (negative: up).
  virtual void ScrollPages(int pages) = 0;
  // Activates the worksheet named `name` (GBK) when there is one.
  virtual void ActivateSheet(std::string_view name) = 0;
  virtual void Beep() = 0;
  // The pages of the current sheet; GoToPage makes page `index` (from 0) current and puts the
  // caret at the start of its first body column.
  virtual int PageCount() = 0;
  virtual void GoToPage(int index) = 0;
  // Selects the document's first table, making its page current; false when it has none.
  virtual bool SelectFirstTable() = 0;
  // Opens a native document (UTF-8 path) in this window, as the frame's open does.
  virtual void OpenNativeDocument(const std::string& path) = 0;
  // The folders of the document and of the application (UTF-8, empty when there is none).
  virtual std::string DocumentFolder() = 0;
  virtual std::string ApplicationFolder() = 0;
  // The consent of the user for this document.
  virtual ExternalActionConsent& Consent() = 0;
};

// Runs one instruction (GBK). With `check_only` nothing is done; only the form, the name and the
// number of arguments are checked. A failure is shown to the user and answers false.
bool RunInstruction(InstructionHost& host, std::string_view instruction, bool check_only);

// Runs every piece of `list` (pieces separated by ";", one trailing ";" ignored); a failing piece
// does not stop the following ones. Answers whether all succeeded.
bool RunInstructionList(InstructionHost& host, std::string_view list);

// Checks every piece of `list`, stopping at the first failure (the instruction dialog stays open
// on it). Answers whether all pieces read.
bool CheckInstructionList(InstructionHost& host, std::string_view list);

}  // namespace vantre
