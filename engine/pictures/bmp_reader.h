// BMP files as pictures: the header facts a picture needs (size, bit count) and the pixels for
// drawing. The bytes come from documents, files and the clipboard, so every offset, size, palette
// and run is checked against the bytes there are; what does not fit is refused with a reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/paint/raster_image.h"

namespace vantre {

// Largest picture decoded for drawing, in pixels (a 4000 x 3000 photograph has 12 million).
constexpr int64_t kMaxPicturePixels = int64_t{64} << 20;
// Largest width or height of a decoded picture.
constexpr int32_t kMaxPictureSide = 32768;

// What a BMP file's headers say.
struct BmpHeader {
  int32_t width = 0;
  int32_t height = 0;      // always positive
  bool top_down = false;   // a negative stored height: rows run from the top
  uint16_t bit_count = 0;  // 1, 4, 8, 16, 24 or 32
  uint32_t compression = 0;
  uint32_t info_size = 0;        // size of the information header
  uint32_t pixel_offset = 0;     // from the start of the file
  uint32_t palette_colours = 0;  // entries of the colour table
};

// BMP compressions the reader takes.
enum BmpCompression : uint32_t {
  kBmpRgb = 0,
  kBmpRle8 = 1,
  kBmpRle4 = 2,
  kBmpBitFields = 3,
};

// Reads the headers of a whole BMP file ("BM", file header, information header). Empty with
// `error` set when they do not describe a picture this reader can draw.
std::optional<BmpHeader> ReadBmpHeader(std::span<const uint8_t> file, std::string* error = nullptr);

// The pixels of a whole BMP file, opaque, rows top to bottom. Empty with `error` set when the file
// is damaged or unsupported: a palette, a row or a run that would lie beyond the bytes, a size
// above kMaxPicturePixels, or an unknown bit count or compression.
std::optional<RasterImage> DecodeBmp(std::span<const uint8_t> file, std::string* error = nullptr);

// A BMP file of 24-bit pixels, bottom row first, from `rgb` rows top to bottom (3 bytes a pixel,
// red first, `width` * 3 bytes a row).
std::vector<uint8_t> MakeBmp24(int32_t width, int32_t height, std::span<const uint8_t> rgb);

// A 24-bit BMP file of black pixels, for a decoder to fill in place through Bmp24Row (so that a
// large picture is never held twice). Throws std::bad_alloc.
std::vector<uint8_t> NewBmp24(int32_t width, int32_t height);
// The pixels of row `y` (counted from the top) of a file made by NewBmp24 with the same size:
// `width` times blue, green, red.
uint8_t* Bmp24Row(std::vector<uint8_t>& bmp, int32_t width, int32_t height, int32_t y);

// A BMP file made from a device-independent bitmap (information header, colour table, pixels) by
// putting the 14-byte file header in front. The colour table has the header's colour count or, when
// that is 0, 256, 16 or 2 entries for 8, 4 and 1 bits a pixel, 3 bit masks for 16 and 32 bits with
// bit fields and none otherwise. Empty with `error` set for more than 254 stated colours, a plane
// count other than 1 or a header that does not fit.
std::optional<std::vector<uint8_t>> BmpFromDib(std::span<const uint8_t> dib,
                                               std::string* error = nullptr);

}  // namespace vantre
