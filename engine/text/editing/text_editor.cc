/*
 * Edits the text of a chain of frames by linear offsets, where each character is two bytes.
 * SplitAt, RemoveRange and InsertRuns cut runs at byte boundaries and move whole runs, then queue
 * pours with Pour. FinishEdit reflows the queued frames in frame order and resyncs the span with
 * every frame touched. User actions go through ReplaceSelectionWith, which captures paragraph
 * formats, removes, inserts and pours once, returning a TextChange. Character formats are captured
 * and restored as CapturedFormats pieces, with replaced formats noted through a FormatRecorder.
 * The caret, anchor (-1 when none) and input format are the editor's state.
 */
#include "engine/text/editing/text_editor.h"

#include <algorithm>
#include <map>

#include "engine/base/text_unit.h"
#include "engine/base/ui_services.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/layout/text_measure.h"
#include "engine/text/sentence.h"
#include "engine/text/text_host.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// One flag for the whole process, shared by every editor; TypeText reads it.
bool g_overwrite = false;

// Forwards to the view's host and notes every frame a pour reaches through the chain: only those
// can have gained or lost text.
class TrackingHost : public TextHost {
 public:
  // Holds references only; FinishEdit and PourFrame build it on the stack, inside the lifetime of
  // both the host and the set.
  TrackingHost(TextHost& inner, std::unordered_set<const CTextObj*>& reached)
      : inner_(inner), reached_(reached) {}
  FontMetrics& Metrics() override { return inner_.Metrics(); }
  std::vector<const CBasicObj*> WrapObjects(const CTextObj& text) override {
    return inner_.WrapObjects(text);
  }
  // Every frame the pour moves on to joins the caller's set, so the resync after the pour covers
  // it too.
  CTextObj* NextFrame(const CTextObj& frame, bool addPage) override {
    CTextObj* next = inner_.NextFrame(frame, addPage);
    if (next) reached_.insert(next);
    return next;
  }
  bool IsFrameVisible(const CTextObj& frame) const override { return inner_.IsFrameVisible(frame); }
  void RenumberChain(const CTextObj& frame) override { inner_.RenumberChain(frame); }
  COLORREF RevisionColor(const std::string& author, int kind) const override {
    return inner_.RevisionColor(author, kind);
  }
  void InvalidatePageRect(const CTablePage* page, const CRect& rect) override {
    inner_.InvalidatePageRect(page, rect);
  }
  bool IsSelected(const CBasicObj* object) const override { return inner_.IsSelected(object); }
  void RelayoutText(CTablePage* page) override { inner_.RelayoutText(page); }
  bool IsReadOnlyProtected() const override { return inner_.IsReadOnlyProtected(); }
  void SetModified() override { inner_.SetModified(); }

 private:
  TextHost& inner_;
  std::unordered_set<const CTextObj*>& reached_;
};

// Cuts run `i` of `row` at byte `cut`; the tail becomes run i + 1.
void SplitRun(CTextRow& row, int i, size_t cut) {
  // The tail gets the bytes from `cut` on and the run's format, and the head keeps the rest. Every
  // caller rounds `cut` down to an even byte.
  CSentence& run = *row.RunAt(i);
  auto tail = MakeRun(std::string_view(run.text()).substr(cut), run.format());
  run.EraseText(cut, run.ByteLength() - cut);
  row.InsertRun(i + 1, std::move(tail));
}

// Returns a copy with FollowObj reset, so an inline object is never carried into typing or a
// captured format; the source format is left as it is.
CharFormat WithoutObject(const CharFormat& format) {
  CharFormat copy = format;
  copy.FollowObj.reset();
  return copy;
}

}  // namespace

bool OverwriteMode() { return g_overwrite; }
void SetOverwriteMode(bool on) { g_overwrite = on; }

// Units 0x20 to 0x7F count as Latin when RunsFromUnits splits text into runs.
bool IsLatinUnit(uint16_t unit) { return unit >= 0x20 && unit <= 0x7F; }

std::unique_ptr<CSentence> MakeRun(std::string_view units, const CharFormat& format) {
  auto run = std::make_unique<CSentence>(CRect{}, std::string(units));
  run->SetFormat(format);
  return run;
}

// For example, "ab", a mark and then a non-Latin character give two runs. The first is "ab"
// (Latin). The second is the mark with that character, because the class reset at the mark is set
// by the next character without a further split.
RunList RunsFromUnits(std::string_view units, const CharFormat& format) {
  RunList runs;
  size_t begin = 0;
  int cls = -1;  // -1 none yet, 0 other, 1 Latin
  // Units are two bytes each, so a trailing odd byte is dropped.
  const size_t n = units.size() & ~size_t{1};
  for (size_t i = 0; i < n; i += 2) {
    const TextUnit unit = UnitAt(units, i);
    const bool mark = unit == kParagraphMark;
    const int c = IsLatinUnit(unit) ? 1 : 0;
    // A paragraph mark always begins a run; the mark itself has no class, so the character after
    // it decides the run's class.
    if (i > begin && (mark || (cls >= 0 && c != cls))) {
      runs.push_back(MakeRun(units.substr(begin, i - begin), format));
      begin = i;
      cls = -1;
    }
    if (!mark) cls = c;
  }
  // The last open stretch becomes a run, and empty input gives an empty list.
  if (n > begin) runs.push_back(MakeRun(units.substr(begin, n - begin), format));
  return runs;
}

TextEditor::TextEditor(TextHost* host, FrameSource& source) : host_(host), span_(source) {}

int64_t TextEditor::SelectionStart() const {
  return HasSelection() ? std::min(anchor_, caret_) : caret_;
}
int64_t TextEditor::SelectionEnd() const {
  return HasSelection() ? std::max(anchor_, caret_) : caret_;
}

void TextEditor::MoveCaret(int64_t offset, bool extend) {
  offset = std::clamp<int64_t>(offset, 0, span_.Length());
  // Never between a paragraph mark and the start of its row.
  const SpanPos pos = span_.Locate(offset);
  // Locate followed by OffsetOf turns the clamped offset into the normalized offset of the same
  // position.
  if (pos.valid()) offset = span_.OffsetOf(pos);
  if (extend) {
    // Extending keeps an existing anchor, so repeated extending moves grow from where the first
    // began. A plain move clears the selection.
    if (anchor_ < 0) anchor_ = caret_;
  } else {
    anchor_ = -1;
  }
  caret_ = offset;
}

void TextEditor::Select(int64_t anchor, int64_t caret) {
  const int64_t length = span_.Length();
  // A negative anchor means no selection. The ends are clamped to the text but, unlike in
  // MoveCaret, not normalized through Locate.
  anchor_ = anchor < 0 ? -1 : std::clamp<int64_t>(anchor, 0, length);
  caret_ = std::clamp<int64_t>(caret, 0, length);
}

void TextEditor::SelectAll() { Select(0, span_.Length()); }

// Typing uses the format of the run at the caret, without its inline object. Writing it into the
// frame's default format as well keeps the frame's default getters in step.
void TextEditor::RefreshInputFormat() {
  const SpanPos pos = span_.Locate(caret_);
  if (!pos.valid()) return;
  CTextObj& frame = *span_.Frame(pos.frame);
  const CTextRow* row = frame.RowAt(pos.pos.row);
  const CSentence* run = row ? row->RunAt(pos.pos.run) : nullptr;
  if (!run) {
    // An empty text types with the first frame's default format.
    input_format_ = WithoutObject(span_.Frame(0)->default_char_format());
    return;
  }
  input_format_ = WithoutObject(run->format());
  // The object's default format follows the run at the caret (its getters answer from it).
  frame.mutable_default_char_format() = input_format_;
}

// --- Structure
// -------------------------------------------------------------------------------------

TextEditor::Boundary TextEditor::SplitAt(int64_t offset) {
  // Answers the run slot starting at `offset`, cutting a run when the offset falls inside one. An
  // offset at a run's end answers the slot after it in the same row, so a row end stays with its
  // row. For example, a run of 10 bytes with 4 of them before the offset is cut into 4 and 6
  // bytes, and the answer names the tail. An empty frame answers row -1, and an offset past every
  // run answers the end of the last row.
  const int f = span_.FrameAt(offset);
  if (f < 0) return {};
  CTextObj& text = *span_.Frame(f);
  int64_t inside = std::clamp<int64_t>(offset - span_.FrameStart(f), 0, span_.FrameLength(f));
  if (text.IsEmpty()) return {f, -1, 0};
  for (int r = 0; r < text.RowCount(); ++r) {
    CTextRow& row = *text.RowAt(r);
    for (int i = 0; i < row.RunCount(); ++i) {
      CSentence& run = *row.RunAt(i);
      const int64_t length = static_cast<int64_t>(run.ByteLength());
      if (inside == 0 && i == 0 && r == 0) return {f, 0, 0};
      if (inside <= length) {
        if (inside == length) return {f, r, i + 1};
        // An odd offset is rounded down to the start of the character it falls in.
        SplitRun(row, i, static_cast<size_t>(inside) & ~size_t{1});
        return {f, r, i + 1};
      }
      inside -= length;
    }
  }
  const int last = text.RowCount() - 1;
  return {f, last, text.RowAt(last)->RunCount()};
}

// Gives an empty frame one row to insert into: at the margins, as wide as the inner width. Its
// format is the one RemoveRange kept when it emptied this frame, or else the frame's default. A
// frame that has rows is left alone.
void TextEditor::EnsureRow(int frame) {
  CTextObj* text = span_.Frame(frame);
  if (!text || !text->IsEmpty()) return;
  const int32_t left = text->box_format().LeftMargin;
  const int32_t top = text->box_format().TopMargin;
  auto row =
      std::make_unique<CTextRow>(CRect{left, top, left + InnerWidth(*text), top + kSlotHeight});
  auto kept = emptied_row_formats_.find(frame);
  row->mutable_format() =
      kept != emptied_row_formats_.end() ? kept->second : text->default_row_format();
  text->AppendRow(std::move(row));
}

// Only queues the pour, with a negative row raised to 0; nothing is laid out until FinishEdit.
void TextEditor::Pour(int frame, int row) { pending_.push_back({frame, std::max(row, 0)}); }

void TextEditor::FinishEdit() {
  // Without a host nothing can be measured, so queued pours are dropped, but the span is still
  // resynced below.
  if (!host_) pending_.clear();
  if (!pending_.empty()) {
    // Earlier frames first: their pour may hand rows on to the later ones.
    std::map<int, int> firstRows;
    // Pours of one frame merge into one from its lowest queued row, and std::map then yields the
    // frames in ascending order.
    for (const PendingPour& p : pending_) {
      auto it = firstRows.find(p.frame);
      if (it == firstRows.end() || p.row < it->second) firstRows[p.frame] = p.row;
    }
    std::vector<std::pair<CTextObj*, int>> pours;
    for (const auto& [frame, row] : firstRows) {
      if (CTextObj* text = span_.Frame(frame)) pours.emplace_back(text, row);
    }
    pending_.clear();
    TrackingHost tracking(*host_, touched_);
    bool first = true;
    for (auto& [text, row] : pours) {
      // A frame left for later keeps its text; its count stays unless a change counted it stale.
      if (!first && !host_->IsFrameVisible(*text)) {
        text->needs_first_layout = true;
        continue;
      }
      touched_.insert(text);
      first = false;
      const int last = std::max(0, text->RowCount() - 1);
      // A queued row past the frame's last row, left behind by a removal, is clamped to it.
      text->ReflowFrom(tracking, std::min(row, last), false);
    }
  }
  // The resync runs even when nothing was poured, so offsets follow frames touched by removals and
  // inserts. The set is then emptied for the next edit.
  span_.Resync(touched_);
  touched_.clear();
}

void TextEditor::ReflowAt(int64_t offset) {
  const SpanPos pos = span_.Locate(offset);
  if (!pos.valid()) return;
  Pour(pos.frame, pos.pos.row);
  FinishEdit();
}

// Pours one frame from its first row at once, outside the queue, and resyncs it together with
// every frame the pour reaches.
void TextEditor::PourFrame(CTextObj& frame) {
  if (!host_) return;
  TrackingHost tracking(*host_, touched_);
  touched_.insert(&frame);
  frame.ReflowFrom(tracking, 0, false);
  span_.Resync(touched_);
  touched_.clear();
}

namespace {

// Moves (frame, row, run) on, over row ends and frame ends, to the first run there is from there;
// answers its row, null past the end of the text.
CTextRow* SettleOnRun(TextSpan& span, int& f, int& r, int& i) {
  while (f < span.FrameCount()) {
    CTextObj& text = *span.Frame(f);
    // An out-of-range row, such as 0 in a frame with no rows, moves the walk on to the next frame.
    if (r < 0 || r >= text.RowCount()) {
      ++f;
      r = 0;
      i = 0;
      continue;
    }
    CTextRow& row = *text.RowAt(r);
    if (i < row.RunCount()) return &row;
    ++r;
    i = 0;
  }
  return nullptr;
}

// Walks the runs between two run boundaries, `bytes` long, from (frame, row, run), calling
// `visit(frame, row index, row, run index)`; a visit that takes the run out of its row answers
// true.
template <typename Visit>
void WalkRuns(TextSpan& span, int f, int r, int i, int64_t bytes, Visit&& visit) {
  // Each run's length comes off `bytes` before the visit, because the visit may take the run away.
  // A true answer keeps `i`, since the next run has moved into that slot. Both ends must lie on
  // run boundaries, which callers make with SplitAt.
  while (bytes > 0) {
    CTextRow* row = SettleOnRun(span, f, r, i);
    if (!row) return;
    bytes -= static_cast<int64_t>(row->RunAt(i)->ByteLength());
    if (!visit(f, r, *row, i)) ++i;
  }
}

// Calls `visit(frame, row index, run)` for every run between two run boundaries.
template <typename Visit>
void VisitRuns(TextSpan& span, int f, int r, int i, int64_t bytes, Visit&& visit) {
  WalkRuns(span, f, r, i, bytes, [&](int frame, int rowIndex, CTextRow& row, int run) {
    visit(frame, rowIndex, *row.RunAt(run));
    return false;
  });
}

}  // namespace

RunList TextEditor::RemoveRange(int64_t start, int64_t end) {
  const int64_t length = span_.Length();
  start = std::clamp<int64_t>(start, 0, length);
  end = std::clamp<int64_t>(end, 0, length);
  RunList removed;
  if (start >= end) return removed;
  // Both ends are cut before the walk, so the walk takes whole runs only and `bytes` reaches zero
  // exactly at the end.
  SplitAt(end);
  const Boundary s = SplitAt(start);
  // Nothing is removed when the start lies in a missing or empty frame.
  if (s.frame < 0 || s.row < 0) return removed;
  int lastFrame = s.frame;
  WalkRuns(span_, s.frame, s.row, s.run, end - start, [&](int f, int, CTextRow& row, int i) {
    lastFrame = f;
    // Runs are taken out of their rows, not copied, and passed to the caller in text order.
    removed.push_back(row.TakeRun(i));
    return true;
  });
  // Rows left without runs go, in every frame the range crossed (empty ones too, so that they pull
  // text on); the pour starts from the row before the first touched one.
  for (int frame = s.frame; frame <= lastFrame; ++frame) {
    CTextObj& text = *span_.Frame(frame);
    // The first row's format is read before the empty rows go. A frame left with no rows keeps
    // that format, so EnsureRow can give it to the frame's next row.
    const RowFormat firstFormat =
        text.RowCount() > 0 ? text.RowAt(0)->format() : text.default_row_format();
    for (int k = text.RowCount() - 1; k >= 0; --k) {
      if (text.RowAt(k)->RunCount() == 0) text.TakeRow(k);
    }
    if (text.IsEmpty()) emptied_row_formats_[frame] = firstFormat;
    touched_.insert(&text);
    // The first frame is queued from the row where the range began, and later frames from their
    // first row.
    Pour(frame, frame == s.frame ? s.row : 0);
  }
  return removed;
}

int64_t TextEditor::InsertRuns(int64_t at, RunList runs) {
  // Bytes are counted before the runs are moved. Null entries count nothing and are skipped at
  // insertion.
  int64_t bytes = 0;
  for (const auto& run : runs) {
    if (run) bytes += static_cast<int64_t>(run->ByteLength());
  }
  // An empty list changes nothing, not even a split.
  if (runs.empty()) return 0;
  Boundary b = SplitAt(at);
  if (b.frame < 0) return 0;
  // An empty frame first gets a row, and the runs go at its start.
  if (b.row < 0) {
    EnsureRow(b.frame);
    b.row = 0;
    b.run = 0;
  }
  CTextObj& text = *span_.Frame(b.frame);
  CTextRow& row = *text.RowAt(b.row);
  int index = b.run;
  // Every run goes into this one row however long it gets; the queued pour breaks it into rows.
  for (auto& run : runs) {
    if (run) row.InsertRun(index++, std::move(run));
  }
  touched_.insert(&text);
  Pour(b.frame, b.row);
  return bytes;
}

RunList TextEditor::CopyRange(int64_t start, int64_t end) {
  RunList copies;
  const int64_t length = span_.Length();
  start = std::clamp<int64_t>(start, 0, length);
  end = std::clamp<int64_t>(end, 0, length);
  if (start >= end) return copies;
  // Copies the overlap of each run with [start, end), starting from the frame holding `start`. A
  // run at 10 of 8 bytes, with start 14 and end 30, yields its bytes 4 to 8 (offsets 14 to 18) in
  // the run's format.
  int f = span_.FrameOfByte(start);
  int64_t pos = span_.FrameStart(f);
  for (; f < span_.FrameCount() && pos < end; ++f) {
    const CTextObj& text = *span_.Frame(f);
    pos = span_.FrameStart(f);
    // A frame ending at or before `start` is passed over.
    if (pos + span_.FrameLength(f) <= start) continue;
    for (const auto& row : text.rows()) {
      for (const auto& run : row->runs()) {
        const int64_t runLength = static_cast<int64_t>(run->ByteLength());
        const int64_t from = std::max(start, pos);
        const int64_t to = std::min(end, pos + runLength);
        if (from < to) {
          auto copy =
              MakeRun(std::string_view(run->text())
                          .substr(static_cast<size_t>(from - pos), static_cast<size_t>(to - from)),
                      run->format());
          copies.push_back(std::move(copy));
        }
        pos += runLength;
        if (pos >= end) return copies;
      }
    }
  }
  return copies;
}

std::string TextEditor::PlainText(int64_t start, int64_t end) {
  std::string stored;
  for (const auto& run : CopyRange(start, end)) stored += run->text();
  // Stored units are joined across runs and converted once by StoredToPlain.
  return StoredToPlain(stored);
}

// --- Changes of the user's actions
// -------------------------------------------------------------------

TextChange TextEditor::ReplaceSelectionWith(RunList runs, int64_t extraRemove) {
  TextChange change;
  change.caret_before = caret_;
  const int64_t start = SelectionStart();
  int64_t end = SelectionEnd();
  // Without a selection, `extraRemove` bytes after the caret are removed as well, clamped to the
  // text; overwrite typing uses this.
  if (!HasSelection()) end = std::min(span_.Length(), caret_ + extraRemove);
  // Paragraph formats are captured before the removal, because rows that go with the removed text
  // take their formats with them.
  if (start < end) change.paragraphs = CaptureRowFormats(start, end);
  change.removed = RemoveRange(start, end);
  const int64_t inserted = InsertRuns(start, std::move(runs));
  // One FinishEdit pours both the removal and the insert.
  FinishEdit();
  change.start = start;
  change.end = start + inserted;
  change.changed = inserted > 0 || !change.removed.empty();
  anchor_ = -1;
  // The caret ends after the inserted text, and the selection is cleared.
  caret_ = start + inserted;
  return change;
}

TextChange TextEditor::TypeText(std::string_view units) {
  if (units.empty()) return {};
  // In overwrite mode as many bytes as are typed are removed after the caret, so typing 3
  // characters (6 bytes) replaces the next 3.
  const int64_t overwrite = OverwriteMode() ? static_cast<int64_t>(units.size()) : 0;
  return ReplaceSelectionWith(RunsFromUnits(units, input_format_), overwrite);
}

TextChange TextEditor::InsertParagraphMark() {
  // The mark takes the format of the run at the selection start, without its object; the input
  // format is used when no run is found there.
  CharFormat format = input_format_;
  const SpanPos pos = span_.Locate(SelectionStart());
  if (pos.valid()) {
    const CTextRow* row = span_.Frame(pos.frame)->RowAt(pos.pos.row);
    if (const CSentence* run = row ? row->RunAt(pos.pos.run) : nullptr)
      format = WithoutObject(run->format());
  }
  std::string mark;
  AppendUnit(mark, kParagraphMark);
  RunList runs;
  runs.push_back(MakeRun(mark, format));
  return ReplaceSelectionWith(std::move(runs), 0);
}

TextChange TextEditor::DeleteSelection() {
  if (!HasSelection()) return {};
  return ReplaceSelectionWith({}, 0);
}

TextChange TextEditor::DeleteForward() {
  if (HasSelection()) return DeleteSelection();
  if (caret_ >= span_.Length()) return {};
  // A one-character selection forward from the caret is replaced with nothing. The length check
  // above keeps the anchor inside the text.
  anchor_ = caret_ + 2;
  return ReplaceSelectionWith({}, 0);
}

TextChange TextEditor::DeleteBackward() {
  if (HasSelection()) return DeleteSelection();
  if (caret_ <= 0) return {};
  // The same backward: the character before the caret becomes the selection and is removed.
  anchor_ = caret_ - 2;
  return ReplaceSelectionWith({}, 0);
}

TextChange TextEditor::InsertRunsAtCaret(RunList runs) {
  return ReplaceSelectionWith(std::move(runs), 0);
}

// --- Formats
// ---------------------------------------------------------------------------------------

CapturedFormats TextEditor::CaptureFormats(int64_t start, int64_t end) {
  // Walks the runs without copying their text or, but for the first of each, their formats.
  CapturedFormats captured;
  const int64_t length = span_.Length();
  start = std::clamp<int64_t>(start, 0, length);
  end = std::clamp<int64_t>(end, 0, length);
  if (start >= end) return captured;
  // Walks like CopyRange, but Append keeps only piece offsets and one copy of each distinct
  // format.
  int f = span_.FrameOfByte(start);
  for (; f >= 0 && f < span_.FrameCount(); ++f) {
    int64_t pos = span_.FrameStart(f);
    if (pos >= end) break;
    if (pos + span_.FrameLength(f) <= start) continue;
    for (const auto& row : span_.Frame(f)->rows()) {
      for (const auto& run : row->runs()) {
        const int64_t runLength = static_cast<int64_t>(run->ByteLength());
        const int64_t from = std::max(start, pos);
        const int64_t to = std::min(end, pos + runLength);
        // pos moves past the run before the append, so the return below sees the run's end.
        pos += runLength;
        if (from < to) captured.Append(from, to, run->format());
        if (pos >= end) return captured;
      }
    }
  }
  return captured;
}

void TextEditor::RestoreFormats(const CapturedFormats& captured, CapturedFormats* replaced) {
  FormatRecorder recorder(replaced);
  // Ordered pieces are restored in one walk that notes what each run had.
  if (captured.Ordered()) {
    RestoreOrderedFormats(captured, recorder);
  } else {
    // Pieces made elsewhere than by CaptureFormats, one by one.
    if (replaced && !captured.empty()) {
      // For unordered pieces the record is one capture from the first piece's start to the last
      // piece's end. If that capture throws, the record is emptied and the restore still goes on.
      try {
        *replaced = CaptureFormats(captured.pieces().front().start, captured.pieces().back().end);
      } catch (...) {
        replaced->Clear();
      }
    }
    // Each piece then goes through the ordered path on its own, noting nothing, since the record
    // is already made.
    FormatRecorder none(nullptr);
    for (const FormatPiece& piece : captured.pieces()) {
      if (piece.start >= piece.end) continue;
      CapturedFormats one;
      one.Append(piece.start, piece.end, captured.FormatOf(piece));
      RestoreOrderedFormats(one, none);
    }
  }
  // All pours queued by the walks run once, here.
  FinishEdit();
}

void TextEditor::RestoreOrderedFormats(const CapturedFormats& captured, FormatRecorder& replaced) {
  const std::vector<FormatPiece>& pieces = captured.pieces();
  size_t k = 0;
  while (k < pieces.size() && pieces[k].start >= pieces[k].end) ++k;
  if (k == pieces.size()) return;
  const int64_t end = pieces.back().end;
  const Boundary b = SplitAt(pieces[k].start);
  if (b.frame < 0 || b.row < 0) return;
  int f = b.frame, r = b.row, i = b.run;
  int64_t pos = pieces[k].start;
  int lastFrame = -1;
  // One walk from the first piece to the last, splitting runs where a piece begins or ends inside
  // one: looking each piece up from the start of its frame would cost a frame's runs per piece.
  while (pos < end) {
    CTextRow* settled = SettleOnRun(span_, f, r, i);
    if (!settled) break;
    CTextRow& row = *settled;
    while (k < pieces.size() && pieces[k].end <= pos) ++k;
    if (k == pieces.size()) break;
    const FormatPiece& piece = pieces[k];
    const bool inside = pos >= piece.start;
    const int64_t stop = inside ? piece.end : piece.start;
    int64_t length = static_cast<int64_t>(row.RunAt(i)->ByteLength());
    // A run crossing the stop is cut there, rounded down to a character. With pieces [0,4) and
    // [10,14) over one run [0,20), the walk cuts and sets [0,4), cuts [4,10) and leaves it, then
    // cuts and sets [10,14) and ends.
    if (pos + length > stop) {
      const size_t cut = static_cast<size_t>(stop - pos) & ~size_t{1};
      if (cut > 0) {
        SplitRun(row, i, cut);
        length = static_cast<int64_t>(cut);
      }
    }
    CSentence& run = *row.RunAt(i);
    // The old format of every run passed over is noted, gaps included, clipped at the walk's end.
    replaced.Note(pos, std::min(pos + length, end), run.format());
    if (inside) {
      // Captured formats carry no inline object, so the run's object is taken off before the new
      // format and put back after it.
      std::unique_ptr<CBasicObj> object = run.TakeInlineObject();
      run.SetFormat(captured.FormatOf(piece));
      if (object) run.SetInlineObject(std::move(object));
      // Each frame is queued once, from the row of its first changed run.
      if (f != lastFrame) Pour(f, r);
      lastFrame = f;
    }
    pos += length;
    ++i;
  }
}

// Font names and automatic instructions go through the run's Try setters, which may refuse. Any
// other code must be numeric. A numeric code clears the run's justification whether or not the
// value took.
bool ApplyCharAttributeToRun(CSentence& run, const CharAttribute& value) {
  if (value.code == kAttrFontName) return run.TrySetFontName(value.text);
  if (value.code == kAttrSenMacro) return run.TrySetSenMacro(value.text);
  if (!CharFormat::IsNumericCode(value.code)) return false;
  const bool applied = run.mutable_format().SetValue(value.code, value.number);
  run.ClearJustification();
  return applied;
}

void ApplyCharAttributeToFormat(CharFormat& format, const CharAttribute& value) {
  // On a bare format the two string codes set text and every other code sets a number, with no
  // refusal.
  if (value.code == kAttrFontName || value.code == kAttrSenMacro) {
    format.SetString(value.code, value.text);
  } else {
    format.SetValue(value.code, value.number);
  }
}

// Cuts runs at both ends, then calls `change` on each run in between. Each run's format is noted
// in `before` before it changes, and a run that changes loses its justification. Each frame is
// queued once, from the row of its first run in range, and FinishEdit pours them. Answers whether
// any run changed.
bool TextEditor::ChangeRuns(int64_t start, int64_t end,
                            const std::function<bool(CSentence&)>& change,
                            CapturedFormats* before) {
  const int64_t length = span_.Length();
  start = std::clamp<int64_t>(start, 0, length);
  end = std::clamp<int64_t>(end, 0, length);
  if (start >= end) return false;
  SplitAt(end);
  const Boundary b = SplitAt(start);
  if (b.frame < 0 || b.row < 0) return false;
  bool applied = false;
  int lastFrame = -1;
  FormatRecorder recorder(before);
  int64_t pos = start;
  VisitRuns(span_, b.frame, b.row, b.run, end - start, [&](int f, int r, CSentence& run) {
    // Noted on the way rather than in a walk of its own: every run is visited once.
    const int64_t next = pos + static_cast<int64_t>(run.ByteLength());
    recorder.Note(pos, std::min(next, end), run.format());
    pos = next;
    if (change(run)) {
      applied = true;
      run.ClearJustification();
    }
    if (f != lastFrame) Pour(f, r);
    lastFrame = f;
  });
  FinishEdit();
  return applied;
}

bool TextEditor::ApplyCharAttribute(int64_t start, int64_t end, const CharAttribute& value) {
  bool refused = false;
  const bool applied = ChangeRuns(start, end, [&](CSentence& run) {
    const bool took = ApplyCharAttributeToRun(run, value);
    // Only a refused automatic instruction counts, and the notice is shown once after the walk
    // rather than once per run.
    refused |= value.code == kAttrSenMacro && !took;
    return took;
  });
  if (refused) ShowCheckBoxRefused();
  return applied;
}

namespace {

// The row holding the byte at `offset` (a row start belongs to its row) and the offset where that
// row begins.
struct RowAt {
  int frame = -1;
  int row = -1;
  int64_t start = 0;
};

// Adds up row lengths from the frame's start. The first row that ends past `offset` takes it, and
// an offset beyond every row falls to the last row. For rows of 10 and 8 bytes in a frame at 100,
// offset 150 answers row 1 starting at 110.
RowAt RowOfByte(TextSpan& span, int64_t offset) {
  int f = span.FrameOfByte(offset);
  if (f < 0) return {};
  // An empty frame holds no row; the row is in an earlier frame.
  while (f > 0 && span.Frame(f)->IsEmpty()) --f;
  const CTextObj& text = *span.Frame(f);
  if (text.IsEmpty()) return {};
  int64_t pos = span.FrameStart(f);
  for (int r = 0; r < text.RowCount(); ++r) {
    int64_t rowLength = 0;
    for (const auto& run : text.RowAt(r)->runs())
      rowLength += static_cast<int64_t>(run->ByteLength());
    if (offset < pos + rowLength || r == text.RowCount() - 1) return {f, r, pos};
    pos += rowLength;
  }
  return {};
}

int64_t RowBytes(const CTextRow& row) {
  int64_t length = 0;
  for (const auto& run : row.runs()) length += static_cast<int64_t>(run->ByteLength());
  return length;
}

// The row before / after (frame, row) in the span, skipping empty frames; false at the ends.
bool PreviousRow(TextSpan& span, int& f, int& r) {
  if (r > 0) {
    --r;
    return true;
  }
  // Frames with no rows are passed over; the answer is the last row of the nearest earlier frame
  // that has rows.
  for (int g = f - 1; g >= 0; --g) {
    if (!span.Frame(g)->IsEmpty()) {
      f = g;
      r = span.Frame(g)->RowCount() - 1;
      return true;
    }
  }
  return false;
}

bool NextRow(TextSpan& span, int& f, int& r) {
  if (r + 1 < span.Frame(f)->RowCount()) {
    ++r;
    return true;
  }
  for (int g = f + 1; g < span.FrameCount(); ++g) {
    if (!span.Frame(g)->IsEmpty()) {
      f = g;
      r = 0;
      return true;
    }
  }
  return false;
}

}  // namespace

void TextEditor::ParagraphRange(int64_t start, int64_t end, int64_t& paraStart, int64_t& paraEnd) {
  // Both results are 0 when the start locates no row.
  paraStart = paraEnd = 0;
  if (start > end) std::swap(start, end);
  // A paragraph starting with its mark: the offset after the mark is inside it.
  RowAt first = RowOfByte(span_, start);
  if (first.frame < 0) return;
  int f = first.frame, r = first.row;
  int64_t pos = first.start;
  // Steps back a row at a time, taking each row's bytes off the start, until a row opens a
  // paragraph. The text's first row ends the walk in any case.
  while (!span_.Frame(f)->RowAt(r)->StartsParagraph()) {
    int pf = f, pr = r;
    if (!PreviousRow(span_, pf, pr)) break;
    f = pf;
    r = pr;
    pos -= RowBytes(*span_.Frame(f)->RowAt(r));
  }
  paraStart = pos;
  // The end's row is the row of end - 1, so an end at a row's start does not pull in that row's
  // paragraph; an empty range uses the start.
  RowAt last = RowOfByte(span_, std::max(start, end - 1));
  f = last.frame;
  r = last.row;
  pos = last.start + RowBytes(*span_.Frame(f)->RowAt(r));
  for (;;) {
    int nf = f, nr = r;
    if (!NextRow(span_, nf, nr)) break;
    const CTextRow& next = *span_.Frame(nf)->RowAt(nr);
    // The range stops before the next row that opens a paragraph, so that paragraph's leading mark
    // stays out.
    if (next.StartsParagraph()) break;
    f = nf;
    r = nr;
    pos += RowBytes(next);
  }
  paraEnd = pos;
}

// Keeps one entry per paragraph of the widened range: its start offset and its first row's format.
// Other rows' formats are not kept.
std::vector<ParagraphFormat> TextEditor::CaptureRowFormats(int64_t start, int64_t end) {
  std::vector<ParagraphFormat> paragraphs;
  int64_t ps = 0, pe = 0;
  ParagraphRange(start, end, ps, pe);
  RowAt at = RowOfByte(span_, ps);
  if (at.frame < 0) return paragraphs;
  int f = at.frame, r = at.row;
  int64_t pos = at.start;
  bool firstRow = true;
  for (;;) {
    const CTextRow& row = *span_.Frame(f)->RowAt(r);
    if (firstRow || row.StartsParagraph()) paragraphs.push_back({pos, row.format()});
    firstRow = false;
    pos += RowBytes(row);
    if (pos >= pe) break;
    if (!NextRow(span_, f, r)) break;
  }
  return paragraphs;
}

// Each entry's format goes to every row from its start up to the next row opening a paragraph. An
// entry whose start locates no row is skipped.
void TextEditor::RestoreRowFormats(const std::vector<ParagraphFormat>& paragraphs) {
  for (const ParagraphFormat& p : paragraphs) {
    RowAt at = RowOfByte(span_, p.start);
    if (at.frame < 0) continue;
    int f = at.frame, r = at.row;
    int lastFrame = -1;
    bool firstRow = true;
    for (;;) {
      CTextRow& row = *span_.Frame(f)->RowAt(r);
      if (!firstRow && row.StartsParagraph()) break;
      // Rows that already have the format need no new pour.
      if (!(row.format() == p.format)) {
        row.mutable_format() = p.format;
        // A frame may be queued once per paragraph; FinishEdit merges the queue entries of one
        // frame.
        if (f != lastFrame) Pour(f, r);
        lastFrame = f;
      }
      firstRow = false;
      if (!NextRow(span_, f, r)) break;
    }
  }
  FinishEdit();
}

void TextEditor::ApplyRowAttribute(int64_t start, int64_t end, int code, int32_t value) {
  ChangeRowFormats(start, end, [&](RowFormat& format) { format.SetValue(code, value); });
}

void TextEditor::ChangeRowFormats(int64_t start, int64_t end,
                                  const std::function<void(RowFormat&)>& change) {
  // A text with no length whose first frame has no rows changes that frame's default row format
  // instead, with nothing to pour. EnsureRow gives a new row this default unless RemoveRange kept
  // a format for the frame.
  if (span_.FrameCount() > 0 && span_.Length() == 0 && span_.Frame(0)->IsEmpty()) {
    change(span_.Frame(0)->mutable_default_row_format());
    return;
  }
  int64_t ps = 0, pe = 0;
  // The range is widened to whole paragraphs, and every row in it changes, not only each
  // paragraph's first.
  ParagraphRange(start, end, ps, pe);
  RowAt at = RowOfByte(span_, ps);
  if (at.frame < 0) return;
  int f = at.frame, r = at.row;
  int64_t pos = at.start;
  int lastFrame = -1;
  for (;;) {
    CTextRow& row = *span_.Frame(f)->RowAt(r);
    change(row.mutable_format());
    if (f != lastFrame) Pour(f, r);
    lastFrame = f;
    pos += RowBytes(row);
    if (pos >= pe) break;
    if (!NextRow(span_, f, r)) break;
  }
  FinishEdit();
}

}  // namespace vantre
