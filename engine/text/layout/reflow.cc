// Pouring: the runs of a text object are poured character by character into new rows of the
// available width, from the row before an edited row to the end; body frames hand what does not
// fit on to the next frame of their chain and take rows back from it when they have room.
//
// New rows are inserted in front of the old rows they replace; the text still to pour is always
// the front of the first old row, read through a position in its first run, so that moving a
// character never shifts the rest of a run.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/progress.h"
#include "engine/text/layout/layout_context.h"
#include "engine/text/layout/line_break_rules.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/layout/pour_state.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

// Frames a single pour may reach through its chain: far more than any document has pages, so the
// bound only matters for damaged input.
constexpr int kMostFramesPerPour = 1 << 22;

bool IsAsciiAlnum(TextUnit unit) {
  return unit < 0x80 && ((unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') ||
                         (unit >= 'a' && unit <= 'z'));
}

TextUnit LastUnit(const CSentence& run) { return UnitAt(run.text(), run.ByteLength() - 2); }

// Rows taken back from the next frame during one pour. While none of them has been poured from,
// handing exactly these rows back restores the next frame as it was, and the cascade stops there.
struct PullLog {
  CTextObj* donor = nullptr;
  bool donor_needed_layout = false;
  bool single_donor = true;
  bool donor_changed = false;
  std::vector<CTextRow*> untouched;  // in order; the front is the first to be poured from
};

int PullRows(LayoutContext& ctx, CTextObj& previous, CTextObj& frame, int64_t freeHeight,
             PullLog* log) {
  int pulled = 0;
  CTextObj* donor = &frame;
  for (int guard = 0; donor && donor != &previous && guard < kMostFramesPerPour; ++guard) {
    const bool neededLayout = donor->needs_first_layout;
    int taken = 0;
    while (donor->RowCount() > 0) {
      const int32_t height = ContentHeight(*donor->RowAt(0));
      if (height > freeHeight) break;
      std::unique_ptr<CTextRow> row = donor->TakeRow(0);
      if (log) {
        if (!log->donor) {
          log->donor = donor;
          log->donor_needed_layout = neededLayout;
        } else if (log->donor != donor) {
          log->single_donor = false;
        }
        log->untouched.push_back(row.get());
      }
      previous.AppendRow(std::move(row));
      freeHeight -= height;
      ++taken;
    }
    if (taken > 0) {
      donor->needs_first_layout = true;
      donor->Invalidate(&ctx.host);
      pulled += taken;
    }
    if (!donor->IsEmpty() || freeHeight <= 0) break;
    // An emptied frame lets the rows of the frames after it pass straight on.
    donor = ctx.host.NextFrame(*donor, false);
  }
  return pulled;
}

CTextObj* PushRowsOn(LayoutContext& ctx, CTextObj& frame, int firstRow) {
  if (firstRow < 0 || firstRow >= frame.RowCount()) return nullptr;
  CTextObj* next = ctx.host.NextFrame(frame, true);
  if (!next || next == &frame) return nullptr;
  frame.MoveRowsToFrontOf(firstRow, *next, !ctx.whole_chain);
  ctx.host.RenumberChain(frame);
  return next;
}

struct Slot {
  int64_t left;
  int64_t right;
};

// A page object's wrap rectangle in the coordinates of a row: x from the row's left (the left
// margin), y from the top of the text object.
struct WrapArea {
  int64_t left, top, right, bottom;
  int32_t mode;
  bool blocking;  // rows pass below it rather than beside it
};

class FramePour {
 public:
  FramePour(LayoutContext& ctx, CTextObj& text) : ctx_(ctx), text_(text), g_(GeometryOf(text)) {}

  CTextObj* Run(int rowIndex);

 private:
  CTextRow* Row(int i) const { return text_.RowAt(i); }
  int Rows() const { return text_.RowCount(); }
  CTextRow* OldRow() const { return Row(r_ + 1); }
  CSentence* Source() const { return OldRow()->RunAt(0); }
  bool NextStartsParagraph() const { return p_ == 0 && Source()->StartsParagraph(); }

  void SaveCaret();
  void RestoreCaret();
  void CollectWraps();
  bool Place(int64_t& top, int64_t indent, bool frameFirst, std::vector<Slot>& slots, bool& cut);
  bool OpenRow(int index, const RowFormat& format, int64_t indent, int64_t lowestTop);
  int64_t Indent(const CTextRow& old, bool paragraph) const;

  bool Pour();
  bool NormalizeCursor();
  bool PullAtEnd();
  bool BreakRow(bool paragraph);
  void FinishSource(CSentence& target);
  void Flush(CSentence& target, const std::string& source, size_t& chunk);
  bool Mergeable(const CSentence& target, const CSentence& source) const;
  void Adopt(CSentence& target, CSentence& source);
  void Touch(const CTextRow* row);
  void Materialize();

  void ApplyBoundaryRules(CTextRow& row);
  bool WordRule(CTextRow& row);
  bool LineStartRule(CTextRow& row);
  bool LineEndRule(CTextRow& row);
  void MoveTail(CTextRow& row, int run, size_t from);

  CTextObj* Overflow();
  bool Restore(int firstRow);
  void Finish();
  int64_t ExtentBottom(const CTextRow& row) const;
  int64_t BelowCuttingObjects(int64_t top) const;

  LayoutContext& ctx_;
  CTextObj& text_;
  const BoxGeometry g_;
  std::vector<WrapArea> wraps_;
  PullLog pulls_;
  int a_ = 0;        // first new row
  int r_ = 0;        // the row being filled; old rows follow it
  int j_ = 0;        // the slot run being filled
  int64_t sum_ = 0;  // width poured into that run, 0.01 mm
  bool row_has_char_ = false;
  size_t p_ = 0;  // read position in the first run of the first old row
  // The host cannot give a next frame: the frame keeps its text like a free box.
  bool unbounded_ = false;
  bool caret_saved_ = false;
  int64_t caret_ = -1, anchor_ = -1, end_ = -1;
};

void FramePour::SaveCaret() {
  if (g_.body || !text_.IsEditActive()) return;
  caret_saved_ = true;
  caret_ = LinearOffset(text_, text_.caret());
  anchor_ = LinearOffset(text_, text_.selection_anchor());
  end_ = LinearOffset(text_, text_.selection_end());
}

void FramePour::RestoreCaret() {
  if (!caret_saved_) return;
  text_.set_caret(caret_ >= 0 ? PositionAtOffset(text_, caret_) : TextPos{});
  text_.SetSelection(PositionAtOffset(text_, anchor_), PositionAtOffset(text_, end_));
}

void FramePour::CollectWraps() {
  const CRect box = text_.GetRect();
  for (const CBasicObj* object : ctx_.host.WrapObjects(text_)) {
    if (!object || object == &text_ || object->round_type() == 0) continue;
    const CRect b = object->GetBoundRect().Normalized();
    const CRect m = object->round_margins();
    WrapArea w;
    w.left = int64_t{b.left} - m.left - box.left - g_.left_margin;
    w.right = int64_t{b.right} + m.right - box.left - g_.left_margin;
    w.top = int64_t{b.top} - m.top - box.top;
    w.bottom = int64_t{b.bottom} + m.bottom - box.top;
    w.mode = object->round_type();
    // Only objects over the inner area count.
    if (w.right <= w.left || w.bottom <= w.top || w.right <= 0 || w.left >= g_.inner_width)
      continue;
    w.blocking = w.mode == 2 || (w.left <= 0 && w.right >= g_.inner_width);
    wraps_.push_back(w);
  }
}

// Cuts the slots that `w` covers. Answers whether it touched any.
bool CutSlots(std::vector<Slot>& slots, const WrapArea& w) {
  std::vector<Slot> kept;
  bool cut = false;
  for (const Slot& s : slots) {
    if (w.right <= s.left || w.left >= s.right) {
      kept.push_back(s);
      continue;
    }
    cut = true;
    if (w.left <= s.left && w.right >= s.right) continue;
    if (w.left <= s.left) {
      kept.push_back({w.right, s.right});
      continue;
    }
    if (w.right >= s.right) {
      kept.push_back({s.left, w.left});
      continue;
    }
    const Slot left{s.left, w.left};
    const Slot right{w.right, s.right};
    switch (w.mode) {
      case 4: kept.push_back(left); break;
      case 5: kept.push_back(right); break;
      case 3:
        kept.push_back(right.right - right.left >= left.right - left.left ? right : left);
        break;
      default:
        kept.push_back(left);
        kept.push_back(right);
        break;
    }
  }
  slots = std::move(kept);
  return cut;
}

bool FramePour::Place(int64_t& top, int64_t indent, bool frameFirst, std::vector<Slot>& slots,
                      bool& cut) {
  const int64_t h = kSlotHeight;
  bool moved = false;
  // Every round passes at least one object's bottom, so the objects bound the rounds.
  for (size_t round = 0; round <= 2 * wraps_.size() + 2; ++round) {
    for (bool pushed = true; pushed;) {
      pushed = false;
      for (const WrapArea& w : wraps_) {
        if (w.blocking && top < w.bottom && top + h > w.top) {
          top = w.bottom;
          pushed = moved = true;
        }
      }
    }
    // A frame keeps its first row even when it is too low for it, unless an object pushed it.
    if (g_.body && !unbounded_ && top + h > g_.limit && !(frameFirst && !moved)) return false;
    slots.assign(1, Slot{indent, g_.inner_width});
    cut = false;
    int64_t lowest = std::numeric_limits<int64_t>::max();
    for (const WrapArea& w : wraps_) {
      if (w.blocking || top >= w.bottom || top + h <= w.top) continue;
      if (CutSlots(slots, w)) {
        cut = true;
        lowest = std::min(lowest, w.bottom);
      }
    }
    if (!slots.empty()) return true;
    // Covered: move down in slot heights until the first of the covering objects is passed.
    top += h * std::max<int64_t>(1, (lowest - top + h - 1) / h);
    moved = true;
  }
  slots.assign(1, Slot{indent, g_.inner_width});
  cut = false;
  return true;
}

bool FramePour::OpenRow(int index, const RowFormat& format, int64_t indent, int64_t lowestTop) {
  const CTextRow* previous = index > 0 ? Row(index - 1) : nullptr;
  int64_t top = std::max<int64_t>(previous ? previous->GetRect().bottom : g_.top_margin, lowestTop);
  std::vector<Slot> slots;
  bool cut = false;
  // A frame's first row stays even when the frame is too low for it, unless objects moved it.
  const bool frameFirst = index == 0 && lowestTop <= g_.top_margin;
  if (!Place(top, indent, frameFirst, slots, cut)) {
    // Only a frame that can hand text on lets a row go.
    if (ctx_.host.NextFrame(text_, true)) return false;
    unbounded_ = true;
    top = std::max<int64_t>(previous ? previous->GetRect().bottom : g_.top_margin, lowestTop);
    Place(top, indent, frameFirst, slots, cut);
  }
  auto row = std::make_unique<CTextRow>(CRect{ToUnits(g_.left_margin), ToUnits(top),
                                              ToUnits(g_.left_margin + g_.inner_width),
                                              ToUnits(top + kSlotHeight)});
  row->mutable_format() = format;
  row->set_cut_by_object(cut);
  for (const Slot& s : slots) {
    row->AppendRun(std::make_unique<CSentence>(
        CRect{ToUnits(s.left), 0, ToUnits(s.right), kSlotHeight}, std::string()));
  }
  text_.InsertRow(index, std::move(row));
  j_ = 0;
  sum_ = 0;
  row_has_char_ = false;
  return true;
}

int64_t FramePour::Indent(const CTextRow& old, bool paragraph) const {
  if (!paragraph || text_.IsTableCell()) return 0;
  const RowFormat& f = old.format();
  if (f.Alignment == kAlignCenter || f.Alignment == kAlignRight) return 0;
  const CSentence* first = old.FirstRun();
  const int64_t height = first ? TextMeasure::RunHeightUnits(*first)
                               : (text_.default_char_format().FontHeight() + 5) / 10;
  const int64_t lines = f.FirstLineIndent;
  int64_t indent = lines > 0 ? height * lines : -lines;
  // The row keeps room for at least one character.
  indent = std::min(indent, g_.inner_width - height);
  return std::max<int64_t>(0, indent);
}

CTextObj* FramePour::Run(int rowIndex) {
  int a = std::max(0, rowIndex - 1);
  SaveCaret();
  if (text_.IsEmpty()) {
    if (!g_.body) {
      text_.needs_first_layout = true;
      return nullptr;
    }
    text_.needs_first_layout = false;
    if (CTextObj* next = ctx_.host.NextFrame(text_, false)) {
      PullRows(ctx_, text_, *next, g_.limit - g_.top_margin, &pulls_);
    }
    ctx_.host.RenumberChain(text_);
    if (text_.IsEmpty()) return nullptr;
    // What came back is poured like the frame's own text.
    a = 0;
  }
  if (a >= Rows()) return nullptr;
  a_ = a;
  CollectWraps();

  const CTextRow& old = *Row(a);
  const bool paragraph = old.StartsParagraph() || (a == 0 && (!g_.body || text_.flow_index() == 0));
  if (!OpenRow(a, old.format(), Indent(old, paragraph), std::numeric_limits<int64_t>::min())) {
    // Covered down to the bottom: the text goes on to the next frame rather than being lost.
    r_ = a - 1;
    return Overflow();
  }
  r_ = a;
  if (!Pour()) return Overflow();
  LayoutRowIn(ctx_, text_, r_, false, false);
  RepositionRowsIn(ctx_, text_, true, a_ + 1);
  if (!g_.body || unbounded_ || Rows() < 2 || Row(Rows() - 1)->GetRect().bottom <= g_.limit) {
    Finish();
    return nullptr;
  }
  r_ = Rows() - 1;
  return Overflow();
}

void FramePour::Touch(const CTextRow* row) {
  if (!pulls_.untouched.empty() && pulls_.untouched.front() == row) {
    pulls_.untouched.erase(pulls_.untouched.begin());
    pulls_.donor_changed = true;
  }
}

bool FramePour::NormalizeCursor() {
  while (r_ + 1 < Rows()) {
    CTextRow* old = OldRow();
    // Rows handed on by whole-chain layout learn their frame when it pours them.
    old->SetParent(&text_);
    if (old->RunCount() == 0) {
      Touch(old);
      text_.TakeRow(r_ + 1);
      p_ = 0;
      continue;
    }
    CSentence* source = old->RunAt(0);
    // An object is poured as its placeholder character.
    if (source->inline_object() && source->ByteLength() < 2) {
      std::string placeholder;
      AppendUnit(placeholder, kObjectPlaceholder);
      source->SetText(std::move(placeholder));
    }
    if (p_ + 1 >= source->ByteLength()) {
      Touch(old);
      old->TakeRun(0);
      p_ = 0;
      continue;
    }
    return true;
  }
  return false;
}

bool FramePour::Mergeable(const CSentence& target, const CSentence& source) const {
  const bool sourceMark = p_ == 0 && source.StartsParagraph();
  if (target.IsBareParagraphMark()) return !sourceMark && !source.inline_object();
  if (target.inline_object() || source.inline_object()) return false;
  if (!(target.format() == source.format())) return false;
  if (sourceMark && source.IsBareParagraphMark()) return true;
  return target.IsLatin() == source.IsLatin();
}

void FramePour::Adopt(CSentence& target, CSentence& source) {
  if (target.format() == source.format()) return;
  // The object moves only with its character.
  std::unique_ptr<CBasicObj> object = std::move(source.mutable_format().FollowObj);
  target.mutable_format() = source.format();
  source.mutable_format().FollowObj = std::move(object);
}

void FramePour::Flush(CSentence& target, const std::string& source, size_t& chunk) {
  if (p_ > chunk) {
    Touch(OldRow());
    target.AppendText(std::string_view(source).substr(chunk, p_ - chunk));
  }
  chunk = p_;
}

void FramePour::FinishSource(CSentence& target) {
  CTextRow* old = OldRow();
  Touch(old);
  CSentence* source = old->RunAt(0);
  if (source->inline_object()) target.SetInlineObject(source->TakeInlineObject());
  old->TakeRun(0);
  p_ = 0;
  if (old->RunCount() == 0) text_.TakeRow(r_ + 1);
}

void FramePour::Materialize() {
  if (p_ == 0 || r_ + 1 >= Rows() || OldRow()->RunCount() == 0) return;
  Touch(OldRow());
  Source()->EraseText(0, p_);
  p_ = 0;
}

bool FramePour::Pour() {
  for (;;) {
    if (!NormalizeCursor()) {
      if (g_.body && PullAtEnd()) continue;
      return true;
    }
    CTextRow* row = Row(r_);
    CSentence* source = Source();
    if (j_ >= row->RunCount()) {
      if (!BreakRow(NextStartsParagraph())) return false;
      continue;
    }
    CSentence* target = row->RunAt(j_);
    if (target->ByteLength() > 0 && !Mergeable(*target, *source)) {
      const CRect t = target->GetRect();
      const int64_t used = (sum_ + 5) / 10;
      if (used < int64_t{t.right} - t.left) {
        // The run ends where its text ends; the rest of the slot takes the next format.
        target->SetRectRaw(t.left, t.top, ToUnits(t.left + used), t.bottom);
        row->InsertRun(j_ + 1,
                       std::make_unique<CSentence>(
                           CRect{ToUnits(t.left + used), t.top, t.right, t.bottom}, std::string()));
        ++j_;
      } else if (j_ + 1 < row->RunCount()) {
        ++j_;
      } else {
        if (!BreakRow(NextStartsParagraph())) return false;
        continue;
      }
      sum_ = 0;
      target = row->RunAt(j_);
    }
    Adopt(*target, *source);
    ctx_.measure.Select(*source);

    enum class Stop { Exhausted, Paragraph, Full } stop = Stop::Exhausted;
    const std::string& text = source->text();
    size_t chunk = p_;
    while (p_ + 1 < text.size()) {
      const TextUnit unit = UnitAt(text, p_);
      const int64_t w = ctx_.measure.CharWidth(unit);
      // A control character (the paragraph mark above all) starts a new row unless it is the
      // row's first character.
      if (w == 0 && row_has_char_ && (unit & 0xFF) < 0x20 &&
          !(unit == kObjectPlaceholder && source->inline_object())) {
        stop = Stop::Paragraph;
        break;
      }
      const CRect t = target->GetRect();
      if (sum_ + w <= (int64_t{t.right} - t.left) * 10) {
        sum_ += w;
        p_ += 2;
        row_has_char_ = true;
        continue;
      }
      Flush(*target, text, chunk);
      if (target->ByteLength() == 0) {
        // A slot as wide as the row takes any character, so that every character has a place.
        if (int64_t{t.right} - t.left >= g_.inner_width) {
          sum_ += w;
          p_ += 2;
          row_has_char_ = true;
          continue;
        }
        row->TakeRun(j_);
      } else {
        ++j_;
      }
      if (j_ < row->RunCount()) {
        target = row->RunAt(j_);
        sum_ = 0;
        Adopt(*target, *source);
        continue;
      }
      stop = Stop::Full;
      break;
    }
    if (j_ < row->RunCount()) Flush(*target, text, chunk);
    if (stop == Stop::Paragraph) {
      if (!BreakRow(true)) return false;
      continue;
    }
    if (stop == Stop::Full) {
      if (!BreakRow(false)) return false;
      continue;
    }
    FinishSource(*target);
  }
}

int64_t FramePour::BelowCuttingObjects(int64_t top) const {
  // Rows move down a slot height at a time. The room beside the objects a row meets only grows
  // when one of them ends, so the rows in between would fare no better and are skipped.
  const int64_t h = kSlotHeight;
  int64_t lowest = std::numeric_limits<int64_t>::max();
  for (const WrapArea& w : wraps_) {
    if (!w.blocking && top < w.bottom && top + h > w.top) lowest = std::min(lowest, w.bottom);
  }
  if (lowest == std::numeric_limits<int64_t>::max()) return top + h;
  return top + h * std::max<int64_t>(1, (lowest - top + h - 1) / h);
}

int64_t FramePour::ExtentBottom(const CTextRow& row) const {
  const CRect r = row.GetRect();
  const int64_t c = g_.body && r.top == g_.top_margin ? 0 : row.format().LineSpace;
  return int64_t{r.top} + c + ContentHeight(row);
}

bool FramePour::PullAtEnd() {
  if (unbounded_) return false;
  CTextObj* next = ctx_.host.NextFrame(text_, false);
  if (!next || next == &text_) return false;
  CTextRow* row = Row(r_);
  if (!row) return false;
  const int64_t free = g_.limit - ExtentBottom(*row);
  if (free > 0 && PullRows(ctx_, text_, *next, free, &pulls_) > 0) return true;

  // The paragraph goes on in the next frame: when this row still has room for its next
  // character, take that row back and fill this one up.
  if (row->cut_by_object() || row->RunCount() == 0) return false;
  const CTextRow* first = next->RowAt(0);
  const CSentence* run = first ? first->FirstRun() : nullptr;
  if (!run || run->ByteLength() == 0 || run->StartsParagraph()) return false;
  const int j = std::min(j_, row->RunCount() - 1);
  CSentence* target = row->RunAt(j);
  int64_t poured = sum_;
  if (j != j_) {
    poured = 0;
    for (int32_t w : ctx_.measure.CharWidths(*target)) poured += w;
  }
  const int64_t room = g_.inner_width - (int64_t{target->GetRect().left} + (poured + 5) / 10);
  const int64_t height = TextMeasure::RunHeightUnits(*run);
  if (room < (run->IsLatin() ? height / 2 : height)) return false;
  if (PullRows(ctx_, text_, *next, free + kSlotHeight, &pulls_) == 0) return false;
  const CRect t = target->GetRect();
  target->SetRectRaw(t.left, t.top, ToUnits(g_.inner_width), t.bottom);
  j_ = j;
  sum_ = poured;
  return true;
}

bool FramePour::BreakRow(bool paragraph) {
  CTextRow* row = Row(r_);
  RemoveEmptyRuns(*row);
  if (row->RunCount() == 0) {
    // Nothing fitted: the character goes on in a row without indent, below the objects that left
    // too little room.
    const int64_t top = row->GetRect().top;
    const bool cut = row->cut_by_object();
    text_.TakeRow(r_);
    --r_;
    const CTextRow& old = *OldRow();
    if (!OpenRow(r_ + 1, old.format(), 0, cut ? BelowCuttingObjects(top) : top)) return false;
    ++r_;
    return true;
  }
  ApplyBoundaryRules(*row);
  LayoutRowIn(ctx_, text_, r_, false, false);
  NormalizeCursor();
  const CTextRow& old = *OldRow();
  const bool startsParagraph = paragraph || NextStartsParagraph();
  if (!OpenRow(r_ + 1, old.format(), Indent(old, startsParagraph),
               std::numeric_limits<int64_t>::min()))
    return false;
  ++r_;
  return true;
}

void FramePour::ApplyBoundaryRules(CTextRow& row) {
  // Each round of the line-start rule takes a character off the row, so the row bounds them.
  size_t rounds = 2;
  for (const auto& run : row.runs()) rounds += run->ByteLength() / 2;
  for (size_t i = 0; i < rounds; ++i) {
    WordRule(row);
    if (!LineStartRule(row)) break;
  }
  LineEndRule(row);
}

bool FramePour::WordRule(CTextRow& row) {
  if (row.RunCount() == 0) return false;
  const int last = row.RunCount() - 1;
  const CSentence& run = *row.RunAt(last);
  const CSentence& next = *Source();
  if (run.inline_object() || next.inline_object() || run.ByteLength() < 2) return false;
  if (!IsAsciiAlnum(LastUnit(run)) || !IsAsciiAlnum(UnitAt(next.text(), p_))) return false;
  size_t start = run.ByteLength() - 2;
  while (start >= 2 && IsAsciiAlnum(UnitAt(run.text(), start - 2))) start -= 2;
  // A word longer than the row stays broken.
  if (start == 0 && row.RunCount() == 1) return false;
  MoveTail(row, last, start);
  return true;
}

bool FramePour::LineStartRule(CTextRow& row) {
  if (row.RunCount() == 0) return false;
  const int last = row.RunCount() - 1;
  const CSentence& run = *row.RunAt(last);
  const CSentence& next = *Source();
  if (run.inline_object() || next.inline_object() || run.ByteLength() < 2) return false;
  if (!IsLineStartForbidden(UnitAt(next.text(), p_))) return false;
  if (run.ByteLength() == 2) {
    // A one-character run moves whole, unless it is all the row has.
    if (row.RunCount() == 1 || run.StartsParagraph()) return false;
    MoveTail(row, last, 0);
  } else {
    MoveTail(row, last, run.ByteLength() - 2);
  }
  return true;
}

bool FramePour::LineEndRule(CTextRow& row) {
  if (row.RunCount() == 0 || NextStartsParagraph()) return false;
  const int last = row.RunCount() - 1;
  const CSentence& run = *row.RunAt(last);
  if (run.inline_object() || Source()->inline_object() || run.ByteLength() < 2) return false;
  if (!IsLineEndForbidden(LastUnit(run))) return false;
  if (run.ByteLength() == 2) {
    if (row.RunCount() == 1 || run.StartsParagraph()) return false;
    MoveTail(row, last, 0);
  } else {
    MoveTail(row, last, run.ByteLength() - 2);
  }
  return true;
}

void FramePour::MoveTail(CTextRow& row, int index, size_t from) {
  CSentence& run = *row.RunAt(index);
  const std::string moved = run.text().substr(from);
  CTextRow* old = OldRow();
  CSentence* next = Source();
  Touch(old);
  const bool nextMark = p_ == 0 && next->IsBareParagraphMark();
  const bool merge = !next->inline_object() && run.format() == next->format() &&
                     (run.IsLatin() == next->IsLatin() || nextMark);
  if (merge) {
    if (p_ >= moved.size()) {
      // The characters go back where the read position passed them.
      next->OverwriteText(p_ - moved.size(), moved);
      p_ -= moved.size();
    } else {
      std::string text = moved;
      text.append(next->text(), p_, std::string::npos);
      next->SetText(std::move(text));
      p_ = 0;
    }
  } else {
    Materialize();
    auto piece = std::make_unique<CSentence>();
    piece->SetFormat(run.format());
    piece->SetText(moved);
    old->InsertRun(0, std::move(piece));
  }
  run.EraseText(from, std::string::npos);
  if (run.ByteLength() == 0) RemoveEmptyRuns(row);
}

bool FramePour::Restore(int firstRow) {
  if (pulls_.untouched.empty() || !pulls_.single_donor || !pulls_.donor) return false;
  const size_t count = static_cast<size_t>(Rows() - firstRow);
  if (count != pulls_.untouched.size()) return false;
  for (size_t k = 0; k < count; ++k) {
    if (Row(firstRow + static_cast<int>(k)) != pulls_.untouched[k]) return false;
  }
  CTextObj& donor = *pulls_.donor;
  for (size_t k = count; k-- > 0;)
    donor.InsertRow(0, text_.TakeRow(firstRow + static_cast<int>(k)));
  donor.needs_first_layout = pulls_.donor_changed || pulls_.donor_needed_layout;
  return true;
}

CTextObj* FramePour::Overflow() {
  Materialize();
  // The first laid-out row that ends below the frame, else the first row still to pour; a frame
  // keeps at least its first row unless it could not place any.
  const int last = std::min(r_, Rows() - 1);
  int g = last + 1;
  for (int i = 0; i <= last; ++i) {
    if (Row(i)->GetRect().bottom > g_.limit) {
      g = i;
      break;
    }
  }
  if (last >= 0) g = std::max(g, 1);
  CTextObj* receiver = nullptr;
  if (g < Rows() && !Restore(g)) receiver = PushRowsOn(ctx_, text_, g);
  RepositionRowsIn(ctx_, text_, true, a_ + 1);
  Finish();
  return receiver;
}

void FramePour::Finish() {
  for (int i = 0; i < Rows();) {
    if (Row(i)->RunCount() == 0) {
      text_.TakeRow(i);
    } else {
      ++i;
    }
  }
  text_.Invalidate(&ctx_.host);
  RestoreCaret();
  if (g_.body) ctx_.host.RenumberChain(text_);
  text_.needs_first_layout = false;
}

}  // namespace

CTextObj* PourObject(LayoutContext& ctx, CTextObj& text, int rowIndex) {
  return FramePour(ctx, text).Run(rowIndex);
}

void ReflowChain(LayoutContext& ctx, CTextObj& text, int rowIndex, bool followChain) {
  PourScope pour;
  CTextObj* frame = &text;
  int from = rowIndex;
  for (int guard = 0; frame && guard < kMostFramesPerPour; ++guard) {
    CTextObj* receiver = PourObject(ctx, *frame, from);
    if (!receiver) return;
    if (!ctx.whole_chain && (followChain || ctx.host.IsFrameVisible(*receiver))) {
      frame = receiver;
      from = 0;
      continue;
    }
    receiver->needs_first_layout = true;
    return;
  }
}

void CTextObj::ReflowFrom(TextHost& host, int rowIndex, bool followChain) {
  LayoutContext ctx(host);
  ReflowChain(ctx, *this, rowIndex, followChain);
}

int PullRowsBack(TextHost& host, CTextObj& previous, CTextObj& frame, int32_t freeHeight) {
  LayoutContext ctx(host);
  return PullRows(ctx, previous, frame, freeHeight, nullptr);
}

CTextObj* PushRows(TextHost& host, CTextObj& frame, int firstRow, bool followChain) {
  LayoutContext ctx(host);
  PourScope pour;
  CTextObj* receiver = PushRowsOn(ctx, frame, firstRow);
  if (!receiver) return nullptr;
  if (followChain || host.IsFrameVisible(*receiver)) {
    ReflowChain(ctx, *receiver, 0, followChain);
  } else {
    receiver->needs_first_layout = true;
  }
  return receiver;
}

bool LayoutBodyChain(TextHost& host, CTextObj& firstFrame) {
  LayoutContext ctx(host);
  ctx.whole_chain = true;
  PourScope pour;
  // The text still to pour is in the frames ahead: what the frames behind hold tells how far the
  // pour has come.
  int64_t total = 0;
  for (CTextObj* frame = &firstFrame; frame; frame = host.NextFrame(*frame, false)) {
    total += TextLength(*frame);
    if (host.NextFrame(*frame, false) == frame) break;
  }
  int64_t done = 0;
  CTextObj* frame = &firstFrame;
  for (int guard = 0; frame && guard < kMostFramesPerPour; ++guard) {
    ReflowChain(ctx, *frame, 0, false);
    done += TextLength(*frame);
    CTextObj* next = host.NextFrame(*frame, false);
    if (!ReportProgress(done, total)) {
      // The rows handed on to the next frame stay unpoured: they must know where they are.
      if (next && next != frame) {
        for (const auto& row : next->rows()) row->SetParent(next);
      }
      return false;
    }
    if (next == frame) break;
    frame = next;
  }
  return true;
}

}  // namespace vantre
