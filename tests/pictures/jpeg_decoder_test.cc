/*
 * Checks that the JPEG decoder turns JPEG files and bytes into 24-bit bottom-up BMP files. It uses
 * one file made by another program and one-colour pictures encoded with libjpeg-turbo in colour,
 * grey and CMYK. Pixels are compared with Near because JPEG is lossy, and each kind of broken
 * input must give its own JpegResult code.
 */
#include "engine/pictures/jpeg_decoder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdlib>

#include "engine/base/file_io.h"
#include "engine/pictures/bmp_reader.h"
#include "tests/support/picture_files.h"

namespace vantre {
namespace {

constexpr char kRedBlue[] = VANTRE_TEST_DATA_DIR "/red_blue_8x8.jpg";

// A pixel passes when each of its three low bytes is within 24 of the expected one; the top byte
// is never compared.
bool Near(uint32_t pixel, uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

TEST(JpegDecoder, MakesA24BitBmpOfAPictureMadeByImageMagick) {
  // convert -size 4x8 xc:'#ff0000' -size 4x8 xc:'#0000ff' +append -quality 100
  //   -sampling-factor 1x1 red_blue_8x8.jpg
  std::vector<uint8_t> bmp;
  ASSERT_EQ(DecodeJpegFileToBmp(kRedBlue, bmp), JpegResult::Ok);
  std::optional<BmpHeader> header = ReadBmpHeader(bmp);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->bit_count, 24);
  EXPECT_EQ(header->width, 8);
  EXPECT_EQ(header->height, 8);
  EXPECT_FALSE(header->top_down);
  // 8 pixels at 3 bytes make 24 bytes a row, already a multiple of four, so 8 rows follow the 54
  // bytes of headers with no padding.
  EXPECT_EQ(bmp.size(), 54u + 8u * 24u);
  std::optional<RasterImage> image = DecodeBmp(bmp);
  ASSERT_TRUE(image);
  // The left half was made red and the right half blue, so the top-left and bottom-right corners
  // test both colours.
  EXPECT_TRUE(Near(image->At(0, 0), 0xFF0000)) << std::hex << image->At(0, 0);
  EXPECT_TRUE(Near(image->At(7, 7), 0x0000FF)) << std::hex << image->At(7, 7);
}

// A JPEG of one colour given in `space` (`components` values a pixel), written by libjpeg-turbo.
std::vector<uint8_t> EncodeFlat(int width, int height, J_COLOR_SPACE space,
                                std::vector<uint8_t> pixel) {
  // The callback fills every row by repeating the pixel's values, so the number of components per
  // pixel is the pixel's size.
  return testing_util::EncodeJpeg(width, height, static_cast<int>(pixel.size()), space, 100,
                                  [&](int, std::vector<uint8_t>& row) {
                                    for (size_t i = 0; i < row.size(); ++i)
                                      row[i] = pixel[i % pixel.size()];
                                  });
}

TEST(JpegDecoder, GreyAndCmykPicturesBecomeColourPixels) {
  // Widths that leave padding at the end of each stored row; CMYK as Adobe stores it, the inks
  // inverted (255 is no ink).
  const struct {
    const char* name;
    J_COLOR_SPACE space;
    std::vector<uint8_t> pixel;
    uint32_t expected;
  } cases[] = {
      {"colour", JCS_RGB, {0x20, 0xC0, 0x60}, 0x20C060},
      {"grey", JCS_GRAYSCALE, {0x80}, 0x808080},
      {"red in inverted inks", JCS_CMYK, {255, 0, 0, 255}, 0xFF0000},
      {"grey in inverted inks", JCS_CMYK, {255, 255, 255, 128}, 0x808080},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bmp;
    ASSERT_EQ(DecodeJpegToBmp(EncodeFlat(5, 3, c.space, c.pixel), bmp), JpegResult::Ok);
    // A row of 5 pixels is 15 bytes, padded to 16, so 3 rows take 48 bytes after the 54 bytes of
    // headers.
    EXPECT_EQ(bmp.size(), 54u + 3u * 16u);
    std::optional<RasterImage> image = DecodeBmp(bmp);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 5);
    ASSERT_EQ(image->height, 3);
    // Both corners and the middle are checked, so mistakes in padding or row order show up.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{4, 2}, std::pair{2, 1}})
      EXPECT_TRUE(Near(image->At(x, y), c.expected)) << std::hex << image->At(x, y);
  }
}

TEST(JpegDecoder, AnswersItsErrorNumbers) {
  std::vector<uint8_t> real;
  int error = 0;
  ASSERT_TRUE(ReadWholeFile(kRedBlue, real, error));
  std::vector<uint8_t> cut(real.begin(), real.begin() + 20);
  // The frame header says 0 x 8 pixels.
  std::vector<uint8_t> no_width = real;
  bool patched = false;
  // Finds the first 0xFF 0xC0 frame marker. After its two-byte length and one-byte precision,
  // bytes 5 and 6 hold the height and bytes 7 and 8 the width, so zeroing 7 and 8 gives width 0.
  for (size_t i = 0; i + 9 < no_width.size(); ++i) {
    if (no_width[i] == 0xFF && no_width[i + 1] == 0xC0) {
      no_width[i + 7] = 0;
      no_width[i + 8] = 0;
      patched = true;
      break;
    }
  }
  ASSERT_TRUE(patched);
  // A frame of 65000 x 65000 pixels would need gigabytes.
  std::vector<uint8_t> huge = real;
  for (size_t i = 0; i + 9 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      // Sets both height and width to 0xFDFD, which is 65021 pixels each.
      for (size_t k = 5; k <= 8; ++k) huge[i + k] = 0xFD;
      break;
    }
  }
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    JpegResult expected;
  } cases[] = {
      {"empty", {}, JpegResult::EmptyFile},
      {"not a JPEG", {'B', 'M', 1, 2, 3, 4}, JpegResult::NoData},
      {"cut in its headers", cut, JpegResult::NoData},
      {"no width", no_width, JpegResult::ZeroLength},
      {"too large", huge, JpegResult::OutOfMemory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output starts out non-empty; only the returned code is checked.
    std::vector<uint8_t> bmp{1, 2, 3};
    EXPECT_EQ(DecodeJpegToBmp(c.bytes, bmp), c.expected);
  }
  std::vector<uint8_t> bmp;
  // A path that cannot be opened gives CannotOpen before any decoding.
  EXPECT_EQ(DecodeJpegFileToBmp("/nonexistent/picture.jpg", bmp), JpegResult::CannotOpen);
}

}  // namespace
}  // namespace vantre
