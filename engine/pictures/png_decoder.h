// PNG pictures (as word processors embed them in RTF) become stored BMP files: decoded in memory
// into 24-bit pixels, transparency laid over white as on paper.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantre {

// Decodes `png` into the bytes of a 24-bit BMP file (`bmp`, replaced only on success). False with
// `error` set for data that is not a PNG picture, is damaged, or is larger than kMaxPicturePixels.
bool DecodePngToBmp(std::span<const uint8_t> png, std::vector<uint8_t>& bmp,
                    std::string* error = nullptr);

}  // namespace vantre
