// The table view as the frame's sheet pane, and the factory the frame uses by default.
#pragma once

#include <memory>

#include "engine/frame/sheet_pane.h"

namespace vantre {

// A forward declaration is enough here because the destructor is defined in the .cc file, where
// unique_ptr can see the complete CTableView.
class CTableView;

class TableViewPane : public SheetPane {
 public:
  TableViewPane(QWidget* parent, ViewHost& host, CVexaData& doc, CWorkForm& sheet);
  ~TableViewPane() override;

  // Gives callers the view itself when they need more than SheetPane offers.
  CTableView& view() { return *view_; }

  QWidget* widget() override;
  QScrollBar* horizontal_scroll_bar() const override;
  QScrollBar* vertical_scroll_bar() const override;
  CommandTarget& commands() override;
  CWorkForm& sheet() override { return sheet_; }
  void OnInitialUpdate() override;
  void SetZoomMode(int mode, int percent) override;
  int zoom_mode() const override;
  int zoom_percent() const override;
  UndoManager* undo() override;
  void ResetForNewDocument() override;
  CPoint PageOrigin() const override;
  CRect VisibleDocumentRect() const override;

 private:
  // The sheet given at construction; sheet() returns it.
  CWorkForm& sheet_;
  std::unique_ptr<CTableView> view_;
};

// Each call of the returned factory makes a new TableViewPane.
SheetPaneFactory TableViewPaneFactory();

}  // namespace vantre
