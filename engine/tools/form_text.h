// Form text: the runs of a text that carry automatic instructions — check boxes that a click
// turns between "□" and the checked glyph, MENU stretches whose text a chosen item replaces, and
// the brace form "{a,b}" the MENU instruction is edited in. Positions are linear offsets of an
// editor's text (two stored bytes a character).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/editing/text_editor.h"

namespace vantre {

// The face and character of a check box and of a checked one.
extern const char kCheckBoxFace[];
extern const char kCheckedBoxFace[];

struct RunBounds {
  int64_t start = 0;
  int64_t end = 0;
  CSentence* run = nullptr;
};

// The run holding the character that begins at `offset`; nothing past the end.
std::optional<RunBounds> RunOfCharacter(TextEditor& editor, int64_t offset);

// The run with an instruction whose character at `offset` was clicked; nothing when the
// character is a paragraph mark or its run has no instruction.
std::optional<RunBounds> ClickedInstructionRun(TextEditor& editor, int64_t offset);

// The neighbouring runs around the run `around` that carry the same instruction, as one range.
RunBounds InstructionStretch(TextEditor& editor, const RunBounds& around);

// The check box run `run` turned over: "□" becomes the checked glyph "R" in "Wingdings 2", the
// checked glyph becomes "□" in "Times New Roman". Nothing when the run holds neither.
std::optional<RunList> ToggledCheckBox(const CSentence& run);

// A run of `text` (GBK) with the format of `like`.
std::unique_ptr<CSentence> RunLike(const CSentence& like, std::string_view text);

// The nearest "{" before `offset` and the nearest "}" from `offset` on, as a range that ends after
// the "}"; nothing when either is missing.
std::optional<std::pair<int64_t, int64_t>> EnclosingBraces(TextEditor& editor, int64_t offset);

}  // namespace vantre
