/*
 * Runs the print command. It loads the document, lays out the chosen sheet with Qt font metrics,
 * and builds a PrintJob with default PrintOptions on a PDF print device. The job is rendered for
 * the requested pages and copies into PDF bytes, which go to the printer queue under the
 * document's file name. A failure prints the path and the reason and exits with 1; a wrong
 * argument count exits with 2. Success prints the queue's printer and job id.
 */
#include "cli/print_command.h"

#include "cli/gui_session.h"

#include <cstdio>

#include "cli/open_input.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/page_layout.h"
#include "engine/model/print_job.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/print/print_pdf.h"
#include "engine/print/print_queue.h"
#include "platform/image_target.h"
#include "platform/qt_font_metrics.h"

namespace vantre::cli {
namespace {

int Fail(const std::string& path, const std::string& message) {
  std::fprintf(stderr, "vantre-cli: %s: %s\n", path.c_str(), message.c_str());
  return 1;
}

// The job's name in the queue: the document's file name.
std::string JobTitle(const std::string& path) {
  // "/home/u/a.qwd" gives "a.qwd"; a path without a slash is used whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Messages of the job (a mirrored page that cannot be made) go to standard error.
class StderrUi : public SilentUi {
 public:
  void ShowMessage(std::string_view text, MessageIcon) override {
    std::fprintf(stderr, "vantre-cli: %s\n", GbkToUtf8(text).c_str());
  }
};

}  // namespace

int Print(const std::vector<std::string>& args, const Options& options) {
  if (args.size() != 1) {
    std::fputs("vantre-cli: print takes one document (see --help)\n", stderr);
    return 2;
  }
  const std::string& path = args[0];
  CVexaData doc;
  if (!LoadDocument(doc, path, options)) return 1;
  const int sheet_number = options.sheet.value_or(1);
  // options.sheet only ever holds a positive number from main's parsing, so only the upper bound
  // needs checking here.
  if (sheet_number > doc.SheetCount()) {
    return Fail(path, "there is no sheet " + std::to_string(sheet_number) + " (the document has " +
                          std::to_string(doc.SheetCount()) + ")");
  }
  CWorkForm& sheet = *doc.SheetAt(sheet_number - 1);

  GuiSession gui;
  QtFontMetrics metrics;
  HeadlessTextHost host(doc, metrics);
  // Text that overflows adds pages: the job counts them once the sheet is laid out.
  LayoutSheet(host, sheet);

  // StderrUi, the raster factory and host must outlive the WritePrintJobPdf call, because the
  // surroundings keep only pointers to them.
  StderrUi ui;
  const RasterTargetFactory raster = ImageTargetFactory();
  PrintSurroundings with;
  with.host = &host;
  with.raster = &raster;
  with.ui = &ui;
  const PrintJob job(sheet, PrintOptions{}, PdfPrintDevice(sheet), 0);
  // Without --pages, the range keeps PrintRange's own first and last page.
  PrintRange range;
  if (options.pages) {
    range.first = options.pages->first;
    range.last = options.pages->second;
  }
  // Without --copies, one copy is printed.
  range.copies = options.copies.value_or(1);
  std::string pdf;
  const std::string error = WritePrintJobPdf(job, sheet, range, with, &pdf);
  if (!error.empty()) return Fail(path, error);

  const QueuedJob queued = SendPdfToPrinter(options.printer, JobTitle(path), pdf);
  if (!queued.error.empty()) return Fail(path, queued.error);
  // Printer "Office" with job 42 prints "Office-42".
  std::printf("%s-%d\n", queued.printer.c_str(), queued.job_id);
  return 0;
}

}  // namespace vantre::cli
