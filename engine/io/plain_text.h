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
// does not have become "?".
std::string DecodeOutsideText(std::span<const uint8_t> bytes);

// Hands GBK `text` to `builder`: every CR LF, LF and CR ends a paragraph, each paragraph taking
// `paragraph`, and the characters take `format`.
void BuildPlainText(std::string_view text, const CharFormat& format, const RowFormat& paragraph,
                    DocumentBuilder& builder);

}  // namespace vantre
