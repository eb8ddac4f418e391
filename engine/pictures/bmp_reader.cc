/*
 * Reads Windows BMP files into RasterImage pixels of the form 0xAARRGGBB, always opaque, and
 * writes 24-bit BMP files. ReadBmpHeader checks the 14-byte file header and passes the information
 * header to ReadDibFacts, which validates its size, dimensions, bit count and compression and
 * works out the bit masks and a colour table length that fits the bytes. DecodeBmp reads those
 * facts again, builds the palette and either runs DecodeRle or unpacks each stored row by bit
 * count. NewBmp24, Bmp24Row and MakeBmp24 build a bottom-up 24-bit file behind a 54-byte header,
 * and BmpFromDib puts a file header in front of a bare DIB. All multi-byte fields are
 * little-endian.
 */
#include "engine/pictures/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>

namespace vantre {
namespace {

// "BM", the file size, two reserved WORDs and the pixel offset.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kOpaque = 0xFF000000u;

// Callers check the length first; the span's subscript does not.
uint16_t Word(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t DWord(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void PutWord(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutDWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Always false, so callers can write `return Fail(...)`; `error` may be null.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool KnownBitCount(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The information header of a DIB starting at `info` (file offset), without the file header.
struct DibFacts {
  BmpHeader header;
  uint32_t planes = 1;
  uint32_t colours_stated = 0;  // biClrUsed
  size_t palette_offset = 0;    // where the colour table starts
  size_t palette_entry_size = 4;
  std::array<uint32_t, 3> masks{};  // red, green, blue for bit fields
};

// `pixel_offset` is where the file header says the pixels begin (0 when it does not say).
bool ReadDibFacts(std::span<const uint8_t> b, size_t info, uint32_t pixel_offset, DibFacts& f,
                  std::string* error) {
  // Two layouts are read: the 12-byte core header with 16-bit dimensions and 3-byte colour
  // entries, and headers of 40 to 4096 bytes with signed 32-bit dimensions, compression and
  // biClrUsed.
  if (b.size() < info + 4) return Fail(error, "the information header is cut short");
  const uint32_t size = DWord(b, info);
  BmpHeader& h = f.header;
  h.info_size = size;
  int64_t height = 0;
  if (size == 12) {
    if (b.size() < info + 12) return Fail(error, "the information header is cut short");
    h.width = Word(b, info + 4);
    height = Word(b, info + 6);
    f.planes = Word(b, info + 8);
    h.bit_count = Word(b, info + 10);
    f.palette_entry_size = 3;
  } else if (size >= 40 && size <= 4096) {
    if (b.size() < info + size) return Fail(error, "the information header is cut short");
    h.width = static_cast<int32_t>(DWord(b, info + 4));
    // Signed: a negative height marks rows stored top row first; the core header's unsigned WORD
    // can never be negative.
    height = static_cast<int32_t>(DWord(b, info + 8));
    f.planes = Word(b, info + 12);
    h.bit_count = Word(b, info + 14);
    h.compression = DWord(b, info + 16);
    f.colours_stated = DWord(b, info + 32);
  } else {
    return Fail(error, "unknown information header size");
  }
  if (height < 0) {
    h.top_down = true;
    height = -height;
  }
  if (h.width <= 0 || height <= 0) return Fail(error, "the picture has no pixels");
  // The product is taken in int64 so a large width times height cannot overflow.
  if (h.width > kMaxPictureSide || height > kMaxPictureSide ||
      int64_t{h.width} * height > kMaxPicturePixels) {
    return Fail(error, "the picture is too large");
  }
  h.height = static_cast<int32_t>(height);
  if (!KnownBitCount(h.bit_count)) return Fail(error, "unsupported bit count");
  switch (h.compression) {
    case kBmpRgb: break;
    case kBmpRle8:
      if (h.bit_count != 8) return Fail(error, "run-length coding of 8 bits needs 8-bit pixels");
      break;
    case kBmpRle4:
      if (h.bit_count != 4) return Fail(error, "run-length coding of 4 bits needs 4-bit pixels");
      break;
    case kBmpBitFields:
      if (h.bit_count != 16 && h.bit_count != 32)
        return Fail(error, "bit fields need 16 or 32 bits");
      break;
    default: return Fail(error, "unsupported compression");
  }
  if ((h.compression == kBmpRle8 || h.compression == kBmpRle4) && h.top_down)
    return Fail(error, "run-length coded pictures cannot run from the top");

  size_t after_header = info + size;
  if (h.compression == kBmpBitFields) {
    // The masks follow a 40-byte header; longer headers hold them.
    const size_t at = info + 40;
    if (b.size() < at + 12) return Fail(error, "the bit masks are cut short");
    f.masks = {DWord(b, at), DWord(b, at + 4), DWord(b, at + 8)};
    if (size == 40) after_header += 12;
  } else if (h.bit_count == 16) {
    // Without bit fields, 16-bit pixels default to 5-5-5 and 32-bit to 8-8-8; other bit counts
    // leave the masks zero.
    f.masks = {0x7C00, 0x03E0, 0x001F};
  } else if (h.bit_count == 32) {
    f.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  }
  f.palette_offset = after_header;
  uint64_t entries = 0;
  if (h.bit_count <= 8) {
    const uint32_t full = 1u << h.bit_count;
    // A stated count that cannot be in the file is damage; without one the table is as long as the
    // bit count allows, but many writers store only the colours used, up to where the pixels begin.
    if (f.colours_stated != 0 &&
        f.palette_offset + uint64_t{f.colours_stated} * f.palette_entry_size > b.size()) {
      return Fail(error, "the colour table lies beyond the bytes");
    }
    entries = std::min<uint64_t>(f.colours_stated == 0 ? full : f.colours_stated, full);
    uint64_t room = b.size() > f.palette_offset ? b.size() - f.palette_offset : 0;
    if (pixel_offset > f.palette_offset)
      room = std::min<uint64_t>(room, pixel_offset - f.palette_offset);
    // Example: an 8-bit picture with biClrUsed 0 and its table at 54 allows 256 entries; if the
    // pixels begin at 118, the 64 bytes between leave room for only 16.
    entries = std::min<uint64_t>(entries, room / f.palette_entry_size);
  }
  h.palette_colours = static_cast<uint32_t>(entries);
  return true;
}

// The stride of one stored row: whole DWORDs.
uint64_t RowBytes(int32_t width, uint16_t bits) {
  // Example: width 5 at 24 bits is 120 bits, rounded up to 4 DWORDs, so 16 bytes per row.
  return ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
}

struct MaskChannel {
  int shift = 0;
  int bits = 0;
  uint32_t mask = 0;
  uint8_t Value(uint32_t pixel) const {
    if (bits == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    // Eight or more bits keep only the top eight: a 10-bit 1023 gives 255.
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    // Spread the few bits over the whole byte: 5-bit 31 becomes 255.
    const uint32_t max = (1u << bits) - 1;
    // Rounded to nearest: 5-bit 16 gives (4080 + 15) / 31 = 132.
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
  }
};

MaskChannel Channel(uint32_t mask) {
  MaskChannel c;
  c.mask = mask;
  if (mask == 0) return c;
  c.shift = std::countr_zero(mask);
  // Counts the run of ones from the lowest set bit, so a mask with gaps uses only its lowest run.
  c.bits = std::min(32 - c.shift, std::countr_one(mask >> c.shift));
  return c;
}

class PixelSink {
 public:
  PixelSink(RasterImage& image, bool top_down) : image_(image), top_down_(top_down) {}
  uint32_t* Row(int32_t stored_row) {
    // Bottom-up files store the last image row first: with height 10, stored row 0 lands in row 9.
    const int32_t y = top_down_ ? stored_row : image_.height - 1 - stored_row;
    return image_.pixels.data() + static_cast<size_t>(y) * image_.width;
  }

 private:
  RasterImage& image_;
  bool top_down_;
};

// Run-length pictures are always bottom-up here, as top-down ones were rejected, hence a sink with
// top_down false. Pairs with a non-zero count repeat a value; a zero count starts an escape. `put`
// drops pixels beyond the picture, so runs and moves that overshoot are clipped rather than
// failing, and pixels never written keep the fill DecodeBmp set.
bool DecodeRle(std::span<const uint8_t> data, const DibFacts& f,
               const std::vector<uint32_t>& palette, RasterImage& image, std::string* error) {
  const BmpHeader& h = f.header;
  const bool four = h.compression == kBmpRle4;
  PixelSink sink(image, false);
  auto colour = [&](uint32_t index) { return index < palette.size() ? palette[index] : kOpaque; };
  int64_t x = 0;
  int64_t row = 0;
  size_t p = 0;
  auto put = [&](uint32_t index) {
    if (x < h.width && row < h.height) sink.Row(static_cast<int32_t>(row))[x] = colour(index);
    ++x;
  };
  while (p + 2 <= data.size()) {
    const uint8_t count = data[p];
    const uint8_t value = data[p + 1];
    p += 2;
    if (count > 0) {
      // 4-bit runs alternate the high and low nibble: count 5 of 0x12 gives 1, 2, 1, 2, 1.
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      return true;
    } else if (value == 2) {  // move right and up
      if (p + 2 > data.size()) return Fail(error, "a run-length move is cut short");
      x += data[p];
      row += data[p + 1];
      p += 2;
    } else {  // a run of literal pixels, padded to a whole WORD
      // Example: 5 literal 4-bit pixels take 3 bytes, and the step below rounds that to 4.
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (p + bytes > data.size()) return Fail(error, "a run of literal pixels is cut short");
      for (int i = 0; i < value; ++i) {
        put(four ? ((i & 1) ? data[p + i / 2] & 0x0F : data[p + i / 2] >> 4) : data[p + i]);
      }
      p += (bytes + 1) & ~size_t{1};
    }
    // Once past the last row nothing more can be drawn.
    if (row >= h.height) return true;
  }
  // Pictures that simply stop without their end mark are common enough to show what they hold.
  return true;
}

}  // namespace

std::optional<BmpHeader> ReadBmpHeader(std::span<const uint8_t> file, std::string* error) {
  if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') {
    Fail(error, "not a BMP file");
    return std::nullopt;
  }
  DibFacts facts;
  // The file header's pixel offset is passed so the colour table cannot be counted into the
  // pixels.
  if (!ReadDibFacts(file, kFileHeaderSize, DWord(file, 10), facts, error)) return std::nullopt;
  BmpHeader h = facts.header;
  const size_t palette_end =
      facts.palette_offset + size_t{h.palette_colours} * facts.palette_entry_size;
  h.pixel_offset = DWord(file, 10);
  // Some writers leave the offset 0: the pixels then follow the colour table.
  if (h.pixel_offset == 0) h.pixel_offset = static_cast<uint32_t>(palette_end);
  // The offset must lie past the file header and the smallest information header, and inside the
  // file.
  if (h.pixel_offset < kFileHeaderSize + 12 || h.pixel_offset > file.size()) {
    Fail(error, "the pixel offset lies outside the file");
    return std::nullopt;
  }
  return h;
}

std::optional<RasterImage> DecodeBmp(std::span<const uint8_t> file, std::string* error) {
  std::optional<BmpHeader> header = ReadBmpHeader(file, error);
  if (!header) return std::nullopt;
  DibFacts facts;
  // ReadBmpHeader returns only the header, so the facts are read again; it already succeeded on
  // the same bytes, hence no error is collected.
  ReadDibFacts(file, kFileHeaderSize, DWord(file, 10), facts, nullptr);
  const BmpHeader& h = *header;
  std::span<const uint8_t> data = file.subspan(h.pixel_offset);
  const uint64_t stride = RowBytes(h.width, h.bit_count);
  const bool rle = h.compression == kBmpRle8 || h.compression == kBmpRle4;
  // Run-length data has no fixed size, so only raw rows are checked against the bytes.
  if (!rle) {
    // The last row may end without its padding.
    const uint64_t last = (static_cast<uint64_t>(h.width) * h.bit_count + 7) / 8;
    // Example: width 5 at 24 bits, height 3: 16 * 2 + 15 = 47 bytes are needed.
    if (stride * (h.height - 1) + last > data.size()) {
      Fail(error, "the rows lie beyond the bytes");
      return std::nullopt;
    }
  }

  // Entries are stored blue, green, red, plus a reserved byte in 4-byte entries; indices past the
  // table become opaque black.
  std::vector<uint32_t> palette(h.palette_colours);
  for (uint32_t i = 0; i < h.palette_colours; ++i) {
    const size_t at = facts.palette_offset + size_t{i} * facts.palette_entry_size;
    palette[i] =
        kOpaque | (uint32_t{file[at + 2]} << 16) | (uint32_t{file[at + 1]} << 8) | file[at];
  }
  auto colour = [&](uint32_t index) { return index < palette.size() ? palette[index] : kOpaque; };

  RasterImage image;
  image.width = h.width;
  image.height = h.height;
  // Pixels a run-length picture never writes keep this first palette colour, or opaque black
  // without a palette.
  image.pixels.assign(static_cast<size_t>(h.width) * h.height,
                      palette.empty() ? kOpaque : palette[0]);
  if (rle) {
    if (!DecodeRle(data, facts, palette, image, error)) return std::nullopt;
    return image;
  }

  const MaskChannel red = Channel(facts.masks[0]);
  const MaskChannel green = Channel(facts.masks[1]);
  const MaskChannel blue = Channel(facts.masks[2]);
  PixelSink sink(image, h.top_down);
  for (int32_t r = 0; r < h.height; ++r) {
    const uint8_t* src = data.data() + stride * r;
    uint32_t* dst = sink.Row(r);
    switch (h.bit_count) {
      case 1:
        // The most significant bit is the leftmost pixel.
        for (int32_t x = 0; x < h.width; ++x) dst[x] = colour((src[x >> 3] >> (7 - (x & 7))) & 1);
        break;
      case 4:
        for (int32_t x = 0; x < h.width; ++x)
          dst[x] = colour((x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4);
        break;
      case 8:
        for (int32_t x = 0; x < h.width; ++x) dst[x] = colour(src[x]);
        break;
      case 24:
        for (int32_t x = 0; x < h.width; ++x, src += 3)
          dst[x] = kOpaque | (uint32_t{src[2]} << 16) | (uint32_t{src[1]} << 8) | src[0];
        break;
      case 16:
      case 32: {
        const int step = h.bit_count / 8;
        for (int32_t x = 0; x < h.width; ++x, src += step) {
          // 32-bit pixels' top byte is read but only the masked channels count; the result is
          // always opaque.
          const uint32_t v = step == 2 ? uint32_t{src[0]} | (uint32_t{src[1]} << 8)
                                       : uint32_t{src[0]} | (uint32_t{src[1]} << 8) |
                                             (uint32_t{src[2]} << 16) | (uint32_t{src[3]} << 24);
          dst[x] = kOpaque | (uint32_t{red.Value(v)} << 16) | (uint32_t{green.Value(v)} << 8) |
                   blue.Value(v);
        }
        break;
      }
      default: break;
    }
  }
  return image;
}

// Writes the 14-byte file header and a 40-byte information header: pixels at offset 54, a positive
// height so rows run bottom-up, one plane, 24 bits, no compression, no colour table. Example 5 by
// 3: stride 16, 48 pixel bytes, file size 102. The pixels start zeroed, that is black.
std::vector<uint8_t> NewBmp24(int32_t width, int32_t height) {
  const uint32_t stride = static_cast<uint32_t>(RowBytes(width, 24));
  const uint32_t image_size = stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  out.reserve(54 + size_t{image_size});
  out.push_back('B');
  out.push_back('M');
  PutDWord(out, 54 + image_size);
  PutDWord(out, 0);
  PutDWord(out, 54);
  PutDWord(out, 40);
  PutDWord(out, static_cast<uint32_t>(width));
  PutDWord(out, static_cast<uint32_t>(height));
  PutWord(out, 1);
  PutWord(out, 24);
  PutDWord(out, kBmpRgb);
  PutDWord(out, image_size);
  PutDWord(out, 3780);  // 96 pixels per inch, in pixels per metre
  PutDWord(out, 3780);
  PutDWord(out, 0);
  PutDWord(out, 0);
  out.resize(54 + size_t{image_size}, 0);
  return out;
}

// `y` counts from the top: with height 3, y 0 is the stored row 2, at 54 + 32.
uint8_t* Bmp24Row(std::vector<uint8_t>& bmp, int32_t width, int32_t height, int32_t y) {
  // Stored bottom row first.
  return bmp.data() + 54 + RowBytes(width, 24) * static_cast<uint64_t>(height - 1 - y);
}

// `rgb` holds rows of width * 3 bytes, top row first, red first; each pixel is swapped to blue,
// green, red.
std::vector<uint8_t> MakeBmp24(int32_t width, int32_t height, std::span<const uint8_t> rgb) {
  std::vector<uint8_t> out = NewBmp24(width, height);
  const size_t row_in = static_cast<size_t>(width) * 3;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = rgb.data() + row_in * y;
    uint8_t* dst = Bmp24Row(out, width, height, y);
    for (size_t i = 0; i < row_in; i += 3) {
      dst[i] = src[i + 2];
      dst[i + 1] = src[i + 1];
      dst[i + 2] = src[i];
    }
  }
  return out;
}

// Only DIBs with information headers of 40 bytes or more are accepted; the result is the DIB
// unchanged behind a 14-byte file header.
std::optional<std::vector<uint8_t>> BmpFromDib(std::span<const uint8_t> dib, std::string* error) {
  if (dib.size() < 16) {
    Fail(error, "the bitmap header is cut short");
    return std::nullopt;
  }
  const uint32_t info = DWord(dib, 0);
  if (info < 40 || info > dib.size()) {
    Fail(error, "the bitmap header is cut short");
    return std::nullopt;
  }
  const uint16_t planes = Word(dib, 12);
  const uint16_t bits = Word(dib, 14);
  const uint32_t compression = DWord(dib, 16);
  const uint32_t stated = DWord(dib, 32);
  if (planes != 1) {
    Fail(error, "a bitmap of more than one plane");
    return std::nullopt;
  }
  // A table larger than the bit count can address would be a damaged header.
  const uint32_t addressable = bits <= 8 ? 1u << bits : 0;
  // For more than 8 bits `addressable` is 0, so up to 256 stated colours pass; 4-bit pixels with
  // 20 stated colours fail.
  if (stated > std::max<uint32_t>(addressable, 256) || (bits <= 8 && stated > addressable)) {
    Fail(error, "more colours than the bit count allows");
    return std::nullopt;
  }
  uint32_t entries = stated;
  // With no stated count, paletted pictures get their full table and bit fields their three mask
  // DWORDs.
  if (entries == 0) {
    if (bits <= 8) entries = addressable;
    if ((bits == 16 || bits == 32) && compression == kBmpBitFields) entries = 3;
  }
  // Example: an 8-bit picture with a 40-byte header and no stated count puts the pixels at 14 + 40
  // + 1024 = 1078.
  const uint64_t offset = kFileHeaderSize + uint64_t{info} + 4ull * entries;
  // The pixel offset may not lie beyond the end of the file that is written.
  if (offset > kFileHeaderSize + dib.size()) {
    Fail(error, "the colour table lies beyond the bytes");
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  out.reserve(kFileHeaderSize + dib.size());
  out.push_back('B');
  out.push_back('M');
  PutDWord(out, static_cast<uint32_t>(dib.size() + kFileHeaderSize));
  PutDWord(out, 0);
  PutDWord(out, static_cast<uint32_t>(offset));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

}  // namespace vantre
