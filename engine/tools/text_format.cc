/*
 * Reads and changes the character and paragraph format for the format commands and the font and
 * paragraph dialogs. Each function takes an optional text tool: when one is given, the change goes
 * through it at the caret or text selection; when it is null, values are read from the first
 * selected object and changes are made on every selected text object. Each of those objects gets
 * its own snapshot undo record before it changes. The dialog helpers convert between the formats
 * and the FontChoice and ParagraphChoice structs.
 */
#include "engine/tools/text_format.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/basic_obj.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/font_size.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/tools/text_tool.h"
#include "engine/tools/tool_view.h"
#include "engine/undo/text_snapshot_record.h"
#include "engine/undo/undo_manager.h"

namespace vantre {
namespace {

// ToggledWeight switches between this and kNormalWeight.
constexpr int32_t kBoldWeight = 700;

CBasicObj* FirstSelected(ToolView& view) {
  return view.Selection().empty() ? nullptr : view.Selection().front();
}

// Every selected text object, each after its own snapshot record.
void ForEachSelectedText(ToolView& view, const std::function<void(CTextObj&)>& change) {
  // Copied: a change may make the view reselect.
  const std::vector<CBasicObj*> selected = view.Selection();
  for (CBasicObj* object : selected) {
    auto* text = DynamicCast<CTextObj>(object);
    // Selected objects that are not text objects are skipped without a record.
    if (!text) continue;
    // When Capture gives no record the change still happens, just without an undo step; each
    // record that is given is pushed as a new action.
    if (std::unique_ptr<UndoRecord> record = TextSnapshotRecord::Capture(*text, nullptr))
      view.Undo().Push(UndoManager::kPushNewAction, std::move(record));
    change(*text);
    view.SetModified();
  }
}

void SetOnObject(ToolView& view, CTextObj& text, const CharAttribute& value) {
  // The font name and the sentence macro carry text; every other code is applied with its number.
  if (value.code == kAttrFontName) {
    text.SetFontName(&view, value.text);
  } else if (value.code == kAttrSenMacro) {
    text.SetSenMacro(&view, value.text);
  } else {
    text.ApplyAttribute(&view, value.code, value.number);
  }
}

}  // namespace

CharFormat CurrentCharFormat(ToolView& view, CTextTool* text) {
  // With a text tool the answer is the editor's input format, the one that typed characters would
  // get.
  if (text) return text->editor().input_format();
  CharFormat format;
  const CBasicObj* object = FirstSelected(view);
  if (!object) return format;
  format.FontName = object->GetFontName();
  format.FontColor = object->GetFontColor();
  format.Weight = object->GetWeight();
  format.Italic = object->GetItalic();
  format.CharMargin = object->GetCharMargin();
  // Any positive underline value is reported as 1, so a stored 2 reads as 1.
  format.UnderLine = object->GetUnderLine() > 0 ? 1 : 0;
  format.DeleteLine = object->GetDeleteLine();
  format.CharScale = object->GetCharScale();
  format.SenType = object->GetSenType();
  format.SenGroundColor = object->GetSenGroundColor();
  format.TextEffect = object->GetTextEffect();
  format.FontNum = object->GetFontNum();
  return format;
}

RowFormat CurrentRowFormat(ToolView& view, CTextTool* text) {
  if (text) return text->CaretRowFormat();
  RowFormat format;
  const CBasicObj* object = FirstSelected(view);
  // A negative alignment gives back the default RowFormat, as if the object had no paragraph
  // settings.
  if (!object || object->GetAlignment() < 0) return format;
  format.Alignment = object->GetAlignment();
  format.VerAlignment = object->GetVerAlignment();
  format.LineSpace = object->GetLineSpace();
  format.FirstLineIndent = object->GetFirstLineIndent();
  return format;
}

int32_t ToggledWeight(int32_t current) {
  // Only the normal weight turns bold; every other weight, 700 included, turns normal.
  return current == kNormalWeight ? kBoldWeight : kNormalWeight;
}
// Any nonzero value turns off: 2 becomes 0, and 0 becomes 1.
int32_t ToggledFlag(int32_t current) { return current != 0 ? 0 : 1; }
int32_t ToggledChoice(int32_t current, int32_t value, int32_t off) {
  // Choosing the value already in force switches it to `off`; any other current value takes
  // `value`.
  return current == value ? off : value;
}
int32_t ToggledFirstLineIndent(int32_t current) {
  // Any nonzero indent is cleared; only zero becomes the indent of kFirstLineIndentCharacters.
  return current == 0 ? kFirstLineIndentCharacters : 0;
}

void SetCharValue(ToolView& view, CTextTool* text, const CharAttribute& value) {
  if (text) {
    text->ApplyCharAttribute(view, value);
    return;
  }
  ForEachSelectedText(view, [&](CTextObj& object) { SetOnObject(view, object, value); });
}

void SetCharValues(ToolView& view, CTextTool* text, const std::vector<CharAttribute>& values) {
  if (text) {
    text->ChangeCharFormat(
        view,
        [&](CSentence& run) {
          // The first lambda changes each run and answers whether it changed; the second updates
          // the input format used for typing.
          bool changed = false;
          // `|=` rather than `||`, so every attribute is applied even after one has reported a
          // change.
          for (const CharAttribute& value : values) changed |= ApplyCharAttributeToRun(run, value);
          return changed;
        },
        [&](CharFormat& input) {
          for (const CharAttribute& value : values) ApplyCharAttributeToFormat(input, value);
        });
    return;
  }
  ForEachSelectedText(view, [&](CTextObj& object) {
    for (const CharAttribute& value : values) SetOnObject(view, object, value);
  });
}

void StepFontSize(ToolView& view, CTextTool* text, bool larger) {
  const auto step = [larger](int32_t code) {
    return larger ? LargerFontNum(code) : SmallerFontNum(code);
  };
  if (text) {
    text->ChangeCharFormat(
        view,
        [&](CSentence& run) {
          const int32_t stepped = step(run.format().FontNum);
          // At the end of the range the step gives back the same code, and the run reports no
          // change.
          if (stepped == run.format().FontNum) return false;
          run.mutable_format().FontNum = stepped;
          return true;
        },
        [&](CharFormat& input) { input.FontNum = step(input.FontNum); });
    return;
  }
  constexpr int32_t kLargestSteppedDefault = 5;
  ForEachSelectedText(view, [&](CTextObj& object) {
    CharFormat& format = object.mutable_default_char_format();
    // Default sizes with a code above kLargestSteppedDefault stay as they are: 3 is stepped, 6 is
    // not.
    if (format.FontNum <= kLargestSteppedDefault) format.FontNum = step(format.FontNum);
  });
}

void SetRowValue(ToolView& view, CTextTool* text, int code, int32_t value) {
  if (text) {
    text->ApplyRowAttribute(view, code, value);
    return;
  }
  ForEachSelectedText(view, [&](CTextObj& object) { object.ApplyAttribute(&view, code, value); });
}

FontChoice FontChoiceOf(const CharFormat& format) {
  FontChoice choice;
  choice.face = format.FontName;
  // The dialog is given the size from EffectiveFontNum, not the raw FontNum code.
  choice.size = EffectiveFontNum(format.FontNum);
  choice.colour = format.FontColor;
  choice.underline = format.UnderLine != 0;
  choice.strikeout = format.DeleteLine != 0;
  // Any weight other than normal shows as bold.
  choice.bold = format.Weight != kNormalWeight;
  choice.italic = format.Italic != 0;
  choice.script = format.SenType;
  choice.char_scale = format.CharScale;
  choice.char_margin = format.CharMargin;
  return choice;
}

std::vector<CharAttribute> FontChoiceValues(const FontChoice& c) {
  // SetCharValues applies these in this order, the font name first.
  return {
      {kAttrFontName, 0, c.face},
      {kAttrFontNum, c.size, {}},
      {kAttrFontColor, static_cast<int32_t>(c.colour), {}},
      {kAttrUnderLine, c.underline ? 1 : 0, {}},
      {kAttrDeleteLine, c.strikeout ? 1 : 0, {}},
      {kAttrWeight, c.bold ? kBoldWeight : kNormalWeight, {}},
      {kAttrItalic, c.italic ? 1 : 0, {}},
      {kAttrSenType, c.script, {}},
      {kAttrCharScale, c.char_scale, {}},
      {kAttrCharMargin, c.char_margin, {}},
  };
}

ParagraphChoice ParagraphChoiceOf(ToolView& view, CTextTool* text) {
  const RowFormat row = CurrentRowFormat(view, text);
  ParagraphChoice choice;
  // Margins are offered only for selected objects, not inside the text tool.
  choice.with_margins = text == nullptr;
  choice.alignment = row.Alignment;
  choice.vertical_alignment = row.VerAlignment;
  choice.line_space = row.LineSpace;
  choice.first_line_indent = row.FirstLineIndent;
  // Without a text tool the margins come from the first selected object alone.
  if (const CBasicObj* object = text ? nullptr : FirstSelected(view)) {
    const CRect margins = object->GetInnerMargins();
    choice.left_margin = margins.left;
    choice.top_margin = margins.top;
    choice.right_margin = margins.right;
    choice.bottom_margin = margins.bottom;
  }
  return choice;
}

void ApplyParagraphChoice(ToolView& view, CTextTool* text, const ParagraphChoice& c) {
  const auto apply = [&c](RowFormat& format) {
    format.Alignment = c.alignment;
    format.VerAlignment = c.vertical_alignment;
    format.LineSpace = c.line_space;
    format.FirstLineIndent = c.first_line_indent;
  };
  if (text) {
    // Inside the text tool only the four row values change; the margin fields of the choice are
    // not used.
    text->ChangeRowFormat(view, apply);
    return;
  }
  ForEachSelectedText(view, [&](CTextObj& object) {
    object.SetAlignment(&view, c.alignment);
    object.SetVerAlignment(&view, c.vertical_alignment);
    object.SetLineSpace(&view, c.line_space);
    object.SetInnerMargins(&view, c.left_margin, c.top_margin, c.right_margin);
    object.SetFirstLineIndent(&view, c.first_line_indent);
  });
}

}  // namespace vantre
