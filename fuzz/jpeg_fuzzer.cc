// Feeds arbitrary bytes to the JPEG decoder, whose result is read back as the BMP it made.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/pictures/bmp_reader.h"
#include "engine/pictures/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  std::vector<uint8_t> bmp;
  if (DecodeJpegToBmp(std::span<const uint8_t>(data, size), bmp) == JpegResult::Ok) DecodeBmp(bmp);
  return 0;
}
