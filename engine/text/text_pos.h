// A position inside a text object: row index, run index and an even byte offset into the run.
#pragma once

#include <cstdint>

namespace vantre {

struct TextPos {
  int32_t row = 0;
  int32_t run = 0;
  int32_t offset = 0;

  friend bool operator==(const TextPos&, const TextPos&) = default;
};

// The anchor and end of "no selection".
constexpr TextPos kNoTextPos{-1, -1, -1};

}  // namespace vantre
