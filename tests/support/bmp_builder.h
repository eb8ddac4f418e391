// Builds BMP files cell by cell for the picture tests, with every header field open to damage.
#pragma once

#include <cstdint>
#include <vector>

namespace vantre::testing_util {

struct BmpSpec {
  uint32_t info_size = 40;
  int32_t width = 2;
  int32_t height = 2;
  uint16_t planes = 1;
  uint16_t bit_count = 24;
  uint32_t compression = 0;
  uint32_t colours_used = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB entries, stored as B, G, R, 0
  std::vector<uint32_t> masks;    // written after a 40-byte header
  std::vector<uint8_t> pixels;    // the stored rows as they are
  // 0 = right after the colour table.
  uint32_t pixel_offset = 0;
};

inline void Put(std::vector<uint8_t>& out, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline std::vector<uint8_t> BuildBmp(const BmpSpec& s) {
  std::vector<uint8_t> info;
  Put(info, s.info_size, 4);
  if (s.info_size == 12) {
    Put(info, static_cast<uint16_t>(s.width), 2);
    Put(info, static_cast<uint16_t>(s.height), 2);
    Put(info, s.planes, 2);
    Put(info, s.bit_count, 2);
  } else {
    Put(info, static_cast<uint32_t>(s.width), 4);
    Put(info, static_cast<uint32_t>(s.height), 4);
    Put(info, s.planes, 2);
    Put(info, s.bit_count, 2);
    Put(info, s.compression, 4);
    Put(info, s.pixels.size(), 4);
    Put(info, 3780, 4);
    Put(info, 3780, 4);
    Put(info, s.colours_used, 4);
    Put(info, 0, 4);
    info.resize(s.info_size, 0);
  }
  for (uint32_t m : s.masks) Put(info, m, 4);
  for (uint32_t c : s.palette) {
    info.push_back(static_cast<uint8_t>(c));
    info.push_back(static_cast<uint8_t>(c >> 8));
    info.push_back(static_cast<uint8_t>(c >> 16));
    if (s.info_size != 12) info.push_back(0);
  }
  std::vector<uint8_t> out{'B', 'M'};
  const uint32_t offset = s.pixel_offset ? s.pixel_offset : static_cast<uint32_t>(14 + info.size());
  Put(out, 14 + info.size() + s.pixels.size(), 4);
  Put(out, 0, 4);
  Put(out, offset, 4);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), s.pixels.begin(), s.pixels.end());
  return out;
}

}  // namespace vantre::testing_util
