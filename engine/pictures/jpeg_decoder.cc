#include "engine/pictures/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/base/file_io.h"
#include "engine/pictures/bmp_reader.h"

namespace vantre {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
// decoding function. Only plain data lives in that function's frame, so the jump skips no
// destructor.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
// Warnings about damaged data are not the user's business; the picture shows what decodes.
void OnMessage(j_common_ptr, int) {}

// Decodes straight into the BMP file's rows (`bmp`), so a photograph is held once; `cmyk_row` is
// room for one row of ink values. Both live in the caller's frame.
JpegResult Decode(std::span<const uint8_t> jpeg, std::vector<uint8_t>* bmp,
                  std::vector<uint8_t>* cmyk_row) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  if (setjmp(errors.jump)) {
    const int code = errors.base.msg_code;
    jpeg_destroy_decompress(&info);
    if (code == JERR_EMPTY_IMAGE) return JpegResult::ZeroLength;
    if (code == JERR_OUT_OF_MEMORY) return JpegResult::OutOfMemory;
    return JpegResult::NoData;
  }
  jpeg_create_decompress(&info);
  // A damaged progressive picture could otherwise ask for coefficient buffers of any size.
  info.mem->max_memory_to_use = 512L << 20;
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return JpegResult::NoData;
  }
  if (info.image_width == 0 || info.image_height == 0) {
    jpeg_destroy_decompress(&info);
    return JpegResult::ZeroLength;
  }
  if (info.image_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
      info.image_height > static_cast<JDIMENSION>(kMaxPictureSide) ||
      int64_t{info.image_width} * info.image_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&info);
    return JpegResult::OutOfMemory;
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // The BMP's own byte order, so rows need no reordering afterwards.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const auto width = static_cast<int32_t>(info.output_width);
  const auto height = static_cast<int32_t>(info.output_height);
  try {
    *bmp = NewBmp24(width, height);
    if (cmyk) cmyk_row->resize(size_t{info.output_width} * 4);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    return JpegResult::OutOfMemory;
  }
  while (info.output_scanline < info.output_height) {
    uint8_t* out = Bmp24Row(*bmp, width, height, static_cast<int32_t>(info.output_scanline));
    JSAMPROW line = cmyk ? cmyk_row->data() : out;
    if (jpeg_read_scanlines(&info, &line, 1) != 1) break;
    if (!cmyk) continue;
    // Adobe's CMYK JPEGs store the inks inverted.
    const uint8_t* in = cmyk_row->data();
    for (int32_t x = 0; x < width; ++x, in += 4, out += 3) {
      const unsigned k = in[3];
      out[0] = static_cast<uint8_t>(in[2] * k / 255);
      out[1] = static_cast<uint8_t>(in[1] * k / 255);
      out[2] = static_cast<uint8_t>(in[0] * k / 255);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return JpegResult::Ok;
}

}  // namespace

JpegResult DecodeJpegToBmp(std::span<const uint8_t> jpeg, std::vector<uint8_t>& bmp) {
  if (jpeg.empty()) return JpegResult::EmptyFile;
  std::vector<uint8_t> decoded;
  std::vector<uint8_t> cmyk_row;
  const JpegResult result = Decode(jpeg, &decoded, &cmyk_row);
  if (result == JpegResult::Ok) bmp = std::move(decoded);
  return result;
}

JpegResult DecodeJpegFileToBmp(const std::string& path, std::vector<uint8_t>& bmp) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) return JpegResult::CannotOpen;
  return DecodeJpegToBmp(bytes, bmp);
}

}  // namespace vantre
