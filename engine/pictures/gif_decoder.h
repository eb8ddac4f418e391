// GIF pictures (offered for page backgrounds) become stored BMP files: the first frame decoded in
// memory into 24-bit pixels on its logical screen, transparent pixels white as on paper.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantre {

// Decodes `gif` into the bytes of a 24-bit BMP file (`bmp`, replaced only on success). False with
// `error` set for data that is not a GIF picture, is damaged, has no frame, or is larger than
// kMaxPicturePixels.
bool DecodeGifToBmp(std::span<const uint8_t> gif, std::vector<uint8_t>& bmp,
                    std::string* error = nullptr);

}  // namespace vantre
