/*
 * Checks that the PNG decoder turns each PNG colour type into a 24-bit BMP blended over white, and
 * that it refuses damaged files without touching its output buffer. WritePng uses libpng to build
 * each test file from a PngSpec. The resulting BMP is read back through the BMP reader, and Near
 * compares its pixels with the expected 0xRRGGBB values at a tolerance of 2 per channel.
 */
#include "engine/pictures/png_decoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/pictures/bmp_reader.h"

namespace vantre {
namespace {

using Bytes = std::vector<uint8_t>;

// A PNG written by libpng: `rows` as libpng takes them for the colour type and bit depth.
struct PngSpec {
  // The palette and palette_alpha fields are written only when they are not empty; each row holds
  // the bytes already packed for the bit depth.
  int width = 0, height = 0, bit_depth = 8, colour_type = PNG_COLOR_TYPE_RGB;
  bool interlaced = false;
  std::vector<png_color> palette;
  Bytes palette_alpha;
  std::vector<Bytes> rows;
};

// The file is written into `out` by a write callback, and any libpng error jumps back to the
// setjmp and ends the process with abort.
Bytes WritePng(const PngSpec& layout) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // It has to come before the libpng calls that can fail, as they return here through longjmp.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bit_depth, layout.colour_type,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.palette_alpha.empty())
    png_set_tRNS(png, info, layout.palette_alpha.data(),
                 static_cast<int>(layout.palette_alpha.size()), nullptr);
  std::vector<png_bytep> rows;
  for (const Bytes& row : layout.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  // png_set_rows keeps only pointers, so `rows` and layout.rows must outlive png_write_png; they
  // do, as both last for the whole function.
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Rows of `height` copies of the pixels given for one row.
std::vector<Bytes> Repeat(const Bytes& row, int height) { return std::vector<Bytes>(height, row); }

// Only bits 0 to 23 are compared, so the top byte is ignored; for example 0x7F7F7F is near
// 0x808080, since each channel differs by 1.
bool Near(uint32_t pixel, uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 2) return false;
  }
  return true;
}

TEST(PngDecoder, EveryKindOfPixelBecomesColourOverWhite) {
  // Three columns each: what the first, middle and last pixel of each row must show.
  const struct {
    const char* name;
    PngSpec layout;
    // Palette case: the byte 0b00011000 holds indexes 0, 1 and 2. Index 0 is opaque blue
    // (0x0000FF), index 1 is green with alpha 0 and shows as white, and index 2 has no tRNS entry,
    // so it stays opaque 0x090909.
    uint32_t left, middle, right;
  } cases[] = {
      {"colour and alpha: opaque, half, clear",
       {3,
        2,
        8,
        PNG_COLOR_TYPE_RGB_ALPHA,
        false,
        {},
        {},
        Repeat({255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0, 0}, 2)},
       0xFF0000,
       0x7F7FFF,
       0xFFFFFF},
      {"grey",
       {3, 2, 8, PNG_COLOR_TYPE_GRAY, false, {}, {}, Repeat({0, 0x80, 0xFF}, 2)},
       0x000000,
       0x808080,
       0xFFFFFF},
      {"grey with alpha",
       {3, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {}, {}, Repeat({0, 255, 0, 0, 0, 128}, 1)},
       0x000000,
       0xFFFFFF,
       0x7F7F7F},
      {"a palette of two bits with transparent entries",
       {3,
        2,
        2,
        PNG_COLOR_TYPE_PALETTE,
        false,
        {{0, 0, 255}, {0, 255, 0}, {9, 9, 9}},
        {255, 0},
        Repeat({0b00011000}, 2)},
       0x0000FF,
       0xFFFFFF,
       0x090909},
      {"16 bits a channel, interlaced, 9 pixels wide",
       {9,
        9,
        16,
        PNG_COLOR_TYPE_RGB,
        true,
        {},
        {},
        [] {
          // Pixels are 6 bytes of big-endian 16-bit samples. Columns 0 to 3 give high bytes 12,
          // AB, 00, so 0x12AB00. Column 4 is blue 0xFFFF, so 0x0000FF. Columns 5 to 8 are 0x8000
          // each, so 0x808080.
          Bytes row;
          for (int x = 0; x < 9; ++x) {
            const Bytes pixel = x < 4   ? Bytes{0x12, 0x34, 0xAB, 0xCD, 0, 0}
                                : x < 5 ? Bytes{0, 0, 0, 0, 0xFF, 0xFF}
                                        : Bytes{0x80, 0, 0x80, 0, 0x80, 0};
            row.insert(row.end(), pixel.begin(), pixel.end());
          }
          return Repeat(row, 9);
        }()},
       0x12AB00,
       0x0000FF,
       0x808080},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bmp;
    std::string error;
    ASSERT_TRUE(DecodePngToBmp(WritePng(c.layout), bmp, &error)) << error;
    const std::optional<BmpHeader> header = ReadBmpHeader(bmp);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bit_count, 24);
    std::optional<RasterImage> image = DecodeBmp(bmp);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, c.layout.width);
    ASSERT_EQ(image->height, c.layout.height);
    // Width 3 gives columns 1 and 2; width 9 gives columns 4 and 8.
    const int32_t mid = c.layout.width / 2, last = c.layout.width - 1;
    for (int32_t y = 0; y < image->height; ++y) {
      EXPECT_TRUE(Near(image->At(0, y), c.left)) << std::hex << image->At(0, y);
      EXPECT_TRUE(Near(image->At(mid, y), c.middle)) << std::hex << image->At(mid, y);
      EXPECT_TRUE(Near(image->At(last, y), c.right)) << std::hex << image->At(last, y);
    }
  }
}

TEST(PngDecoder, DamagedPicturesAreRefusedAndLeaveTheOutputAlone) {
  // Rows are 120 bytes (40 pixels x 3) of x*7+y*13, wrapped to 8 bits.
  PngSpec layout{40, 40, 8, PNG_COLOR_TYPE_RGB, false, {}, {}, {}};
  for (int y = 0; y < 40; ++y) {
    Bytes row;
    for (int x = 0; x < 120; ++x) row.push_back(static_cast<uint8_t>(x * 7 + y * 13));
    layout.rows.push_back(row);
  }
  const Bytes good = WritePng(layout);
  // The frame header (at byte 16) grown to 30000 x 30000 pixels, its check value made to match.
  Bytes huge = good;
  // The width and height sit big-endian at bytes 16 and 20. Byte 0 is already 0 for 40, so writing
  // 00 75 30 after it gives 0x7530 = 30000.
  for (size_t i : {16u, 20u}) huge[i + 1] = 0, huge[i + 2] = 0x75, huge[i + 3] = 0x30;
  // The CRC covers the 4-byte chunk type at 12 and the 13 data bytes, 17 in all, and is stored
  // big-endian at 16 + 13 = 29.
  const uint32_t crc = static_cast<uint32_t>(crc32(0, huge.data() + 12, 17));
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  Bytes bad_crc = good;
  bad_crc[good.size() / 2] ^= 0x55;
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"not a PNG", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8}},
      {"the signature alone", Bytes(good.begin(), good.begin() + 8)},
      {"cut in its pixels", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"damaged pixel data", bad_crc},
      {"too large", huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffer is pre-filled so the test can see that a failing call leaves it as it was.
    Bytes bmp{1, 2, 3};
    std::string error;
    EXPECT_FALSE(DecodePngToBmp(c.bytes, bmp, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(bmp, (Bytes{1, 2, 3}));
  }
  Bytes bmp;
  // No error pointer is passed, so that argument can be left out.
  EXPECT_TRUE(DecodePngToBmp(good, bmp));
}

}  // namespace
}  // namespace vantre
