// One print job of a sheet: which pages it has and how each is drawn on the printer's canvas with
// the view's print options (scale, background, selected objects only, monochrome, mirrored, tiled
// or oversized). The printer, the preview and the PDF handed to the print system all draw through
// it, so what the preview shows is what comes out.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/model/print_layout.h"
#include "engine/paint/raster_target.h"

namespace vantre {

class Canvas;
class CWorkForm;
class ObjectView;
class TextHost;
class UiServices;

// The printer as the job sees it. The canvas's origin is the paper's top-left corner; the
// printable area is where tiled copies and oversized pieces go.
struct PrintDevice {
  int dpi = 600;
  CRect printable;  // pixels, from the paper's top-left corner
};

// Shown when a mirrored page cannot be rendered; the job goes on with the next page.
extern const char kMirrorFailedMessage[];  // UTF-8

// What drawing needs from around the job; every member may be null. Without `raster` mirrored pages
// cannot be made; without `ui` their failure is silent.
struct PrintSurroundings {
  TextHost* host = nullptr;    // lays the pages out and measures their text
  ObjectView* view = nullptr;  // the selection, for printing the selected objects only
  const RasterTargetFactory* raster = nullptr;
  UiServices* ui = nullptr;
  bool preview = false;
};

class PrintJob {
 public:
  // `current_page` is the index of the page an oversized job spreads out.
  PrintJob(CWorkForm& sheet, const PrintOptions& options, const PrintDevice& device,
           int current_page);

  // Pages of the job, from 1: the sheet's pages, or the sheets of paper an oversized page takes.
  int PageCount() const;
  const PrintOptions& options() const { return options_; }
  const OversizedLayout& oversized() const { return oversized_; }

  // Draws job page `n` (from 1) on `canvas`; false for a page the job does not have.
  bool DrawPage(Canvas& canvas, int n, const PrintSurroundings& with) const;

 private:
  void DrawOnePage(Canvas& canvas, int index, int32_t scale, CSize size, int32_t mirror_factor,
                   const PrintSurroundings& with) const;
  void DrawTiled(Canvas& canvas, int index, const PrintSurroundings& with) const;

  CWorkForm& sheet_;
  PrintOptions options_;
  PrintDevice device_;
  int current_page_;
  OversizedLayout oversized_;
};

}  // namespace vantre
