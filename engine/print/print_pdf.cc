/*
 * Checks a sheet's paper size and a page range, then draws the chosen pages into a PDF at 1200
 * pixels an inch. The device size comes from the same resolution, so the layout is computed in the
 * pixels the PDF uses. Copies repeat the whole range in order.
 */
#include "engine/print/print_pdf.h"

#include "engine/model/work_form.h"
#include "engine/pdf/pdf_canvas.h"

namespace vantre {
namespace {

// Printer pixels of the PDF job: fine enough that nothing a page draws loses its place.
constexpr int kPdfPrintDpi = 1200;

}  // namespace

bool PrintablePaper(const CWorkForm& sheet) {
  // Zero, negative or oversized pages fail, so no PDF page is made without an area.
  return sheet.PageWidth > 0 && sheet.PageHeight > 0 && sheet.PageWidth <= kLargestPaper &&
         sheet.PageHeight <= kLargestPaper;
}

PrintDevice PdfPrintDevice(const CWorkForm& sheet) {
  PrintDevice device;
  device.dpi = kPdfPrintDpi;
  device.printable = {0, 0, ToPrinterPixels(sheet.PageWidth, 100, kPdfPrintDpi),
                      ToPrinterPixels(sheet.PageHeight, 100, kPdfPrintDpi)};
  return device;
}

std::string WritePrintJobPdf(const PrintJob& job, const CWorkForm& sheet, const PrintRange& range,
                             const PrintSurroundings& with, std::string* pdf) {
  if (!PrintablePaper(sheet)) return "the sheet's page has no printable size";
  const int count = job.PageCount();
  // A last of 0 is resolved before the checks: with 5 pages it becomes 5.
  const int last = range.last == 0 ? count : range.last;
  if (count < 1) return "the sheet has no pages";
  if (range.first < 1 || range.first > last || last > count) {
    return "there are no pages " + std::to_string(range.first) + " to " + std::to_string(last) +
           " (the job has " + std::to_string(count) + ")";
  }
  if (range.copies < 1 || range.copies > kMostPrintCopies) {
    return "copies must be from 1 to " + std::to_string(kMostPrintCopies);
  }
  PdfDocument document(kPdfPrintDpi);
  for (int copy = 0; copy < range.copies; ++copy) {
    // The copy loop is outside the page loop, so copies come out collated: 1 2 3, 1 2 3.
    for (int n = range.first; n <= last; ++n) {
      job.DrawPage(document.NewPage(sheet.PageWidth / 10.0, sheet.PageHeight / 10.0), n, with);
    }
  }
  *pdf = document.Finish();
  return {};
}

}  // namespace vantre
