/*
 * Runs the one-shot commands of vantre-cli: each checks its argument count, loads the input, and
 * saves or prints a result, returning 0 on success, 1 on failure and 2 on misuse. Load picks the
 * reader and Save the writer from the path's lowercased extension. Messages travel in GBK inside
 * the engine and are turned into UTF-8 only when printed by Fail, so UTF-8 errors from the open
 * and export helpers are converted to GBK first. RunCommand dispatches by command name, here or to
 * the component and print commands.
 */
#include "cli/commands.h"

#include <cstdio>

#include "cli/component_commands.h"
#include "cli/document_json.h"
#include "cli/gui_session.h"
#include "cli/open_input.h"
#include "cli/page_export.h"
#include "cli/print_command.h"
#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/io/plain_text.h"
#include "engine/model/body_text_export.h"
#include "engine/model/named_cells.h"
#include "engine/model/native_file.h"
#include "engine/model/recalculation.h"
#include "engine/model/vexa_data.h"
#include "platform/qt_font_metrics.h"

namespace vantre::cli {
namespace {

// Only '/' separates directories, so a dot before the last slash is not an extension: "dir.v/file"
// gives "" and "Report.QWD" gives "qwd". A name without a dot also gives "".
std::string LowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext;
}

// The message is GBK and is printed as UTF-8; the 1 returned is the exit status of a failed
// command.
int Fail(const std::string& path, const std::string& gbkMessage) {
  std::fprintf(stderr, "vantre-cli: %s: %s\n", path.c_str(), GbkToUtf8(gbkMessage).c_str());
  return 1;
}

// Misuse answers 2, which keeps it apart from the 1 of a failed file.
int Usage(const char* text) {
  std::fprintf(stderr, "vantre-cli: %s (see --help)\n", text);
  return 2;
}

bool IsNativeExtension(const std::string& ext) { return ext == "qwd" || ext == "pqn"; }

// Reads a native document; prints the reason and answers false on failure. `layout` as OpenInput
// takes it; a local native file is never laid out by the open.
bool Load(CVexaData& doc, const std::string& path, const Options& options,
          InputLayout* layout = nullptr) {
  std::string ext = LowerExtension(path);
  // A remote path goes through OpenInput even with a native extension, and so does every foreign
  // type.
  if (IsRemoteInput(path) || !IsNativeExtension(ext)) {
    std::string error;
    if (OpenInput(doc, path, options.password, error, layout)) return true;
    Fail(path, Utf8ToGbk(error));
    return false;
  }
  // The typed password is UTF-8 and is converted to GBK before the native reader sees it.
  ReadResult result = ReadNativeFile(doc, path, Utf8ToGbk(options.password), false);
  if (result.status == ReadStatus::Empty) {
    // An empty file reads as nothing: the new document stands.
    doc.set_file_name(path);
    return true;
  }
  if (!result.ok()) {
    Fail(path, result.message);
    return false;
  }
  return true;
}

// `laidOutWith` as ExportPdf takes it.
bool Save(CVexaData& doc, const std::string& path, const Options& options,
          FontMetrics* laidOutWith = nullptr) {
  // An unsupported extension is only reported here, after the input has been read, so a bad output
  // name still costs a full load.
  std::string ext = LowerExtension(path);
  std::string message;
  if (IsNativeExtension(ext)) {
    if (WriteNativeFile(doc, path, &message)) return true;
  } else if (ext == "pdf") {
    std::string error = ExportPdf(doc, path, laidOutWith);
    if (error.empty()) return true;
    // The exporters report in UTF-8, so their text is converted to GBK for Fail, which converts it
    // back.
    message = Utf8ToGbk(error);
  } else if (ext == "png") {
    PictureChoice choice;
    // Unset options mean sheet 1, page 1, zoom 100; New passes empty Options, so its PNG is always
    // that first page at full size.
    choice.sheet = options.sheet.value_or(1);
    choice.page = options.page.value_or(1);
    choice.zoom = options.zoom.value_or(100);
    std::string error = ExportPng(doc, path, choice);
    if (error.empty()) return true;
    message = Utf8ToGbk(error);
  } else if (ext == "txt") {
    int error = 0;
    if (WriteBodyTextFile(doc, path, error)) return true;
    message = FileWriteErrorMessage(error, path);
  } else {
    message = Utf8ToGbk("不支持的文件类型。");
  }
  Fail(path, message);
  return false;
}

int New(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage("new takes one output file");
  CVexaData doc;
  // A default-constructed document is saved, so every type Save knows works here, not only the
  // native ones.
  return Save(doc, args[0], Options{}) ? 0 : 1;
}

int Info(const std::vector<std::string>& args, const Options& options) {
  if (args.size() != 1) return Usage("info takes one file");
  CVexaData doc;
  if (!Load(doc, args[0], options)) return 1;
  // The newline ends the JSON on standard output; fwrite writes the whole string by its size.
  std::string json = DocumentToJson(doc);
  json.push_back('\n');
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}

int Convert(const std::vector<std::string>& args, const Options& options) {
  if (args.size() != 2) return Usage("convert takes an input and an output file");
  // With "in.qwd out.pdf --zoom 50" this answers 2, because the page options only mean something
  // for a PNG.
  if ((options.sheet || options.page || options.zoom) && LowerExtension(args[1]) != "png") {
    return Usage("--sheet, --page and --zoom choose the page of a PNG picture");
  }
  CVexaData doc;
  if (LowerExtension(args[1]) == "pdf") {
    // An imported text is laid out once, with the fonts the PDF is drawn with, rather than at the
    // open and again for the export.
    GuiSession gui;
    QtFontMetrics metrics;
    InputLayout layout{&metrics};
    if (!Load(doc, args[0], options, &layout)) return 1;
    // The metrics reach ExportPdf only when the open really laid the text out with them; otherwise
    // the export receives nullptr.
    return Save(doc, args[1], options, layout.laid_out ? &metrics : nullptr) ? 0 : 1;
  }
  if (!Load(doc, args[0], options)) return 1;
  return Save(doc, args[1], options) ? 0 : 1;
}

// Messages of calculation on standard error; questions get their safe answers.
class StderrUi : public SilentUi {
 public:
  void ShowMessage(std::string_view text, MessageIcon) override {
    std::fprintf(stderr, "vantre-cli: %s\n", GbkToUtf8(text).c_str());
  }
};

// fill IN OUT NAME=VALUE...: every named cell is found before anything changes, so a wrong name
// writes nothing; then the values are entered and their dependents recomputed in one action.
int Fill(const std::vector<std::string>& args, const Options& options) {
  if (args.size() < 3) return Usage("fill takes an input, an output and at least one NAME=VALUE");
  CVexaData doc;
  if (!Load(doc, args[0], options)) return 1;
  std::vector<CTableCell*> cells;
  std::vector<std::string> values;
  size_t lost = 0;
  for (size_t i = 2; i < args.size(); ++i) {
    // Only the first '=' splits, so "T@A1=x=y" enters "x=y" and "T@A1=" enters an empty value.
    const size_t equals = args[i].find('=');
    if (equals == std::string::npos) return Usage(("'" + args[i] + "' is not NAME=VALUE").c_str());
    const std::string name = args[i].substr(0, equals);
    // The name is looked up in GBK, the encoding the document stores names in.
    CTableCell* cell = FindNamedCell(doc, Utf8ToGbk(name));
    if (!cell) {
      std::fprintf(stderr, "vantre-cli: %s: no cell %s (TABLE@CELL or SHEET@TABLE@CELL)\n",
                   args[0].c_str(), name.c_str());
      return 1;
    }
    cells.push_back(cell);
    // Characters that GBK cannot hold are counted over all values, so a single warning gives the
    // total before anything is entered.
    size_t replaced = 0;
    values.push_back(Utf8ToGbk(std::string_view(args[i]).substr(equals + 1), &replaced));
    lost += replaced;
  }
  if (lost > 0) PrintWarning(args[0], LostCharactersNotice(lost));
  // Values are entered in argument order, so a cell named twice ends up with the later value, and
  // it appears twice in the list handed to the recalculation.
  for (size_t i = 0; i < cells.size(); ++i) EnterCellValue(*cells[i], values[i]);
  StderrUi ui;
  RecalculationOf(doc).CellsChanged(cells, ui, nullptr);
  // The document is marked modified after the recalculation and before the save.
  doc.SetModified();
  return Save(doc, args[1], options) ? 0 : 1;
}

}  // namespace

bool LoadDocument(CVexaData& doc, const std::string& path, const Options& options) {
  // This is the public form of Load; it never passes a layout, so a foreign input is laid out as
  // the open itself chooses.
  return Load(doc, path, options);
}

int RunCommand(const std::string& command, const std::vector<std::string>& args,
               const Options& options) {
  if (command == "new") return New(args);
  if (command == "info") return Info(args, options);
  if (command == "convert") return Convert(args, options);
  if (command == "fill") return Fill(args, options);
  if (command == "save") return SaveThroughComponent(args, options);
  if (command == "save-copy") return SaveCopyThroughComponent(args, options);
  if (command == "page-image") return PageImageThroughComponent(args, options);
  if (command == "print") return Print(args, options);
  // Names are compared exactly; an unknown or differently cased name answers 2.
  return Usage(("unknown command '" + command + "'").c_str());
}

}  // namespace vantre::cli
