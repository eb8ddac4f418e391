#include "engine/io/plain_text.h"

#include "engine/base/gbk.h"
#include "engine/base/progress.h"
#include "engine/io/char_tables.h"
#include "engine/io/document_builder.h"
#include "engine/text/editing/text_input.h"

namespace vantre {
namespace {

// Decodes strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF). Answers false at
// the first malformed sequence; `sawNonAscii` tells whether any multi-byte character was seen.
bool DecodeUtf8(std::span<const uint8_t> bytes, std::string* out, bool& sawNonAscii, size_t& lost) {
  sawNonAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    uint32_t c = bytes[i];
    if (c < 0x80) {
      if (out) out->push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t length;
    uint32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2, min = 0x80, c &= 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, min = 0x800, c &= 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, min = 0x10000, c &= 0x07;
    } else {
      return false;
    }
    if (bytes.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      c = (c << 6) | (bytes[i + k] & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    sawNonAscii = true;
    if (out && !AppendUnicodeAsGbk(*out, c)) ++lost;
    i += length;
  }
  return true;
}

std::string DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian, size_t& lost) {
  // A last odd byte is half a character.
  if (bytes.size() % 2 != 0) ++lost;
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint32_t unit = bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i] | bytes[i + 1] << 8);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      uint32_t next =
          bigEndian ? (bytes[i + 2] << 8 | bytes[i + 3]) : (bytes[i + 2] | bytes[i + 3] << 8);
      // A pair stands for one character outside the basic plane, which GBK does not have.
      if (next >= 0xDC00 && next < 0xE000) i += 2;
      out.push_back('?');
      ++lost;
      continue;
    }
    if (!AppendUnicodeAsGbk(out, unit)) ++lost;
  }
  return out;
}

}  // namespace

std::string LostCharactersNotice(size_t count) {
  return Utf8ToGbk("有 " + std::to_string(count) +
                   " 个字符无法按原样保留（表情符号等 GBK 编码没有的字符、NUL "
                   "等控制字符、不完整或无效的字符），已替换为“?”或略去。");
}

std::string DecodeOutsideText(std::span<const uint8_t> bytes, size_t* lostCount) {
  size_t ignored = 0;
  size_t& lost = lostCount ? *lostCount : ignored;
  lost = 0;
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return DecodeUtf16(bytes.subspan(2), false, lost);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return DecodeUtf16(bytes.subspan(2), true, lost);
  std::span<const uint8_t> body = bytes;
  if (body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF)
    body = body.subspan(3);
  bool nonAscii = false;
  if (DecodeUtf8(body, nullptr, nonAscii, lost) && nonAscii) {
    std::string out;
    out.reserve(body.size());
    DecodeUtf8(body, &out, nonAscii, lost);
    return out;
  }
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void BuildPlainText(std::string_view text, const CharFormat& format, const RowFormat& paragraph,
                    DocumentBuilder& builder) {
  size_t start = 0;
  size_t reported = 0;
  // The text from `start` up to a line end, a tab or the end.
  auto appendUpTo = [&](size_t i) { builder.AppendText(text.substr(start, i - start), format); };
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x81 && c != 0xFF && i + 1 < text.size() &&
        IsDoubleByteTrail(static_cast<unsigned char>(text[i + 1]))) {
      // A double-byte character, whose trail byte may look like a letter; a stray lead byte does
      // not take the line end after it.
      ++i;
      continue;
    }
    if (i - reported >= static_cast<size_t>(kProgressReportBytes)) {
      reported = i;
      // Cancelled: what was built is thrown away by the caller.
      if (!ReportProgress(static_cast<int64_t>(i), static_cast<int64_t>(text.size()))) return;
    }
    if (c == '\t') {
      // As in a paste: a tab of zero width would end its row, one row per tab.
      if (i > start) appendUpTo(i);
      builder.AppendText(kTabAsSpaces, format);
      start = i + 1;
      continue;
    }
    if (c != '\r' && c != '\n') continue;
    appendUpTo(i);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
    // The line end of the last line ends the last paragraph; it does not begin an empty one.
    if (start < text.size()) builder.EndParagraph(paragraph, format);
  }
  appendUpTo(text.size());
  builder.EndText(paragraph);
}

}  // namespace vantre
