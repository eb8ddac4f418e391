/*
 * Draws the pages of a document into PDF bytes or a PNG picture. Both exports run inside a
 * GuiSession and measure text through a HeadlessTextHost backed by Qt font metrics. Each page is
 * laid out again just before it is drawn, so frames get any text that overflowed into them. Files
 * are written through an AtomicFileDevice that is opened, written and then committed, and any
 * failure comes back as a message string that is empty on success.
 */
#include "cli/page_export.h"

#include "cli/gui_session.h"

#include <cstdio>
#include <memory>
#include <optional>

#include <QGuiApplication>
#include <QImage>

#include "engine/base/gbk.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/native_file.h"
#include "engine/model/page_layout.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/pdf/pdf_canvas.h"
#include "engine/print/print_pdf.h"
#include "platform/atomic_file_device.h"
#include "platform/font_faces.h"
#include "platform/image_target.h"
#include "platform/qt_font_metrics.h"

namespace vantre::cli {
namespace {

void DrawPrinted(Canvas& canvas, CTablePage& page, HeadlessTextHost& host) {
  // Frames that still wait for their text (the document's layout handed it on) get it now.
  LayoutPage(host, page);
  PaintContext pc(canvas);
  // Drawn as for printing; the same host serves as both the text host and the view.
  pc.printing = true;
  // An exported page is the page as it looks, background and watermark included.
  pc.print_background = true;
  pc.text_host = &host;
  pc.view = &host;
  page.Draw(pc);
}

// The reason an output file could not be written, as a save gives it.
std::string WriteFailure(const AtomicFileDevice& file, const std::string& path) {
  return GbkToUtf8(FileWriteErrorMessage(file.error(), path));
}

}  // namespace

std::string WritePdf(CVexaData& doc, HeadlessTextHost& host, std::string* pdf) {
  PdfDocument document;
  bool any = false;
  for (const auto& sheet : doc.sheets()) {
    // A sheet whose paper PrintablePaper refuses contributes no pages at all.
    if (!PrintablePaper(*sheet)) continue;
    for (const auto& page : sheet->pages()) {
      // Each PDF page takes the size of its own sheet, so sheets with different paper can share
      // one file.
      DrawPrinted(document.NewPage(sheet->PageWidth / 10.0, sheet->PageHeight / 10.0), *page, host);
      any = true;
    }
  }
  // Reached when every sheet was skipped or had no pages; *pdf is then left untouched.
  if (!any) return "the document has no pages";
  *pdf = document.Finish();
  return {};
}

std::string ExportPdf(CVexaData& doc, const std::string& path, FontMetrics* laidOutWith) {
  GuiSession gui;
  QtFontMetrics ownMetrics;
  // ownMetrics is declared before host, so it is still alive for as long as host uses it. A given
  // laidOutWith is used as it stands, and layout is skipped.
  HeadlessTextHost host(doc, laidOutWith ? *laidOutWith : ownMetrics);
  if (!laidOutWith) LayoutDocument(host, doc);

  std::string pdf;
  std::string error = WritePdf(doc, host, &pdf);
  if (!error.empty()) return error;
  AtomicFileDevice file(path);
  if (!file.Open()) return WriteFailure(file, path);
  // A short write and a failed commit are reported the same way, as a failure of the device.
  if (file.write(pdf.data(), static_cast<qint64>(pdf.size())) != static_cast<qint64>(pdf.size()) ||
      !file.Commit()) {
    return WriteFailure(file, path);
  }
  return {};
}

std::string ExportPng(CVexaData& doc, const std::string& path, const PictureChoice& choice) {
  // The sheet is checked before the GuiSession is created, so a bad choice fails without starting
  // Qt.
  if (choice.sheet < 1 || choice.sheet > doc.SheetCount()) {
    return "there is no sheet " + std::to_string(choice.sheet) + " (the document has " +
           std::to_string(doc.SheetCount()) + ")";
  }
  CWorkForm& sheet = *doc.SheetAt(choice.sheet - 1);
  GuiSession gui;
  QtFontMetrics metrics;
  HeadlessTextHost host(doc, metrics);
  // Text that overflows adds pages: count them once the sheet is laid out.
  LayoutSheet(host, sheet);
  // The page is checked only after layout: a sheet saved with one page whose text overflows onto
  // three accepts page 3.
  if (choice.page < 1 || choice.page > sheet.PageCount()) {
    return "there is no page " + std::to_string(choice.page) + " in sheet " +
           std::to_string(choice.sheet) + " (it has " + std::to_string(sheet.PageCount()) + ")";
  }
  CTablePage& page = *sheet.PageAt(choice.page - 1);
  LayoutPage(host, page);

  constexpr int kDpi = 96;
  std::optional<RasterImage> picture =
      RenderToBitmap(page, choice.zoom, kDpi, ImageTargetFactory(), &host);
  if (!picture) return "the page is too large for a picture at this zoom";

  // Copied row by row into the QImage's own buffer, one scan line at a time.
  QImage image(picture->width, picture->height, QImage::Format_RGB32);
  for (int y = 0; y < picture->height; ++y) {
    const uint32_t* row = picture->pixels.data() + static_cast<size_t>(y) * picture->width;
    std::copy(row, row + picture->width, reinterpret_cast<uint32_t*>(image.scanLine(y)));
  }
  // 96 / 0.0254 is 3779.5, which rounds to 3780 dots per metre, so the file records 96 dpi.
  const int dotsPerMeter = static_cast<int>(kDpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  AtomicFileDevice file(path);
  if (!file.Open()) return WriteFailure(file, path);
  if (!image.save(&file, "PNG"))
    return file.error() ? WriteFailure(file, path) : "cannot encode the picture";
  if (!file.Commit()) return WriteFailure(file, path);
  return {};
}

}  // namespace vantre::cli
