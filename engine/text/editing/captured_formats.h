// The character formats of a range of text as an undo record keeps them: the range cut into pieces
// of one format each, every distinct format held once. A long text written in a few formats costs
// a few bytes a piece, and neither taking nor dropping it copies a format per run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/text/char_format.h"

namespace vantre {

// The text between two offsets and the index of its format.
struct FormatPiece {
  int64_t start = 0;
  int64_t end = 0;
  uint32_t format = 0;
};

class CapturedFormats {
 public:
  // Adds [start, end) in `format`, whose inline object is left out. A piece ending at `start` in
  // the very same format grows instead, unless the new text carries an object.
  void Append(int64_t start, int64_t end, const CharFormat& format);

  bool empty() const { return pieces_.empty(); }
  const std::vector<FormatPiece>& pieces() const { return pieces_; }
  const CharFormat& FormatOf(const FormatPiece& piece) const { return formats_[piece.format]; }
  size_t format_count() const { return formats_.size(); }
  // Pieces in order of their offsets, none overlapping the one before.
  bool Ordered() const;
  void Clear() noexcept;

 private:
  uint32_t Intern(const CharFormat& format);

  std::vector<CharFormat> formats_;
  std::vector<FormatPiece> pieces_;
  // Formats by a hash of their fields, to find one already held.
  std::unordered_multimap<size_t, uint32_t> lookup_;
};

// Notes the formats a walk over runs passes into a CapturedFormats (none when given none). Running
// out of memory empties it and stops noting instead of stopping the walk half way, so a change is
// made whole and its caller finds it has no record of it.
class FormatRecorder {
 public:
  explicit FormatRecorder(CapturedFormats* into) : into_(into) {}
  void Note(int64_t start, int64_t end, const CharFormat& format) noexcept;

 private:
  CapturedFormats* into_;
};

}  // namespace vantre
