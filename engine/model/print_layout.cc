/*
 * Computes where printed pages land on paper. Settings from the dialogs become PrintOptions; the
 * oversized and tiled layout functions then turn those options and the printer's printable area
 * into sheet counts, viewport origins and copy positions. Conversions between tenths of a
 * millimetre and printer pixels go through ToPrinterPixels and FromPrinterPixels, and every count
 * and coordinate is clamped so that sizes of zero or overflowing sizes still give a usable layout.
 */
#include "engine/model/print_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/app_settings.h"
#include "engine/base/muldiv.h"
#include "engine/base/page_choices.h"

namespace vantre {
namespace {

// The papers "按纸型缩放:" offers after "无缩放": the first of the page-setup list.
constexpr int kScaleToPaperPapers = 8;

constexpr int32_t kMirrorFactorDefault = 15;
constexpr int32_t kMirrorFactorLowest = 10;
constexpr int32_t kMirrorFactorHighest = 20;

// Corner marks of tiled copies, 0.1 mm at the print scale.
constexpr int32_t kTiledMarkLength = 15;
// A page of a damaged file can be a tenth of a millimetre: a sheet of paper never takes more
// copies than labels could need, so such a page cannot make a job of millions of drawings.
constexpr int32_t kMostTiledCopiesPerSide = 100;

// Saturates rather than wraps, so a huge product of pixels becomes the int32 limit instead of a
// sign flip.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// ⌈a / b⌉ for a piece count: at least one, and one when there is nothing to divide by.
int32_t PiecesOf(int64_t length, int64_t piece) {
  // A zero printable area or page means one piece, never a division by zero.
  if (piece <= 0 || length <= 0) return 1;
  // Example: 10000 pixels over pieces of 4800 gives (10000 + 4799) / 4800 = 3.
  return Clamp32(std::max<int64_t>(1, (length + piece - 1) / piece));
}

// Copies of `step` pixels in `room`: the whole part, one more from nine tenths on; 0 when none fit
// or nothing is to be divided.
int32_t CopiesIn(int32_t room, int64_t step) {
  if (step <= 0 || room <= 0) return 0;
  const double quotient = static_cast<double>(room) / static_cast<double>(step);
  const double whole = std::floor(quotient);
  // Example: room 1000 and step 350 gives 2.857, so 2 copies; step 340 gives 2.94, so 3, and the
  // last copy overhangs the room by less than a tenth of a step.
  const int64_t copies = static_cast<int64_t>(whole) + (quotient - whole >= 0.9 ? 1 : 0);
  return static_cast<int32_t>(std::min<int64_t>(copies, kMostTiledCopiesPerSide));
}

}  // namespace

PrinterPaper PaperForPages(int32_t width, int32_t height, int32_t orientation) {
  const bool landscape = IsLandscape(orientation);
  // The size is turned upright before the lookup, and the orientation is reported separately.
  if (landscape) std::swap(width, height);
  return {PaperCodeOf(width, height), width, height, landscape ? kLandscape : kPortrait};
}

int ScaleToPaperChoiceCount() { return kScaleToPaperPapers + 1; }

int32_t ScaleToPaper(int paper_index, int32_t page_width, int32_t page_height) {
  // Index 0, an index past the list, or a page with no size all mean unscaled.
  if (paper_index < 1 || paper_index > kScaleToPaperPapers || page_width <= 0 || page_height <= 0) {
    return 100;
  }
  const PaperSize& paper = PaperSizes()[static_cast<size_t>(paper_index - 1)];
  // The smaller of the two ratios lets the page fit both ways. Example: paper 2100 x 2970 and page
  // 4200 x 2970 gives min(50, 100) = 50.
  return std::min(MulDiv(paper.width, 100, page_width), MulDiv(paper.height, 100, page_height));
}

int32_t ToPrinterPixels(int32_t length, int32_t scale, int dpi) {
  // 25400 is 254 tenths of a millimetre per inch times 100 percent, so pixels = length * scale *
  // dpi / 25400. The product is formed in 64 bits so that MulDiv gets an int32 factor.
  const int64_t factor = static_cast<int64_t>(scale) * dpi;
  if (factor > std::numeric_limits<int32_t>::max() || factor < 0) return 0;
  return std::max(MulDiv(length, static_cast<int32_t>(factor), 25400), 0);
}

int32_t FromPrinterPixels(int32_t pixels, int32_t scale, int dpi) {
  const int64_t factor = static_cast<int64_t>(scale) * dpi;
  if (factor <= 0 || factor > std::numeric_limits<int32_t>::max()) return 0;
  return std::max(MulDiv(pixels, 25400, static_cast<int32_t>(factor)), 0);
}

// Out-of-range profile values are pulled to 10 or 20, not replaced by the default.
int32_t MirrorFactor() {
  return std::clamp(Settings().GetInt("Settings", "MirrorFactor", kMirrorFactorDefault),
                    kMirrorFactorLowest, kMirrorFactorHighest);
}

void ApplyPrintSettings(const PrintSettingsChoice& c, int32_t page_width, int32_t page_height,
                        PrintOptions& options) {
  options.mirror = c.mirror;
  options.selected_only = c.selected_only;
  options.monochrome = c.monochrome;
  options.background = c.background;
  options.tiled = c.tiled;
  options.gap_across = std::clamp(c.gap_across, 0, 100);
  options.gap_down = std::clamp(c.gap_down, 0, 100);
  options.marks = c.marks;
  options.oversized = c.oversized;
  // An oversized request returns early, so the scale-to-paper and percentage choices are ignored
  // for it.
  if (c.oversized) {
    options.oversized_mode = std::clamp(c.oversized_mode, kSpreadAcross, kSpreadAtScale);
    options.oversized_basis =
        c.oversized_basis == kBasisPageSize ? kBasisPageSize : kBasisPaperSize;
    const int32_t sheets = std::clamp(c.oversized_sheets, 1, 10);
    // Only the count of the chosen direction is written; the other keeps its earlier value, and
    // LayOutOversized reads it only in its own mode.
    if (options.oversized_mode == kSpreadAcross) options.sheets_across = sheets;
    if (options.oversized_mode == kSpreadDown) options.sheets_down = sheets;
    if (options.oversized_mode == kSpreadAtScale) {
      options.scale = std::clamp(c.oversized_percent, 10, 1000);
    } else if (options.oversized_basis == kBasisPageSize) {
      options.scale = sheets * 100;
    }
    return;
  }
  options.scale = c.scale_to_paper ? ScaleToPaper(c.paper, page_width, page_height)
                                   : std::clamp(c.percent, 10, 400);
}

void EndPrintJob(PrintOptions& options) {
  options.selected_only = false;
  options.oversized = false;
}

CPoint OversizedLayout::Origin(int n, CSize printable) const {
  // Pages count from 1 and go row by row. Example: across 3, n 5 gives index 4, so row 1, column 1
  // and origin (-cx, -cy); the origin is negative so the viewport shifts onto that piece.
  const int index = std::max(n, 1) - 1;
  const int32_t row = index / std::max(across, 1);
  const int32_t column = index % std::max(across, 1);
  return {Clamp32(-static_cast<int64_t>(column) * printable.cx),
          Clamp32(-static_cast<int64_t>(row) * printable.cy)};
}

OversizedLayout LayOutOversized(const PrintOptions& options, CSize page, CSize printable, int dpi) {
  OversizedLayout layout;
  layout.scale = options.scale > 0 ? options.scale : 100;
  const bool paper_basis = options.oversized_basis == kBasisPaperSize;
  const bool across_given = paper_basis && options.oversized_mode == kSpreadAcross;
  const bool down_given = paper_basis && options.oversized_mode == kSpreadDown;
  // On the paper's basis the scale makes the page exactly as wide (or high) as the sheets chosen.
  auto fit = [&](int32_t sheets, int32_t room, int32_t length) {
    // Example: 2 sheets of 4800 pixels at 600 dpi are 9600 pixels, which is 4064 tenths at 100
    // percent; a page 2100 wide then gets a scale of about 193.
    const int64_t span = static_cast<int64_t>(std::max(sheets, 1)) * std::max(room, 0);
    const int32_t tenths = FromPrinterPixels(Clamp32(span), 100, dpi);
    if (length > 0 && tenths > 0) layout.scale = std::max(1, MulDiv(tenths, 100, length));
  };
  // The modes exclude each other, so at most one fit runs, and the other direction is counted from
  // the fitted scale.
  if (across_given) fit(options.sheets_across, printable.cx, page.cx);
  if (down_given) fit(options.sheets_down, printable.cy, page.cy);
  const int32_t w = ToPrinterPixels(page.cx, layout.scale, dpi);
  const int32_t h = ToPrinterPixels(page.cy, layout.scale, dpi);
  layout.across = across_given ? std::max(options.sheets_across, 1) : PiecesOf(w, printable.cx);
  layout.down = down_given ? std::max(options.sheets_down, 1) : PiecesOf(h, printable.cy);
  return layout;
}

TiledLayout LayOutTiled(CSize page, CSize printable, int32_t scale, int dpi, int32_t gap_across,
                        int32_t gap_down, bool marks) {
  TiledLayout layout;
  layout.copy = {ToPrinterPixels(page.cx, scale, dpi), ToPrinterPixels(page.cy, scale, dpi)};
  // The gaps are in millimetres, so times 10 gives tenths.
  const int32_t gx = ToPrinterPixels(gap_across * 10, scale, dpi);
  const int32_t gy = ToPrinterPixels(gap_down * 10, scale, dpi);
  const int64_t step_x = static_cast<int64_t>(layout.copy.cx) + gx;
  const int64_t step_y = static_cast<int64_t>(layout.copy.cy) + gy;
  int32_t columns = CopiesIn(printable.cx, step_x);
  int32_t rows = CopiesIn(printable.cy, step_y);
  int64_t x0 = 0, y0 = 0;
  // The centring offset is only computed when at least one copy fits each way; otherwise the
  // single copy starts at the top-left corner.
  if (columns > 0 && rows > 0) {
    x0 = (printable.cx - columns * step_x - gx) / 2;
    y0 = (printable.cy - rows * step_y - gy) / 2;
  }
  layout.columns = std::max(columns, 1);
  layout.rows = std::max(rows, 1);
  layout.mark_length = ToPrinterPixels(kTiledMarkLength, scale, dpi);
  layout.copies.reserve(static_cast<size_t>(layout.columns) * layout.rows);
  for (int32_t i = 0; i < layout.columns; ++i) {
    for (int32_t j = 0; j < layout.rows; ++j) {
      TiledCopy copy;
      copy.origin = {Clamp32(x0 + i * step_x), Clamp32(y0 + j * step_y)};
      if (marks) {
        // Without a vertical gap a copy's bottom-left corner is the top-left corner of the copy
        // below, which already carries that mark; the top-right corner works the same way across
        // columns.
        copy.top_left = copy.bottom_right = true;
        copy.bottom_left = gy != 0 || (i == 0 && j == layout.rows - 1);
        copy.top_right = gx != 0 || (j == 0 && i == layout.columns - 1);
      }
      layout.copies.push_back(copy);
    }
  }
  return layout;
}

}  // namespace vantre
