// Layout of the one-row box: no pouring, no wrapping; the box grows with its row.
#include <algorithm>

#include "engine/text/layout/layout_context.h"
#include "engine/text/layout/pour_state.h"
#include "engine/text/single_row_text.h"

namespace vantre {
namespace {

// Adjacent runs of one format and class become one, as the pour would have made them.
void MergeRuns(CTextRow& row) {
  for (int k = 1; k < row.RunCount();) {
    CSentence& previous = *row.RunAt(k - 1);
    const CSentence& run = *row.RunAt(k);
    // An empty run never merges, and neither does a run that starts a paragraph, so that run keeps
    // its own run.
    if (previous.ByteLength() > 0 && run.ByteLength() > 0 && !run.StartsParagraph() &&
        previous.CanMergeWith(run)) {
      previous.AppendText(run.text());
      // k stays put after a merge, so the run that slid into slot k is compared with the grown run
      // as well.
      row.TakeRun(k);
    } else {
      ++k;
    }
  }
}

// An empty box is only flagged for a first layout. Otherwise the runs of all later rows move into
// row 0 in order, the row is cleaned and merged, runs are measured left to right from x = 0,
// placed vertically within the tallest run height b, and the box grows to fit before the row is
// placed in it.
void LayOutSingleRow(LayoutContext& ctx, CSingleRowText& box) {
  if (box.IsEmpty()) {
    box.needs_first_layout = true;
    return;
  }
  CTextRow& row = *box.RowAt(0);
  while (box.RowCount() > 1) {
    // Rows shift down after each take, so index 1 always holds the next row to fold in.
    std::unique_ptr<CTextRow> later = box.TakeRow(1);
    while (later->RunCount() > 0) row.AppendRun(later->TakeRun(0));
  }
  RemoveEmptyRuns(row);
  MergeRuns(row);
  // When cleaning leaves no run, the row goes too and the box waits for a first layout as an empty
  // one does.
  if (row.RunCount() == 0) {
    box.TakeRow(0);
    box.needs_first_layout = true;
    return;
  }

  int64_t b = ContentHeight(row);
  int64_t x = 0;
  for (const auto& owned : row.runs()) {
    CSentence& run = *owned;
    run.ClearJustification();
    // A zero-size rectangle at x; MeasureRun keeps its left and sets the width, so runs 120 and 80
    // wide end with x = 200.
    run.SetRectRaw(ToUnits(x), 0, ToUnits(x), 0);
    ctx.measure.MeasureRun(run);
    x += run.GetRect().Width();
  }
  for (const auto& owned : row.runs()) {
    CSentence& run = *owned;
    const CRect r = run.GetRect();
    const int64_t m = TextMeasure::RunHeightUnits(run);
    // Bottom alignment is the default: a run 30 high with b = 50 sits at 20; middle gives 10 and
    // top gives 0.
    int64_t e = b - m;
    if (row.format().VerAlignment == kVerAlignTop) e = 0;
    if (row.format().VerAlignment == kVerAlignMiddle) e = (b - m) / 2;
    run.SetRectRaw(r.left, ToUnits(e), r.right, ToUnits(e + m));
  }

  // The box grows (never shrinks) until the row fits inside the margins.
  const BoxGeometry g = GeometryOf(box);
  const CRect rect = box.GetRect();
  const int64_t needWidth = g.left_margin + x + g.right_margin;
  // The top margin is counted on both sides, above and below the row.
  const int64_t needHeight = b + 2 * g.top_margin;
  const int64_t width = std::max(g.width, needWidth);
  const int64_t height = std::max(g.height, needHeight);
  if (width != g.width || height != g.height) {
    // The box is invalidated before its rectangle changes and again at the end, after the change.
    box.Invalidate(&ctx.host);
    box.SetRectRaw(rect.left, rect.top, ToUnits(rect.left + width), ToUnits(rect.top + height));
  }
  int64_t left = g.left_margin;
  // Centring uses the whole box width, ignoring margins: width 500 and x = 200 give left 150.
  if (row.format().Alignment == kAlignCenter) left = (width - x) / 2;
  if (row.format().Alignment == kAlignRight) left = width - g.right_margin - x;
  const int64_t top = (height - b) / 2;
  row.set_cut_by_object(false);
  row.SetRectRaw(ToUnits(left), ToUnits(top), ToUnits(left + x), ToUnits(top + b));
  box.needs_first_layout = false;
  box.Invalidate(&ctx.host);
}

}  // namespace

// The row and flag arguments go unused: the one-row box lays out whole on every call, inside a
// PourScope.
void CSingleRowText::ReflowFrom(TextHost& host, int, bool) {
  PourScope pour;
  LayoutContext ctx(host);
  LayOutSingleRow(ctx, *this);
}

void CSingleRowText::RepositionRows(TextHost& host, bool, int) {
  LayoutContext ctx(host);
  LayOutSingleRow(ctx, *this);
}

}  // namespace vantre
