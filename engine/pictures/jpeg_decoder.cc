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

// Decodes into `rgb`; `rgb` lives in the caller's frame.
JpegResult Decode(std::span<const uint8_t> jpeg, std::vector<uint8_t>* rgb, int32_t* width,
                  int32_t* height) {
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
  info.out_color_space =
      info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  const size_t components = static_cast<size_t>(info.output_components);
  const size_t row = static_cast<size_t>(info.output_width) * components;
  try {
    rgb->resize(row * info.output_height);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    return JpegResult::OutOfMemory;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW line = rgb->data() + row * info.output_scanline;
    jpeg_read_scanlines(&info, &line, 1);
  }
  if (components == 4) {
    // Adobe's CMYK JPEGs store the inks inverted.
    uint8_t* out = rgb->data();
    const uint8_t* in = rgb->data();
    for (size_t i = 0, n = size_t{info.output_width} * info.output_height; i < n; ++i, in += 4) {
      const unsigned k = in[3];
      out[3 * i] = static_cast<uint8_t>(in[0] * k / 255);
      out[3 * i + 1] = static_cast<uint8_t>(in[1] * k / 255);
      out[3 * i + 2] = static_cast<uint8_t>(in[2] * k / 255);
    }
    rgb->resize(size_t{info.output_width} * info.output_height * 3);
  }
  *width = static_cast<int32_t>(info.output_width);
  *height = static_cast<int32_t>(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return JpegResult::Ok;
}

}  // namespace

JpegResult DecodeJpegToBmp(std::span<const uint8_t> jpeg, std::vector<uint8_t>& bmp) {
  if (jpeg.empty()) return JpegResult::EmptyFile;
  std::vector<uint8_t> rgb;
  int32_t width = 0;
  int32_t height = 0;
  const JpegResult result = Decode(jpeg, &rgb, &width, &height);
  if (result != JpegResult::Ok) return result;
  try {
    bmp = MakeBmp24(width, height, rgb);
  } catch (const std::bad_alloc&) {
    return JpegResult::OutOfMemory;
  }
  return JpegResult::Ok;
}

JpegResult DecodeJpegFileToBmp(const std::string& path, std::vector<uint8_t>& bmp) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) return JpegResult::CannotOpen;
  return DecodeJpegToBmp(bytes, bmp);
}

}  // namespace vantre
