// The 65 bytes at the head of a native file. The document stream begins with its own header (the
// word 1, the 60-byte signature as a counted text, the format version 2005: 01 00 3C, the
// signature, D5 07); files the editor saves carry its product mark in those 65 bytes instead. A
// reader takes either head, so a file reads the same whichever program wrote it last, and reading
// never needs to change the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vantre {

constexpr size_t kDocumentHeadSize = 65;
// "MORLAK OFFICE SYSTEM DOCUMENT - WRITTEN BY THE MORLAK EDITOR 2016", no terminator.
const std::array<uint8_t, kDocumentHeadSize>& ProductMark();
// The first 65 bytes of every native file the component writes.
const std::array<uint8_t, kDocumentHeadSize>& ComponentHeader();

// Whether `bytes` begin with `head`.
bool StartsWithHead(std::span<const uint8_t> bytes,
                    const std::array<uint8_t, kDocumentHeadSize>& head);

}  // namespace vantre
