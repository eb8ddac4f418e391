/*
 * Carries out instruction requests for one sheet view and its frame host. Actions local to the
 * view (scrolling, going to a page, page count, selecting a table) go straight to the view.
 * Commands, sheet activation and document opening are posted to the host, commands as the menu ids
 * PostedCommandId gives. Folder queries answer with an empty string when there is nothing to
 * report.
 */
#include "engine/view_controller/view_instruction_host.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/view_host.h"

namespace vantre {

int PostedCommandId(PostedCommand command) {
  switch (command) {
    case PostedCommand::Save: return cmd::kFileSave;
    case PostedCommand::SaveAs: return cmd::kFileSaveAs;
    case PostedCommand::Print: return cmd::kPrint;
    case PostedCommand::Preview: return cmd::kPrintPreview;
    case PostedCommand::PageSetup: return cmd::kPageSetup;
    case PostedCommand::OpenDialog: return cmd::kFileOpen;
    case PostedCommand::NewFile: return cmd::kFileNew;
    case PostedCommand::AddPage: return cmd::kInsertPageAfter;
    case PostedCommand::AddSheet: return cmd::kInsertSheetAtEnd;
    case PostedCommand::Find: return cmd::kEditFind;
    case PostedCommand::Replace: return cmd::kEditReplace;
    case PostedCommand::Exit: return cmd::kAppExit;
  }
  // Reached only by a value outside the listed enumerators; 0 is then what Post hands to
  // PostCommand.
  return 0;
}

void ViewInstructionHost::Post(PostedCommand command) {
  host_.PostCommand(PostedCommandId(command));
}

void ViewInstructionHost::ScrollPages(int pages) { view_.ScrollPages(pages); }

void ViewInstructionHost::ActivateSheet(std::string_view name) {
  host_.PostActivateSheet(std::string(name));
}

void ViewInstructionHost::Beep() { host_.Beep(); }

int ViewInstructionHost::PageCount() { return view_.Sheet().PageCount(); }

void ViewInstructionHost::GoToPage(int index) { view_.GoToPage(index); }

bool ViewInstructionHost::SelectFirstTable() {
  CWorkForm& sheet = view_.Sheet();
  for (int i = 0; i < sheet.PageCount(); ++i) {
    CTablePage* page = sheet.PageAt(i);
    for (const auto& object : page->objects()) {
      // Objects with a negative table number are skipped. The first remaining one, in page order
      // and then object order, has its page made current and is selected, and the search stops
      // there.
      if (object->GetTableNumber() < 0) continue;
      view_.SetCurrentPage(page);
      view_.Select(object.get(), false);
      return true;
    }
  }
  return false;
}

void ViewInstructionHost::OpenNativeDocument(const std::string& path) {
  host_.PostOpenDocument(path);
}

std::string ViewInstructionHost::DocumentFolder() {
  const std::string& file = view_.Document().file_name();
  // With no file name there is no folder; otherwise, for example, "/a/b/c.vx" gives "/a/b".
  if (file.empty()) return {};
  return std::filesystem::path(file).parent_path().string();
}

std::string ViewInstructionHost::ApplicationFolder() {
  std::error_code error;
  // The running program's path is read from /proc/self/exe, which ties this to Linux; a read error
  // gives an empty string, not an exception.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace vantre
