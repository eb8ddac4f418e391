/*
 * Checks the BMP reader against files built in memory by BuildBmp from a BmpSpec, and against one
 * file written by another program. Each small helper changes one part of a spec and returns it, so
 * cases are built as nested calls such as Compressed(WithPalette(Pixels(...))). Good files must
 * decode to the 2 x 2 square, read top row first, and broken ones must be refused with an error
 * text. MakeBmp24 and BmpFromDib are checked by decoding their output or by comparing it byte for
 * byte.
 */
#include "engine/pictures/bmp_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/file_io.h"
#include "tests/support/bmp_builder.h"

namespace vantre {
namespace {

using testing_util::BmpSpec;
using testing_util::BuildBmp;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Pixels of a 2 x 2 picture read top row first: red, white / blue, green.
const std::vector<uint32_t> kSquare = {kRed, kWhite, kBlue, kGreen};

// Gives the three bytes of a colour lowest first (blue, green, then red), which is the order that
// 24-bit BMP rows store them in.
std::vector<uint8_t> Bgr(uint32_t c) {
  return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)};
}
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Two pixels of three bytes make six, and BMP rows are padded to a multiple of four bytes, so each
// 24-bit row here ends in these two zeros.
const std::vector<uint8_t> kPad2{0, 0};

BmpSpec Pixels(uint16_t bits, std::vector<uint8_t> pixels) {
  BmpSpec s;
  s.bit_count = bits;
  s.pixels = std::move(pixels);
  return s;
}
BmpSpec WithPalette(BmpSpec s, std::vector<uint32_t> palette, uint32_t info = 40) {
  s.palette = std::move(palette);
  s.info_size = info;
  return s;
}
// A negative height marks rows stored top row first; with a positive height the bottom row comes
// first.
BmpSpec TopDown(BmpSpec s) {
  s.height = -s.height;
  return s;
}
BmpSpec Compressed(BmpSpec s, uint32_t compression, std::vector<uint32_t> masks = {}) {
  s.compression = compression;
  s.masks = std::move(masks);
  return s;
}
BmpSpec Sized(BmpSpec s, int32_t w, int32_t h) {
  s.width = w;
  s.height = h;
  return s;
}

struct GoodCase {
  const char* name;
  std::vector<uint8_t> file;
  std::vector<uint32_t> expected;  // top row first
};

// bottom24 holds the bottom row of kSquare, so the bottom-up file stores it first and the top-down
// file stores top24 first. The rows of palette indexes are padded to four bytes in the same way.
std::vector<GoodCase> GoodCases() {
  const std::vector<uint8_t> bottom24 = Cat({Bgr(kBlue), Bgr(kGreen), kPad2});
  const std::vector<uint8_t> top24 = Cat({Bgr(kRed), Bgr(kWhite), kPad2});
  const std::vector<uint32_t> palette = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF};
  // Same pixels as the first case; only the information header is 124 bytes long.
  BmpSpec v5 = Pixels(24, Cat({bottom24, top24}));
  v5.info_size = 124;
  return {
      {"24 bits from the bottom", BuildBmp(Pixels(24, Cat({bottom24, top24}))), kSquare},
      {"24 bits from the top", BuildBmp(TopDown(Pixels(24, Cat({top24, bottom24})))), kSquare},
      {"information header of 124 bytes", BuildBmp(v5), kSquare},
      {"32 bits",
       BuildBmp(Pixels(32, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0})),
       kSquare},
      {"16 bits of 5-5-5", BuildBmp(Pixels(16, {0x1F, 0, 0xE0, 0x03, 0, 0x7C, 0xFF, 0x7F})),
       kSquare},
      {"16 bits of 5-6-5 in bit fields",
       BuildBmp(Compressed(Pixels(16, {0x1F, 0, 0xE0, 0x07, 0, 0xF8, 0xFF, 0xFF}), kBmpBitFields,
                           {0xF800, 0x07E0, 0x001F})),
       kSquare},
      {"8 bits with a colour table",
       BuildBmp(WithPalette(Pixels(8, {0, 1, 0, 0, 2, 3, 0, 0}), palette)), kSquare},
      {"4 bits", BuildBmp(WithPalette(Pixels(4, {0x01, 0, 0, 0, 0x23, 0, 0, 0}), palette)),
       kSquare},
      {"1 bit",
       BuildBmp(WithPalette(Pixels(1, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), {0x000000FF, 0x00FF0000})),
       {kRed, kBlue, kBlue, kRed}},
      {"the old 12-byte header",
       BuildBmp(WithPalette(Pixels(8, {0, 1, 0, 0, 2, 3, 0, 0}), palette, 12)), kSquare},
      {"run-length coded 8 bits",
       BuildBmp(Compressed(WithPalette(Pixels(8, {1, 0, 1, 1, 0, 0, 1, 2, 1, 3, 0, 1}), palette),
                           kBmpRle8)),
       kSquare},
      {"run-length coded 4 bits with a literal run cut at the right edge",
       BuildBmp(Compressed(WithPalette(Pixels(4, {2, 0x01, 0, 0, 0, 3, 0x23, 0x10, 0, 1}), palette),
                           kBmpRle4)),
       kSquare},
      {"run-length coding that stops early leaves colour 0",
       BuildBmp(Compressed(WithPalette(Pixels(8, {2, 1}), palette), kBmpRle8)),
       {kBlue, kBlue, kGreen, kGreen}},
  };
}

// Every good case is 2 x 2 and must decode with no error to exactly its expected pixels;
// SCOPED_TRACE names the case that fails.
TEST(BmpReader, DecodesEveryKindOfPixel) {
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::optional<RasterImage> image = DecodeBmp(c.file, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, c.expected);
  }
}

TEST(BmpReader, ReadsAPaletteFileMadeByImageMagick) {
  // convert -size 3x2 xc:'#00ff00' -type palette -colors 2 BMP3:green_3x2_palette.bmp
  std::vector<uint8_t> bytes;
  int error = 0;
  // The file comes from the test data directory. Its header must report 1 bit a pixel, and all six
  // pixels must come back green.
  ASSERT_TRUE(ReadWholeFile(VANTRE_TEST_DATA_DIR "/green_3x2_palette.bmp", bytes, error));
  std::optional<BmpHeader> header = ReadBmpHeader(bytes);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->bit_count, 1);
  std::optional<RasterImage> image = DecodeBmp(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->pixels, std::vector<uint32_t>(6, kGreen));
}

// Each case breaks one thing (the mark, the header, a size, the bit depth, the compression or
// where the data lies), and DecodeBmp must refuse it.
TEST(BmpReader, RefusesWhatDoesNotFit) {
  const std::vector<uint8_t> rows =
      Cat({Bgr(kBlue), Bgr(kGreen), kPad2, Bgr(kRed), Bgr(kWhite), kPad2});
  BmpSpec offset_beyond = Pixels(24, rows);
  offset_beyond.pixel_offset = 5000;
  BmpSpec huge_table = WithPalette(Pixels(8, {0, 0, 0, 0}), {0});
  // A one-entry palette while the header claims a million colours, far more than the file holds.
  huge_table.colours_used = 1000000;
  BmpSpec seven_bytes_header = Pixels(24, rows);
  seven_bytes_header.info_size = 7;
  std::vector<uint8_t> cut_header = BuildBmp(Pixels(24, rows));
  // Keeps the 14-byte file header and only 16 bytes of the information header.
  cut_header.resize(30);
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"no BM mark", {'P', 'K', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0}},
      {"nothing but the mark", {'B', 'M'}},
      {"an information header cut short", cut_header},
      {"an unknown header size", BuildBmp(seven_bytes_header)},
      {"no width", BuildBmp(Sized(Pixels(24, rows), 0, 2))},
      {"the most negative height", BuildBmp(Sized(Pixels(24, rows), 2, INT_MIN))},
      {"a side too long", BuildBmp(Sized(Pixels(24, rows), 40000, 1))},
      {"too many pixels", BuildBmp(Sized(Pixels(24, rows), 30000, 30000))},
      {"7 bits a pixel", BuildBmp(Pixels(7, rows))},
      {"an unknown compression", BuildBmp(Compressed(Pixels(24, rows), 9))},
      {"run-length coding from the top",
       BuildBmp(TopDown(Compressed(WithPalette(Pixels(8, {0, 1}), {0}), kBmpRle8)))},
      {"run-length coding of 24 bits", BuildBmp(Compressed(Pixels(24, rows), kBmpRle8))},
      {"bit fields of 8 bits", BuildBmp(Compressed(Pixels(8, rows), kBmpBitFields, {1, 2, 3}))},
      {"a colour table beyond the bytes", BuildBmp(huge_table)},
      {"rows beyond the bytes", BuildBmp(Sized(Pixels(24, rows), 100, 100))},
      {"a pixel offset beyond the file", BuildBmp(offset_beyond)},
      {"a literal run cut short",
       BuildBmp(Compressed(WithPalette(Pixels(8, {0, 9, 1, 2}), {0}), kBmpRle8))},
  };
  // A refusal must also explain itself: an empty error text fails the case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DecodeBmp(c.file, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(BmpReader, MakesBmpFilesOf24BitsAndFromBitmaps) {
  const std::vector<uint8_t> rgb = {255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0};
  // The RGB triples follow kSquare's order, top row first, since decoding the result must give
  // kSquare.
  std::vector<uint8_t> bmp = MakeBmp24(2, 2, rgb);
  // A 14-byte file header and a 40-byte information header make 54 bytes, then come two rows of 8
  // bytes: 6 bytes of pixels and 2 of padding.
  EXPECT_EQ(bmp.size(), 54u + 16u);
  std::optional<RasterImage> image = DecodeBmp(bmp);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, kSquare);

  // A bitmap without its file header, as pictures in RTF carry it, gets it back with the offset of
  // its pixels after the colour table.
  BmpSpec three_colours =
      WithPalette(Pixels(8, {0, 1, 0, 0, 2, 2, 0, 0}), {0xFF, 0xFF00, 0xFF0000});
  three_colours.colours_used = 3;
  const std::vector<uint8_t> palette_file = BuildBmp(three_colours);
  // Drops the 14-byte file header, leaving the bitmap as RTF carries it. The rebuilt file must
  // match the original byte for byte, so BmpFromDib must point at pixels placed after the header
  // and three four-byte colours.
  const std::vector<uint8_t> dib(palette_file.begin() + 14, palette_file.end());
  std::optional<std::vector<uint8_t>> rebuilt = BmpFromDib(dib);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(*rebuilt, palette_file);
  // Without a stated count an 8-bit bitmap has 256 colours, which must be there.
  three_colours.colours_used = 0;
  const std::vector<uint8_t> short_table = BuildBmp(three_colours);
  EXPECT_FALSE(BmpFromDib(std::vector<uint8_t>(short_table.begin() + 14, short_table.end())));

  BmpSpec two_planes = Pixels(24, {0, 0, 0, 0});
  // A planes count of 2 is refused, and so is a 4-bit bitmap that claims 17 colours, one more than
  // four bits can index.
  two_planes.planes = 2;
  std::vector<uint8_t> bad = BuildBmp(two_planes);
  EXPECT_FALSE(BmpFromDib(std::vector<uint8_t>(bad.begin() + 14, bad.end())));
  BmpSpec too_many = WithPalette(Pixels(4, {0, 0, 0, 0}), {0});
  too_many.colours_used = 17;
  bad = BuildBmp(too_many);
  EXPECT_FALSE(BmpFromDib(std::vector<uint8_t>(bad.begin() + 14, bad.end())));
}

}  // namespace
}  // namespace vantre
