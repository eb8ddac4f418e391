// A picture in memory: 32-bit pixels 0xAARRGGBB, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace vantre {

struct RasterImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // width * height

  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace vantre
