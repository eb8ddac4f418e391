// Plain text from outside (text files): its encoding, and its paragraphs.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vantre {

class DocumentBuilder;
struct CharFormat;
struct RowFormat;

// The text as GBK. UTF-16 with a byte-order mark and valid UTF-8 holding non-ASCII bytes (a UTF-8
// byte-order mark dropped) are decoded; anything else is taken as GBK already. Characters GBK
// does not have become "?", as does a malformed UTF-16 unit, and a last odd byte of UTF-16 is
// dropped; `lost` (when given) receives how many characters that changed.
std::string DecodeOutsideText(std::span<const uint8_t> bytes, size_t* lost = nullptr);

// The notice (GBK) that `count` characters of outside text could not be kept as they were:
// characters GBK does not have, control characters such as NUL, malformed or cut-off characters.
std::string LostCharactersNotice(size_t count);

// Hands GBK `text` to `builder`: every CR LF, LF and CR ends a paragraph, each paragraph taking
// `paragraph`, a tab becomes four spaces as in a paste, and the characters take `format`.
void BuildPlainText(std::string_view text, const CharFormat& format, const RowFormat& paragraph,
                    DocumentBuilder& builder);

}  // namespace vantre
