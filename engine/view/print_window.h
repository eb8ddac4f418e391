// Printing from the editor: the printer set-up (57606), printing through the print dialog (57607)
// and the preview window (57609). Every page goes through the engine's print job: the preview
// draws it on the screen, printing writes it into our PDF and hands that to CUPS (or, when the
// dialog prints to a file, writes the PDF there).
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/model/print_layout.h"

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;

namespace vantre {

class COFrame;
class CWorkForm;
class PrintJob;
class SheetController;

// The application's printer settings (printer, paper, orientation), made on first use with the
// system's default printer.
QPrinter& ApplicationPrinter();

// The page size in the printer's terms for the pages of `sheet`: paper code, size and orientation.
void SetPrinterPaper(QPrinter& printer, const CWorkForm& sheet);

// Gives the frame its printing commands.
void InstallPrintCommands(COFrame& frame);

// The preview: the pages of the active sheet as they print, with its own controls. The frame's
// window is hidden while it is open and comes back when it closes.
class PrintPreviewWindow : public QWidget {
 public:
  PrintPreviewWindow(COFrame& frame, SheetController& view, const PrintOptions& options);
  ~PrintPreviewWindow() override;

  int page() const { return page_; }  // from 1
  int page_count() const;
  bool two_pages() const { return two_pages_; }
  int zoom_step() const { return zoom_step_; }

  void ShowPage(int page);
  void SetTwoPages(bool two);
  void ZoomIn();
  void ZoomOut();
  // What the window shows as a picture (the pages at the current zoom on their grey ground).
  QImage Picture() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Refresh();
  int ShownDpi() const;

  QPointer<COFrame> frame_;
  SheetController& view_;
  PrintOptions options_;
  std::unique_ptr<PrintJob> job_;
  int page_ = 1;
  bool two_pages_ = false;
  int zoom_step_ = 0;  // 0 the whole page in the window, then larger
  QScrollArea* scroll_ = nullptr;
  QLabel* pages_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* print_ = nullptr;
  QAction* next_ = nullptr;
  QAction* previous_ = nullptr;
  QAction* two_ = nullptr;
  QAction* zoom_in_ = nullptr;
  QAction* zoom_out_ = nullptr;
  QAction* close_ = nullptr;
};

// The open preview, if any.
PrintPreviewWindow* OpenPrintPreview();

}  // namespace vantre
