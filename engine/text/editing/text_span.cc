/*
 * TextSpan reads a chain of text frames as one linear text, caching the frame list from `source_`,
 * each frame's length, their running start offsets and a frame-to-index map. Every accessor calls
 * Ensure first, so a cache marked stale is rebuilt before it is read. After an edit, Resync
 * recounts only the frames named as changed or new to the list. Locate turns an offset into a
 * frame and a position inside it, rebuilding when the frame's cached length no longer matches its
 * text.
 */
#include "engine/text/editing/text_span.h"

#include <algorithm>

#include "engine/text/layout/linear_offset.h"
#include "engine/text/text_obj.h"

namespace vantre {

// starts_ holds one more entry than frames_, so starts_.back() is the total length; lengths
// {5,0,3} give starts {0,5,5,8}.
void TextSpan::Rebuild() {
  frames_.clear();
  source_.CollectFrames(frames_);
  lengths_.assign(frames_.size(), 0);
  for (size_t i = 0; i < frames_.size(); ++i) lengths_[i] = TextLength(*frames_[i]);
  starts_.assign(frames_.size() + 1, 0);
  for (size_t i = 0; i < frames_.size(); ++i) starts_[i + 1] = starts_[i] + lengths_[i];
  index_.clear();
  for (size_t i = 0; i < frames_.size(); ++i) index_[frames_[i]] = static_cast<int>(i);
  stale_ = false;
}

void TextSpan::Ensure() {
  if (stale_) Rebuild();
}

void TextSpan::Resync(const std::unordered_set<const CTextObj*>& changed) {
  if (stale_) {
    Rebuild();
    return;
  }
  std::vector<CTextObj*> frames;
  source_.CollectFrames(frames);
  // With the same list, an unchanged frame keeps its length at its own index; otherwise its old
  // length is found through index_, and a frame new to the list is counted.
  const bool sameList = frames == frames_;
  std::vector<int64_t> lengths(frames.size(), 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!changed.count(frames[i])) {
      if (sameList) {
        lengths[i] = lengths_[i];
        continue;
      }
      auto it = index_.find(frames[i]);
      if (it != index_.end()) {
        lengths[i] = lengths_[static_cast<size_t>(it->second)];
        continue;
      }
    }
    lengths[i] = TextLength(*frames[i]);
  }
  frames_ = std::move(frames);
  lengths_ = std::move(lengths);
  starts_.assign(frames_.size() + 1, 0);
  for (size_t i = 0; i < frames_.size(); ++i) starts_[i + 1] = starts_[i] + lengths_[i];
  // index_ only goes stale when the list itself changed.
  if (!sameList) {
    index_.clear();
    for (size_t i = 0; i < frames_.size(); ++i) index_[frames_[i]] = static_cast<int>(i);
  }
}

int TextSpan::FrameCount() {
  Ensure();
  return static_cast<int>(frames_.size());
}

CTextObj* TextSpan::Frame(int index) {
  Ensure();
  if (index < 0 || index >= static_cast<int>(frames_.size())) return nullptr;
  return frames_[static_cast<size_t>(index)];
}

int TextSpan::IndexOf(const CTextObj* frame) {
  Ensure();
  auto it = index_.find(frame);
  return it == index_.end() ? -1 : it->second;
}

int64_t TextSpan::FrameStart(int index) {
  Ensure();
  if (index < 0) return 0;
  // An index past the last frame answers the total length.
  return starts_[std::min(static_cast<size_t>(index), frames_.size())];
}

int64_t TextSpan::FrameLength(int index) {
  Ensure();
  if (index < 0 || index >= static_cast<int>(frames_.size())) return 0;
  return lengths_[static_cast<size_t>(index)];
}

int64_t TextSpan::Length() {
  Ensure();
  return starts_.back();
}

int64_t TextSpan::OffsetOf(const SpanPos& pos) {
  Ensure();
  // An out-of-range frame, or a position LinearOffset cannot place (negative), answers -1.
  if (pos.frame < 0 || pos.frame >= static_cast<int>(frames_.size())) return -1;
  const int64_t inside = LinearOffset(*frames_[static_cast<size_t>(pos.frame)], pos.pos);
  return inside < 0 ? -1 : starts_[static_cast<size_t>(pos.frame)] + inside;
}

int TextSpan::FrameAt(int64_t offset) {
  Ensure();
  if (frames_.empty()) return -1;
  offset = std::clamp<int64_t>(offset, 0, starts_.back());
  // The first frame whose end reaches the offset; empty frames in between never hold a boundary.
  auto it = std::lower_bound(starts_.begin() + 1, starts_.end(), offset);
  // With starts {0,5,5,8}, offset 5 finds the end 5 of frame 0, so a boundary stays with the frame
  // it ends.
  int frame = static_cast<int>(it - (starts_.begin() + 1));
  frame = std::min(frame, static_cast<int>(frames_.size()) - 1);
  while (frame > 0 && lengths_[static_cast<size_t>(frame)] == 0 &&
         starts_[static_cast<size_t>(frame)] == offset) {
    --frame;
  }
  return frame;
}

int TextSpan::FrameOfByte(int64_t offset) {
  Ensure();
  if (frames_.empty()) return -1;
  // upper_bound gives the frame holding the byte at `offset`: with starts {0,5,5,8}, offset 5 goes
  // to frame 2, past the empty frame 1; offset 8 is clamped to frame 2.
  auto it = std::upper_bound(starts_.begin() + 1, starts_.end(), offset);
  const int frame = static_cast<int>(it - (starts_.begin() + 1));
  return std::min(frame, static_cast<int>(frames_.size()) - 1);
}

SpanPos TextSpan::Locate(int64_t offset) {
  int frame = FrameAt(offset);
  if (frame < 0) return {};
  // Layout run elsewhere (a page laid out as it came into sight) moves rows between neighbouring
  // frames: their sum stays, so only the frames involved can be wrong, and the frame asked about
  // shows it.
  if (TextLength(*frames_[static_cast<size_t>(frame)]) != lengths_[static_cast<size_t>(frame)]) {
    // The offsets of the frames after the moved rows shift too, so the frame is looked up again
    // after the rebuild.
    Rebuild();
    frame = FrameAt(offset);
    if (frame < 0) return {};
  }
  offset = std::clamp<int64_t>(offset, 0, starts_.back());
  const CTextObj& text = *frames_[static_cast<size_t>(frame)];
  return {frame, PositionAtOffset(text, offset - starts_[static_cast<size_t>(frame)])};
}

}  // namespace vantre
