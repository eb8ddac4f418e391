/*
 * PrintJob fixes its options when built: defaults for a missing scale or dpi, and for oversized
 * jobs a layout whose scale replaces the requested one. DrawPage maps a job page number from 1 to
 * one of three things: a piece of the current page for oversized jobs, tiled copies of page n, or
 * page n alone. DrawOnePage either paints through CTablePage::Draw with a PaintContext built from
 * the options, or renders a mirrored page to a bitmap, flips it and stretches it over the page.
 */
#include "engine/model/print_job.h"

#include <algorithm>
#include <optional>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/page_layout.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/canvas.h"
#include "engine/text/text_host.h"

namespace vantre {

const char kMirrorFailedMessage[] = "反片打印失败!";

namespace {

// Mirrored pages are pictures: past this resolution they only cost memory, the paper cannot show
// more of a picture stretched over the page.
constexpr int kLargestMirrorDpi = 300;

// Pixels are stored row by row, width per row, and each row is reversed in place.
void FlipLeftToRight(RasterImage& image) {
  for (int32_t y = 0; y < image.height; ++y) {
    uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
    std::reverse(row, row + image.width);
  }
}

// An L at each chosen corner of a copy of `size`, its strokes along the page edges.
void DrawCornerMarks(Canvas& canvas, const TiledCopy& copy, CSize size, int32_t length) {
  canvas.SetPen({PenStyle::Solid, 1, 0});
  const int32_t r = size.cx, b = size.cy;
  // Each mark is a polyline from the end of one arm, through the corner, to the end of the other.
  auto corner = [&](CPoint at, int32_t dx, int32_t dy) {
    canvas.DrawPolyline({{at.x + dx, at.y}, at, {at.x, at.y + dy}});
  };
  if (copy.top_left) corner({0, 0}, length, length);
  if (copy.top_right) corner({r, 0}, -length, length);
  if (copy.bottom_left) corner({0, b}, length, -length);
  if (copy.bottom_right) corner({r, b}, -length, -length);
}

}  // namespace

PrintJob::PrintJob(CWorkForm& sheet, const PrintOptions& options, const PrintDevice& device,
                   int current_page)
    : sheet_(sheet), options_(options), device_(device), current_page_(current_page) {
  if (options_.scale <= 0) options_.scale = 100;
  if (device_.dpi <= 0) device_.dpi = 600;
  if (options_.oversized) {
    oversized_ =
        LayOutOversized(options_, sheet_.PageSize(),
                        {device_.printable.Width(), device_.printable.Height()}, device_.dpi);
    // The oversized layout decides the scale, whatever scale was asked for.
    options_.scale = oversized_.scale;
  }
}

int PrintJob::PageCount() const {
  if (options_.oversized) return oversized_.SheetCount();
  return sheet_.PageCount();
}

bool PrintJob::DrawPage(Canvas& canvas, int n, const PrintSurroundings& with) const {
  if (n < 1 || n > PageCount()) return false;
  const CPoint corner{device_.printable.left, device_.printable.top};
  canvas.Save();
  const CPoint origin = canvas.ViewportOrigin();
  const CSize size{ToPrinterPixels(sheet_.PageWidth, options_.scale, device_.dpi),
                   ToPrinterPixels(sheet_.PageHeight, options_.scale, device_.dpi)};
  if (options_.oversized) {
    const CPoint piece =
        oversized_.Origin(n, {device_.printable.Width(), device_.printable.Height()});
    // The viewport is moved so this piece of the page falls into the printable area. The clip is
    // that area expressed in the page's own coordinates.
    canvas.SetViewportOrigin({origin.x + corner.x + piece.x, origin.y + corner.y + piece.y});
    canvas.IntersectClip({-piece.x, -piece.y, -piece.x + device_.printable.Width(),
                          -piece.y + device_.printable.Height()});
    // An oversized job always spreads the current page, kept within the sheet's indexes; with no
    // pages DrawOnePage finds nothing and returns.
    const int index = std::clamp(current_page_, 0, std::max(sheet_.PageCount() - 1, 0));
    DrawOnePage(canvas, index, options_.scale, size, MirrorFactor(), with);
  } else if (options_.tiled) {
    canvas.SetViewportOrigin({origin.x + corner.x, origin.y + corner.y});
    DrawTiled(canvas, n - 1, with);
  } else {
    DrawOnePage(canvas, n - 1, options_.scale, size, MirrorFactor(), with);
  }
  canvas.Restore();
  // The original origin is set again explicitly after Restore.
  canvas.SetViewportOrigin(origin);
  return true;
}

void PrintJob::DrawOnePage(Canvas& canvas, int index, int32_t scale, CSize size,
                           int32_t mirror_factor, const PrintSurroundings& with) const {
  CTablePage* page = sheet_.PageAt(index);
  if (!page) return;
  // Each page is laid out just before drawing, so its text matches the host's measurements.
  if (with.host) LayoutPage(*with.host, *page);
  if (options_.mirror) {
    // The dpi is capped at 300, as explained at kLargestMirrorDpi.
    const int dpi = std::min(device_.dpi, kLargestMirrorDpi);
    std::optional<RasterImage> picture =
        with.raster ? RenderToBitmap(*page, std::max(1, scale * mirror_factor / 10), dpi,
                                     *with.raster, with.host)
                    : std::nullopt;
    // A failed rendering leaves this page blank and reports it; the job goes on.
    if (!picture) {
      if (with.ui) with.ui->ShowMessage(Utf8ToGbk(kMirrorFailedMessage), MessageIcon::Error);
      return;
    }
    FlipLeftToRight(*picture);
    canvas.DrawImage({0, 0, size.cx, size.cy}, *picture);
    return;
  }
  PaintContext pc(canvas);
  pc.zoom = scale;
  pc.printing = !with.preview;
  pc.preview = with.preview;
  pc.print_in_black = options_.monochrome;
  pc.print_background = options_.background;
  pc.selected_only = options_.selected_only;
  pc.text_host = with.host;
  // When no view is given, the host stands in as the view.
  pc.view = with.view ? with.view : with.host;
  page->Draw(pc);
}

void PrintJob::DrawTiled(Canvas& canvas, int index, const PrintSurroundings& with) const {
  const TiledLayout layout = LayOutTiled(
      sheet_.PageSize(), {device_.printable.Width(), device_.printable.Height()}, options_.scale,
      device_.dpi, options_.gap_across, options_.gap_down, options_.marks);
  const CPoint corner = canvas.ViewportOrigin();
  // Each copy gets its own origin, then its corner marks, then the page drawn at that origin.
  for (const TiledCopy& copy : layout.copies) {
    canvas.SetViewportOrigin({corner.x + copy.origin.x, corner.y + copy.origin.y});
    DrawCornerMarks(canvas, copy, layout.copy, layout.mark_length);
    // Mirrored copies are rendered at twice the print scale, whatever the profile says.
    DrawOnePage(canvas, index, options_.scale, layout.copy, 20, with);
  }
  canvas.SetViewportOrigin(corner);
}

}  // namespace vantre
