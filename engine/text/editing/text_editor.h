// Editing one text: a free text box, or the body text of a sheet read as one text across its chain
// of frames. The editor keeps the caret and the selection anchor as linear offsets, which layout
// never disturbs; it turns them into row and run positions only to place, draw or move the caret.
// Every change re-pours the text from the row before the first touched row and answers what an
// undo record needs to take it back.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/text/char_format.h"
#include "engine/text/editing/captured_formats.h"
#include "engine/text/editing/text_span.h"
#include "engine/text/row_format.h"
#include "engine/text/sentence.h"

namespace vantre {

class CTextObj;
class ObjectView;
class TextHost;

using RunList = std::vector<std::unique_ptr<CSentence>>;

// The row format of a paragraph, keyed by the offset where the paragraph begins (its row breaks may
// change; its start does not).
struct ParagraphFormat {
  int64_t start = 0;
  RowFormat format;
};

// What one change did: the text now between `start` and `end` replaced `removed` (in order).
// `paragraphs` are the row formats the paragraphs touched by the removed text had: rows that lose
// all their runs go, and text put back into a row takes that row's format, so only these bring
// the paragraphs back as they were.
struct TextChange {
  bool changed = false;
  int64_t start = -1;
  int64_t end = -1;
  int64_t caret_before = -1;
  RunList removed;
  std::vector<ParagraphFormat> paragraphs;
};

// A character attribute value: a number for numeric codes, a text for the face name and the
// automatic instruction.
struct CharAttribute {
  int code = 0;
  int32_t number = 0;
  std::string text;
};

// Sets `value` on one run (a face the run refuses, an instruction it refuses, leave it as it is);
// answers whether the run took it.
bool ApplyCharAttributeToRun(CSentence& run, const CharAttribute& value);
// Sets `value` in a format (the input format, a default format).
void ApplyCharAttributeToFormat(CharFormat& format, const CharAttribute& value);

// Overwrite mode is one switch for every editor of the process.
bool OverwriteMode();
void SetOverwriteMode(bool on);

class TextEditor {
 public:
  TextEditor(TextHost& host, FrameSource& source) : TextEditor(&host, source) {}
  // Without a host nothing is poured: the caller lays the text out (a format setter of an object
  // whose view cannot lay text out).
  TextEditor(TextHost* host, FrameSource& source);
  TextEditor(const TextEditor&) = delete;
  TextEditor& operator=(const TextEditor&) = delete;

  TextSpan& span() { return span_; }
  // Only for editors made with a host.
  TextHost& host() { return *host_; }
  int64_t Length() { return span_.Length(); }

  // --- Caret and selection (linear offsets) ------------------------------------------------------
  int64_t caret() const { return caret_; }
  // -1 when there is no selection.
  int64_t anchor() const { return anchor_; }
  bool HasSelection() const { return anchor_ >= 0 && anchor_ != caret_; }
  int64_t SelectionStart() const;
  int64_t SelectionEnd() const;
  // Places the caret (clamped to the text and kept off the inside of a paragraph mark); with
  // `extend` the anchor stays (it is set to the old caret when there was none), else the selection
  // is cleared.
  void MoveCaret(int64_t offset, bool extend);
  void Select(int64_t anchor, int64_t caret);
  void ClearSelection() { anchor_ = -1; }
  void SelectAll();
  // The caret as a row position (see TextSpan::Locate).
  SpanPos CaretPos() { return span_.Locate(caret_); }

  // The format new text takes: refreshed from the run before the caret (the first run of an empty
  // text: the first frame's default format).
  const CharFormat& input_format() const { return input_format_; }
  CharFormat& mutable_input_format() { return input_format_; }
  void RefreshInputFormat();

  // --- Changes of the user's actions
  // --------------------------------------------------------------- Typed text (stored units of one
  // script class): replaces the selection, or in overwrite mode as many following characters as are
  // typed (not past the end).
  TextChange TypeText(std::string_view units);
  // Enter: replaces the selection by a paragraph mark with the format of the run at the caret.
  TextChange InsertParagraphMark();
  // Delete and Backspace: the selection, else the character after / before the caret. Nothing at
  // the end / start of the text.
  TextChange DeleteForward();
  TextChange DeleteBackward();
  TextChange DeleteSelection();
  // Paste and drop: replaces the selection by `runs`.
  TextChange InsertRunsAtCaret(RunList runs);

  // --- Building blocks (also what undo records replay)
  // --------------------------------------------- Removes the text between two offsets and answers
  // its runs, split at the ends.
  RunList RemoveRange(int64_t start, int64_t end);
  // Inserts runs at an offset; answers the bytes inserted.
  int64_t InsertRuns(int64_t at, RunList runs);
  // RemoveRange and InsertRuns only restructure; this pours what they touched and recounts.
  void FinishChanges() { FinishEdit(); }
  // Copies of the runs between two offsets, split at the ends.
  RunList CopyRange(int64_t start, int64_t end);
  // The plain GBK text between two offsets (a paragraph mark reads as "\r").
  std::string PlainText(int64_t start, int64_t end);

  // --- Formats
  // ------------------------------------------------------------------------------------
  CapturedFormats CaptureFormats(int64_t start, int64_t end);
  // Each piece's format goes to its text (a run's inline object stays its own). `replaced`, when
  // given, receives the formats the text between the first piece and the end of the last had, as
  // CaptureFormats would answer them; it is left empty when they could not be kept.
  void RestoreFormats(const CapturedFormats& captured, CapturedFormats* replaced = nullptr);
  // Sets one attribute on the text between two offsets. Answers whether anything was applied (an
  // instruction refused on some run shows its message once).
  bool ApplyCharAttribute(int64_t start, int64_t end, const CharAttribute& value);
  // Lets `change` edit every run piece between two offsets (runs are split at the ends) and answers
  // whether it changed any (what `change` answers for each). `before`, when given, receives the
  // formats the runs had, as CaptureFormats would answer them; it is left empty when they could not
  // be kept.
  bool ChangeRuns(int64_t start, int64_t end, const std::function<bool(CSentence&)>& change,
                  CapturedFormats* before = nullptr);
  // The offsets where the paragraphs touched by [start, end] begin and where the last one ends.
  void ParagraphRange(int64_t start, int64_t end, int64_t& paraStart, int64_t& paraEnd);
  std::vector<ParagraphFormat> CaptureRowFormats(int64_t start, int64_t end);
  void RestoreRowFormats(const std::vector<ParagraphFormat>& paragraphs);
  // Sets a row attribute on every row of the paragraphs touched by [start, end].
  void ApplyRowAttribute(int64_t start, int64_t end, int code, int32_t value);
  // Lets `change` edit the format of every row of the paragraphs touched by [start, end] (of the
  // default row format of an empty text).
  void ChangeRowFormats(int64_t start, int64_t end, const std::function<void(RowFormat&)>& change);

  // Called by undo records when they change this editor's text: the text tool makes this text the
  // one being edited (the body text, when a free object was). A record restoring a free object
  // names it and whether it was being edited.
  std::function<void(ObjectView&, CTextObj* object, bool editing)> on_activate;
  void Activate(ObjectView& view, CTextObj* object = nullptr, bool editing = true) {
    if (on_activate) on_activate(view, object, editing);
  }

  // --- Layout
  // -------------------------------------------------------------------------------------- Pours
  // again from the row holding `offset` (the row before it on), following the chain as far as the
  // host lays frames out, and recounts the frames that changed.
  void ReflowAt(int64_t offset);
  // Pours a frame of the text from its first row (a frame that waited for its layout) and recounts
  // what the pour reached.
  void PourFrame(CTextObj& frame);
  // Text changed without this editor (a load, another tool): count everything again.
  void TextChangedElsewhere() { span_.MarkAllStale(); }

 private:
  struct Boundary {
    int frame = -1;
    int row = -1;
    int run = 0;  // the run that begins at the boundary; RunCount() at the end of the row
  };
  // Splits runs so that `offset` is a run boundary.
  Boundary SplitAt(int64_t offset);
  // Puts the formats of pieces in order back in one walk over their runs, noting the formats they
  // replace in `replaced`.
  void RestoreOrderedFormats(const CapturedFormats& captured, FormatRecorder& replaced);
  // Makes sure frame `frame` has a row to insert into.
  void EnsureRow(int frame);
  TextChange ReplaceSelectionWith(RunList runs, int64_t extraRemove);
  void Pour(int frame, int row);
  void Changed(const CTextObj* frame) { touched_.insert(frame); }
  // Runs one edit's pours and resynchronises the span.
  void FinishEdit();

  TextHost* host_;
  TextSpan span_;
  int64_t caret_ = 0;
  int64_t anchor_ = -1;
  CharFormat input_format_;
  std::unordered_set<const CTextObj*> touched_;
  struct PendingPour {
    int frame;
    int row;
  };
  std::vector<PendingPour> pending_;
  // The paragraph format of the first row of a frame a removal emptied, by frame index: text typed
  // into the emptied frame continues that paragraph (a cell's alignment, a first-line indent)
  // instead of taking the frame's default format.
  std::map<int, RowFormat> emptied_row_formats_;
};

// A run holding `units` in `format` (units of one script class).
std::unique_ptr<CSentence> MakeRun(std::string_view units, const CharFormat& format);
// Splits stored units into runs at every change of script class and before every paragraph mark.
RunList RunsFromUnits(std::string_view units, const CharFormat& format);
// Whether a stored unit belongs to the Latin class.
bool IsLatinUnit(uint16_t unit);

}  // namespace vantre
