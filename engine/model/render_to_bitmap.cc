/*
 * Turns a page into a picture. PageImageSize derives the pixel size from the sheet's page size,
 * the zoom and the resolution. RenderToBitmap refuses sizes outside the limits and asks the
 * caller's factory for a target of that size. DrawPageImage then paints the page into the target's
 * canvas in print mode, and the image is taken out.
 */
#include "engine/model/render_to_bitmap.h"

#include "engine/base/muldiv.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/text/text_host.h"

namespace vantre {

CSize PageImageSize(const CTablePage& page, int zoom, int dpi) {
  const CWorkForm* sheet = page.sheet();
  if (!sheet || zoom <= 0 || dpi <= 0) return {};
  // zoom × dpi is formed in 64 bits, and a product past INT32_MAX gives (0, 0), which
  // RenderToBitmap rejects. E.g. a page width of 2100 at zoom 100 and 96 dpi gives 2100 × 9600 /
  // 25400, about 794 pixels.
  const int64_t scale = static_cast<int64_t>(zoom) * dpi;
  if (scale > INT32_MAX) return {};
  return {MulDiv(sheet->PageWidth, static_cast<int32_t>(scale), 25400),
          MulDiv(sheet->PageHeight, static_cast<int32_t>(scale), 25400)};
}

void DrawPageImage(Canvas& canvas, const CTablePage& page, int zoom, TextHost* host) {
  PaintContext pc(canvas);
  pc.zoom = zoom;
  pc.text_host = host;
  pc.view = host;
  // A picture of a page is what would print, background included.
  pc.printing = true;
  pc.print_background = true;
  page.Draw(pc);
}

std::optional<RasterImage> RenderToBitmap(const CTablePage& page, int zoom, int dpi,
                                          const RasterTargetFactory& make, TextHost* host) {
  const CSize size = PageImageSize(page, zoom, dpi);
  // The pixel count is multiplied in 64 bits before it is compared with the limit.
  if (size.cx <= 0 || size.cy <= 0 || size.cx > kLargestPageImageSide ||
      size.cy > kLargestPageImageSide ||
      static_cast<int64_t>(size.cx) * size.cy > kLargestPageImagePixels) {
    return std::nullopt;
  }
  // An empty factory gives no target, and so no picture, instead of a call on an empty function.
  std::unique_ptr<RasterTarget> target = make ? make(size.cx, size.cy, dpi) : nullptr;
  if (!target) return std::nullopt;
  DrawPageImage(target->canvas(), page, zoom, host);
  return target->TakeImage();
}

}  // namespace vantre
