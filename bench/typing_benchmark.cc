// Typing into a long document through the text tool: the insertion, the pour from the edited row
// through the frames the view shows, the undo record and the invalidation, at the start, the middle
// and the end of a 1,000-page document; a paste of about 100 pages of plain text; and bold applied
// to the whole 1,000-page document and undone. The view
// shows the page being edited and the one after it, as a window does. Measured with the fixed
// metrics, so that the figures depend on the engine alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/page_layout.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/text_obj.h"
#include "engine/tools/text_format.h"
#include "engine/tools/text_tool.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/undo_manager.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

// The view around one document: no pages on screen, no pointer; it counts what is asked of it.
class BenchView : public ToolView {
 public:
  explicit BenchView(CVexaData& document) : document_(document), undo_(*this, 30) {}
  CVexaData& Document() override { return document_; }
  CWorkForm& Sheet() override { return *document_.SheetAt(0); }
  CTablePage* PageAtPoint(CPoint) override { return nullptr; }
  CTablePage* CurrentPage() override { return Sheet().PageAt(0); }
  void SetCurrentPage(CTablePage*) override {}
  CPoint DeviceToPage(const CTablePage&, CPoint device) const override { return device; }
  CPoint PageToDevice(const CTablePage&, CPoint point) const override { return point; }
  int32_t PixelsToDocument(int32_t pixels) const override { return pixels; }
  const std::vector<CBasicObj*>& Selection() const override { return selection_; }
  void Select(CBasicObj*, bool) override {}
  void Deselect(CBasicObj*) override {}
  void ClearSelection() override {}
  bool InSelectionMode() const override { return false; }
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  void StartDragTimer() override {}
  void StopDragTimer() override {}
  void SetCursorShape(CursorShape) override {}
  void SetFeedback(std::vector<FeedbackOutline>) override {}
  UndoManager& Undo() override { return undo_; }
  void PassClickToTextTool(unsigned, CPoint) override {}
  bool AltSelectsBelowText() const override { return true; }
  void InvalidatePageRect(const CTablePage*, const CRect&) override { ++invalidations; }
  bool IsSelected(const CBasicObj*) const override { return false; }
  void RelayoutText(CTablePage*) override {}
  bool IsReadOnlyProtected() const override { return false; }
  void SetModified() override { document_.SetModified(true); }

  int64_t invalidations = 0;

 private:
  CVexaData& document_;
  std::vector<CBasicObj*> selection_;
  UndoManager undo_;
};

// A laid-out document, its view, host and text tool.
struct Editing {
  explicit Editing(int pages)
      : document(samples::MakeMixedTextDocument(pages)), host(*document, metrics) {
    LayoutDocument(host, *document);
    view = std::make_unique<BenchView>(*document);
    tool = std::make_unique<CTextTool>(host);
    tool->AttachSheet(&view->Sheet());
  }
  // Shows only the page holding the caret and the one after it.
  void ShowCaretPage() {
    host.HideAllPages();
    const CTextObj* frame = tool->editor().span().Frame(tool->editor().CaretPos().frame);
    CWorkForm& sheet = *document->SheetAt(0);
    const int index = sheet.IndexOfPage(frame->page());
    host.SetPageVisible(sheet.PageAt(index), true);
    if (CTablePage* next = sheet.PageAt(index + 1)) host.SetPageVisible(next, true);
  }

  std::unique_ptr<CVexaData> document;
  FixedFontMetrics metrics;
  HeadlessTextHost host;
  std::unique_ptr<BenchView> view;
  std::unique_ptr<CTextTool> tool;
};

// Position 0: the start; 1: the middle; 2: the end. One iteration types a character and deletes it
// with Backspace: two edits, each with its pour and its undo record.
void BM_TypeCharacter(benchmark::State& state) {
  Editing e(1000);
  TextEditor& editor = e.tool->editor();
  const int64_t length = editor.Length();
  const int64_t at = state.range(0) == 0 ? 0 : state.range(0) == 1 ? (length / 4) * 2 : length;
  editor.MoveCaret(at, false);
  e.ShowCaretPage();
  const std::string han = Utf8ToGbk("中");
  for (auto _ : state) {
    e.tool->OnChar(*e.view, static_cast<uint8_t>(han[0]));
    e.tool->OnChar(*e.view, static_cast<uint8_t>(han[1]));
    e.tool->OnKeyDown(*e.view, 8, 0);  // Backspace
  }
  if (editor.Length() != length) state.SkipWithError("the text changed");
  state.counters["per_edit"] = benchmark::Counter(
      2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["pages"] = e.document->SheetAt(0)->PageCount();
}
BENCHMARK(BM_TypeCharacter)
    ->ArgName("start0_middle1_end2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// About 100 pages of mixed Chinese and Latin plain text pasted into a one-page document. Argument
// 0: the pour fills the page on screen and hands the rest on, as in a window; 1: every page is
// shown, so all 100 pages are laid out at once.
void BM_Paste100Pages(benchmark::State& state) {
  std::string plain;
  const std::string line =
      Utf8ToGbk("合同条款第一项：甲方应当按照约定支付款项，Payment due within 30 days.\r\n");
  // About 3.2 KB of this text fills a page.
  while (plain.size() < 100 * 3200) plain += line;
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Editing e(1);
    if (state.range(0) == 0) e.ShowCaretPage();
    state.ResumeTiming();
    e.tool->Paste(*e.view, {}, plain);
    state.PauseTiming();
    if (e.tool->editor().Length() == 0) state.SkipWithError("nothing pasted");
    pages = e.document->SheetAt(0)->PageCount();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(plain.size());
  state.counters["pages"] = pages;
}
BENCHMARK(BM_Paste100Pages)
    ->ArgName("all_pages_shown")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Select All and the bold command on a 1,000-page document: the run format record of the whole
// text, the new weight on every run and the pour of the frames; argument 1 undoes it instead (the
// opposite record, every run's format put back, the pour). The view shows the caret's page.
void BM_BoldWholeDocument(benchmark::State& state) {
  Editing e(1000);
  const bool undo = state.range(0) == 1;
  e.tool->SelectAll();
  e.ShowCaretPage();
  const auto bold = [&] {
    SetCharValue(*e.view, e.tool.get(),
                 {kAttrWeight, ToggledWeight(CurrentCharFormat(*e.view, e.tool.get()).Weight), {}});
  };
  for (auto _ : state) {
    if (undo) {
      state.PauseTiming();
      bold();
      state.ResumeTiming();
      e.view->Undo().Undo();
    } else {
      bold();
      state.PauseTiming();
      e.view->Undo().Undo();
      e.tool->SelectAll();
      state.ResumeTiming();
    }
  }
  if (e.tool->editor().input_format().Weight != kNormalWeight) state.SkipWithError("not undone");
  state.counters["pages"] = e.document->SheetAt(0)->PageCount();
  state.counters["bytes"] = static_cast<double>(e.tool->editor().Length());
}
BENCHMARK(BM_BoldWholeDocument)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantre
