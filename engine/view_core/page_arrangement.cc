/*
 * Computes zoom settings and lays a sheet's pages out as a grid in client pixels. ComputeZoom
 * turns a request into a mode and a percent between 10 and 400, measuring the page at 100% for the
 * fitting modes. Arrange sizes and places the grid for that zoom and clamps the scroll. PageRect,
 * PageAt and PageAtAreaY then read the grid Arrange left.
 */
#include "engine/view_core/page_arrangement.h"

#include <algorithm>
#include <iterator>

#include "engine/base/muldiv.h"

namespace vantre {
namespace {

int32_t Clamp32(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

}  // namespace

// For example, an A4 width of 2100 units at 100% gives 2100 * 9600 / 25400, about 794 pixels.
CSize PagePixels(CSize page, int32_t percent) {
  const int32_t width = std::max<int32_t>(page.cx, 1);
  const int32_t height = std::max<int32_t>(page.cy, 1);
  // The document conversion v * zoom * dpi / 25400; a result MulDiv cannot represent (-1) or below
  // one pixel still leaves a page one pixel wide.
  return {std::max<int32_t>(MulDiv(width, percent * kViewDpi, 25400), 1),
          std::max<int32_t>(MulDiv(height, percent * kViewDpi, 25400), 1)};
}

// From 150 the answer is 200 when larger and 100 when smaller; from 400 going larger it stays 400.
int32_t NextZoomStep(int32_t percent, bool larger) {
  static constexpr int32_t kSteps[] = {10, 25, 50, 75, 100, 200, 300, 400};
  if (larger) {
    for (const int32_t step : kSteps) {
      if (step > percent) return step;
    }
  } else {
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it) {
      if (*it < percent) return *it;
    }
  }
  return percent;
}

// The fitting modes keep 9 pixels of the client free. A page 794 pixels wide at 100% in a client
// 1000 wide gives (1000 - 9) * 100 / 794 = 124 for page width.
ZoomSetting ComputeZoom(ZoomSetting current, int mode, int percent, CSize page, CSize client,
                        bool* known) {
  if (known) *known = true;
  const CSize at100 = PagePixels(page, 100);
  // 64-bit arithmetic: a client or a percent from outside may be large.
  const int64_t w = at100.cx;
  const int64_t h = at100.cy;
  const int64_t cw = client.cx;
  const int64_t ch = client.cy;
  int64_t result = percent;
  switch (mode) {
    case kZoomAdd:
      result = static_cast<int64_t>(current.percent) + percent;
      mode = kZoomPercent;
      break;
    case kZoomPercent: break;
    case kZoomPageWidth: result = (cw - 9) * 100 / w; break;
    case kZoomPageHeight: result = (ch - 9) * 100 / h; break;
    case kZoomWholePage: result = std::min((cw - 9) * 100 / w, (ch - 9) * 100 / h); break;
    case kZoomTwoPages:
      result = std::min((cw - 9) * 100 / (2 * w + kPageGap), (ch - 9) * 100 / h);
      break;
    case kZoomPagesPerRow:
      // Percent 0 picks the percent at which five pages fit across, less one: (1000 - 15) * 100 /
      // (5 * 794) - 1 = 23.
      if (percent == 0) result = (cw - 15) * 100 / (5 * w) - 1;
      break;
    default:
      if (known) *known = false;
      return current;
  }
  return {mode, Clamp32(result, kMinZoomPercent, kMaxZoomPercent)};
}

void PageArrangement::Arrange(ZoomSetting zoom, CSize page, int pageCount, CSize client,
                              int currentPage) {
  zoom_ = zoom;
  page_count_ = std::max(pageCount, 0);
  client_ = client;
  page_ = PagePixels(page, zoom.percent);
  const int32_t w = page_.cx;
  const int32_t h = page_.cy;

  // Never fewer than one. A client 1000 wide with pages 300 wide gives (1000 - 3) / 303 = 3 per
  // row.
  const int fit = std::max<int32_t>((client.cx - kPageGap) / (w + kPageGap), 1);
  switch (zoom_.mode) {
    case kZoomPercent:
      per_row_ = fit;
      if (per_row_ > 1) zoom_.mode = kZoomPagesPerRow;
      break;
    case kZoomPagesPerRow:
      per_row_ = fit;
      if (per_row_ == 1) zoom_.mode = kZoomPercent;
      break;
    case kZoomTwoPages: per_row_ = 2; break;
    default: per_row_ = 1; break;
  }
  rows_ = (page_count_ + per_row_ - 1) / per_row_;
  const bool leftAligned = zoom_.mode == kZoomPagesPerRow;
  // Each column adds its page and a trailing gap, plus the leading gap: 3 columns of 300 make 3 *
  // 303 + 3 = 912.
  total_ = {Clamp32(static_cast<int64_t>(per_row_) * (w + kPageGap) + kPageGap, 0, INT32_MAX),
            Clamp32(static_cast<int64_t>(rows_) * (h + kPageGap) + kPageGap, 0, INT32_MAX)};

  if (client.cx < total_.cx) {
    offset_.x = 0;
  } else {
    offset_.x = leftAligned ? 0 : (client.cx - total_.cx) / 2;
    scroll_.x = 0;
  }
  if (client.cy > total_.cy) {
    offset_.y = leftAligned ? 0 : (client.cy - total_.cy) / 2;
    scroll_.y = 0;
  } else {
    offset_.y = 0;
    // The view moves only when the current row lies wholly outside it, and then it scrolls to one
    // gap above the row's top. With one 1000-high page per row, page 2's top is 2009, so the
    // scroll becomes 2006.
    if (currentPage >= 0 && currentPage < page_count_) {
      const int64_t top = kPageGap + static_cast<int64_t>(currentPage / per_row_) * (h + kPageGap);
      if (top + h <= scroll_.y || top >= static_cast<int64_t>(scroll_.y) + client.cy) {
        scroll_.y = Clamp32(top - kPageGap, 0, INT32_MAX);
      }
    }
  }
  // Clamping to the scroll range leaves the gap of 3 pixels below the last page, never more than 9.
  ScrollTo(scroll_);
}

CSize PageArrangement::ScrollRange() const {
  return {std::max(total_.cx - client_.cx, 0), std::max(total_.cy - client_.cy, 0)};
}

bool PageArrangement::ScrollTo(CPoint position) {
  const CSize range = ScrollRange();
  const CPoint clamped{std::clamp(position.x, 0, range.cx), std::clamp(position.y, 0, range.cy)};
  const bool changed = !(clamped == scroll_);
  scroll_ = clamped;
  return changed;
}

CRect PageArrangement::PageRect(int index) const {
  const CPoint origin = AreaOrigin();
  const int col = per_row_ > 0 ? index % per_row_ : 0;
  const int row = per_row_ > 0 ? index / per_row_ : 0;
  const int32_t left = origin.x + kPageGap + col * (page_.cx + kPageGap);
  const int32_t top = origin.y + kPageGap + row * (page_.cy + kPageGap);
  return {left, top, left + page_.cx, top + page_.cy};
}

// A remainder past the page size means the point is in a gap. With pages 300 wide, an offset of
// 302 past the leading gap is a gap, and 303 starts column 1.
int PageArrangement::PageAt(CPoint client) const {
  const CPoint origin = AreaOrigin();
  const int64_t x = static_cast<int64_t>(client.x) - origin.x - kPageGap;
  const int64_t y = static_cast<int64_t>(client.y) - origin.y - kPageGap;
  if (x < 0 || y < 0) return -1;
  const int64_t col = x / (page_.cx + kPageGap);
  const int64_t row = y / (page_.cy + kPageGap);
  if (col >= per_row_ || x % (page_.cx + kPageGap) >= page_.cx ||
      y % (page_.cy + kPageGap) >= page_.cy)
    return -1;
  const int64_t index = row * per_row_ + col;
  return index < page_count_ ? static_cast<int>(index) : -1;
}

// Answers the first page of the row. With pages 1000 high, areaY 2500 gives row (2500 - 3) / 1003
// = 2.
int PageArrangement::PageAtAreaY(int32_t areaY) const {
  if (page_count_ == 0) return -1;
  const int64_t row = std::clamp<int64_t>(
      (static_cast<int64_t>(areaY) - kPageGap) / (page_.cy + kPageGap), 0, std::max(rows_ - 1, 0));
  return static_cast<int>(std::min<int64_t>(row * per_row_, page_count_ - 1));
}

}  // namespace vantre
