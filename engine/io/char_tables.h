// Character lookups for text that arrives in other encodings: Unicode characters and Big5
// (code page 950) characters to the engine's GBK. Tables are built once from iconv, so that a
// reader converts a character with one lookup instead of an iconv call.
#pragma once

#include <cstdint>
#include <string>

namespace vantre {

// The GBK bytes of a Unicode character: one byte for ASCII, two bytes (lead and trail) for a
// double-byte character. A character outside GBK, a surrogate, or one that GBK would give as a
// single byte above 0x7F, becomes "?": every character that enters a run is one or two bytes of
// the stored form. Answers false when it gave "?" for a character GBK cannot hold.
bool AppendUnicodeAsGbk(std::string& out, uint32_t codePoint);

// The GBK bytes of the Big5 character `lead`, `trail`; "?" when Big5 has no such character or
// GBK cannot hold it.
void AppendBig5AsGbk(std::string& out, unsigned char lead, unsigned char trail);

// Whether `trail` can follow a lead byte in GBK (and in Big5, whose trail bytes are a subset).
constexpr bool IsDoubleByteTrail(unsigned char trail) {
  return trail >= 0x40 && trail != 0x7F && trail != 0xFF;
}

}  // namespace vantre
