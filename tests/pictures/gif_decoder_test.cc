/*
 * Checks the GIF decoder by writing GIFs with giflib from Frame descriptions, turning them into
 * BMP bytes with DecodeGifToBmp and reading those back with DecodeBmp. Decode drops the top byte
 * of each pixel, so pixels compare as 0xRRGGBB. The cases cover where the first frame lands on its
 * screen, transparency and interlacing, a file written by another program, and inputs that must be
 * refused without touching the output.
 */
#include "engine/pictures/gif_decoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/file_io.h"
#include "engine/pictures/bmp_reader.h"

namespace vantre {
namespace {

using Bytes = std::vector<uint8_t>;

// Four colours: black, red, green, blue.
constexpr uint32_t kPalette[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  int transparent = -1;
  std::vector<uint8_t> indexes;  // row by row, top to bottom
};

// giflib's output callback: appends each block to the Bytes passed as UserData to EGifOpen and
// reports all of it written.
int WriteToBytes(GifFileType* file, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(file->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// A GIF of a `width` x `height` screen holding `frames`, written by giflib.
Bytes EncodeGif(int width, int height, const std::vector<Frame>& frames) {
  Bytes out;
  int error = 0;
  GifFileType* file = EGifOpen(&out, WriteToBytes, &error);
  GifColorType colours[4];
  for (int i = 0; i < 4; ++i)
    colours[i] = {static_cast<GifByteType>(kPalette[i] >> 16),
                  static_cast<GifByteType>(kPalette[i] >> 8),
                  static_cast<GifByteType>(kPalette[i])};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  // Asks for the GIF89 version, which the graphic control extension below needs.
  EGifSetGifVersion(file, true);
  EGifPutScreenDesc(file, width, height, 2, 0, map);
  for (const Frame& f : frames) {
    if (f.transparent >= 0) {
      // In the graphic control block, bit 0 of the first byte says that a transparent index is
      // given, and the last byte is that index.
      const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(f.transparent)};
      EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(file, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
    std::vector<int> order;
    // GIF interlacing writes rows in four passes: every eighth row from row 0, every eighth from
    // row 4, every fourth from row 2, then every second from row 1. For 10 rows the order is 0, 8,
    // 4, 2, 6, 1, 3, 5, 7, 9.
    if (f.interlaced) {
      for (int start : {0, 4, 2, 1}) {
        const int step = start == 0 || start == 4 ? 8 : start == 2 ? 4 : 2;
        for (int y = start; y < f.height; y += step) order.push_back(y);
      }
    } else {
      for (int y = 0; y < f.height; ++y) order.push_back(y);
    }
    // Rows go out in that order, each copied from its own place in the top-to-bottom indexes.
    for (int y : order) {
      std::vector<GifPixelType> row(f.indexes.begin() + y * f.width,
                                    f.indexes.begin() + (y + 1) * f.width);
      EGifPutLine(file, row.data(), f.width);
    }
  }
  EGifCloseFile(file, &error);
  GifFreeMapObject(map);
  return out;
}

// The decoded picture as 0xRRGGBB values, row by row.
std::optional<std::vector<uint32_t>> Decode(const Bytes& gif, std::string* error = nullptr) {
  Bytes bmp;
  if (!DecodeGifToBmp(gif, bmp, error)) return std::nullopt;
  std::optional<RasterImage> image = DecodeBmp(bmp);
  if (!image) return std::nullopt;
  std::vector<uint32_t> pixels;
  for (uint32_t p : image->pixels) pixels.push_back(p & 0xFFFFFF);
  return pixels;
}

constexpr uint32_t W = 0xFFFFFF, K = 0x000000, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;

TEST(GifDecoder, TheFirstFrameLandsOnItsScreenWithPaperAroundAndThroughIt) {
  struct Case {
    const char* name;
    int width, height;
    std::vector<Frame> frames;
    std::vector<uint32_t> expected;
  };
  // Paper shows as white. The 2 x 1 frame at (1, 1) covers only the last two pixels of the middle
  // row, and the transparent index 2 comes back white, not green.
  const Case cases[] = {
      {"plain", 3, 2, {{0, 0, 3, 2, false, -1, {1, 2, 3, 0, 1, 2}}}, {R, G, B, K, R, G}},
      {"transparent index is paper", 2, 2, {{0, 0, 2, 2, false, 2, {1, 2, 2, 3}}}, {R, W, W, B}},
      {"frame placed inside a larger screen",
       3,
       3,
       {{1, 1, 2, 1, false, -1, {3, 1}}},
       {W, W, W, W, B, R, W, W, W}},
      // Rows written in interlaced order come back in picture order.
      {"interlaced",
       1,
       10,
       {{0, 0, 1, 10, true, -1, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}}},
       {K, R, G, B, K, R, G, B, K, R}},
      {"later frames are ignored",
       2,
       1,
       {{0, 0, 2, 1, false, -1, {1, 1}}, {0, 0, 2, 1, false, -1, {3, 3}}},
       {R, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto pixels = Decode(EncodeGif(c.width, c.height, c.frames), &error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(*pixels, c.expected);
  }
}

TEST(GifDecoder, ReadsAnInterlacedPictureAnotherProgramWrote) {
  Bytes gif;
  int error = 0;
  ASSERT_TRUE(ReadWholeFile(VANTRE_TEST_DATA_DIR "/interlaced_5x17.gif", gif, error));
  auto pixels = Decode(gif);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->size(), 5u * 17u);
  // Only the pixel at row 3, column 2, which is index 3 * 5 + 2 = 17, is 0xFFFF00; every other
  // pixel is 0x008000.
  for (size_t i = 0; i < pixels->size(); ++i)
    EXPECT_EQ((*pixels)[i], i == 3 * 5 + 2 ? 0xFFFF00u : 0x008000u) << i;
}

TEST(GifDecoder, RefusesWhatIsNoUsablePicture) {
  const Bytes good = EncodeGif(3, 2, {{0, 0, 3, 2, false, -1, {1, 2, 3, 0, 1, 2}}});
  Bytes huge = good;
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;  // a 65535 x 65535 screen
  const struct {
    const char* name;
    Bytes gif;
  } cases[] = {
      {"not a GIF", Bytes{'P', 'N', 'G', 0, 0, 0, 0, 0}},
      {"cut in the pixels", Bytes(good.begin(), good.end() - 6)},
      {"cut in the header", Bytes(good.begin(), good.begin() + 9)},
      {"no frame", EncodeGif(3, 2, {})},
      {"too large", huge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from one known byte lets the test see that a refused GIF leaves the output exactly
    // as it was.
    Bytes bmp = {7};
    std::string error;
    EXPECT_FALSE(DecodeGifToBmp(c.gif, bmp, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(bmp, Bytes{7});
  }
}

}  // namespace
}  // namespace vantre
