// Whole-file reads and atomic writes. Paths are local UTF-8 paths.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

// The part after the last "/" (the whole path when there is none).
std::string_view FileNameOf(std::string_view path);

// Reads the whole file; on failure answers false with `error` set to the errno value.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, int& error);

// Writes a private temporary file beside `path`, flushes it to disk and renames it over `path`, so
// that readers see either the old or the new content and a failed save keeps the old file. On failure
// answers false with `error` set to the errno value and leaves no temporary file behind.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int& error);

}  // namespace vantre
