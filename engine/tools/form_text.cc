/*
 * Finds runs by linear offset in an editor's text and prepares edits for form instructions.
 * RunOfCharacter maps an offset to its run and that run's byte range through the span's Locate.
 * ClickedInstructionRun, InstructionStretch and EnclosingBraces build on it, stepping two bytes at
 * a time. ToggledCheckBox and RunLike only build new runs from an existing run's format; putting
 * them into the text is the caller's part.
 */
#include "engine/tools/form_text.h"

#include "engine/base/gbk.h"
#include "engine/text/editing/text_input.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {

const char kCheckBoxFace[] = "Times New Roman";
const char kCheckedBoxFace[] = "Wingdings 2";

namespace {

// Stored characters (two bytes each).
constexpr std::string_view kStoredBox = "\xA1\xF5";
// The explicit length of 2 keeps the zero byte, which constructing the view from the bare literal
// would stop at.
constexpr std::string_view kStoredChecked{"R\0", 2};
constexpr std::string_view kStoredParagraph{"\r\0", 2};
constexpr std::string_view kStoredOpenBrace{"{\0", 2};
constexpr std::string_view kStoredCloseBrace{"}\0", 2};

// Answers the two bytes at offset within the run, or an empty view when fewer remain, which
// matches no stored character; for a run starting at 10, offset 14 reads bytes 4 and 5 of its
// text.
std::string_view StoredCharacter(const RunBounds& bounds, int64_t offset) {
  const std::string& text = bounds.run->text();
  const size_t at = static_cast<size_t>(offset - bounds.start);
  return at + 2 <= text.size() ? std::string_view(text).substr(at, 2) : std::string_view();
}

}  // namespace

std::optional<RunBounds> RunOfCharacter(TextEditor& editor, int64_t offset) {
  if (offset < 0 || offset + 2 > editor.Length()) return std::nullopt;
  // The end of the character lies inside or at the end of its own run, which Locate answers.
  const SpanPos pos = editor.span().Locate(offset + 2);
  if (!pos.valid()) return std::nullopt;
  CTextObj* frame = editor.span().Frame(pos.frame);
  CTextRow* row = frame ? frame->RowAt(pos.pos.row) : nullptr;
  CSentence* run = row ? row->RunAt(pos.pos.run) : nullptr;
  if (!run) return std::nullopt;
  // Locate gives the byte offset of the character's end inside its run: offset 14 ending at 6 in
  // its run puts the run's start at 16 - 6 = 10.
  const int64_t start = offset + 2 - pos.pos.offset;
  return RunBounds{start, start + static_cast<int64_t>(run->ByteLength()), run};
}

std::optional<RunBounds> ClickedInstructionRun(TextEditor& editor, int64_t offset) {
  const std::optional<RunBounds> bounds = RunOfCharacter(editor, offset);
  if (!bounds || bounds->run->format().SenMacro.empty()) return std::nullopt;
  if (StoredCharacter(*bounds, offset) == kStoredParagraph) return std::nullopt;
  return bounds;
}

RunBounds InstructionStretch(TextEditor& editor, const RunBounds& around) {
  const std::string& instruction = around.run->format().SenMacro;
  RunBounds stretch = around;
  // Grows backward while the run just before the start carries exactly the same instruction text,
  // and stretch.run becomes the first run of the stretch. Both loops stop at the text's ends,
  // where RunOfCharacter answers nothing.
  for (;;) {
    const std::optional<RunBounds> before = RunOfCharacter(editor, stretch.start - 2);
    if (!before || before->run->format().SenMacro != instruction) break;
    stretch.start = before->start;
    stretch.run = before->run;
  }
  for (;;) {
    const std::optional<RunBounds> after = RunOfCharacter(editor, stretch.end);
    if (!after || after->run->format().SenMacro != instruction) break;
    stretch.end = after->end;
  }
  return stretch;
}

std::optional<RunList> ToggledCheckBox(const CSentence& run) {
  std::string text = run.text();
  const char* face = nullptr;
  // Two bytes at a time: the stored text is whole characters.
  for (size_t i = 0; i + 2 <= text.size() && !face; i += 2) {
    const std::string_view unit = std::string_view(text).substr(i, 2);
    if (unit == kStoredBox) {
      text.replace(i, 2, kStoredChecked);
      face = kCheckedBoxFace;
    } else if (unit == kStoredChecked) {
      text.replace(i, 2, kStoredBox);
      face = kCheckBoxFace;
    }
  }
  // The scan ends after the first box or checked glyph, so a run holding two toggles only the
  // first; a run with neither answers nothing.
  if (!face) return std::nullopt;
  auto toggled = std::make_unique<CSentence>();
  toggled->SetFormat(run.format());
  toggled->SetText(std::move(text));
  // Set directly: the glyph's face is part of what the check box is, whatever script the
  // character has.
  toggled->mutable_format().FontName = face;
  RunList runs;
  runs.push_back(std::move(toggled));
  return runs;
}

std::unique_ptr<CSentence> RunLike(const CSentence& like, std::string_view text) {
  auto run = std::make_unique<CSentence>();
  run->SetFormat(like.format());
  run->SetText(PlainTextToUnits(text));
  return run;
}

std::optional<std::pair<int64_t, int64_t>> EnclosingBraces(TextEditor& editor, int64_t offset) {
  std::optional<int64_t> open;
  // Each inner pass scans one run down to its start and leaves at at start - 2, where the outer
  // loop fetches the preceding run. Braces are not paired: a "}" between the "{" and offset is not
  // counted.
  for (int64_t at = offset - 2; at >= 0 && !open;) {
    const std::optional<RunBounds> run = RunOfCharacter(editor, at);
    if (!run) break;
    for (; at >= run->start; at -= 2) {
      if (StoredCharacter(*run, at) == kStoredOpenBrace) {
        open = at;
        break;
      }
    }
  }
  if (!open) return std::nullopt;
  const int64_t length = editor.Length();
  for (int64_t at = offset; at + 2 <= length;) {
    const std::optional<RunBounds> run = RunOfCharacter(editor, at);
    if (!run) break;
    for (; at < run->end; at += 2) {
      if (StoredCharacter(*run, at) == kStoredCloseBrace) {
        // The range is half-open: for "{a,b}" at offsets 0 to 9 with offset 4, the answer is 0 and
        // 10.
        return std::pair<int64_t, int64_t>{*open, at + 2};
      }
    }
  }
  return std::nullopt;
}

}  // namespace vantre
