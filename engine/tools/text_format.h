// The character and paragraph format commands: what each one applies, where, and as how many undo
// steps. With the text tool current they act on its text: on the selection as one undo step, or
// without a selection on the input format, so that the next typed text carries the value. Otherwise
// they act on the selected page objects: each text object among them first gets a snapshot undo
// record, then the value (the value being computed from the first selected object).
//
// `text` is the text tool when it is current, else null. The caller checks protection.
#pragma once

#include <cstdint>

#include "engine/base/format_choices.h"
#include "engine/text/char_format.h"
#include "engine/text/row_format.h"

namespace vantre {

class CTextTool;
class ToolView;
struct CharAttribute;

// --- What the commands start from ----------------------------------------------------------------
// The character format at the caret, else the one the first selected object's getters answer,
// else the default format.
CharFormat CurrentCharFormat(ToolView& view, CTextTool* text);
// The format of the caret's paragraph, else of the first selected object, else the default.
RowFormat CurrentRowFormat(ToolView& view, CTextTool* text);

// --- The values the toggles apply, from the value at the caret -----------------------------------
// Bold: 700 when the weight is 400, else 400 (a weight of 600 becomes 400).
int32_t ToggledWeight(int32_t current);
// Italic and underline: off when on, else on.
int32_t ToggledFlag(int32_t current);
// Script, effects, shading: `value`, or `off` when the current value already is `value`.
int32_t ToggledChoice(int32_t current, int32_t value, int32_t off);
// First-line indent: 2 characters when there is none, else none.
constexpr int32_t kFirstLineIndentCharacters = 2;
int32_t ToggledFirstLineIndent(int32_t current);

// The background "阴影" shading gives, and the one that means none.
constexpr COLORREF kShadingColour = 0xC0C0C0;

// --- Applying
// -------------------------------------------------------------------------------------- One
// character value (face or instruction as text, the others as numbers).
void SetCharValue(ToolView& view, CTextTool* text, const CharAttribute& value);
// Several character values as one undo step, in the order given.
void SetCharValues(ToolView& view, CTextTool* text, const std::vector<CharAttribute>& values);
// One size larger or smaller: every run piece of the selection steps its own size. A selected text
// object steps its default size, only when that is a named size or at most 5 points.
void StepFontSize(ToolView& view, CTextTool* text, bool larger);
// One paragraph value.
void SetRowValue(ToolView& view, CTextTool* text, int code, int32_t value);

// --- The dialogs' values
// ---------------------------------------------------------------------------
FontChoice FontChoiceOf(const CharFormat& format);
// The ten values OK applies, changed or not, in the order they are set: face, size, colour,
// underline, strike-out, weight (700 for a bold style, else 400), italic, script, scale, spacing.
std::vector<CharAttribute> FontChoiceValues(const FontChoice& choice);
// The dialog without margins for the text tool, with them (from the first selected object) else.
ParagraphChoice ParagraphChoiceOf(ToolView& view, CTextTool* text);
// Alignment, vertical alignment, line spacing and first-line indent to the touched paragraphs of
// the text tool as one step; with the inner margins to every selected object otherwise.
void ApplyParagraphChoice(ToolView& view, CTextTool* text, const ParagraphChoice& choice);

}  // namespace vantre
