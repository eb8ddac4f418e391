#include "engine/pictures/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <new>
#include <utility>

#include "engine/pictures/bmp_reader.h"

namespace vantre {
namespace {

// The bytes libpng reads from; a read past their end is a damaged picture.
struct Source {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

void ReadFromSource(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->bytes.size() - source->at) png_error(png, "the picture is cut short");
  std::copy_n(source->bytes.data() + source->at, length, out);
  source->at += length;
}

// libpng reports errors by jumping back to the setjmp below; its message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  png_longjmp(png, 1);
}
// Warnings about damaged ancillary data are not the user's business.
void OnWarning(png_structp, png_const_charp) {}

// One pixel of red, green, blue and alpha over white, into blue, green, red.
inline void OverWhite(const uint8_t* rgba, uint8_t* bgr) {
  const unsigned a = rgba[3];
  const unsigned white = 255 * (255 - a);
  bgr[0] = static_cast<uint8_t>((rgba[2] * a + white + 127) / 255);
  bgr[1] = static_cast<uint8_t>((rgba[1] * a + white + 127) / 255);
  bgr[2] = static_cast<uint8_t>((rgba[0] * a + white + 127) / 255);
}

// Decodes into `bmp` with `rows` as room for the RGBA rows: one row, or every row of an interlaced
// picture. Both live in the caller's frame, so the jump out of libpng skips no destructor.
bool Decode(std::span<const uint8_t> bytes, std::vector<uint8_t>* bmp, std::vector<uint8_t>* rows,
            std::string* error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    if (error) *error = "not a PNG picture";
    return false;
  }
  std::string ignored;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, error ? error : &ignored, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  Source source{bytes};
  png_set_read_fn(png, &source, ReadFromSource);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (uint64_t{width} * height > static_cast<uint64_t>(kMaxPicturePixels))
    png_error(png, "the picture is too large");
  // Every kind of pixel becomes 8-bit red, green, blue and alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected pixel layout");
  const size_t row_bytes = size_t{width} * 4;
  const auto w = static_cast<int32_t>(width);
  const auto h = static_cast<int32_t>(height);
  bool allocated = true;
  try {
    *bmp = NewBmp24(w, h);
    rows->resize(row_bytes * (passes > 1 ? height : 1));
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  // Outside the handler: the jump must not leave it.
  if (!allocated) png_error(png, "out of memory");
  auto put_row = [&](int32_t y, const uint8_t* rgba) {
    uint8_t* out = Bmp24Row(*bmp, w, h, y);
    for (int32_t x = 0; x < w; ++x) OverWhite(rgba + 4 * x, out + 3 * x);
  };
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      uint8_t* row = rows->data() + (passes > 1 ? row_bytes * y : 0);
      png_read_row(png, row, nullptr);
      if (passes == 1) put_row(static_cast<int32_t>(y), row);
    }
  }
  if (passes > 1) {
    for (int32_t y = 0; y < h; ++y) put_row(y, rows->data() + row_bytes * y);
  }
  // What follows the pixels (text, time) is of no use; its damage does not spoil the picture.
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool DecodePngToBmp(std::span<const uint8_t> png, std::vector<uint8_t>& bmp, std::string* error) {
  std::vector<uint8_t> decoded;
  std::vector<uint8_t> rows;
  if (!Decode(png, &decoded, &rows, error)) return false;
  bmp = std::move(decoded);
  return true;
}

}  // namespace vantre
