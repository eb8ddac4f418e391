// Where printed pages go on paper: the paper a sheet asks the printer for, the print scale, tiled
// printing (many copies of one page on a sheet of paper, for cards and labels) and oversized
// printing (one page spread over several sheets). Plain arithmetic on lengths, so the printer, the
// preview and the PDF job agree to the pixel. Lengths are 0.1 mm, device lengths printer pixels.
//
// Sizes come from files and printers: a page or printable area of no size never divides by zero,
// it lays out one copy or one sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace vantre {

// Oversized modes and bases.
constexpr int32_t kSpreadAcross = 0;
constexpr int32_t kSpreadDown = 1;
constexpr int32_t kSpreadAtScale = 2;
constexpr int32_t kBasisPageSize = 0;
constexpr int32_t kBasisPaperSize = 1;

// The view's print options, with their initial values. Selected-only and oversized last for one
// job; a preview's end puts every option back.
struct PrintOptions {
  bool mirror = false;
  bool background = false;
  bool selected_only = false;
  bool monochrome = false;
  int32_t scale = 100;  // percent
  bool oversized = false;
  int32_t oversized_mode = kSpreadAtScale;
  int32_t sheets_across = 0;
  int32_t sheets_down = 0;
  int32_t oversized_basis = kBasisPaperSize;
  bool tiled = false;
  int32_t gap_across = 0;  // millimetres
  int32_t gap_down = 0;
  bool marks = true;
  friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

// What the print-settings dialog ("打印参数设置") and the tiled and oversized dialogs it opens hand
// back when they end with OK.
struct PrintSettingsChoice {
  bool mirror = false;
  bool selected_only = false;
  bool monochrome = false;
  bool background = false;
  bool scale_to_paper = false;  // "按纸型缩放:" chosen rather than "打印比例:"
  int32_t percent = 100;        // "打印比例:", 10 to 400
  int paper = 0;                // position in the "按纸型缩放:" list, 0 "无缩放"
  bool tiled = false;
  int32_t gap_across = 0;  // millimetres, 0 to 100
  int32_t gap_down = 0;
  bool marks = true;
  // "特大页面打印": the mode, the sheets of modes 0 and 1 (1 to 10), the percentage of mode 2 (10
  // to 1000) and the basis of "选项...".
  bool oversized = false;
  int32_t oversized_mode = kSpreadAtScale;
  int32_t oversized_sheets = 1;
  int32_t oversized_percent = 100;
  int32_t oversized_basis = kBasisPaperSize;
};
// The options after the dialogs' OK, for pages of `page_width` x `page_height`: the four flags and
// the tiled settings as chosen; an oversized request with its mode, basis, sheets and scale (sheets
// x 100 on the page's basis, the percentage in mode 2, left for the job on the paper's basis);
// otherwise the scale that fits the chosen paper, or the percentage. Values outside the dialogs'
// ranges are brought within them.
void ApplyPrintSettings(const PrintSettingsChoice& choice, int32_t page_width, int32_t page_height,
                        PrintOptions& options);
// A job ends: printing the selected objects only and oversized printing last for one job.
void EndPrintJob(PrintOptions& options);

// The paper as the printer is told about it: a paper code, the size in tenths of a millimetre and
// the orientation (1 portrait, 2 landscape).
struct PrinterPaper {
  int32_t code = 0;
  int32_t width = 0;
  int32_t length = 0;
  int32_t orientation = 1;
  friend bool operator==(const PrinterPaper&, const PrinterPaper&) = default;
};
// The paper for pages of `width` x `height` in `orientation`: a landscape page's size is turned
// back upright, and the paper code found in either orientation, so a landscape A4 page asks for
// A4 paper turned, never for a custom size that the printer turns once more.
PrinterPaper PaperForPages(int32_t width, int32_t height, int32_t orientation);

// The scale that fits a page of `page_width` x `page_height` on the paper at `paper_index` of the
// "按纸型缩放:" list (0 "无缩放", then the first eight papers): 100 without a paper or a page size.
int32_t ScaleToPaper(int paper_index, int32_t page_width, int32_t page_height);
// How many entries that list has, "无缩放" included.
int ScaleToPaperChoiceCount();

// Tenths of a millimetre at `scale` percent as pixels at `dpi`, and back (0 for no scale).
int32_t ToPrinterPixels(int32_t length, int32_t scale, int dpi);
int32_t FromPrinterPixels(int32_t pixels, int32_t scale, int dpi);

// "MirrorFactor" of the profile, in tenths, kept within 10 .. 20: mirrored pages are rendered at
// the print scale times it / 10.
int32_t MirrorFactor();

// Oversized printing: how one page is cut into sheets.
struct OversizedLayout {
  int32_t scale = 100;
  int32_t across = 1;  // sheets side by side
  int32_t down = 1;    // sheets one under another
  int32_t SheetCount() const { return across * down; }
  // The viewport origin that shows job page `n` (from 1): its row and column of the cut page.
  CPoint Origin(int n, CSize printable) const;
};
// From the options chosen and the printer's printable area in pixels at `dpi`.
OversizedLayout LayOutOversized(const PrintOptions& options, CSize page, CSize printable, int dpi);

// Tiled printing: the copies of one page on a sheet of paper.
struct TiledCopy {
  CPoint origin;  // top-left corner of this copy on the paper, pixels
  // L-shaped marks at the corners of the copy.
  bool top_left = false;
  bool top_right = false;
  bool bottom_left = false;
  bool bottom_right = false;
  friend bool operator==(const TiledCopy&, const TiledCopy&) = default;
};
struct TiledLayout {
  int32_t columns = 1;
  int32_t rows = 1;
  CSize copy;  // page size in pixels at the print scale
  int32_t mark_length = 0;
  std::vector<TiledCopy> copies;  // column by column, top to bottom within a column
};
// `gap_across` and `gap_down` in millimetres, as the tiled-printing dialog takes them.
TiledLayout LayOutTiled(CSize page, CSize printable, int32_t scale, int dpi, int32_t gap_across,
                        int32_t gap_down, bool marks);

}  // namespace vantre
