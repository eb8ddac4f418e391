/*
 * Pulls the presentation picture and user type out of an embedded object's compound file with
 * libgsf, and the class name and native bytes out of an OLE 1 header. A bounds-checked
 * little-endian Cursor walks each binary layout; once a read overruns it sets ok to false and
 * returns zero or nothing, so the parsers read straight through and check ok once. Streams are
 * read whole under a size cap, and GObjectRef releases each libgsf object when it goes out of
 * scope.
 */
#include "engine/pictures/ole_presentation.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace vantre {
namespace {

// Clipboard formats of presentations.
constexpr uint32_t kMetafilePicture = 3;
constexpr uint32_t kDib = 8;
constexpr uint32_t kEnhancedMetafile = 14;
// No stream of a presentation is read beyond this size.
constexpr gsf_off_t kMaxStreamBytes = gsf_off_t{256} << 20;

struct Cursor {
  std::span<const uint8_t> b;
  size_t at = 0;
  bool ok = true;
  // Little-endian: the bytes 10 00 00 00 read as 16.
  uint32_t U32() {
    if (at + 4 > b.size()) {
      ok = false;
      return 0;
    }
    const uint32_t v = uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
                       (uint32_t{b[at + 3]} << 24);
    at += 4;
    return v;
  }
  std::span<const uint8_t> Take(uint64_t n) {
    // Compares n against the bytes left without subtracting past zero, and takes n as 64 bits so a
    // huge count is refused rather than cut down.
    if (n > b.size() - std::min(at, b.size())) {
      ok = false;
      return {};
    }
    auto out = b.subspan(at, static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    return out;
  }
};

template <typename T>
struct GObjectRef {
  T* p = nullptr;
  ~GObjectRef() {
    if (p) g_object_unref(p);
  }
};

std::vector<uint8_t> ReadStream(GsfInfile* file, const char* name) {
  GObjectRef<GsfInput> stream{gsf_infile_child_by_name(file, name)};
  if (!stream.p) return {};
  const gsf_off_t size = gsf_input_size(stream.p);
  // A missing, empty, oversized or short-read stream gives no bytes, which the parsers treat as
  // absent.
  if (size <= 0 || size > kMaxStreamBytes) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!gsf_input_read(stream.p, bytes.size(), bytes.data())) return {};
  return bytes;
}

// The user type of a CompObj stream: a header of 28 bytes, then a counted ANSI string.
std::string UserType(std::span<const uint8_t> compobj) {
  Cursor c{compobj};
  c.Take(28);
  const uint32_t length = c.U32();
  std::span<const uint8_t> text = c.Take(length);
  if (!c.ok || text.empty()) return {};
  std::string out(text.begin(), text.end());
  // Cuts the string at its first NUL, so a terminator counted in the length is not kept.
  if (const size_t nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
  return out;
}

void ParsePresentation(std::span<const uint8_t> stream, OlePresentation& out) {
  Cursor c{stream};
  const uint32_t marker = c.U32();
  uint32_t format = 0;
  // Only these markers are followed by a clipboard format number; a zero marker leaves format 0,
  // which the switch below drops.
  if (marker == 0xFFFFFFFF || marker == 0xFFFFFFFE) {
    format = c.U32();
  } else if (marker != 0) {
    c.Take(marker);  // a registered format by name: not a picture this reader knows
    return;
  }
  const uint32_t device = c.U32();
  // The device block's size counts its own 4 bytes, so only the rest is skipped; a size of 4 or
  // less skips nothing.
  if (device > 4) c.Take(device - 4);
  for (int i = 0; i < 6; ++i) c.U32();  // aspect, index, advise flags, reserved, width, height
  const uint32_t size = c.U32();
  std::span<const uint8_t> data = c.Take(size);
  // Damaged or empty picture data leave kind None and data empty.
  if (!c.ok || data.empty()) return;
  switch (format) {
    case kMetafilePicture: out.kind = OlePresentation::Kind::Metafile; break;
    case kDib: out.kind = OlePresentation::Kind::Bitmap; break;
    case kEnhancedMetafile: out.kind = OlePresentation::Kind::EnhancedMetafile; break;
    default: return;
  }
  out.data.assign(data.begin(), data.end());
}

}  // namespace

OlePresentation ReadOlePresentation(std::span<const uint8_t> compound_file) {
  static std::once_flag initialised;
  // call_once makes libgsf initialise once, even when several threads read objects.
  std::call_once(initialised, [] { gsf_init(); });
  OlePresentation out;
  // Fewer bytes than one 512-byte compound-file header cannot hold a compound file.
  if (compound_file.size() < 512) return out;
  GObjectRef<GsfInput> input{gsf_input_memory_new(
      compound_file.data(), static_cast<gsf_off_t>(compound_file.size()), FALSE)};
  if (!input.p) return out;
  GError* error = nullptr;
  GObjectRef<GsfInfile> file{gsf_infile_msole_new(input.p, &error)};
  if (error) g_error_free(error);
  if (!file.p) return out;
  out.user_type = UserType(ReadStream(file.p, "\001CompObj"));
  ParsePresentation(ReadStream(file.p, "\002OlePres000"), out);
  return out;
}

bool ReadOle1Object(std::span<const uint8_t> data, std::string& class_name,
                    std::vector<uint8_t>& native_data) {
  Cursor c{data};
  c.U32();                          // OLE version
  const uint32_t format = c.U32();  // 2 embedded, 1 linked
  auto counted = [&c]() {
    std::span<const uint8_t> text = c.Take(c.U32());
    std::string s(text.begin(), text.end());
    if (const size_t nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
    return s;
  };
  class_name = counted();
  counted();  // topic
  counted();  // item
  // class_name is already set when this check fails; only an embedded object (format 2) yields
  // native data.
  if (!c.ok || format != 2) return false;
  std::span<const uint8_t> native = c.Take(c.U32());
  if (!c.ok) return false;
  native_data.assign(native.begin(), native.end());
  return true;
}

}  // namespace vantre
