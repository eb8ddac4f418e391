/*
 * Builds, once on first use, the two fixed 65-byte heads a native file may start with, and
 * compares input against them.
 */
#include "engine/model/document_head.h"

#include <algorithm>
#include <cstring>

#include "engine/model/vexa_data.h"

namespace vantre {

const std::array<uint8_t, kDocumentHeadSize>& ProductMark() {
  static const auto mark = [] {
    static constexpr char kText[] =
        "MORLAK OFFICE SYSTEM DOCUMENT - WRITTEN BY THE MORLAK EDITOR 2016";
    // The assertion holds the text to exactly 65 bytes without its terminator, so the copy fills
    // the whole array.
    static_assert(sizeof kText - 1 == kDocumentHeadSize);
    std::array<uint8_t, kDocumentHeadSize> bytes{};
    std::memcpy(bytes.data(), kText, kDocumentHeadSize);
    return bytes;
  }();
  return mark;
}

const std::array<uint8_t, kDocumentHeadSize>& ComponentHeader() {
  static const auto header = [] {
    std::array<uint8_t, kDocumentHeadSize> bytes{};
    bytes[0] = 0x01;
    bytes[1] = 0x00;
    bytes[2] = 0x3C;
    // Three leading bytes, 60 bytes of kDocumentSignature and two trailing bytes make exactly 65.
    std::memcpy(bytes.data() + 3, kDocumentSignature, 60);
    bytes[63] = 0xD5;
    bytes[64] = 0x07;
    return bytes;
  }();
  return header;
}

bool StartsWithHead(std::span<const uint8_t> bytes,
                    const std::array<uint8_t, kDocumentHeadSize>& head) {
  // The size check comes first, so std::equal never reads past a shorter input.
  return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

}  // namespace vantre
