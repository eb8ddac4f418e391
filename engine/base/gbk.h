// Conversions between the engine's GBK (code page 936) text and the UTF-8 / UTF-16 text of the
// outside world. Inside the engine every text stays GBK bytes exactly as stored; convert only at
// the edges (file names, clipboard, terminal output, INI files, databases).
#pragma once

#include <string>
#include <string_view>

namespace vantre {

// A GBK byte sequence that is not valid becomes "?" per bad character; never throws.
std::string GbkToUtf8(std::string_view gbk);

// A character outside GBK (or a malformed UTF-8 sequence) becomes "?".
std::string Utf8ToGbk(std::string_view utf8);
// The same, counting in `replaced` the characters that became "?".
std::string Utf8ToGbk(std::string_view utf8, size_t* replaced);

// UTF-16LE code units (two bytes each, an odd trailing byte ignored) to GBK; unknown characters
// "?".
std::string Utf16LeToGbk(std::string_view utf16le);

// The first byte of a double-byte GBK character.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c != 0xFF; }

}  // namespace vantre
