/*
 * Turns a Windows metafile, with or without the 22-byte placeable header, into enhanced metafile
 * bytes. ConvertWmfToEmf checks the headers and works out the picture's size in 0.01 mm. It writes
 * the EMF header and a mapping that stretches the metafile's window over that size, then passes
 * each record to Converter::Convert. Convert writes the matching EMF records through EmfWriter and
 * tracks object slots in used_. The byte count, record count and handle count in the header are
 * patched in once the end record has been written.
 */
#include "engine/pictures/wmf_converter.h"

#include <algorithm>
#include <cstring>

#include "engine/base/gbk.h"
#include "engine/pictures/emf_records.h"

namespace vantre {
namespace {

// Windows metafile record numbers.
enum : uint16_t {
  kMetaEof = 0x0000,
  kMetaRealizePalette = 0x0035,
  kMetaSaveDc = 0x001E,
  kMetaSetBkMode = 0x0102,
  kMetaSetMapMode = 0x0103,
  kMetaSetRop2 = 0x0104,
  kMetaSetRelAbs = 0x0105,
  kMetaSetPolyFillMode = 0x0106,
  kMetaSetStretchBltMode = 0x0107,
  kMetaSetTextCharExtra = 0x0108,
  kMetaRestoreDc = 0x0127,
  kMetaSelectClipRegion = 0x012C,
  kMetaSelectObject = 0x012D,
  kMetaSetTextAlign = 0x012E,
  kMetaDibCreatePatternBrush = 0x0142,
  kMetaSetLayout = 0x0149,
  kMetaDeleteObject = 0x01F0,
  kMetaCreatePatternBrush = 0x01F9,
  kMetaSetBkColor = 0x0201,
  kMetaSetTextColor = 0x0209,
  kMetaSetTextJustification = 0x020A,
  kMetaSetWindowOrg = 0x020B,
  kMetaSetWindowExt = 0x020C,
  kMetaSetViewportOrg = 0x020D,
  kMetaSetViewportExt = 0x020E,
  kMetaOffsetWindowOrg = 0x020F,
  kMetaOffsetViewportOrg = 0x0211,
  kMetaLineTo = 0x0213,
  kMetaMoveTo = 0x0214,
  kMetaOffsetClipRgn = 0x0220,
  kMetaSetMapperFlags = 0x0231,
  kMetaSelectPalette = 0x0234,
  kMetaCreatePenIndirect = 0x02FA,
  kMetaCreateFontIndirect = 0x02FB,
  kMetaCreateBrushIndirect = 0x02FC,
  kMetaCreatePalette = 0x00F7,
  kMetaPolygon = 0x0324,
  kMetaPolyline = 0x0325,
  kMetaScaleWindowExt = 0x0410,
  kMetaScaleViewportExt = 0x0412,
  kMetaExcludeClipRect = 0x0415,
  kMetaIntersectClipRect = 0x0416,
  kMetaEllipse = 0x0418,
  kMetaRectangle = 0x041B,
  kMetaSetPixel = 0x041F,
  kMetaTextOut = 0x0521,
  kMetaPolyPolygon = 0x0538,
  kMetaRoundRect = 0x061C,
  kMetaPatBlt = 0x061D,
  kMetaEscape = 0x0626,
  kMetaCreateRegion = 0x06FF,
  kMetaArc = 0x0817,
  kMetaPie = 0x081A,
  kMetaChord = 0x0830,
  kMetaDibBitBlt = 0x0940,
  kMetaExtTextOut = 0x0A32,
  kMetaDibStretchBlt = 0x0B41,
  kMetaStretchDib = 0x0F43,
};

constexpr int kReferencePixelsPerMm = 100;  // the converted picture's device: 0.01 mm a pixel

// Decodes UTF-8 and emits each character as two little-endian bytes. A lead byte without enough
// following bytes, or any unexpected byte, becomes '?' and advances by one. Continuation bytes are
// masked but not checked.
std::string Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    uint32_t cp = '?';
    size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
      // For example, C3 A9 gives ((0x03) << 6) | 0x29 = 0xE9.
      cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F), n = 2;
    } else if ((c >> 4) == 14 && i + 2 < utf8.size()) {
      cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F), n = 3;
    } else if ((c >> 3) == 30 && i + 3 < utf8.size()) {
      // The four bytes are skipped but cp stays '?', so one '?' is written.
      n = 4;  // beyond the basic plane: no face name needs it
    }
    i += n;
    if (cp > 0xFFFF) cp = '?';
    // Low byte first, e.g. 0xE9 becomes E9 00.
    out.push_back(static_cast<char>(cp & 0xFF));
    out.push_back(static_cast<char>(cp >> 8));
  }
  return out;
}

// Builds EMF records in one growing byte buffer. Each record is opened with Begin and closed with
// End. Calls must not nest, because Begin overwrites the single remembered start.
class EmfWriter {
 public:
  void Begin(uint32_t type) {
    // The record's size is not known yet, so a zero is written now and End patches it at start_ +
    // 4.
    start_ = out_.size();
    U32(type);
    U32(0);
  }
  void End() {
    while (out_.size() % 4) out_.push_back(0);
    const uint32_t size = static_cast<uint32_t>(out_.size() - start_);
    // memcpy writes the size in host byte order, which matches the little-endian file only on
    // little-endian machines.
    std::memcpy(out_.data() + start_ + 4, &size, 4);
    ++records_;
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  void Rect(int32_t l, int32_t t, int32_t r, int32_t b) { I32(l), I32(t), I32(r), I32(b); }
  void Simple(uint32_t type, std::initializer_list<int32_t> values) {
    Begin(type);
    for (int32_t v : values) I32(v);
    End();
  }
  size_t size() const { return out_.size(); }
  uint32_t records() const { return records_; }
  std::vector<uint8_t>& bytes() { return out_; }

 private:
  std::vector<uint8_t> out_;
  size_t start_ = 0;
  uint32_t records_ = 0;
};

// A view of one WMF record: a 4-byte size in words, a 2-byte function, then 16-bit parameters.
struct WmfRecord {
  std::span<const uint8_t> bytes;  // the whole record
  uint16_t function = 0;
  size_t params = 0;  // number of 16-bit parameters
  int16_t P(size_t i) const {
    // Parameter i starts after the 6-byte record header. An index past the record reads as 0
    // rather than out of bounds.
    const size_t at = 6 + 2 * i;
    if (at + 2 > bytes.size()) return 0;
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
  }
  uint16_t U(size_t i) const { return static_cast<uint16_t>(P(i)); }
  // Two consecutive parameters, low word first, as WMF stores colours.
  uint32_t U32(size_t i) const { return U(i) | (uint32_t{U(i + 1)} << 16); }
  // Bytes from parameter i to the end of the record; empty if i lies past it.
  std::span<const uint8_t> From(size_t i) const {
    const size_t at = std::min(bytes.size(), 6 + 2 * i);
    return bytes.subspan(at);
  }
};

class Converter {
 public:
  bool Fail(const std::string& why) {
    error_ = why;
    return false;
  }
  const std::string& error() const { return error_; }

  int Create() {
    // The lowest free slot is reused first, so the numbers match the WMF object table, which the
    // later select and delete records index.
    auto free = std::find(used_.begin(), used_.end(), false);
    if (free == used_.end()) {
      if (used_.size() >= 0xFFFF) return -1;
      used_.push_back(false);
      free = used_.end() - 1;
    }
    *free = true;
    const int slot = static_cast<int>(free - used_.begin());
    // The EMF handle count includes handle 0, so slot 0 (handle 1) makes the count at least 2.
    max_handle_ = std::max<uint32_t>(max_handle_, slot + 2);
    return slot + 1;  // EMF handle 0 is the picture itself
  }
  // An object the picture makes but the conversion does not draw with: a null brush in its slot.
  bool Placeholder() {
    const int h = Create();
    if (h < 0) return Fail("too many objects");
    emf_.Simple(emr::kCreateBrushIndirect, {h, 1, 0, 0});
    return true;
  }

  // Reads count points laid out x then y from parameter first, e.g. first 1, count 2 reads P(1),
  // P(2), P(3), P(4).
  std::vector<int32_t> PointPairs(const WmfRecord& r, size_t first, size_t count) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < count; ++i) {
      out.push_back(r.P(first + 2 * i));
      out.push_back(r.P(first + 2 * i + 1));
    }
    return out;
  }
  void Poly(uint32_t type, const std::vector<int32_t>& xy) {
    emf_.Begin(type);
    emf_.Rect(0, 0, -1, -1);
    // xy holds x and y in turn, so half its length is the point count.
    emf_.U32(static_cast<uint32_t>(xy.size() / 2));
    for (int32_t v : xy) emf_.I32(v);
    emf_.End();
  }
  void Text(int32_t x, int32_t y, std::span<const uint8_t> text, const std::vector<int32_t>& dx) {
    emf_.Begin(emr::kExtTextOutA);
    emf_.Rect(0, 0, -1, -1);
    emf_.U32(1);  // compatible graphics mode
    emf_.U32(0);
    emf_.U32(0);
    // Where the string starts in the record: 8 header bytes, 16 bounds bytes, 12 for graphics mode
    // and the two scales, and 40 for the text header.
    const uint32_t string_at = 76;
    // The string is padded to four bytes, e.g. 5 characters take 8, so the spacing array that
    // follows stays aligned.
    const uint32_t padded = static_cast<uint32_t>((text.size() + 3) & ~size_t{3});
    emf_.I32(x), emf_.I32(y);
    emf_.U32(static_cast<uint32_t>(text.size()));
    emf_.U32(string_at);
    emf_.U32(0);
    emf_.Rect(0, 0, -1, -1);
    // An offset of 0 means there is no spacing array.
    emf_.U32(dx.empty() ? 0 : string_at + padded);
    emf_.Bytes(text.data(), text.size());
    for (size_t i = text.size(); i < padded; ++i) emf_.Bytes("", 1);
    for (int32_t d : dx) emf_.I32(d);
    emf_.End();
  }
  void Bitmap(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw,
              int32_t sh, std::span<const uint8_t> dib) {
    // The first DWORD of a DIB is the size of its info header. Fewer than four bytes reads as 0.
    const uint32_t info =
        dib.size() >= 4 ? dib[0] | (dib[1] << 8) | (dib[2] << 16) | (uint32_t{dib[3]} << 24) : 0;
    // A DIB shorter than its own header size is dropped without a record and without failing the
    // conversion.
    if (info > dib.size()) return;
    // The colour table stays with the header; the player finds the pixels after it.
    emf_.Begin(emr::kStretchDiBits);
    emf_.Rect(0, 0, -1, -1);
    emf_.I32(x), emf_.I32(y), emf_.I32(sx), emf_.I32(sy), emf_.I32(sw), emf_.I32(sh);
    // The fixed part of this record is 80 bytes, so the DIB copied below starts at offset 80. The
    // whole DIB is counted in the info size.
    emf_.U32(80);
    emf_.U32(static_cast<uint32_t>(dib.size()));
    emf_.U32(80 + static_cast<uint32_t>(dib.size()));
    emf_.U32(0);
    emf_.U32(0);           // colours are RGB values
    emf_.U32(0x00CC0020);  // copy
    emf_.I32(w), emf_.I32(h);
    emf_.Bytes(dib.data(), dib.size());
    emf_.End();
  }

  // WMF stores parameters in reverse order of the call, so coordinates come out as P(1), P(0) for
  // x, y. Records that convert answer true; a damaged or unknown record sets the error and answers
  // false.
  bool Convert(const WmfRecord& r) {
    switch (r.function) {
      case kMetaSetWindowOrg: emf_.Simple(emr::kSetWindowOrgEx, {r.P(1), r.P(0)}); return true;
      case kMetaSetWindowExt: emf_.Simple(emr::kSetWindowExtEx, {r.P(1), r.P(0)}); return true;
      case kMetaSetBkMode: emf_.Simple(emr::kSetBkMode, {r.P(0)}); return true;
      case kMetaSetBkColor:
        emf_.Simple(emr::kSetBkColor, {static_cast<int32_t>(r.U32(0))});
        return true;
      case kMetaSetTextColor:
        emf_.Simple(emr::kSetTextColor, {static_cast<int32_t>(r.U32(0))});
        return true;
      case kMetaSetTextAlign: emf_.Simple(emr::kSetTextAlign, {r.U(0)}); return true;
      case kMetaSetPolyFillMode: emf_.Simple(emr::kSetPolyFillMode, {r.P(0)}); return true;
      case kMetaSetRop2: emf_.Simple(emr::kSetRop2, {r.P(0)}); return true;
      case kMetaSetStretchBltMode: emf_.Simple(emr::kSetStretchBltMode, {r.P(0)}); return true;
      case kMetaMoveTo: emf_.Simple(emr::kMoveToEx, {r.P(1), r.P(0)}); return true;
      case kMetaLineTo: emf_.Simple(emr::kLineTo, {r.P(1), r.P(0)}); return true;
      case kMetaSaveDc: emf_.Simple(emr::kSaveDc, {}); return true;
      // Only negative, relative levels pass through; a positive absolute level such as 3 becomes
      // -1, the most recent save.
      case kMetaRestoreDc: emf_.Simple(emr::kRestoreDc, {r.P(0) < 0 ? r.P(0) : -1}); return true;
      case kMetaIntersectClipRect:
        // Stored as bottom, right, top, left, so P(3) is the left edge.
        emf_.Simple(emr::kIntersectClipRect, {r.P(3), r.P(2), r.P(1), r.P(0)});
        return true;
      case kMetaRectangle:
        emf_.Simple(emr::kRectangle, {r.P(3), r.P(2), r.P(1), r.P(0)});
        return true;
      case kMetaEllipse: emf_.Simple(emr::kEllipse, {r.P(3), r.P(2), r.P(1), r.P(0)}); return true;
      case kMetaRoundRect:
        emf_.Simple(emr::kRoundRect, {r.P(5), r.P(4), r.P(3), r.P(2), r.P(1), r.P(0)});
        return true;
      case kMetaArc:
      case kMetaPie:
      case kMetaChord: {
        const uint32_t type = r.function == kMetaArc   ? emr::kArc
                              : r.function == kMetaPie ? emr::kPie
                                                       : emr::kChord;
        emf_.Simple(type, {r.P(7), r.P(6), r.P(5), r.P(4), r.P(3), r.P(2), r.P(1), r.P(0)});
        return true;
      }
      case kMetaPolygon:
      case kMetaPolyline: {
        const size_t n = r.U(0);
        // Needs the count plus two words a point: 3 points need 7 parameters.
        if (1 + 2 * n > r.params) return Fail("a polygon runs past its record");
        Poly(r.function == kMetaPolygon ? emr::kPolygon : emr::kPolyline, PointPairs(r, 1, n));
        return true;
      }
      case kMetaPolyPolygon: {
        const size_t polys = r.U(0);
        if (1 + polys > r.params) return Fail("a polygon runs past its record");
        // All point counts come first, then every polygon's points in turn. Each polygon becomes
        // its own EMF polygon record.
        size_t at = 1 + polys;
        for (size_t i = 0; i < polys; ++i) {
          const size_t n = r.U(1 + i);
          if (at + 2 * n > r.params) return Fail("a polygon runs past its record");
          Poly(emr::kPolygon, PointPairs(r, at, n));
          at += 2 * n;
        }
        return true;
      }
      case kMetaCreatePenIndirect: {
        const int h = Create();
        if (h < 0) return Fail("too many objects");
        // Style, width as x and y, then the colour from two words.
        emf_.Simple(emr::kCreatePen, {h, r.U(0), r.P(1), r.P(2), static_cast<int32_t>(r.U32(3))});
        return true;
      }
      case kMetaCreateBrushIndirect: {
        const int h = Create();
        if (h < 0) return Fail("too many objects");
        // Style, colour from two words, then the hatch.
        emf_.Simple(emr::kCreateBrushIndirect, {h, r.U(0), static_cast<int32_t>(r.U32(1)), r.U(3)});
        return true;
      }
      case kMetaCreateFontIndirect: {
        const int h = Create();
        if (h < 0) return Fail("too many objects");
        // The 16-bit font record has five shorts (10 bytes) and eight single bytes, 18 bytes in
        // all, then a face name of up to 32 bytes. The five shorts are widened to 32-bit values
        // here.
        std::span<const uint8_t> f = r.From(0);
        if (f.size() < 18) return Fail("a font runs past its record");
        auto i16 = [&](size_t at) { return static_cast<int16_t>(f[at] | (f[at + 1] << 8)); };
        emf_.Begin(emr::kExtCreateFontIndirectW);
        emf_.I32(h);
        emf_.I32(i16(0)), emf_.I32(i16(2)), emf_.I32(i16(4)), emf_.I32(i16(6)), emf_.I32(i16(8));
        emf_.Bytes(f.data() + 10, 8);
        size_t end = 18;
        while (end < f.size() && end < 18 + 32 && f[end]) ++end;
        const std::string_view face(reinterpret_cast<const char*>(f.data() + 18), end - 18);
        // Face names are read as GBK and converted to UTF-16 for the wide font record.
        std::string wide = Utf8ToUtf16Le(GbkToUtf8(face));
        // The wide face field is always 64 bytes: shorter names are zero-filled, longer ones cut,
        // and the last character is forced to zero.
        wide.resize(64, '\0');
        wide[62] = wide[63] = '\0';
        emf_.Bytes(wide.data(), wide.size());
        emf_.End();
        return true;
      }
      case kMetaCreatePalette:
      case kMetaCreatePatternBrush:
      case kMetaDibCreatePatternBrush:
      case kMetaCreateRegion: return Placeholder();
      case kMetaSelectObject:
        // Only slots the conversion has filled are selected; an unknown or deleted index writes
        // nothing.
        if (r.U(0) < used_.size() && used_[r.U(0)]) emf_.Simple(emr::kSelectObject, {r.U(0) + 1});
        return true;
      case kMetaDeleteObject:
        if (r.U(0) < used_.size() && used_[r.U(0)]) {
          // Freeing the slot lets the next Create take this number again, as WMF does.
          used_[r.U(0)] = false;
          emf_.Simple(emr::kDeleteObject, {r.U(0) + 1});
        }
        return true;
      case kMetaTextOut: {
        const size_t n = r.U(0);
        // Count, then the string padded to whole words, then y and x. With 5 characters the string
        // takes 3 words, y is P(4) and x is P(5), so at least 6 parameters are needed.
        const size_t words = (n + 1) / 2;
        if (1 + words + 2 > r.params) return Fail("a text runs past its record");
        Text(r.P(2 + words), r.P(1 + words), r.From(1).first(n), {});
        return true;
      }
      case kMetaExtTextOut: {
        const size_t n = r.U(2);
        const uint16_t options = r.U(3);
        // Bits 0x0002 and 0x0004 mean a clipping or opaquing rectangle of four words sits before
        // the string.
        size_t at = 4 + ((options & 0x0006) ? 4 : 0);
        const size_t words = (n + 1) / 2;
        if (at + words > r.params) return Fail("a text runs past its record");
        std::vector<int32_t> dx;
        // Spacing is passed on only when a value for every character fits in the record; otherwise
        // the text is written without it.
        if (at + words + n <= r.params) {
          for (size_t i = 0; i < n; ++i) dx.push_back(r.P(at + words + i));
        }
        Text(r.P(1), r.P(0), r.From(at).first(n), dx);
        return true;
      }
      case kMetaPatBlt: {
        // A rectangle filled with the brush: drawn as a rectangle without an outline.
        emf_.Simple(emr::kSaveDc, {});
        emf_.Simple(emr::kSelectObject, {static_cast<int32_t>(emr::kStockObject | emr::kNullPen)});
        // Parameters 0 and 1 hold the raster operation, which is not used. Then height, width, y
        // and x in reverse order.
        const int32_t x = r.P(5), y = r.P(4), w = r.P(3), h = r.P(2);
        emf_.Simple(emr::kRectangle, {x, y, x + w, y + h});
        emf_.Simple(emr::kRestoreDc, {-1});
        return true;
      }
      case kMetaStretchDib:
        if (r.params < 11) return Fail("a bitmap runs past its record");
        // After the raster operation and usage come source size, source origin, destination size
        // and destination origin, all reversed; the DIB starts at parameter 11.
        Bitmap(r.P(10), r.P(9), r.P(8), r.P(7), r.P(6), r.P(5), r.P(4), r.P(3), r.From(11));
        return true;
      case kMetaDibStretchBlt:
        if (r.params < 10) return Fail("a bitmap runs past its record");
        Bitmap(r.P(9), r.P(8), r.P(7), r.P(6), r.P(5), r.P(4), r.P(3), r.P(2), r.From(10));
        return true;
      case kMetaDibBitBlt:
        if (r.params < 8) return Fail("a bitmap runs past its record");
        // BitBlt has no separate source size, so the destination width and height, P(5) and P(4),
        // are used for both.
        Bitmap(r.P(7), r.P(6), r.P(5), r.P(4), r.P(3), r.P(2), r.P(5), r.P(4), r.From(8));
        return true;
      // Records that change nothing a picture shows here.
      case kMetaSetMapMode:
      case kMetaSetViewportOrg:
      case kMetaSetViewportExt:
      case kMetaOffsetViewportOrg:
      case kMetaScaleViewportExt:
      case kMetaSetRelAbs:
      case kMetaSetTextCharExtra:
      case kMetaSetTextJustification:
      case kMetaSetMapperFlags:
      case kMetaSelectPalette:
      case kMetaRealizePalette:
      case kMetaSelectClipRegion:
      case kMetaExcludeClipRect:
      case kMetaOffsetClipRgn:
      case kMetaSetLayout:
      case kMetaEscape:
      case kMetaSetPixel:
      case kMetaOffsetWindowOrg:
      case kMetaScaleWindowExt: return true;
      default: {
        char text[64];
        // The record number in hex, e.g. "metafile record 0x0001 is not supported".
        std::snprintf(text, sizeof text, "metafile record 0x%04X is not supported", r.function);
        return Fail(text);
      }
    }
  }

  // Public so ConvertWmfToEmf can write the header and mapping before the records and patch counts
  // afterwards.
  EmfWriter emf_;
  // One flag for each WMF object slot; true while an object occupies it.
  std::vector<bool> used_;
  // Starts at 1 for handle 0, the picture itself.
  uint32_t max_handle_ = 1;

 private:
  std::string error_;
};

// Reads without bounds checks; callers must have made sure at + 2 (or at + 4 for DWord) lies
// within b.
uint16_t Word(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t DWord(std::span<const uint8_t> b, size_t at) {
  return Word(b, at) | (uint32_t{Word(b, at + 2)} << 16);
}

}  // namespace

// Answers the EMF bytes and the placeable header, or nothing with the reason in `error`.
std::optional<WmfConversion> ConvertWmfToEmf(std::span<const uint8_t> wmf, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<WmfConversion> {
    if (error) *error = why;
    return std::nullopt;
  };
  WmfConversion result;
  size_t start = 0;
  bool placeable = false;
  int32_t box_left = 0, box_top = 0, box_right = 0, box_bottom = 0, inch = 0;
  // The placeable header holds the key, a 2-byte handle, a bounding box as four signed shorts at
  // bytes 6 to 13, and units an inch at byte 14.
  if (wmf.size() >= 4 && DWord(wmf, 0) == kPlaceableKey) {
    if (wmf.size() < kPlaceableHeaderSize) return fail("the placeable header is cut short");
    std::copy(wmf.begin(), wmf.begin() + kPlaceableHeaderSize, result.placement.begin());
    placeable = true;
    box_left = static_cast<int16_t>(Word(wmf, 6));
    box_top = static_cast<int16_t>(Word(wmf, 8));
    box_right = static_cast<int16_t>(Word(wmf, 10));
    box_bottom = static_cast<int16_t>(Word(wmf, 12));
    inch = Word(wmf, 14);
    start = kPlaceableHeaderSize;
  }
  // The standard header is 18 bytes: type, header size in words, version, file size in words at
  // byte 6, and object count at byte 10.
  if (wmf.size() < start + 18) return fail("the metafile header is cut short");
  const std::span<const uint8_t> body = wmf.subspan(start);
  const uint16_t type = Word(body, 0);
  if (type != 1 && type != 2) return fail("not a Windows metafile");
  // Sizes are in 16-bit words; uint64_t keeps the doubling from overflowing before the comparison.
  const uint64_t total = uint64_t{DWord(body, 6)} * 2;
  if (total < 18 || total > body.size())
    return fail("the metafile is shorter than its header says");
  const size_t header_bytes = size_t{Word(body, 2)} * 2;
  if (header_bytes < 18 || header_bytes > total) return fail("the metafile header is damaged");
  // Bytes past the declared size are ignored.
  const std::span<const uint8_t> records = body.subspan(0, static_cast<size_t>(total));

  // Without a placeable header the picture's size is its window's, at 96 pixels an inch.
  if (!placeable) {
    // The first SetWindowExt found decides the size; the box stays at origin 0, 0.
    for (size_t at = header_bytes; at + 6 <= records.size();) {
      const uint64_t size = uint64_t{DWord(records, at)} * 2;
      if (size < 6 || size > records.size() - at)
        return fail("a record runs past the end of the metafile");
      if (Word(records, at + 4) == kMetaSetWindowExt && size >= 10) {
        // Parameters are reversed: the first is the height, the second the width.
        box_bottom = static_cast<int16_t>(Word(records, at + 6));
        box_right = static_cast<int16_t>(Word(records, at + 8));
        inch = 96;
        break;
      }
      at += static_cast<size_t>(size);
    }
  }
  if (box_right == box_left || box_bottom == box_top || inch <= 0)
    return fail("the metafile gives no size");
  // Hundredths of a millimetre: a 1440-unit box at 1440 an inch, or 96 units at 96 an inch, gives
  // 2540. Extents of at most 65535 keep the product within int32.
  const int32_t frame_w = std::abs(box_right - box_left) * 2540 / inch;
  const int32_t frame_h = std::abs(box_bottom - box_top) * 2540 / inch;
  if (frame_w <= 0 || frame_h <= 0) return fail("the metafile gives no size");

  Converter c;
  // Slots are sized from the header's object count, capped like Create; Create can still add more.
  c.used_.resize(std::min<size_t>(Word(body, 10), 0xFFFF), false);
  EmfWriter& emf = c.emf_;
  emf.Begin(emr::kHeader);
  // Bounds are inclusive device pixels; the frame is in 0.01 mm. With 100 pixels a millimetre the
  // two use the same numbers.
  emf.Rect(0, 0, frame_w - 1, frame_h - 1);
  emf.Rect(0, 0, frame_w, frame_h);
  emf.U32(emr::kSignature);
  emf.U32(0x10000);
  // Bytes 48, 52 and 56 of the header, patched after the end record.
  emf.U32(0);  // bytes, filled in below
  emf.U32(0);  // records
  emf.U32(0);  // handles, reserved
  emf.U32(0);  // description
  emf.U32(0);
  emf.U32(0);  // palette entries
  // A device of 100000 by 100000 pixels over 1000 mm gives the 100 pixels a millimetre that
  // kReferencePixelsPerMm names.
  emf.I32(1000 * kReferencePixelsPerMm), emf.I32(1000 * kReferencePixelsPerMm);
  emf.I32(1000), emf.I32(1000);
  emf.End();
  // Maps the metafile's own window onto the frame size. Viewport records are ignored below, so
  // this viewport stays in force.
  emf.Simple(emr::kSetMapMode, {static_cast<int32_t>(emr::kMmAnisotropic)});
  emf.Simple(emr::kSetWindowOrgEx, {box_left, box_top});
  emf.Simple(emr::kSetWindowExtEx, {box_right - box_left, box_bottom - box_top});
  emf.Simple(emr::kSetViewportOrgEx, {0, 0});
  emf.Simple(emr::kSetViewportExtEx, {frame_w, frame_h});

  bool ended = false;
  // Records start after the header and end at the first end record, or at the last whole record
  // before the declared size.
  for (size_t at = header_bytes; at + 6 <= records.size();) {
    const uint64_t size = uint64_t{DWord(records, at)} * 2;
    // Rejecting sizes under 6 keeps a zero-size record from looping forever.
    if (size < 6 || size > records.size() - at)
      return fail("a record runs past the end of the metafile");
    WmfRecord r{records.subspan(at, static_cast<size_t>(size)), Word(records, at + 4),
                static_cast<size_t>((size - 6) / 2)};
    if (r.function == kMetaEof) {
      ended = true;
      break;
    }
    if (!c.Convert(r)) return fail(c.error());
    at += static_cast<size_t>(size);
  }
  (void)ended;  // a metafile without its end record still shows what it holds
  // No palette entries, the palette offset, and the record's own size of 20 bytes.
  emf.Simple(emr::kEof, {0, 16, 20});
  std::vector<uint8_t>& out = emf.bytes();
  const uint32_t bytes = static_cast<uint32_t>(out.size());
  const uint32_t count = emf.records();
  // Measured after the end record, so both totals include it and the header.
  std::memcpy(out.data() + 48, &bytes, 4);
  std::memcpy(out.data() + 52, &count, 4);
  // The handle count is a 16-bit field, followed by a reserved 16-bit field left at zero.
  const uint16_t handles = static_cast<uint16_t>(std::min<uint32_t>(c.max_handle_, 0xFFFF));
  std::memcpy(out.data() + 56, &handles, 2);
  result.emf = std::move(out);
  return result;
}

}  // namespace vantre
