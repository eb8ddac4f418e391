/*
 * Turns a GIF held in memory into a 24-bit BMP file. giflib reads the bytes through ReadFromSource
 * from a Source cursor and is closed by CloseGif when the function returns. DecodeGifToBmp checks
 * the screen size, skips records up to the first image descriptor and takes the transparent index
 * from the graphics control block it passes. It then paints the frame's rows onto a white screen
 * in the order they are stored. Every early exit goes through Fail, and `bmp` is only written at
 * the very end.
 */
#include "engine/pictures/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "engine/pictures/bmp_reader.h"

namespace vantre {
namespace {

// The bytes giflib reads from, and how many of them have been handed out so far; `at` never passes
// `bytes.size()`.
struct Source {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// giflib asks for `length` bytes; fewer means the file ended, which it reports as damage.
int ReadFromSource(GifFileType* file, GifByteType* out, int length) {
  auto* source = static_cast<Source*>(file->UserData);
  // A negative request reads nothing, and near the end only the remaining bytes are copied, e.g.
  // 10 asked with 4 left gives 4.
  const size_t n =
      std::min(static_cast<size_t>(std::max(length, 0)), source->bytes.size() - source->at);
  std::copy_n(source->bytes.data() + source->at, n, out);
  source->at += n;
  return static_cast<int>(n);
}

// Deleter for the unique_ptr. The close status is dropped because by then the result is already
// decided.
struct CloseGif {
  void operator()(GifFileType* file) const {
    int ignored = 0;
    DGifCloseFile(file, &ignored);
  }
};

// A null message, as GifErrorString can give for an unknown code, becomes the generic damage
// message.
bool Fail(std::string* error, const char* message) {
  if (error) *error = message ? message : "the GIF picture is damaged";
  return false;
}

}  // namespace

bool DecodeGifToBmp(std::span<const uint8_t> gif, std::vector<uint8_t>& bmp, std::string* error) {
  // Six bytes hold the signature and version; only the three signature letters are compared here.
  if (gif.size() < 6 || !std::equal(gif.begin(), gif.begin() + 3, "GIF"))
    return Fail(error, "not a GIF picture");
  Source source{gif};
  int code = 0;
  std::unique_ptr<GifFileType, CloseGif> file(DGifOpen(&source, ReadFromSource, &code));
  if (!file) return Fail(error, GifErrorString(code));
  // The logical screen is widened to 64 bits so that width * height cannot overflow before it is
  // compared.
  const int64_t width = file->SWidth, height = file->SHeight;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels)
    return Fail(error, "the picture's size cannot be used");
  // Only the first frame is read: an animation's other frames could take any amount of memory.
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(file.get(), &type) != GIF_OK)
      return Fail(error, GifErrorString(file->Error));
    // Reaching the trailer before any image descriptor means the file has no frame.
    if (type == TERMINATE_RECORD_TYPE) return Fail(error, "no picture");
    if (type == IMAGE_DESC_RECORD_TYPE) break;
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(file.get(), &code, &block) != GIF_OK)
      return Fail(error, GifErrorString(file->Error));
    // A graphics control block needs at least 4 data bytes. A later one replaces the transparent
    // index of an earlier one.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
      GraphicsControlBlock control{};
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
        transparent = control.TransparentColor;
    }
    // The remaining sub-blocks are read to the end so that the reader stands at the next record.
    while (block) {
      if (DGifGetExtensionNext(file.get(), &block) != GIF_OK)
        return Fail(error, GifErrorString(file->Error));
    }
  }
  if (DGifGetImageDesc(file.get()) != GIF_OK) return Fail(error, GifErrorString(file->Error));
  const GifImageDesc& desc = file->Image;
  // The frame's own colour table wins over the global one.
  const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : file->SColorMap;
  if (!colours || !colours->Colors) return Fail(error, "the picture has no colours");
  // The frame is checked apart from the screen: it may be offset or larger, and put_line clips it.
  if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxPictureSide ||
      desc.Height > kMaxPictureSide)
    return Fail(error, "the picture's size cannot be used");

  std::vector<uint8_t> out;
  std::vector<GifPixelType> line;
  // A failed allocation becomes an error result instead of an exception.
  try {
    out = NewBmp24(static_cast<int32_t>(width), static_cast<int32_t>(height));
    line.resize(static_cast<size_t>(desc.Width));
  } catch (const std::bad_alloc&) {
    return Fail(error, "out of memory");
  }
  // The screen around the frame, and its transparent pixels, are paper.
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = Bmp24Row(out, static_cast<int32_t>(width), static_cast<int32_t>(height), y);
    std::fill_n(row, 3 * width, 0xFF);
  }
  // Places frame row `fy` at screen row Top + fy, with each pixel stored blue, green, red as BMP
  // rows keep them.
  auto put_line = [&](int64_t fy) {
    const int64_t y = desc.Top + fy;
    if (y < 0 || y >= height) return;
    uint8_t* row = Bmp24Row(out, static_cast<int32_t>(width), static_cast<int32_t>(height),
                            static_cast<int32_t>(y));
    for (int64_t fx = 0; fx < desc.Width; ++fx) {
      const int64_t x = desc.Left + fx;
      const int index = line[static_cast<size_t>(fx)];
      // Outside the screen, transparent, or outside the colour table: left as paper.
      if (x < 0 || x >= width || index == transparent || index >= colours->ColorCount) continue;
      const GifColorType& c = colours->Colors[index];
      row[3 * x] = c.Blue;
      row[3 * x + 1] = c.Green;
      row[3 * x + 2] = c.Red;
    }
  };
  // Interlaced frames store every eighth row from 0, then from 4, every fourth from 2, every
  // second from 1.
  static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  // For a frame 10 rows high the passes read rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9,
  // which is the order DGifGetLine delivers them.
  const int passes = desc.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = desc.Interlace ? kStart[pass] : 0, step = desc.Interlace ? kStep[pass] : 1;
    for (int64_t fy = start; fy < desc.Height; fy += step) {
      if (DGifGetLine(file.get(), line.data(), desc.Width) != GIF_OK)
        return Fail(error, GifErrorString(file->Error));
      put_line(fy);
    }
  }
  bmp = std::move(out);
  return true;
}

}  // namespace vantre
