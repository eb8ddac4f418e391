// The character and paragraph format commands, the font and paragraph dialogs and the insertion of
// the date and time (engine/tools/text_format.h decides what each applies).
#include <string>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/objects/basic_obj.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/editing/text_editor.h"
#include "engine/tools/date_time_text.h"
#include "engine/tools/text_format.h"
#include "engine/tools/text_tool.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/text_format_access.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

// The text tool when it is current (state and values read from it), else null (the selected
// objects).
CTextTool* CurrentText(SheetController& v) {
  return v.text_tool_current() ? &v.TextTool() : nullptr;
}

// Where a command acts: the text tool when it is current, or when no object is selected (a format
// chosen before typing goes to the input format); else the selected objects.
CTextTool* TargetText(SheetController& v) {
  if (!v.text_tool_current() && v.Selection().empty()) v.ActivateTextTool();
  return CurrentText(v);
}

// Read-only protection refuses every format command; form filling allows them only in an object
// being edited.
bool FormatAllowed(SheetController& v) {
  switch (v.ProtectMode()) {
    case 0: return true;
    case 2:
      if (v.text_tool_current()) return v.TextChangeAllowed();
      return !v.Selection().empty() && v.Selection().front()->IsEditActive();
    default: return false;
  }
}

// The dialogs and the date act only in a document without protection.
CommandState DialogState(SheetController& v, int) { return {v.ProtectMode() == 0, false}; }

CharFormat CaretFormat(SheetController& v) { return CurrentCharFormat(v, CurrentText(v)); }

// A character toggle: `next` gives the value to apply from the format at the caret, `on` whether
// the command shows as pressed.
void AddCharToggle(ViewCommandRegistry& r, int id, int code, int32_t (*next)(const CharFormat&),
                   bool (*on)(const CharFormat&)) {
  r.Add(
      id,
      [code, next](SheetController& v, int) {
        CTextTool* text = TargetText(v);
        SetCharValue(v, text, {code, next(CurrentCharFormat(v, text)), {}});
        v.AfterFormatCommand();
      },
      [on](SheetController& v, int) {
        return CommandState{FormatAllowed(v), on(CaretFormat(v))};
      });
}

void AddAlignment(ViewCommandRegistry& r, int id, int32_t alignment) {
  r.Add(
      id,
      [alignment](SheetController& v, int) {
        SetRowValue(v, TargetText(v), kAttrAlignment, alignment);
        v.AfterFormatCommand();
      },
      [alignment](SheetController& v, int) {
        return CommandState{FormatAllowed(v),
                            CurrentRowFormat(v, CurrentText(v)).Alignment == alignment};
      });
}

// The GBK characters of `text`, one string each, as the keyboard delivers them.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    const size_t length = static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

CharFormat FormatAtCaret(SheetController& v) { return CaretFormat(v); }

RowFormat ParagraphAtCaret(SheetController& v) { return CurrentRowFormat(v, CurrentText(v)); }

bool SetCharValuesOf(SheetController& v, const std::vector<CharAttribute>& values) {
  if (!FormatAllowed(v)) return false;
  SetCharValues(v, TargetText(v), values);
  v.AfterFormatCommand();
  return true;
}

bool SetRowValueOf(SheetController& v, int code, int32_t value) {
  if (!FormatAllowed(v)) return false;
  SetRowValue(v, TargetText(v), code, value);
  v.AfterFormatCommand();
  return true;
}

void RegisterTextFormatCommands(ViewCommandRegistry& r) {
  AddCharToggle(
      r, cmd::kBold, kAttrWeight, [](const CharFormat& f) { return ToggledWeight(f.Weight); },
      [](const CharFormat& f) { return f.Weight != kNormalWeight; });
  AddCharToggle(
      r, cmd::kItalic, kAttrItalic, [](const CharFormat& f) { return ToggledFlag(f.Italic); },
      [](const CharFormat& f) { return f.Italic != 0; });
  AddCharToggle(
      r, cmd::kUnderline, kAttrUnderLine,
      [](const CharFormat& f) { return ToggledFlag(f.UnderLine); },
      [](const CharFormat& f) { return f.UnderLine != 0; });
  AddCharToggle(
      r, cmd::kSuperscript, kAttrSenType,
      [](const CharFormat& f) { return ToggledChoice(f.SenType, 1, 0); },
      [](const CharFormat& f) { return f.SenType == 1; });
  AddCharToggle(
      r, cmd::kSubscript, kAttrSenType,
      [](const CharFormat& f) { return ToggledChoice(f.SenType, 2, 0); },
      [](const CharFormat& f) { return f.SenType == 2; });
  AddCharToggle(
      r, cmd::kShading, kAttrSenGroundColor,
      [](const CharFormat& f) {
        return static_cast<int32_t>(
            ToggledChoice(static_cast<int32_t>(f.SenGroundColor), kShadingColour, kNoBackground));
      },
      [](const CharFormat& f) { return f.SenGroundColor == kShadingColour; });
  // The seven effects, 1 … 7 in command order.
  r.AddRange(
      cmd::kEffectShadow, cmd::kEffectLast,
      [](SheetController& v, int id) {
        CTextTool* text = TargetText(v);
        const int32_t effect = id - cmd::kEffectShadow + 1;
        SetCharValue(
            v, text,
            {kAttrTextEffect, ToggledChoice(CurrentCharFormat(v, text).TextEffect, effect, 0), {}});
        v.AfterFormatCommand();
      },
      [](SheetController& v, int id) {
        return CommandState{FormatAllowed(v),
                            CaretFormat(v).TextEffect == id - cmd::kEffectShadow + 1};
      });

  AddAlignment(r, cmd::kAlignLeft, kAlignLeft);
  AddAlignment(r, cmd::kAlignCenter, kAlignCenter);
  AddAlignment(r, cmd::kAlignRight, kAlignRight);
  AddAlignment(r, cmd::kAlignJustify, kAlignJustify);
  AddAlignment(r, cmd::kAlignJustifyOther, kAlignJustify);
  AddAlignment(r, cmd::kAlignFullJustify, kAlignFullJustify);

  const auto allowed = [](SheetController& v, int) {
    return CommandState{FormatAllowed(v), false};
  };
  r.Add(
      cmd::kFirstLineIndentToggle,
      [](SheetController& v, int) {
        CTextTool* text = TargetText(v);
        SetRowValue(v, text, kAttrFirstLineIndent,
                    ToggledFirstLineIndent(CurrentRowFormat(v, text).FirstLineIndent));
        v.AfterFormatCommand();
      },
      allowed);
  r.Add(
      cmd::kFontLarger,
      [](SheetController& v, int) {
        StepFontSize(v, TargetText(v), true);
        v.AfterFormatCommand();
      },
      allowed);
  r.Add(
      cmd::kFontSmaller,
      [](SheetController& v, int) {
        StepFontSize(v, TargetText(v), false);
        v.AfterFormatCommand();
      },
      allowed);
  // The undo step is recorded only once the colour is chosen: a cancelled dialog leaves none.
  r.Add(
      cmd::kTextColor,
      [](SheetController& v, int) {
        CTextTool* text = TargetText(v);
        const std::optional<COLORREF> colour = Ui().AskColour(CurrentCharFormat(v, text).FontColor);
        if (!colour) return;
        SetCharValue(v, text, {kAttrFontColor, static_cast<int32_t>(*colour), {}});
        v.AfterFormatCommand();
      },
      allowed);

  r.Add(
      cmd::kFontDialog,
      [](SheetController& v, int) {
        CTextTool* text = TargetText(v);
        FontChoice choice = FontChoiceOf(CurrentCharFormat(v, text));
        if (!Ui().AskFont(choice)) return;
        SetCharValues(v, text, FontChoiceValues(choice));
        v.AfterFormatCommand();
      },
      DialogState);
  r.Add(
      cmd::kParagraphDialog,
      [](SheetController& v, int) {
        CTextTool* text = TargetText(v);
        ParagraphChoice choice = ParagraphChoiceOf(v, text);
        if (!Ui().AskParagraph(choice)) return;
        ApplyParagraphChoice(v, text, choice);
        v.AfterFormatCommand();
      },
      DialogState);
  // The chosen form is typed at the caret character by character, exactly as typed characters.
  r.Add(
      cmd::kInsertDateTime,
      [](SheetController& v, int) {
        const std::vector<std::string> forms = DateTimeForms(CurrentLocalDateTime());
        const std::optional<size_t> chosen = Ui().AskDateTimeForm(forms);
        if (!chosen || *chosen >= forms.size()) return;
        v.OnCharacters(Characters(forms[*chosen]));
      },
      DialogState);
}

}  // namespace vantre
