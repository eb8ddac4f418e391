// Feeds arbitrary bytes to the BMP reader as a whole file and as a bitmap without its file header
// (as pictures in RTF and metafiles carry it). No input may crash, hang, read outside the bytes or
// allocate beyond the picture limit.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/pictures/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  const std::span<const uint8_t> bytes(data, size);
  ReadBmpHeader(bytes);
  DecodeBmp(bytes);
  if (auto file = BmpFromDib(bytes)) DecodeBmp(*file);
  return 0;
}
