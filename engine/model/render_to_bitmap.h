// A page as a picture: its background, both layers of objects and the body text drawn as they
// print, into a picture made by the caller's canvas factory (the engine draws, the platform owns
// pixels).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/paint/canvas.h"
#include "engine/paint/raster_image.h"
#include "engine/paint/raster_target.h"

namespace vantre {

class CTablePage;
class TextHost;

// The largest picture made, in pixels per side and in all; more is a mistake, not a page.
constexpr int32_t kLargestPageImageSide = 30000;
constexpr int64_t kLargestPageImagePixels = 100'000'000;

// The pixel size of `page` at `zoom` percent and `dpi`; (0, 0) without a sheet.
CSize PageImageSize(const CTablePage& page, int zoom, int dpi);

// Draws `page` as printed with its background (colour, picture, watermark) onto `canvas`, whose
// origin is the page's top-left corner. `host` gives revision colours and widths (may be null).
void DrawPageImage(Canvas& canvas, const CTablePage& page, int zoom, TextHost* host);

// The page drawn by DrawPageImage into a picture of PageImageSize. None when the page has no
// sheet, the zoom or resolution is not positive, the picture would be larger than
// kLargestPageImageSide on a side or kLargestPageImagePixels in all, or the factory makes no
// target.
std::optional<RasterImage> RenderToBitmap(const CTablePage& page, int zoom, int dpi,
                                          const RasterTargetFactory& make,
                                          TextHost* host = nullptr);

}  // namespace vantre
