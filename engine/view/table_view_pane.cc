/*
 * Wraps a CTableView as the frame's SheetPane. The constructor makes the view under `parent` and
 * keeps the sheet reference, and every pane call is passed to the view, which passes it to its
 * controller. TableViewPaneFactory gives the frame a callable that builds one such pane for each
 * sheet it is handed.
 */
#include "engine/view/table_view_pane.h"

#include "engine/view/table_view.h"

namespace vantre {

// sheet_ is declared before view_, so it is bound first; the view then builds its controller for
// that same sheet.
TableViewPane::TableViewPane(QWidget* parent, ViewHost& host, CVexaData& doc, CWorkForm& sheet)
    : sheet_(sheet), view_(std::make_unique<CTableView>(parent, host, doc, sheet)) {}

TableViewPane::~TableViewPane() = default;

QWidget* TableViewPane::widget() { return view_.get(); }
QScrollBar* TableViewPane::horizontal_scroll_bar() const { return view_->horizontalScrollBar(); }
QScrollBar* TableViewPane::vertical_scroll_bar() const { return view_->verticalScrollBar(); }
// The view itself is the command target; it answers every command through its controller.
CommandTarget& TableViewPane::commands() { return *view_; }
void TableViewPane::OnInitialUpdate() { view_->OnInitialUpdate(); }
void TableViewPane::SetZoomMode(int mode, int percent) { view_->SetZoomMode(mode, percent); }
int TableViewPane::zoom_mode() const { return view_->zoom_mode(); }
int TableViewPane::zoom_percent() const { return view_->zoom_percent(); }
// The view's undo manager is a reference, so this pointer is never null while the pane lives.
UndoManager* TableViewPane::undo() { return &view_->Undo(); }
void TableViewPane::ResetForNewDocument() { view_->ResetForNewDocument(); }
CPoint TableViewPane::PageOrigin() const { return view_->PageOrigin(); }
CRect TableViewPane::VisibleDocumentRect() const { return view_->VisibleDocumentRect(); }

SheetPaneFactory TableViewPaneFactory() {
  return [](QWidget* parent, ViewHost& host, CVexaData& doc,
            CWorkForm& sheet) -> std::unique_ptr<SheetPane> {
    return std::make_unique<TableViewPane>(parent, host, doc, sheet);
  };
}

}  // namespace vantre
