// A scripted view for the tests of the object tools and the undo history: a new document whose
// sheet has the pages asked for, stacked one under another in device space at a scale of two
// document units per pixel (so a tool that forgets to convert shows it), a selection list, and a
// record of everything the tools asked of the view.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/undo_manager.h"

namespace vantre::testing {

class FakeToolView : public ToolView {
 public:
  static constexpr int32_t kUnitsPerPixel = 2;
  // Device pixels from the top of one page to the top of the next; A4 is 1485 pixels high here,
  // so a gap of 515 pixels lies between pages.
  static constexpr int32_t kPageStride = 2000;

  explicit FakeToolView(int pageCount = 1, int undoDepth = 30) {
    document_.NewDocument();
    while (Sheet().PageCount() < pageCount) Sheet().NewPage();
    current_page_ = Sheet().PageAt(0);
    undo_ = std::make_unique<UndoManager>(*this, undoDepth);
  }

  CTablePage& Page(int index) { return *Sheet().PageAt(index); }
  // Puts `object` on page `index` without touching the history.
  CBasicObj* Place(int index, std::unique_ptr<CBasicObj> object) {
    return Page(index).AddObject(nullptr, std::move(object));
  }
  // The device point showing `point` (page units) of page `index`.
  CPoint Device(int index, CPoint point) const {
    return {point.x / kUnitsPerPixel, index * kPageStride + point.y / kUnitsPerPixel};
  }

  // --- ToolView --------------------------------------------------------------------------------
  CVexaData& Document() override { return document_; }
  CWorkForm& Sheet() override { return *document_.SheetAt(0); }

  CTablePage* PageAtPoint(CPoint device) override {
    if (device.y < 0 || device.x < 0) return nullptr;
    int index = device.y / kPageStride;
    CTablePage* page = Sheet().PageAt(index);
    if (!page) return nullptr;
    int32_t y = device.y - index * kPageStride;
    if (device.x * kUnitsPerPixel >= Sheet().PageWidth || y * kUnitsPerPixel >= Sheet().PageHeight)
      return nullptr;
    return page;
  }
  CTablePage* CurrentPage() override { return current_page_; }
  void SetCurrentPage(CTablePage* page) override { current_page_ = page; }
  CPoint DeviceToPage(const CTablePage& page, CPoint device) const override {
    int index = document_.SheetAt(0)->IndexOfPage(&page);
    return {device.x * kUnitsPerPixel, (device.y - index * kPageStride) * kUnitsPerPixel};
  }
  CPoint PageToDevice(const CTablePage& page, CPoint point) const override {
    return Device(document_.SheetAt(0)->IndexOfPage(&page), point);
  }
  int32_t PixelsToDocument(int32_t pixels) const override { return pixels * kUnitsPerPixel; }

  const std::vector<CBasicObj*>& Selection() const override { return selection_; }
  void Select(CBasicObj* object, bool add) override {
    if (!add) selection_.clear();
    if (std::find(selection_.begin(), selection_.end(), object) == selection_.end())
      selection_.push_back(object);
  }
  void Deselect(CBasicObj* object) override { std::erase(selection_, object); }
  void ClearSelection() override { selection_.clear(); }
  bool InSelectionMode() const override { return selection_mode; }

  void CaptureMouse() override { captured = true; }
  void ReleaseMouse() override { captured = false; }
  void StartDragTimer() override { timer_running = true; }
  void StopDragTimer() override { timer_running = false; }
  void SetCursorShape(CursorShape shape) override { cursor = shape; }
  void SetFeedback(std::vector<FeedbackOutline> outlines) override {
    feedback = std::move(outlines);
  }

  UndoManager& Undo() override { return *undo_; }
  void ReturnToSelectTool() override { ++returns_to_select; }
  void PassClickToTextTool(unsigned /*flags*/, CPoint device) override {
    text_clicks.push_back(device);
  }
  bool AltSelectsBelowText() const override { return alt_sel; }

  // --- ObjectView ------------------------------------------------------------------------------
  void InvalidatePageRect(const CTablePage* /*page*/, const CRect& /*rect*/) override {
    ++invalidations;
  }
  bool IsSelected(const CBasicObj* object) const override {
    return std::find(selection_.begin(), selection_.end(), object) != selection_.end();
  }
  void RelayoutText(CTablePage* /*page*/) override { ++relayouts; }
  bool IsReadOnlyProtected() const override { return read_only; }
  void SetModified() override { document_.SetModified(true); }

  // --- What the tools asked for, and the settings they read ------------------------------------
  CursorShape cursor = CursorShape::Arrow;
  std::vector<FeedbackOutline> feedback;
  bool captured = false;
  bool timer_running = false;
  std::vector<CPoint> text_clicks;
  int invalidations = 0;
  int relayouts = 0;
  bool selection_mode = false;
  bool alt_sel = true;
  bool read_only = false;
  int returns_to_select = 0;

 private:
  CVexaData document_;
  std::vector<CBasicObj*> selection_;
  CTablePage* current_page_ = nullptr;
  std::unique_ptr<UndoManager> undo_;  // after the document: it goes first
};

}  // namespace vantre::testing
