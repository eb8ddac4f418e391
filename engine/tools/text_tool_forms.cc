// The text tool's side of form text: check boxes, MENU stretches and their brace form.
#include <memory>

#include "engine/instructions/instruction_text.h"
#include "engine/instructions/menu_instruction.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/sentence.h"
#include "engine/tools/form_text.h"
#include "engine/tools/text_tool.h"
#include "engine/tools/tool_view.h"

namespace vantre {

// Runs after the click has already put the caret at `hit`. A check-box run answers true without
// running its instruction, even in read-only text. A MENU run, after its drop-down, and any other
// instruction run reach RunTextInstruction.
bool CTextTool::ClickInstructionRun(ToolView& view, CPoint point, int64_t hit) {
  TextEditor& ed = editor();
  // The character clicked lies before the caret when the click was left of it, else after it.
  const CaretBox caret = CaretGeometry(ed, hit);
  // `hit - 2` is the character before the caret. For example, a click at x 40 while the caret at
  // offset 12 starts at x 50 tests offset 10.
  const int64_t clicked = point.x < caret.rect.left ? hit - 2 : hit;
  const std::optional<RunBounds> run = ClickedInstructionRun(ed, clicked);
  if (!run) return false;
  // Copied, because ChooseMenuItem may replace the run before RunTextInstruction reads the
  // instruction.
  const std::string instruction = run->run->format().SenMacro;
  if (IsCheckBoxInstruction(instruction)) {
    if (!ReadOnly(view)) {
      if (std::optional<RunList> toggled = ToggledCheckBox(*run->run)) {
        // Selecting the run makes the insert replace it, and BeforeChange and AfterChange make
        // that one undo step. The caret then returns to the click offset.
        ed.Select(run->start, run->end);
        BeforeChange(view);
        TextChange change = ed.InsertRunsAtCaret(std::move(*toggled));
        AfterChange(view, change);
        MoveCaretBy(view, hit, false);
      }
    }
    return true;
  }
  if (IsMenuInstruction(instruction)) {
    const std::vector<std::string> items = MenuInstructionItems(instruction);
    if (!items.empty() && !ReadOnly(view)) {
      if (const std::optional<size_t> chosen = view.ChooseFromMenu(items);
          chosen && *chosen < items.size()) {
        ChooseMenuItem(view, items[*chosen]);
      }
    }
  }
  view.RunTextInstruction(instruction);
  return true;
}

bool CTextTool::ChooseMenuItem(ToolView& view, const std::string& item) {
  if (ReadOnly(view)) return false;
  TextEditor& ed = editor();
  // The stretch is the one holding the character after the caret, or else the one before it.
  std::optional<RunBounds> run = RunOfCharacter(ed, ed.caret());
  if (!run || !IsMenuInstruction(run->run->format().SenMacro))
    run = RunOfCharacter(ed, ed.caret() - 2);
  if (!run || !IsMenuInstruction(run->run->format().SenMacro)) return false;
  RunBounds stretch = InstructionStretch(ed, *run);
  if (stretch.run->StartsParagraph()) stretch.start += 2;
  RunList runs;
  runs.push_back(RunLike(*stretch.run, item));
  ed.Select(stretch.start, stretch.end);
  BeforeChange(view);
  TextChange change = ed.InsertRunsAtCaret(std::move(runs));
  AfterChange(view, change);
  // For a stretch from 10 to 18 and a non-empty item, the caret lands at 12. An empty item
  // inserted nothing, so the caret stays at 10.
  MoveCaretBy(view, stretch.start + (item.empty() ? 0 : 2), false);
  return true;
}

bool CTextTool::ToggleMenuBraces(ToolView& view) {
  if (ReadOnly(view)) return false;
  TextEditor& ed = editor();
  const int64_t caret = ed.caret();
  std::optional<RunBounds> run = RunOfCharacter(ed, caret);
  if (!run || !IsMenuInstruction(run->run->format().SenMacro)) run = RunOfCharacter(ed, caret - 2);
  if (run && IsMenuInstruction(run->run->format().SenMacro)) {
    RunBounds stretch = InstructionStretch(ed, *run);
    if (stretch.run->StartsParagraph()) stretch.start += 2;
    std::unique_ptr<CSentence> plain =
        RunLike(*stretch.run, MenuToBraceText(stretch.run->format().SenMacro));
    // Without the instruction the braces are ordinary text, so this same key can later turn them
    // back into a MENU stretch.
    plain->mutable_format().SetInstruction("");
    RunList runs;
    runs.push_back(std::move(plain));
    ed.Select(stretch.start, stretch.end);
    BeforeChange(view);
    TextChange change = ed.InsertRunsAtCaret(std::move(runs));
    AfterChange(view, change);
    MoveCaretBy(view, stretch.start + 2, false);
    return true;
  }
  const std::optional<std::pair<int64_t, int64_t>> braces = EnclosingBraces(ed, caret);
  if (!braces) return false;
  // The reverse direction: the braced text becomes the SenMacro attribute of the same range
  // through ApplyCharAttribute, which makes its own undo step. Only the format changes, so the old
  // caret offset stays valid and is restored.
  const std::string menu = BraceTextToMenu(ed.PlainText(braces->first, braces->second));
  ed.Select(braces->first, braces->second);
  ApplyCharAttribute(view, CharAttribute{kAttrSenMacro, 0, menu});
  MoveCaretBy(view, caret, false);
  return true;
}

}  // namespace vantre
