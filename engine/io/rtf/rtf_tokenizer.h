// Splits RTF bytes into tokens: group braces, control words with their optional signed parameter,
// control symbols, "\'" hexadecimal bytes and runs of plain text. Line ends between tokens carry no
// meaning in RTF and are dropped. The tokenizer never fails: malformed escapes become symbols the
// reader ignores, and every index stays inside the input.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vantre {

enum class RtfTokenKind { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, End };

struct RtfToken {
  RtfTokenKind kind = RtfTokenKind::End;
  // ControlWord: the letters (at most kMaxWordLength of them); Text: the bytes.
  std::string_view text;
  bool has_param = false;
  int32_t param = 0;  // clamped to the 32-bit range
  char symbol = 0;    // ControlSymbol
  uint8_t byte = 0;   // HexByte
};

class RtfTokenizer {
 public:
  static constexpr size_t kMaxWordLength = 32;

  explicit RtfTokenizer(std::span<const uint8_t> data) : data_(data) {}

  RtfToken Next();
  // Skips `count` bytes of binary data (after "\bin"); answers false when fewer were left.
  bool SkipBytes(int64_t count);
  // The same, handing over the bytes skipped; empty when fewer were left.
  std::span<const uint8_t> TakeBytes(int64_t count);
  // In double-byte text a raw lead byte takes the byte after it along, even one that looks like
  // "\", "{" or "}".
  void set_double_byte(bool on) { double_byte_ = on; }
  size_t position() const { return pos_; }
  size_t size() const { return data_.size(); }

 private:
  RtfToken ControlAfterBackslash();
  RtfToken TextRun();

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool double_byte_ = false;
};

}  // namespace vantre
