// What opening, saving and emptying a document ask of the view that shows it. The editor's view
// implements it; tools and tests use the headless one, which has nothing to update.
#pragma once

#include <memory>

namespace vantre {

class CTextObj;
class CVexaData;
class FontMetrics;

class DocumentView {
 public:
  virtual ~DocumentView() = default;
  // Ends typing, selections and tool states before the content is replaced.
  virtual void ResetEditingState() = 0;
  // Empties the undo and redo histories.
  virtual void ClearUndoHistory() = 0;
  // Removes the windows of every sheet but the first.
  virtual void RemoveExtraSheetWindows() = 0;
  // Makes the windows and tabs of the document's sheets.
  virtual void RebuildSheetWindows() = 0;
  // Puts the text tool's caret at the start of the first text column.
  virtual void ResetCaret() = 0;
  virtual void Redraw() = 0;
  // Shows the new content after an open: scrolls to the start, updates rulers and tabs.
  virtual void RefreshAfterOpen() = 0;
  // The text column the text tool's caret is in, or null when there is none.
  virtual CTextObj* CaretTextColumn() = 0;
  // Lays out the text of the whole document, once an import has filled its first column.
  virtual void LayOutDocument(CVexaData& doc) = 0;
};

class HeadlessDocumentView : public DocumentView {
 public:
  // Lays text out with `metrics` (not owned), or without them with the fixed metrics that need no
  // font files.
  explicit HeadlessDocumentView(FontMetrics* metrics = nullptr);
  ~HeadlessDocumentView() override;

  void ResetEditingState() override {}
  void ClearUndoHistory() override {}
  void RemoveExtraSheetWindows() override {}
  void RebuildSheetWindows() override {}
  void ResetCaret() override {}
  void Redraw() override {}
  void RefreshAfterOpen() override {}
  CTextObj* CaretTextColumn() override { return nullptr; }
  void LayOutDocument(CVexaData& doc) override;
  // Whether a document was laid out through this view.
  bool laid_out() const { return laid_out_; }

 private:
  std::unique_ptr<FontMetrics> own_metrics_;
  FontMetrics* metrics_;
  bool laid_out_ = false;
};

}  // namespace vantre
