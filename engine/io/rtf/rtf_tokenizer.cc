/*
 * Turns the input bytes into tokens one at a time. Next looks at the byte under pos_ and either
 * returns a brace token, passes a backslash to ControlAfterBackslash, drops a line end or collects
 * a text run. Tokens hold views into the input, so they are valid only while that data is. After
 * "\bin" the reader calls SkipBytes or TakeBytes to step over binary data. It switches
 * double_byte_ on where raw lead bytes must keep their trail byte.
 */
#include "engine/io/rtf/rtf_tokenizer.h"

#include <limits>

#include "engine/io/char_tables.h"

namespace vantre {
namespace {

bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

RtfToken Token(RtfTokenKind kind) {
  RtfToken token;
  token.kind = kind;
  return token;
}

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken RtfTokenizer::Next() {
  while (pos_ < data_.size()) {
    uint8_t c = data_[pos_];
    switch (c) {
      case '{': ++pos_; return Token(RtfTokenKind::GroupStart);
      case '}': ++pos_; return Token(RtfTokenKind::GroupEnd);
      case '\\': ++pos_; return ControlAfterBackslash();
      case '\r':
      case '\n': ++pos_; continue;
      default: return TextRun();
    }
  }
  return Token(RtfTokenKind::End);
}

RtfToken RtfTokenizer::TextRun() {
  const size_t start = pos_;
  while (pos_ < data_.size()) {
    uint8_t c = data_[pos_];
    if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n') break;
    // A lead byte and its trail byte are stepped over as a pair, so a trail byte equal to "\", "{"
    // or "}" stays in the run instead of ending it; 0xFF is not taken as a lead byte.
    if (double_byte_ && c >= 0x81 && c != 0xFF && pos_ + 1 < data_.size() &&
        IsDoubleByteTrail(data_[pos_ + 1])) {
      pos_ += 2;
      continue;
    }
    ++pos_;
  }
  RtfToken token = Token(RtfTokenKind::Text);
  token.text = std::string_view(reinterpret_cast<const char*>(data_.data()) + start, pos_ - start);
  return token;
}

RtfToken RtfTokenizer::ControlAfterBackslash() {
  if (pos_ >= data_.size()) return Token(RtfTokenKind::End);
  const uint8_t c = data_[pos_];
  if (IsLetter(c)) {
    const size_t start = pos_;
    while (pos_ < data_.size() && IsLetter(data_[pos_])) ++pos_;
    RtfToken token = Token(RtfTokenKind::ControlWord);
    size_t length = pos_ - start;
    // Letters past the limit are consumed but left out of the token, so a 40-letter word yields
    // its first 32 letters and none of the rest leaks into the next token.
    if (length > kMaxWordLength) length = kMaxWordLength;
    token.text = std::string_view(reinterpret_cast<const char*>(data_.data()) + start, length);
    bool negative = false;
    // A minus counts only when a digit follows it: in "\li-x" the word is "li" with no parameter,
    // and "-x" starts the next token.
    if (pos_ + 1 < data_.size() && data_[pos_] == '-' && IsDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    if (pos_ < data_.size() && IsDigit(data_[pos_])) {
      int64_t value = 0;
      // Digits stop adding once the value reaches 2^31, so int64 never overflows. The limit is one
      // above INT32_MAX so that a negative value can reach INT32_MIN: "\li99999999999" clamps to
      // 2147483648 and then to 2147483647, while "\li-99999999999" gives -2147483648.
      constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
      while (pos_ < data_.size() && IsDigit(data_[pos_])) {
        if (value < kLimit) value = value * 10 + (data_[pos_] - '0');
        ++pos_;
      }
      if (value > kLimit) value = kLimit;
      if (negative) value = -value;
      if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
      token.has_param = true;
      token.param = static_cast<int32_t>(value);
    }
    // One space ends the word and belongs to it.
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    return token;
  }
  ++pos_;
  if (c == '\'') {
    // Both hex digits must be present and valid. "\'4" at the end, or "\'zz", gives a bare "'"
    // symbol, and the bytes after it are read again as ordinary input.
    if (pos_ + 2 <= data_.size()) {
      int high = HexValue(data_[pos_]);
      int low = HexValue(data_[pos_ + 1]);
      if (high >= 0 && low >= 0) {
        pos_ += 2;
        RtfToken token = Token(RtfTokenKind::HexByte);
        token.byte = static_cast<uint8_t>(high * 16 + low);
        return token;
      }
    }
    RtfToken token = Token(RtfTokenKind::ControlSymbol);
    token.symbol = '\'';
    return token;
  }
  if (c == '\\' || c == '{' || c == '}') {
    // An escaped "\", "{" or "}" comes back as one byte of text viewed in place, so it joins the
    // text instead of opening or closing anything.
    RtfToken token = Token(RtfTokenKind::Text);
    token.text = std::string_view(reinterpret_cast<const char*>(data_.data()) + pos_ - 1, 1);
    return token;
  }
  if (c == '\r' || c == '\n') {
    // A backslash before a line end is a paragraph end.
    RtfToken token = Token(RtfTokenKind::ControlWord);
    // The line end is consumed here; with CR LF, the LF that follows is then dropped by Next.
    token.text = "par";
    return token;
  }
  RtfToken token = Token(RtfTokenKind::ControlSymbol);
  token.symbol = static_cast<char>(c);
  return token;
}

std::span<const uint8_t> RtfTokenizer::TakeBytes(int64_t count) {
  const size_t at = pos_;
  // The position is taken before skipping. Short input moves pos_ to the end and gives an empty
  // span, and a count of zero or less consumes nothing and also gives an empty span.
  if (!SkipBytes(count) || count <= 0) return {};
  return data_.subspan(at, static_cast<size_t>(count));
}

bool RtfTokenizer::SkipBytes(int64_t count) {
  if (count <= 0) return true;
  const size_t left = data_.size() - pos_;
  // The comparison is made as unsigned 64-bit so a large count is not truncated; running short
  // leaves pos_ at the end, so the next token is End.
  if (static_cast<uint64_t>(count) > left) {
    pos_ = data_.size();
    return false;
  }
  pos_ += static_cast<size_t>(count);
  return true;
}

}  // namespace vantre
