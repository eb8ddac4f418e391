// The text an editor works on: one text object, or the chain of body frames of a sheet read as
// one text. Positions are linear offsets (stored bytes from the start of the first frame). Each
// frame's byte total is kept, so that converting an offset costs a search over the frames and a
// walk over one frame, never a walk over the whole document; edits resynchronise only the frames
// they touched.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/text/text_pos.h"

namespace vantre {

class CTextObj;

// Lists the frames of the text in order. The body text's source reads the sheet's pages; a free
// box's source answers the box alone.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual void CollectFrames(std::vector<CTextObj*>& frames) = 0;
};

class SingleFrameSource : public FrameSource {
 public:
  explicit SingleFrameSource(CTextObj* text) : text_(text) {}
  void CollectFrames(std::vector<CTextObj*>& frames) override {
    if (text_) frames.push_back(text_);
  }
  CTextObj* text() const { return text_; }
  void set_text(CTextObj* text) { text_ = text; }

 private:
  CTextObj* text_;
};

// A position inside one frame of the span.
struct SpanPos {
  int frame = -1;
  TextPos pos = kNoTextPos;
  bool valid() const { return frame >= 0; }
  friend bool operator==(const SpanPos&, const SpanPos&) = default;
};

class TextSpan {
 public:
  explicit TextSpan(FrameSource& source) : source_(source) {}

  // Everything is counted again at the next question (after a load, or text changed elsewhere).
  void MarkAllStale() { stale_ = true; }
  // Reads the frame list again; frames that are still there and not in `changed` keep their
  // totals, the others are counted.
  void Resync(const std::unordered_set<const CTextObj*>& changed);

  int FrameCount();
  CTextObj* Frame(int index);
  // The index of `frame`, -1 when it is not part of the span.
  int IndexOf(const CTextObj* frame);
  int64_t FrameStart(int index);
  int64_t FrameLength(int index);
  int64_t Length();

  // -1 for an invalid position.
  int64_t OffsetOf(const SpanPos& pos);
  int64_t OffsetOf(int frame, const TextPos& pos) { return OffsetOf(SpanPos{frame, pos}); }
  // The caret position of an offset (clamped to the text): on the boundary of two runs, rows or
  // frames it is the end of the earlier one, and never before a paragraph mark. An empty span
  // answers the first frame at (0, 0, 0); no frame at all answers an invalid position. A frame
  // whose kept total no longer matches its text has everything counted again.
  SpanPos Locate(int64_t offset);
  // The frame holding `offset` by the same boundary rule.
  int FrameAt(int64_t offset);
  // The frame holding the byte at `offset` (a boundary belongs to the later frame); the last frame
  // for the end of the text.
  int FrameOfByte(int64_t offset);

 private:
  void Ensure();
  void Rebuild();

  FrameSource& source_;
  bool stale_ = true;
  std::vector<CTextObj*> frames_;
  std::vector<int64_t> lengths_;
  std::vector<int64_t> starts_;  // starts_[i] = sum of lengths_ before i; one more entry: the total
  std::unordered_map<const CTextObj*, int> index_;
};

}  // namespace vantre
