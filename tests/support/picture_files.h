// Picture files made in memory for the tests, the benchmarks and the seed generator: JPEGs written
// by libjpeg-turbo, Windows metafiles record by record, and compound files (with the streams an
// embedded object keeps) written by libgsf.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

namespace vantre::testing_util {

using Bytes = std::vector<uint8_t>;

// A JPEG of `width` x `height` pixels of `components` values each in `space` at `quality`;
// `fill_row(y, row)` writes the values of row y into `row`, which holds width * components bytes.
Bytes EncodeJpeg(int width, int height, int components, J_COLOR_SPACE space, int quality,
                 const std::function<void(int y, std::vector<uint8_t>& row)>& fill_row);

// A Windows metafile made record by record; parameters are given in stored order.
class WmfBuilder {
 public:
  WmfBuilder& Record(uint16_t function, std::vector<int16_t> params);
  WmfBuilder& Raw(uint16_t function, const Bytes& params);
  // The header (placeable: with the 22-byte placement header of 1000 x 500 units at 1440 a
  // inch), the records and the end record.
  Bytes Build(bool placeable, uint16_t type = 1) const;

 private:
  Bytes body_;
};

// A picture of 1000 x 500 units: a red-outlined blue rectangle, a diagonal line, a triangle and a
// word.
WmfBuilder WmfDrawing();

// A compound file holding the given streams.
Bytes CompoundFile(const std::vector<std::pair<std::string, Bytes>>& streams);
// The "\001CompObj" stream naming the object's kind.
Bytes CompObjStream(const std::string& user_type);
// A "\002OlePres000" presentation holding `bmp` (a BMP file) as a device-independent bitmap of
// 100 x 50 units.
Bytes BitmapPresentation(const Bytes& bmp);

}  // namespace vantre::testing_util
