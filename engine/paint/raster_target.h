// A canvas that draws into a picture of its own: how the engine asks the platform for pixels
// (page pictures, mirrored printing) without knowing what makes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/paint/canvas.h"
#include "engine/paint/raster_image.h"

namespace vantre {

// A canvas that draws into a picture of its own, white at first.
class RasterTarget {
 public:
  virtual ~RasterTarget() = default;
  virtual Canvas& canvas() = 0;
  // Ends drawing and hands over the picture.
  virtual RasterImage TakeImage() = 0;
};

// Makes a target of `width` x `height` pixels at `dpi`; null when it cannot.
using RasterTargetFactory =
    std::function<std::unique_ptr<RasterTarget>(int32_t width, int32_t height, int dpi)>;

}  // namespace vantre
