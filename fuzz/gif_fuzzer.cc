// Feeds arbitrary bytes to the GIF decoder, whose result is read back as the BMP it made. No input
// may crash, hang, read outside the bytes or allocate beyond the picture limit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/pictures/bmp_reader.h"
#include "engine/pictures/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  std::vector<uint8_t> bmp;
  if (DecodeGifToBmp(std::span<const uint8_t>(data, size), bmp)) DecodeBmp(bmp);
  return 0;
}
