// The stored character form of text runs: every character takes exactly two bytes. A single-byte
// character c is stored as c, 0x00; a double-byte GBK character as its lead and trail bytes. So
// every character position is an even byte offset and a character reads as one 16-bit unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantre {

// One stored character; the low byte is the first stored byte.
using TextUnit = uint16_t;

constexpr TextUnit kParagraphMark = 0x000D;
// The placeholder character of a run that carries an inline object.
constexpr TextUnit kObjectPlaceholder = 0x0016;

// Plain GBK text to the stored form. A lead byte with nothing after it is stored as lead, 0x00.
std::string PlainToStored(std::string_view plain);

// Text known to be single-byte: every byte becomes byte, 0x00.
std::string SingleByteToStored(std::string_view plain);

// Stored form back to plain GBK. Walks two-byte units: a unit whose second byte is 0 is one byte,
// any other unit is both bytes (a trail byte in 0x40-0x7E is never mistaken for a character).
std::string StoredToPlain(std::string_view stored);

// The unit at an even byte offset; the caller keeps `offset + 1 < stored.size()`.
inline TextUnit UnitAt(std::string_view stored, size_t offset) {
  return static_cast<TextUnit>(static_cast<unsigned char>(stored[offset]) |
                               (static_cast<unsigned char>(stored[offset + 1]) << 8));
}

inline void AppendUnit(std::string& stored, TextUnit unit) {
  stored.push_back(static_cast<char>(unit & 0xFF));
  stored.push_back(static_cast<char>(unit >> 8));
}

}  // namespace vantre
