// The pieces of PDF syntax every part of the writer shares: numbers as content streams want them
// (short, no exponent), Flate compression, and objects with streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantre::pdf {

// Appends `value` with at most three decimals, trailing zeros and a bare "-0" dropped.
void AppendNumber(std::string& out, double value);
void AppendInt(std::string& out, int64_t value);

// Flate (zlib) compression of `data` at `level` (1 fastest .. 9 smallest).
std::string Deflate(std::string_view data, int level);

// "N 0 obj\n<< /Length L [/Filter /FlateDecode] dict >>\nstream\n…\nendstream\nendobj\n";
// `dict` holds the dictionary's other entries. `data` is compressed when `compress`.
std::string StreamObject(uint32_t id, std::string_view dict, std::string_view data, bool compress,
                         int level = 6);
// "N 0 obj\nbody\nendobj\n".
std::string PlainObject(uint32_t id, std::string_view body);

// A name or string written literally inside parentheses, with the characters that need it
// escaped.
std::string LiteralString(std::string_view text);

}  // namespace vantre::pdf
