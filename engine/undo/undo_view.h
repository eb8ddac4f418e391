// What undoing and redoing a record needs from the view it happens in: the document and sheet it
// shows, the page to make current, the selection to restore, and whatever lays text out again. The
// tools' ToolView extends it; tests pass the tools' double.
#pragma once

#include "engine/objects/object_view.h"

namespace vantre {

class CBasicObj;
class CTablePage;
class CVexaData;
class CWorkForm;
class TextHost;

class UndoView : public ObjectView {
 public:
  virtual CVexaData& Document() = 0;
  virtual CWorkForm& Sheet() = 0;
  virtual void SetCurrentPage(CTablePage* page) = 0;

  // Adds `object` (Shift) or makes it the only selected object; repaints the trackers involved.
  virtual void Select(CBasicObj* object, bool add) = 0;
  virtual void Deselect(CBasicObj* object) = 0;
  virtual void ClearSelection() = 0;

  // What lays text out again in this view (recomputed table cells after an undo); null when the
  // view has none.
  virtual TextHost* LayoutHost() { return nullptr; }
};

}  // namespace vantre
