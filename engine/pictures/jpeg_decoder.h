// JPEG pictures become stored BMP files: decoded in memory into 24-bit pixels. Nothing is written
// to disk on the way.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantre {

// The decoder's results; the non-zero ones are its error numbers.
enum class JpegResult : int {
  Ok = 0,
  OutOfMemory = 100,  // also a picture larger than kMaxPicturePixels
  CannotOpen = 101,
  EmptyFile = 102,
  NoData = 106,      // not a JPEG, or damaged beyond decoding
  ZeroLength = 107,  // a picture of no width or height
};

// Decodes `jpeg` into the bytes of a 24-bit BMP file (`bmp`, replaced). Grey and CMYK pictures
// become colour pixels.
JpegResult DecodeJpegToBmp(std::span<const uint8_t> jpeg, std::vector<uint8_t>& bmp);

// Reads the file at `path` and decodes it as above.
JpegResult DecodeJpegFileToBmp(const std::string& path, std::vector<uint8_t>& bmp);

}  // namespace vantre
