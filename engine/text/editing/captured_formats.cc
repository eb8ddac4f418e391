/*
 * Records character formats over position ranges as pieces pointing into a table of distinct
 * formats. Append merges a range into the last piece when it touches it with the same stored
 * format, and Intern deduplicates formats through a hash multimap confirmed by full comparison.
 * FormatRecorder feeds one capture and drops all of it when an append throws.
 */
#include "engine/text/editing/captured_formats.h"

#include <functional>
#include <string>

namespace vantre {
namespace {

// Equal in every field a restore puts back, revision times included, so that a history comes
// back exactly as it was; the inline object stays with its run and is no part of it.
bool SameStoredFormat(const CharFormat& a, const CharFormat& b) {
  return a.SameExceptObject(b) && IdenticalHistory(a.Emend.get(), b.Emend.get());
}

size_t Combine(size_t seed, size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

size_t HashOf(const CharFormat& f) {
  size_t h = std::hash<std::string>{}(f.FontName);
  for (int64_t value :
       {int64_t{f.FontColor}, int64_t{f.Weight}, int64_t{f.Italic}, int64_t{f.CharMargin},
        int64_t{f.UnderLine}, int64_t{f.DeleteLine}, int64_t{f.CharScale}, int64_t{f.SenType},
        int64_t{f.SenGroundColor}, int64_t{f.TextEffect}, int64_t{f.FontNum}}) {
    h = Combine(h, std::hash<int64_t>{}(value));
  }
  if (!f.SenMacro.empty()) h = Combine(h, std::hash<std::string>{}(f.SenMacro));
  // Only the number of history entries enters the hash, so histories of equal length share a hash
  // and SameStoredFormat decides.
  if (f.Emend) h = Combine(h, f.Emend->entries.size() + 1);
  return h;
}

}  // namespace

uint32_t CapturedFormats::Intern(const CharFormat& format) {
  const size_t hash = HashOf(format);
  auto [first, last] = lookup_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (SameStoredFormat(formats_[it->second], format)) return it->second;
  }
  const auto index = static_cast<uint32_t>(formats_.size());
  // The object stays with its run.
  formats_.emplace_back(format).FollowObj.reset();
  lookup_.emplace(hash, index);
  return index;
}

void CapturedFormats::Append(int64_t start, int64_t end, const CharFormat& format) {
  if (start >= end) return;
  // A run carrying an inline object is never merged into the piece before it, even when the two
  // touch.
  if (!pieces_.empty() && !format.FollowObj) {
    FormatPiece& back = pieces_.back();
    // Merges only when the new range starts where the last ended: [0,5) and [5,9) of one format
    // become [0,9), while [0,5) and [6,9) stay two pieces.
    if (back.end == start && SameStoredFormat(formats_[back.format], format)) {
      back.end = end;
      return;
    }
  }
  pieces_.push_back({start, end, Intern(format)});
}

bool CapturedFormats::Ordered() const {
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (pieces_[i].start > pieces_[i].end) return false;
    if (i > 0 && pieces_[i].start < pieces_[i - 1].end) return false;
  }
  return true;
}

void CapturedFormats::Clear() noexcept {
  formats_.clear();
  pieces_.clear();
  lookup_.clear();
}

void FormatRecorder::Note(int64_t start, int64_t end, const CharFormat& format) noexcept {
  if (!into_) return;
  try {
    into_->Append(start, end, format);
  } catch (...) {
    into_->Clear();
    into_ = nullptr;
  }
}

}  // namespace vantre
