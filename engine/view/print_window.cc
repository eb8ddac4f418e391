/*
 * Prints the active sheet and shows its print preview, and both draw their pages through the
 * engine's PrintJob. InstallPrintCommands ties three frame commands to these paths through a
 * guarded frame pointer. Printing builds a job for the PDF device first, so the print dialog can
 * be bounded by its page count. The PDF then goes either to the dialog's output file or to the
 * named printer. Only one preview exists at a time, remembered by a static guarded pointer, and
 * the main window is hidden while it is open. Each page, zoom or mode change rebuilds a job at the
 * shown resolution and redraws the pages into one picture; one shared QPrinter carries set-up
 * choices into later prints.
 */
#include "engine/view/print_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "engine/base/gbk.h"
#include "engine/base/page_choices.h"
#include "engine/base/ui_services.h"
#include "engine/frame/frame.h"
#include "engine/model/native_file.h"
#include "engine/model/print_job.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/print/print_pdf.h"
#include "engine/print/print_queue.h"
#include "engine/view/table_view.h"
#include "engine/view/table_view_pane.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_core/command_ids.h"
#include "platform/atomic_file_device.h"
#include "platform/image_target.h"
#include "platform/qt_canvas.h"

namespace vantre {
namespace {

constexpr char kPreviewTitle[] = "预览窗口";
// Reported when the active sheet has no printable paper.
constexpr char kCommandFailed[] = "命令失败。";
// The preview's zoom steps after the whole page: true size and twice that, as percent.
constexpr int kPreviewZooms[] = {100, 200};
// Grey border in pixels around each page of the preview picture, and between two pages shown side
// by side.
constexpr int kPreviewMargin = 12;
// No page picture of the preview grows past this many pixels a side.
constexpr int kLargestPreviewSide = 12000;
// Resolution for the preview's page count and for its zoom steps: step 1 shows at 96 dots per
// inch, step 2 at 192.
constexpr int kScreenDpi = 96;

// The one open preview. Being a QPointer, it reads null again once the window, which deletes
// itself on close, is gone, so a new preview can then be made.
QPointer<PrintPreviewWindow>& OpenPreview() {
  static QPointer<PrintPreviewWindow> preview;
  return preview;
}

// Null when the active pane is not a table view pane, and then the print commands do nothing.
CTableView* ActiveTableView(COFrame& frame) {
  auto* pane = dynamic_cast<TableViewPane*>(frame.active_pane());
  return pane ? &pane->view() : nullptr;
}

int CurrentPageIndex(SheetController& view) {
  // A negative index, for a current page not found in the sheet, is taken as the first page, index
  // 0.
  return std::max(0, view.Sheet().IndexOfPage(view.CurrentPage()));
}

// The name of the job in the print queue: the document's file name, or the program's.
std::string JobTitle(const CVexaData& doc) {
  const std::string& path = doc.file_name();
  const size_t slash = path.find_last_of('/');
  // An empty path gives the program's name; otherwise the part after the last slash is used, e.g.
  // /docs/plan.vx gives plan.vx, and a path without a slash is used whole.
  if (path.empty()) return "Vantre";
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Bundles what drawing a job needs from the view; raster points at the caller's factory, so the
// result must not outlive that factory.
PrintSurroundings SurroundingsOf(SheetController& view, const RasterTargetFactory* raster,
                                 bool preview) {
  PrintSurroundings with;
  with.host = view.LayoutHost();
  with.view = &view;
  with.raster = raster;
  with.ui = &Ui();
  with.preview = preview;
  return with;
}

// Messages are shown in GBK, so UTF-8 text is converted first.
void ShowError(const std::string& utf8) { Ui().ShowMessage(Utf8ToGbk(utf8), MessageIcon::Error); }

// Prints pages of the active sheet: the print dialog chooses printer, range and copies; the pages
// are drawn into our PDF, which goes to the printer's CUPS queue or, printing to a file, to it.
void PrintActiveSheet(COFrame& frame, QWidget* parent) {
  CTableView* table_view = ActiveTableView(frame);
  if (!table_view) return;
  SheetController& view = table_view->controller();
  CWorkForm& sheet = view.Sheet();
  // A sheet without printable paper is refused before any printer state changes.
  if (!PrintablePaper(sheet)) {
    ShowError(kCommandFailed);
    return;
  }
  // The shared printer keeps choices from the set-up dialog and from earlier prints; its paper is
  // reset from the sheet on each print.
  QPrinter& printer = ApplicationPrinter();
  SetPrinterPaper(printer, sheet);
  // The job is built before the dialog so that its page count bounds the range the user may enter;
  // it is laid out for the PDF device and starts from the current page.
  const PrintJob job(sheet, PrintOptions{}, PdfPrintDevice(sheet), CurrentPageIndex(view));
  QPrintDialog dialog(&printer, parent);
  dialog.setMinMax(1, job.PageCount());
  printer.setFromTo(1, job.PageCount());
  if (dialog.exec() != QDialog::Accepted) return;

  // Only an explicit page range sets first and last; otherwise the range keeps its own defaults.
  PrintRange range;
  if (printer.printRange() == QPrinter::PageRange) {
    range.first = printer.fromPage();
    range.last = printer.toPage();
  }
  range.copies = printer.copyCount();
  const RasterTargetFactory raster = ImageTargetFactory();
  std::string pdf;
  WaitIndicator wait;
  // An empty error string means the PDF was written; every later step keeps that convention.
  std::string error =
      WritePrintJobPdf(job, sheet, range, SurroundingsOf(view, &raster, false), &pdf);
  // Printing to a file writes the PDF there through an atomic device. A failed open, a short write
  // or a failed commit all become an error, and FileWriteErrorMessage's GBK text is turned into
  // UTF-8 for ShowError.
  if (error.empty() && !printer.outputFileName().isEmpty()) {
    AtomicFileDevice file(printer.outputFileName().toStdString());
    if (!file.Open() ||
        file.write(pdf.data(), static_cast<qint64>(pdf.size())) !=
            static_cast<qint64>(pdf.size()) ||
        !file.Commit()) {
      error =
          GbkToUtf8(FileWriteErrorMessage(file.error(), printer.outputFileName().toStdString()));
    }
  } else if (error.empty()) {
    // Otherwise the PDF goes to the chosen printer's queue under the document's file name.
    error = SendPdfToPrinter(printer.printerName().toStdString(), JobTitle(frame.document()), pdf)
                .error;
  }
  if (!error.empty()) ShowError(error);
}

void ShowPreview(COFrame& frame) {
  // A second preview is never made; the open one is brought to the front instead.
  if (PrintPreviewWindow* open = OpenPrintPreview()) {
    open->activateWindow();
    open->raise();
    return;
  }
  CTableView* table_view = ActiveTableView(frame);
  if (!table_view) return;
  if (!PrintablePaper(table_view->controller().Sheet())) {
    ShowError(kCommandFailed);
    return;
  }
  // The window deletes itself on close, so nothing here owns it; OpenPreview only remembers it.
  auto* preview = new PrintPreviewWindow(frame, table_view->controller(), PrintOptions{});
  OpenPreview() = preview;
  QWidget* main = frame.window();
  // Maximized where a window manager places windows; the whole screen where none does.
  if (QScreen* screen = main ? main->screen() : nullptr)
    preview->setGeometry(screen->availableGeometry());
  // The editor stays hidden until the preview's closeEvent shows it again.
  if (main) main->hide();
  preview->showMaximized();
}

}  // namespace

QPrinter& ApplicationPrinter() {
  // Made once at high resolution and never released, so it lasts for the whole run.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

void SetPrinterPaper(QPrinter& printer, const CWorkForm& sheet) {
  if (!PrintablePaper(sheet)) return;
  const PrinterPaper paper = PaperForPages(sheet.PageWidth, sheet.PageHeight, sheet.PageOrient);
  QPageSize size;
  // Known paper codes map to Qt's named sizes. Any other code gets a custom size in millimetres,
  // from width and length divided by ten, e.g. 2100 by 2970 gives 210 by 297 mm.
  switch (paper.code) {
    case kPaperA3: size = QPageSize(QPageSize::A3); break;
    case kPaperA4: size = QPageSize(QPageSize::A4); break;
    case kPaperA5: size = QPageSize(QPageSize::A5); break;
    case kPaperB5: size = QPageSize(QPageSize::JisB5); break;
    default:
      size = QPageSize(QSizeF(paper.width / 10.0, paper.length / 10.0), QPageSize::Millimeter,
                       QString(), QPageSize::ExactMatch);
  }
  printer.setPageSize(size);
  printer.setPageOrientation(paper.orientation == kLandscape ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
  // Full page makes coordinates start at the paper's corner rather than inside the printer's
  // margins.
  printer.setFullPage(true);
}

void InstallPrintCommands(COFrame& frame) {
  // Hooks may run after the frame is gone; the guarded pointer then reads null and they do
  // nothing.
  QPointer<COFrame> guarded(&frame);
  frame.SetCommandHook(cmd::kPrint, [guarded] {
    if (guarded) PrintActiveSheet(*guarded, guarded->window());
  });
  frame.SetCommandHook(cmd::kPrintPreview, [guarded] {
    if (guarded) ShowPreview(*guarded);
  });
  frame.SetCommandHook(cmd::kPrintSetup, [guarded] {
    if (!guarded) return;
    // The dialog edits the shared printer directly, so its result needs no handling here.
    QPageSetupDialog dialog(&ApplicationPrinter(), guarded->window());
    dialog.exec();
  });
}

PrintPreviewWindow* OpenPrintPreview() { return OpenPreview().data(); }

// --- The preview window
// ----------------------------------------------------------------------------

PrintPreviewWindow::PrintPreviewWindow(COFrame& frame, SheetController& view,
                                       const PrintOptions& options)
    : frame_(&frame), view_(view), options_(options) {
  // Deleted on close, which also clears the static pointer that OpenPrintPreview reads.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kPreviewTitle));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  // The actions are kept as members so Refresh can enable them and key presses can trigger them.
  print_ = bar->addAction(QString::fromUtf8("打印(&P)..."));
  next_ = bar->addAction(QString::fromUtf8("下一页(&N)"));
  previous_ = bar->addAction(QString::fromUtf8("前一页(&V)"));
  two_ = bar->addAction(QString::fromUtf8("两页(&T)"));
  zoom_in_ = bar->addAction(QString::fromUtf8("放大(&I)"));
  zoom_out_ = bar->addAction(QString::fromUtf8("缩小(&O)"));
  close_ = bar->addAction(QString::fromUtf8("关闭(&C)"));
  status_ = new QLabel(bar);
  bar->addSeparator();
  bar->addWidget(status_);
  layout->addWidget(bar);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  // One label holds the whole rendered picture; the scroll area scrolls it when it is larger than
  // the viewport.
  pages_ = new QLabel;
  scroll_->setWidget(pages_);
  layout->addWidget(scroll_, 1);

  // In two-page mode next and previous move by a pair; ShowPage clamps, so stepping past either
  // end stops at the first or last page.
  connect(next_, &QAction::triggered, this, [this] { ShowPage(page_ + (two_pages_ ? 2 : 1)); });
  connect(previous_, &QAction::triggered, this, [this] { ShowPage(page_ - (two_pages_ ? 2 : 1)); });
  connect(two_, &QAction::triggered, this, [this] { SetTwoPages(!two_pages_); });
  connect(zoom_in_, &QAction::triggered, this, &PrintPreviewWindow::ZoomIn);
  connect(zoom_out_, &QAction::triggered, this, &PrintPreviewWindow::ZoomOut);
  connect(close_, &QAction::triggered, this, &QWidget::close);
  connect(print_, &QAction::triggered, this, [this] {
    // close() ends this window, so the frame is kept in a local guarded pointer and printing
    // starts over the restored editor.
    QPointer<COFrame> frame_after = frame_;
    close();
    if (frame_after) PrintActiveSheet(*frame_after, frame_after->window());
  });
  // Starts at the editor's current page, counted from 1, e.g. index 0 gives page 1; with no pages
  // the upper bound is still 1.
  page_ = std::clamp(CurrentPageIndex(view_) + 1, 1, std::max(page_count(), 1));
  Refresh();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

int PrintPreviewWindow::page_count() const {
  // The preview's printable area is the paper: oversized pieces count the same as on paper of
  // the page's size.
  PrintDevice device{kScreenDpi, {}};
  device.printable = {0, 0, ToPrinterPixels(view_.Sheet().PageWidth, 100, kScreenDpi),
                      ToPrinterPixels(view_.Sheet().PageHeight, 100, kScreenDpi)};
  // A new job is laid out on every call, so the count follows the sheet as it is now.
  return PrintJob(view_.Sheet(), options_, device, CurrentPageIndex(view_)).PageCount();
}

void PrintPreviewWindow::ShowPage(int page) {
  // E.g. with 5 pages, 7 becomes 5 and 0 becomes 1.
  page_ = std::clamp(page, 1, std::max(page_count(), 1));
  Refresh();
}

void PrintPreviewWindow::SetTwoPages(bool two) {
  two_pages_ = two;
  Refresh();
}

void PrintPreviewWindow::ZoomIn() {
  // Steps run from 0, the fit, up to the number of preset zooms, here 2.
  zoom_step_ = std::min(zoom_step_ + 1, static_cast<int>(std::size(kPreviewZooms)));
  Refresh();
}

void PrintPreviewWindow::ZoomOut() {
  zoom_step_ = std::max(zoom_step_ - 1, 0);
  Refresh();
}

int PrintPreviewWindow::ShownDpi() const {
  const CWorkForm& sheet = view_.Sheet();
  int dpi = kScreenDpi;
  if (zoom_step_ > 0) {
    // Step 1 gives 96 * 100 / 100 = 96; step 2 gives 192.
    dpi = kScreenDpi * kPreviewZooms[zoom_step_ - 1] / 100;
  } else {
    // The whole page (or both pages) in the window.
    const QSize room = scroll_->viewport()->size() - QSize(2 * kPreviewMargin, 2 * kPreviewMargin);
    const int64_t across = static_cast<int64_t>(sheet.PageWidth) * (two_pages_ ? 2 : 1);
    // E.g. a viewport 824 wide leaves 800, and PageWidth 2100 gives 800 * 254 / 2100 = 96 for one
    // page, half that for two; the smaller of the width and height fits wins, so everything shows.
    // The max(…, 1) guards keep the division defined.
    const int by_width = static_cast<int>(std::max<int64_t>(room.width(), 1) * 254 / across);
    const int by_height =
        static_cast<int>(int64_t{std::max(room.height(), 1)} * 254 / std::max(sheet.PageHeight, 1));
    dpi = std::min(by_width, by_height);
  }
  const int32_t longest = std::max(sheet.PageWidth, sheet.PageHeight);
  // Caps the longest side at kLargestPreviewSide pixels: a longest side of 2970 gives 12000 * 254
  // / 2970 = 1026. The result never drops below 4, even when that cap is lower.
  const int largest = static_cast<int>(int64_t{kLargestPreviewSide} * 254 / std::max(longest, 1));
  return std::clamp(dpi, 4, std::max(largest, 4));
}

// Read back from the label, so it is the picture of the last Refresh.
QImage PrintPreviewWindow::Picture() const { return pages_->pixmap().toImage(); }

void PrintPreviewWindow::Refresh() {
  const int count = page_count();
  // Two pages only when another follows the current one; on the last page, two-page mode shows
  // one.
  const int shown = two_pages_ && page_ < count ? 2 : 1;
  const CWorkForm& sheet = view_.Sheet();
  const int dpi = ShownDpi();
  const QSize page_size(ToPrinterPixels(sheet.PageWidth, 100, dpi),
                        ToPrinterPixels(sheet.PageHeight, 100, dpi));
  // Room for each page plus a margin before, between and after: two pages 794 wide give 2 * 794 +
  // 3 * 12 = 1624.
  QImage picture(shown * page_size.width() + (shown + 1) * kPreviewMargin,
                 page_size.height() + 2 * kPreviewMargin, QImage::Format_RGB32);
  picture.fill(QColor(128, 128, 128));
  // Like page_count's device, but at the shown resolution, with the whole page as the printable
  // area.
  PrintDevice device{dpi, {0, 0, page_size.width(), page_size.height()}};
  const PrintJob job(view_.Sheet(), options_, device, CurrentPageIndex(view_));
  const RasterTargetFactory raster = ImageTargetFactory();
  const PrintSurroundings with = SurroundingsOf(view_, &raster, true);
  for (int i = 0; i < shown; ++i) {
    QImage page(page_size, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      QPainter painter(&page);
      QtCanvas canvas(&painter, dpi, true);
      job.DrawPage(canvas, page_ + i, with);
    }
    QPainter painter(&picture);
    const QPoint at(kPreviewMargin + i * (page_size.width() + kPreviewMargin), kPreviewMargin);
    painter.drawImage(at, page);
    painter.setPen(Qt::black);
    // A one-pixel black frame around the page.
    painter.drawRect(QRect(at, page_size).adjusted(-1, -1, 0, 0));
  }
  pages_->setPixmap(QPixmap::fromImage(picture));
  pages_->resize(picture.size());
  status_->setText(QString::fromUtf8("第 %1 页 / 共 %2 页").arg(page_).arg(count));
  // E.g. 5 pages, page 4, two-page mode: 4 + 2 = 6 > 5, so next is off.
  next_->setEnabled(page_ + shown <= count);
  previous_->setEnabled(page_ > 1);
  // The button names the mode it switches to.
  two_->setText(QString::fromUtf8(two_pages_ ? "一页(&T)" : "两页(&T)"));
  zoom_in_->setEnabled(zoom_step_ < static_cast<int>(std::size(kPreviewZooms)));
  zoom_out_->setEnabled(zoom_step_ > 0);
}

void PrintPreviewWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Page keys go through the actions, the same path as the toolbar buttons.
    case Qt::Key_PageUp: previous_->trigger(); return;
    case Qt::Key_PageDown: next_->trigger(); return;
    case Qt::Key_Escape: close(); return;
    default: QWidget::keyPressEvent(event);
  }
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the fit step depends on the window's size.
  if (zoom_step_ == 0) Refresh();
}

void PrintPreviewWindow::closeEvent(QCloseEvent* event) {
  // The editor comes back as it was; the preview's print options end with it.
  if (frame_) {
    // The frame may already be gone; the guarded pointer then skips this.
    if (QWidget* main = frame_->window()) main->show();
    frame_->update();
  }
  QWidget::closeEvent(event);
}

}  // namespace vantre
