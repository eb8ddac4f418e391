// Hand-built stream bytes for the record tests: little-endian cells and class tags written one by
// one, so that a fixture spells out the stored layout instead of trusting the writer under test.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vantre::testing {

class RecordBytes {
 public:
  RecordBytes& Word(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  RecordBytes& DWord(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  RecordBytes& Float(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return DWord(bits);
  }
  // A text shorter than 255 bytes.
  RecordBytes& Text(const std::string& text) {
    bytes_.push_back(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  RecordBytes& Rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    return DWord(l).DWord(t).DWord(r).DWord(b);
  }
  // A new class description: tag 0xFFFF, schema, name.
  RecordBytes& NewClass(const std::string& name, uint16_t schema) {
    Word(0xFFFF).Word(schema).Word(static_cast<uint16_t>(name.size()));
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    return *this;
  }
  RecordBytes& Append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace vantre::testing
