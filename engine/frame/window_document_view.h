// DocumentView for the editor's window: what opening, saving and New ask of the view is done on the
// frame and its sheet views. Content is replaced under the views' feet (the sheets they show are
// deleted), so every view is dropped before a replacement and the frame is brought back in step
// right after it, and once more when control returns to the event loop in case the replacement
// failed half-way.
#pragma once

#include <memory>

#include "engine/io/document_view.h"

namespace vantre {

class COFrame;
class FontMetrics;

class WindowDocumentView : public DocumentView {
 public:
  explicit WindowDocumentView(COFrame& frame);
  ~WindowDocumentView() override;

  void ResetEditingState() override;
  void ClearUndoHistory() override;
  void RemoveExtraSheetWindows() override;
  void RebuildSheetWindows() override;
  void ResetCaret() override;
  void Redraw() override;
  void RefreshAfterOpen() override;
  CTextObj* CaretTextColumn() override;
  void LayOutDocument(CVexaData& doc) override;

 private:
  void SyncSoon();

  COFrame& frame_;
  std::unique_ptr<FontMetrics> metrics_;
  std::unique_ptr<HeadlessDocumentView> layout_;
};

}  // namespace vantre
