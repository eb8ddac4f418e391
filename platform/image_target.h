// Page pictures in Qt images: the picture target the engine draws pages into, and the BMP files
// that page-image export writes.
#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/paint/raster_target.h"

namespace vantre {

// Targets over a Qt image filled with `background` at first.
RasterTargetFactory ImageTargetFactory(COLORREF background = 0xFFFFFF);

// Writes `picture` as a 24-bit BMP file marked with `dpi`, mirrored left to right when asked.
// Written through AtomicFileDevice: a failed write leaves any old file as it was, a link at `path`
// is replaced itself and a read-only file is refused.
bool WriteBmpFile(const RasterImage& picture, int dpi, bool mirror, const std::string& path);

}  // namespace vantre
