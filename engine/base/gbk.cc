#include "engine/base/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace vantre {
namespace {

// One converter per direction and thread: opening iconv descriptors costs far more than converting
// the short texts the engine passes through here.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert text");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`, replacing each unconvertible character with "?". `skip` tells how many input
  // bytes one bad character spans, given the bytes at the failure point.
  template <typename Skip>
  std::string Run(std::string_view in, Skip skip, size_t* replaced = nullptr) {
    std::string out;
    out.reserve(in.size() * 2 + 8);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[1024];
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      size_t rc = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a truncated character at the end): replace and resynchronise.
      size_t n = skip(reinterpret_cast<const unsigned char*>(src), left);
      if (n == 0 || n > left) n = left;
      src += n;
      left -= n;
      out.push_back('?');
      if (replaced) ++*replaced;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// A lead byte takes the next byte with it only when that byte could be a trail byte; otherwise the
// next byte starts a character of its own (a stray lead byte must not swallow the newline after
// it).
size_t SkipGbk(const unsigned char* p, size_t left) {
  if (!IsGbkLeadByte(p[0]) || left < 2) return 1;
  unsigned char trail = p[1];
  return (trail >= 0x40 && trail != 0x7F && trail != 0xFF) ? 2 : 1;
}

size_t SkipUtf8(const unsigned char* p, size_t left) {
  size_t n = 1;
  if (p[0] >= 0xC0) {
    size_t want = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : 2;
    while (n < want && n < left && (p[n] & 0xC0) == 0x80) ++n;
  }
  return n;
}

size_t SkipUtf16(const unsigned char* p, size_t left) {
  if (left < 2) return left;
  unsigned unit = p[0] | (p[1] << 8);
  // A surrogate pair stands for one character outside the basic plane: skip both halves. A lone
  // high surrogate is one bad unit; the unit after it is a character of its own.
  if (unit >= 0xD800 && unit < 0xDC00 && left >= 4) {
    unsigned next = p[2] | (p[3] << 8);
    if (next >= 0xDC00 && next < 0xE000) return 4;
  }
  return 2;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", "CP936");
  return converter.Run(gbk, SkipGbk);
}

std::string Utf8ToGbk(std::string_view utf8) { return Utf8ToGbk(utf8, nullptr); }

std::string Utf8ToGbk(std::string_view utf8, size_t* replaced) {
  thread_local Converter converter("CP936", "UTF-8");
  if (replaced) *replaced = 0;
  return converter.Run(utf8, SkipUtf8, replaced);
}

std::string Utf16LeToGbk(std::string_view utf16le) {
  thread_local Converter converter("CP936", "UTF-16LE");
  return converter.Run(utf16le.substr(0, utf16le.size() & ~size_t{1}), SkipUtf16);
}

}  // namespace vantre
