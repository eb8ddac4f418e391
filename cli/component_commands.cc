/*
 * Opens a document through DocumentComponent, as the editor does, and then saves it, saves a copy
 * or writes one page as a picture, with no window. Each command installs a ReportingUi before it
 * creates the component, and that UI stays in place while the component lives. Informational
 * notices are printed at once as warnings. Other messages go to SilentUi, and on failure the last
 * one kept is printed, or a fixed English text when none was kept.
 */
#include "cli/component_commands.h"

#include <cstdio>

#include "cli/gui_session.h"
#include "cli/open_input.h"
#include "component/document_component.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/vexa_data.h"

namespace vantre::cli {
namespace {

// Keeps the last message the component gave, to print it on failure.
class ReportingUi : public SilentUi {
 public:
  // Installs itself as the UI in the constructor and puts the previous one back in the destructor,
  // so the object must not outlive the UI it replaced and must not be copied.
  explicit ReportingUi(const std::string& path) : previous_(Ui()), path_(path) { SetUi(this); }
  // A notice (information) is no failure: it is printed at once, as a warning.
  void ShowMessage(std::string_view text, MessageIcon icon) override {
    if (icon == MessageIcon::Information) {
      PrintWarning(path_, text);
    } else {
      // Non-informational messages are handed to SilentUi; Fail reads them back later through
      // last_message.
      SilentUi::ShowMessage(text, icon);
    }
  }
  ~ReportingUi() override { SetUi(&previous_); }
  ReportingUi(const ReportingUi&) = delete;
  ReportingUi& operator=(const ReportingUi&) = delete;

 private:
  UiServices& previous_;
  std::string path_;
};

int Fail(const std::string& path, const std::string& gbkMessage, const char* fallback) {
  // An empty message means the component gave no reason, so the fallback, which is already UTF-8,
  // is printed without conversion.
  const std::string text = gbkMessage.empty() ? std::string(fallback) : GbkToUtf8(gbkMessage);
  std::fprintf(stderr, "vantre-cli: %s: %s\n", path.c_str(), text.c_str());
  return 1;
}

int Usage(const char* text) {
  std::fprintf(stderr, "vantre-cli: %s (see --help)\n", text);
  return 2;
}

// Opens `path` into `component` without dialogs; prints why on failure.
bool Open(DocumentComponent& component, const ReportingUi& ui, const std::string& path,
          const Options& options) {
  // Flags given: no open dialog and no password prompt; the password comes from the options.
  if (component.OpenDocument(path, Utf8ToGbk(options.password), false, false)) return true;
  Fail(path, ui.last_message(), "the document could not be opened");
  return false;
}

}  // namespace

int SaveThroughComponent(const std::vector<std::string>& args, const Options& options) {
  if (args.size() != 2) return Usage("save takes an input and an output file");
  // The UI is built before the component and is therefore destroyed after it, so messages given
  // during the component's teardown still reach it.
  ReportingUi ui(args[0]);
  DocumentComponent component;
  if (!Open(component, ui, args[0], options)) return 1;
  if (!component.SaveDocument(args[1]))
    return Fail(args[1], ui.last_message(), "the document could not be saved");
  return 0;
}

int SaveCopyThroughComponent(const std::vector<std::string>& args, const Options& options) {
  if (args.size() != 2) return Usage("save-copy takes an input and an output file");
  ReportingUi ui(args[0]);
  DocumentComponent component;
  if (!Open(component, ui, args[0], options)) return 1;
  if (!component.SaveDocumentCopy(args[1]))
    return Fail(args[1], ui.last_message(), "the copy could not be written");
  return 0;
}

int PageImageThroughComponent(const std::vector<std::string>& args, const Options& options) {
  if (args.size() != 2) return Usage("page-image takes an input file and a picture file");
  // The GUI session comes first because the picture needs Qt; it is destroyed last, after the
  // component and the UI.
  GuiSession gui;
  ReportingUi ui(args[0]);
  DocumentComponent component;
  if (!Open(component, ui, args[0], options)) return 1;
  const ComponentInterface handle = component.GetInterface();
  const int page = options.page.value_or(1);
  // Only the upper bound is checked: with 3 pages, --page 4 prints "the sheet has 3 pages" and
  // answers 1.
  if (page > component.GetPageCount(handle)) {
    std::fprintf(stderr, "vantre-cli: %s: the sheet has %d pages\n", args[0].c_str(),
                 component.GetPageCount(handle));
    return 1;
  }
  if (!component.ExportPageImage(handle, args[1], page, options.zoom.value_or(100),
                                 options.mirror)) {
    return Fail(args[1], ui.last_message(), "the picture could not be written");
  }
  return 0;
}

}  // namespace vantre::cli
