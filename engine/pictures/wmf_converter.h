// Windows metafiles (with or without the placeable header) become enhanced metafiles, the form
// documents store. The records pictures commonly hold are converted; a metafile that needs any
// other record is refused with its number rather than shown wrong.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantre {

// The key a placeable metafile starts with.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;

struct WmfConversion {
  std::vector<uint8_t> emf;
  // The placeable header as read (22 bytes and two zero bytes), all zero without one.
  std::array<uint8_t, 24> placement{};
};

// Converts a whole Windows metafile file. Empty with `error` set when it is not one, is damaged,
// or holds a record the conversion does not take.
std::optional<WmfConversion> ConvertWmfToEmf(std::span<const uint8_t> wmf,
                                             std::string* error = nullptr);

}  // namespace vantre
