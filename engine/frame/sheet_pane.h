// One sheet's view as its frame sees it: a window to place, a command target to route to, the zoom,
// the undo history and what the rulers follow. The table view answers it through TableViewPane;
// frame tests give light stand-ins so the frame's own logic runs without a full view.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/geometry.h"

class QScrollBar;
class QWidget;

namespace vantre {

class CVexaData;
class CWorkForm;
class CommandTarget;
class UndoManager;
class ViewHost;

class SheetPane {
 public:
  virtual ~SheetPane() = default;
  virtual QWidget* widget() = 0;
  // The view's scroll bars, children of the frame that places them; null for a view without.
  virtual QScrollBar* horizontal_scroll_bar() const = 0;
  virtual QScrollBar* vertical_scroll_bar() const = 0;
  virtual CommandTarget& commands() = 0;
  virtual CWorkForm& sheet() = 0;
  // Binds to the sheet and shows its start (after creation and after New).
  virtual void OnInitialUpdate() = 0;
  virtual void SetZoomMode(int mode, int percent) = 0;
  virtual int zoom_mode() const = 0;
  virtual int zoom_percent() const = 0;
  virtual UndoManager* undo() = 0;
  // Ends typing, selections and tool states.
  virtual void ResetForNewDocument() = 0;
  // The current page's top-left corner in the view's client pixels.
  virtual CPoint PageOrigin() const = 0;
  // The part of the current page in sight, in 0.1 mm from its top-left corner.
  virtual CRect VisibleDocumentRect() const = 0;
};

// Makes the view of `sheet` as a child of `parent`.
using SheetPaneFactory = std::function<std::unique_ptr<SheetPane>(
    QWidget* parent, ViewHost& host, CVexaData& doc, CWorkForm& sheet)>;

}  // namespace vantre
