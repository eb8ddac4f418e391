// Laying out single rows: vertical placement of runs, measuring, justification, and the
// horizontal placement of rows by their alignment.
#include <algorithm>
#include <limits>

#include "engine/text/layout/layout_context.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

// The widest inner area layout works with: wider boxes lay out as if this wide, and every
// coordinate stays far inside 32 bits.
constexpr int64_t kLargestInnerWidth = int64_t{1} << 29;

bool IsDoubleByte(TextUnit unit) { return (unit & 0xFF) >= 0x80; }
bool IsPrintable(TextUnit unit) { return (unit & 0xFF) >= 0x20; }

bool ContainsSpace(const CSentence& run) {
  const std::string& text = run.text();
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    if (UnitAt(text, i) == ' ') return true;
  }
  return false;
}

bool HasContent(const CSentence& run) { return run.ByteLength() > 0 || run.inline_object(); }

// Whether justification may widen run `k` of `row`.
bool IsJustifiable(const CTextRow& row, int k) {
  const CSentence& run = *row.RunAt(k);
  if (run.ByteLength() < 2) return false;
  const bool last = k == row.RunCount() - 1;
  // A lone character, or one closing the row, has nowhere to spread the space.
  if (run.ByteLength() == 2 && (row.RunCount() == 1 || last)) return false;
  if (run.IsBareParagraphMark() && row.RunCount() == 1) return false;
  // A Latin word at the row's end only stretches at its spaces.
  if (last && run.IsLatin() && !ContainsSpace(run)) return false;
  return true;
}

// The row that follows row `index` for justification: the next row of the object or, for the
// last row of a body frame, the first row of the next frame.
const CTextRow* FollowingRow(LayoutContext& ctx, CTextObj& text, int index) {
  if (index + 1 < text.RowCount()) return text.RowAt(index + 1);
  if (!text.IsBodyText()) return nullptr;
  CTextObj* next = ctx.host.NextFrame(text, false);
  return next && next != &text ? next->RowAt(0) : nullptr;
}

bool WantsJustification(LayoutContext& ctx, CTextObj& text, int index) {
  const CTextRow& row = *text.RowAt(index);
  const int32_t alignment = row.format().Alignment;
  if (alignment != kAlignJustify && alignment != kAlignFullJustify) return false;
  bool any = false;
  for (int k = 0; k < row.RunCount() && !any; ++k) any = IsJustifiable(row, k);
  // Without a run that may stretch the row lays out like a left-aligned one.
  if (!any) return false;
  if (alignment == kAlignFullJustify) return true;
  // The last row of a paragraph stays as it is.
  const CTextRow* next = FollowingRow(ctx, text, index);
  return next && next->RunCount() > 0 && !next->StartsParagraph();
}

// Spreads `share` (0.1 mm) over the expansion points of `run` and stores the character positions.
// Answers the width actually added: nothing when the run has no expansion point.
int64_t Spread(TextMeasure& measure, CSentence& run, int64_t share, bool lastOfRow) {
  measure.Select(run);
  const std::string& text = run.text();
  const size_t count = text.size() / 2;
  size_t limit = count;
  // A space closing the row takes no extra width.
  if (lastOfRow && count > 0 && UnitAt(text, (count - 1) * 2) == ' ') limit = count - 1;
  std::vector<char> point(count, 0);
  int64_t points = 0;
  for (size_t i = 0; i + 1 < limit; ++i) {
    const TextUnit c = UnitAt(text, i * 2);
    const TextUnit d = UnitAt(text, i * 2 + 2);
    if (IsPrintable(c) && c != kParagraphMark && (IsDoubleByte(c) || IsDoubleByte(d) || c == ' ')) {
      point[i] = 1;
      ++points;
    }
  }
  if (points == 0) share = 0;
  // Spread in 0.01 mm, the unit of the positions, so that the extra width falls evenly.
  const int64_t extra = share * 10;
  const int64_t each = points > 0 ? extra / points : 0;
  const int64_t rest = extra - each * points;
  std::vector<int32_t> advances(count);
  int64_t seen = 0;
  for (size_t i = 0; i < count; ++i) {
    int64_t advance = measure.CharWidth(UnitAt(text, i * 2));
    if (point[i]) {
      advance += each;
      if (++seen == points) advance += rest;
    }
    advances[i] = ToUnits(advance);
  }
  run.SetJustification(advances);
  return share;
}

// Distributes the free space of each slot of `row` over its justifiable runs.
void Justify(TextMeasure& measure, CTextRow& row, int64_t innerWidth) {
  const int n = row.RunCount();
  const bool cut = row.cut_by_object();
  int start = 0;
  while (start < n) {
    // Runs of one slot touch each other; an uncut row is one slot.
    int end = start + 1;
    if (cut) {
      while (end < n && row.RunAt(end - 1)->GetRect().right == row.RunAt(end)->GetRect().left)
        ++end;
    } else {
      end = n;
    }
    const int64_t slotRight = cut ? row.RunAt(end - 1)->GetRect().right : innerWidth;
    // Each layout starts from the natural widths, so laying a row out twice changes nothing.
    int64_t x = row.RunAt(start)->GetRect().left;
    std::vector<int64_t> widths;
    int64_t total = 0;
    for (int k = start; k < end; ++k) {
      CSentence& run = *row.RunAt(k);
      const int64_t w = measure.NaturalWidth(run);
      const CRect r = run.GetRect();
      run.SetRectRaw(ToUnits(x), r.top, ToUnits(x + w), r.bottom);
      x += w;
      widths.push_back(w);
      if (IsJustifiable(row, k)) total += w;
    }
    const int64_t free = std::max<int64_t>(0, slotRight - x);
    int64_t shift = 0;
    for (int k = start; k < end; ++k) {
      CSentence& run = *row.RunAt(k);
      const CRect r = run.GetRect();
      int64_t grow = 0;
      if (IsJustifiable(row, k)) {
        const int64_t share = total > 0 ? free * widths[static_cast<size_t>(k - start)] / total : 0;
        grow = Spread(measure, run, share, k == n - 1);
      } else {
        run.ClearJustification();
      }
      run.SetRectRaw(ToUnits(r.left + shift), r.top, ToUnits(r.right + shift + grow), r.bottom);
      shift += grow;
    }
    // The slot keeps its right edge: what integer shares left over stays with the last run.
    CSentence& last = *row.RunAt(end - 1);
    const CRect r = last.GetRect();
    if (r.right < slotRight) last.SetRectRaw(r.left, r.top, ToUnits(slotRight), r.bottom);
    start = end;
  }
}

}  // namespace

int32_t ToUnits(int64_t value) {
  constexpr int64_t kLimit = std::numeric_limits<int32_t>::max() / 4;
  return static_cast<int32_t>(std::clamp<int64_t>(value, -kLimit, kLimit));
}

BoxGeometry GeometryOf(const CTextObj& text) {
  BoxGeometry g;
  const CRect r = text.GetRect();
  const TextBoxFormat& f = text.box_format();
  g.width = int64_t{r.right} - r.left;
  g.height = int64_t{r.bottom} - r.top;
  g.left_margin = f.LeftMargin;
  g.top_margin = f.TopMargin;
  g.right_margin = f.RightMargin;
  g.inner_width =
      std::clamp<int64_t>(g.width - g.left_margin - g.right_margin, 2, kLargestInnerWidth);
  g.limit = g.height - g.top_margin;
  g.body = text.IsBodyText();
  return g;
}

int32_t InnerWidth(const CTextObj& text) {
  return static_cast<int32_t>(GeometryOf(text).inner_width);
}

int32_t ContentHeight(const CTextRow& row) {
  int32_t height = 0;
  for (const auto& run : row.runs()) {
    if (HasContent(*run)) height = std::max(height, TextMeasure::RunHeightUnits(*run));
  }
  return height;
}

void RemoveEmptyRuns(CTextRow& row) {
  for (int k = 0; k < row.RunCount();) {
    const CSentence& run = *row.RunAt(k);
    if (HasContent(run)) {
      ++k;
      continue;
    }
    if (k > 0) {
      CSentence& previous = *row.RunAt(k - 1);
      const CRect p = previous.GetRect();
      if (p.right == run.GetRect().left)
        previous.SetRectRaw(p.left, p.top, run.GetRect().right, p.bottom);
    }
    row.TakeRun(k);
  }
}

void LayoutRowIn(LayoutContext& ctx, CTextObj& text, int rowIndex, bool measure, bool justify) {
  CTextRow* row = text.RowAt(rowIndex);
  if (!row) return;
  const BoxGeometry g = GeometryOf(text);
  RemoveEmptyRuns(*row);

  const int64_t b = ContentHeight(*row);
  const CRect rowRect = row->GetRect();
  // A body frame's first row has no space above it.
  const int64_t c = g.body && rowRect.top == g.top_margin ? 0 : row->format().LineSpace;

  const bool justified = justify && WantsJustification(ctx, text, rowIndex);
  if (justified) Justify(ctx.measure, *row, g.inner_width);
  const bool cut = row->cut_by_object();
  const bool flowing = !cut && !justified;

  int64_t x = row->RunCount() > 0 ? row->RunAt(0)->GetRect().left : 0;
  const CSentence* previous = nullptr;
  for (const auto& owned : row->runs()) {
    CSentence& run = *owned;
    const int64_t h = TextMeasure::RunHeight(run);
    const int64_t m = (h + 5) / 10;
    if (flowing && measure) ctx.measure.MeasureRun(run);
    const bool previousNormal =
        previous && previous->format().SenType != 1 && previous->format().SenType != 2;
    int64_t e = 0;
    switch (run.format().SenType) {
      case 1:
        e = c;
        if (previousNormal) e = std::max<int64_t>(0, previous->GetRect().top - (h + 5) / 40);
        break;
      case 2: {
        const int64_t o = 2 * m / 3;
        e = previousNormal ? previous->GetRect().bottom - o : c + b - o;
        break;
      }
      default:
        switch (row->format().VerAlignment) {
          case kVerAlignTop: e = c; break;
          case kVerAlignMiddle: e = c + (b - m) / 2; break;
          default: e = c + b - m; break;
        }
    }
    const CRect r = run.GetRect();
    int64_t left = r.left;
    int64_t right = r.right;
    if (flowing) {
      left = x;
      right = x + (int64_t{r.right} - r.left);
      x = right;
    }
    run.SetRectRaw(ToUnits(left), ToUnits(e), ToUnits(right), ToUnits(e + m));
    if (!justified) run.ClearJustification();
    previous = &run;
  }

  int64_t rowRight = rowRect.right;
  if (flowing) {
    rowRight = int64_t{rowRect.left} + x;
  } else if (justified && !cut) {
    rowRight = int64_t{rowRect.left} + g.inner_width;
  }
  row->SetRectRaw(rowRect.left, rowRect.top, ToUnits(rowRight),
                  ToUnits(int64_t{rowRect.top} + c + b));
}

void RepositionRowsIn(LayoutContext& ctx, CTextObj& text, bool measure, int firstRow) {
  const int start = std::max(0, firstRow - 1);
  // Rows left without text go first, so that each row sees its real successor.
  for (int i = start; i < text.RowCount();) {
    RemoveEmptyRuns(*text.RowAt(i));
    if (text.RowAt(i)->RunCount() == 0) {
      text.TakeRow(i);
    } else {
      ++i;
    }
  }
  const BoxGeometry g = GeometryOf(text);
  for (int i = start; i < text.RowCount(); ++i) {
    LayoutRowIn(ctx, text, i, measure, true);
    CTextRow& row = *text.RowAt(i);
    const CRect r = row.GetRect();
    const int64_t w = int64_t{r.right} - r.left;
    int64_t left = g.left_margin;
    switch (row.format().Alignment) {
      // Centred in the whole box, margins ignored.
      case kAlignCenter: left = (g.width - w) / 2; break;
      case kAlignRight: left = g.width - g.right_margin - w; break;
      default: break;
    }
    row.SetRectRaw(ToUnits(left), r.top, ToUnits(left + w), r.bottom);
  }
}

void LayoutRow(TextHost& host, CTextObj& text, int rowIndex, bool measure) {
  LayoutContext ctx(host);
  LayoutRowIn(ctx, text, rowIndex, measure, true);
}

void CTextObj::RepositionRows(TextHost& host, bool measure, int firstRow) {
  LayoutContext ctx(host);
  RepositionRowsIn(ctx, *this, measure, firstRow);
}

}  // namespace vantre
