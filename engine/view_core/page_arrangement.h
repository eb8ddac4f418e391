// Where the pages of a sheet sit in the view: the zoom that the zoom modes compute from the client
// size, and the grid of pages (one column, two per row, or as many as fit) with the view's scroll
// position. No window here, so the arithmetic can be checked with plain numbers.
//
// Zoom modes: 0 adds to the current percent (and becomes 1), 1 a given percent, 2 page width,
// 3 page height, 4 whole page, 5 two pages side by side, 6 as many pages per row as fit.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace vantre {

// Pixels between pages and around the page area.
inline constexpr int32_t kPageGap = 3;
// The screen resolution the view shows documents at.
inline constexpr int32_t kViewDpi = 96;
inline constexpr int32_t kMinZoomPercent = 10;
inline constexpr int32_t kMaxZoomPercent = 400;

enum ZoomMode : int {
  kZoomAdd = 0,
  kZoomPercent = 1,
  kZoomPageWidth = 2,
  kZoomPageHeight = 3,
  kZoomWholePage = 4,
  kZoomTwoPages = 5,
  kZoomPagesPerRow = 6,
};

struct ZoomSetting {
  int mode = kZoomWholePage;
  int percent = 100;
  friend bool operator==(const ZoomSetting&, const ZoomSetting&) = default;
};

// A page of `page` (0.1 mm) in pixels at `percent`, at least 1 x 1. A page size of zero or less
// from a damaged file counts as 1 unit, so nothing downstream ever divides by zero.
CSize PagePixels(CSize page, int32_t percent);

// The zoom a request gives for a page of `page` (0.1 mm) in a client of `client` pixels, starting
// from `current`. A mode outside 0 to 6 answers `current` unchanged and sets `known` false.
ZoomSetting ComputeZoom(ZoomSetting current, int mode, int percent, CSize page, CSize client,
                        bool* known = nullptr);

// The next zoom step from `percent`: the smallest of 10, 25, 50, 75, 100, 200, 300, 400 above it
// (`larger`) or the largest below it; `percent` itself at either end. Ctrl+wheel and the zoom keys
// step through the same percentages the zoom box offers.
int32_t NextZoomStep(int32_t percent, bool larger);

class PageArrangement {
 public:
  // Lays `pageCount` pages of `page` (0.1 mm) out for `zoom` in a client of `client` pixels. Mode 1
  // becomes mode 6 when more than one page fits in a row, and mode 6 becomes mode 1 when only one
  // does. `currentPage` (index, or -1) is kept in sight when the view scrolls.
  void Arrange(ZoomSetting zoom, CSize page, int pageCount, CSize client, int currentPage);

  // The mode after the last arrangement (see Arrange).
  const ZoomSetting& zoom() const { return zoom_; }
  CSize page_size() const { return page_; }  // at the current percent, at least 1 x 1
  int per_row() const { return per_row_; }
  int rows() const { return rows_; }
  int page_count() const { return page_count_; }
  CSize total_size() const { return total_; }
  CSize client_size() const { return client_; }

  // The client point where the page area's top-left corner is drawn: the centring offset less the
  // scroll position.
  CPoint AreaOrigin() const { return {offset_.x - scroll_.x, offset_.y - scroll_.y}; }
  CPoint scroll_position() const { return scroll_; }
  // The largest scroll position on each axis (0 when the pages fit).
  CSize ScrollRange() const;
  // Clamps into the range; answers whether the position changed.
  bool ScrollTo(CPoint position);
  bool ScrollBy(int32_t dx, int32_t dy) { return ScrollTo({scroll_.x + dx, scroll_.y + dy}); }

  // Client rectangle of page `index`.
  CRect PageRect(int index) const;
  // The page under a client point, or -1 between pages.
  int PageAt(CPoint client) const;
  // The page whose row lies at the vertical position `areaY` of the page area (clamped to the
  // pages), for the thumb tip while the scroll bar is dragged.
  int PageAtAreaY(int32_t areaY) const;
  // Scrolling steps: a line is a tenth of the client height, a page the client height less 6, on
  // both axes.
  int32_t LineStep() const { return client_.cy / 10; }
  int32_t PageStep() const { return client_.cy - 6; }

 private:
  ZoomSetting zoom_;
  CSize page_{1, 1};
  int per_row_ = 1;
  int rows_ = 0;
  int page_count_ = 0;
  CSize total_;
  CSize client_;
  CPoint offset_;  // centring offset
  CPoint scroll_;
};

}  // namespace vantre
