#include "engine/frame/window_document_view.h"

#include <QPointer>
#include <QTimer>

#include "engine/frame/frame.h"
#include "engine/model/vexa_data.h"
#include "engine/undo/undo_manager.h"
#include "platform/qt_font_metrics.h"

namespace vantre {

WindowDocumentView::WindowDocumentView(COFrame& frame)
    : frame_(frame),
      metrics_(std::make_unique<QtFontMetrics>()),
      layout_(std::make_unique<HeadlessDocumentView>(metrics_.get())) {}

WindowDocumentView::~WindowDocumentView() = default;

void WindowDocumentView::SyncSoon() {
  QPointer<COFrame> frame(&frame_);
  QTimer::singleShot(0, &frame_, [frame] {
    if (frame) frame->SyncWithDocument();
  });
}

void WindowDocumentView::ResetEditingState() {
  // Called before a read replaces the sheets: no view may keep pointing into them. A read that
  // fails leaves a new document without asking for windows again, hence the later sync.
  frame_.DropAllViews();
  SyncSoon();
}

void WindowDocumentView::ClearUndoHistory() {
  for (int i = 0; i < frame_.document().SheetCount(); ++i) {
    if (SheetPane* pane = frame_.PaneOfSheet(i)) {
      if (UndoManager* undo = pane->undo()) undo->Clear();
    }
  }
}

void WindowDocumentView::RemoveExtraSheetWindows() {
  // Called before New empties the document; the view of the first sheet goes as well, since its
  // sheet is replaced too. New shows sheet 0 without its password: nothing is left to protect.
  frame_.DropAllViews();
  SyncSoon();
}

void WindowDocumentView::RebuildSheetWindows() { frame_.SyncWithDocument(); }

void WindowDocumentView::ResetCaret() {
  if (SheetPane* pane = frame_.active_pane()) pane->ResetForNewDocument();
}

void WindowDocumentView::Redraw() {
  frame_.SyncWithDocument();
  if (SheetPane* pane = frame_.active_pane()) pane->widget()->update();
  frame_.RefreshRulers();
}

void WindowDocumentView::RefreshAfterOpen() {
  // Some readers (the XML form) replace the sheets after the windows were rebuilt for the emptied
  // document; views made then are fresh, with nothing selected, and are simply made again.
  frame_.DropAllViews();
  frame_.SyncWithDocument();
  if (SheetPane* pane = frame_.active_pane()) {
    pane->SetZoomMode(pane->zoom_mode(), pane->zoom_percent());
    pane->widget()->update();
  }
  frame_.RefreshRulers();
}

CTextObj* WindowDocumentView::CaretTextColumn() {
  // The view keeps its caret to itself; imports then go to the sheet's first text column.
  return nullptr;
}

void WindowDocumentView::LayOutDocument(CVexaData& doc) { layout_->LayOutDocument(doc); }

}  // namespace vantre
