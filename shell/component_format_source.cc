/*
 * Adapts the main window and its document component to the FormatSource that the toolbar rules
 * read. Command states go through the window's routing, and every format getter and setter passes
 * straight to the component the window holds. Nothing is cached, so each call reads or writes the
 * component at that moment. The object kind and the selection queries fetch the component's
 * interface handle on each call and pass it along.
 */
#include "shell/component_format_source.h"

#include "component/document_component.h"
#include "shell/main_window.h"

namespace vantre {
namespace {

// The colour dialog's value of ChooseTextColour.
constexpr uint32_t kColourDialog = 1;

}  // namespace

// Goes through the window's routing rather than the component, so commands the window itself
// carries out answer here too.
CommandState ComponentFormatSource::State(int id) { return window_.CommandStateOf(id); }
CharFormatRecord ComponentFormatSource::GetCharFormat() {
  return window_.component().GetCharFormat();
}
void ComponentFormatSource::SetCharFormat(const CharFormatRecord& record) {
  window_.component().SetCharFormat(record);
}
int ComponentFormatSource::GetShading() { return window_.component().GetShading(); }
void ComponentFormatSource::SetShading(int flag) { window_.component().SetShading(flag); }
int ComponentFormatSource::GetAlignment() { return window_.component().GetAlignment(); }
void ComponentFormatSource::SetAlignment(int alignment) {
  window_.component().SetAlignment(alignment);
}
int ComponentFormatSource::GetFirstLineIndent() { return window_.component().GetFirstLineIndent(); }
void ComponentFormatSource::SetFirstLineIndent(int flag) {
  window_.component().SetFirstLineIndent(flag);
}
int ComponentFormatSource::GetScript() { return window_.component().GetScript(); }
void ComponentFormatSource::SetScript(int script) { window_.component().SetScript(script); }
void ComponentFormatSource::ChooseTextColour() {
  window_.component().ChooseTextColour(kColourDialog);
}
void ComponentFormatSource::GrowFont() { window_.component().GrowFont(); }
void ComponentFormatSource::ShrinkFont() { window_.component().ShrinkFont(); }
void ComponentFormatSource::LockSelection() {
  window_.component().LockSelection(window_.state().handles[2], 1);
}
int ComponentFormatSource::GetZoom() { return window_.component().GetZoom(); }
void ComponentFormatSource::SetZoom(int percent) { window_.component().SetZoom(percent); }

int ComponentFormatSource::CurrentObjectKind() {
  return window_.component().GetCurrentObjectKind(window_.component().GetInterface());
}

// Fetches one interface handle per query and uses it for the single component call that the case
// picks.
bool ComponentFormatSource::Ask(Query query) {
  DocumentComponent& c = window_.component();
  const ComponentInterface h = c.GetInterface();
  switch (query) {
    // Each query counts only an answer of exactly 1 as true; 0 and any other value read as false.
    case kHasSelection: return c.HasSelection(h) == 1;
    case kHasTwoSelected: return c.HasTwoSelected(h) == 1;
    case kHasThreeSelected: return c.HasThreeSelected(h) == 1;
    case kCanBringToTop: return c.CanBringToTop(h) == 1;
    case kCanSendToBottom: return c.CanSendToBottom(h) == 1;
    case kCanMoveDown: return c.CanMoveDown(h) == 1;
    case kIsTableCurrent: return c.IsTableCurrent(h) == 1;
    case kHasSingleCell: return c.HasSingleCell(h) == 1;
    case kHasCellRange: return c.HasCellRange(h) == 1;
    case kCanDeleteRow: return c.CanDeleteRow(h) == 1;
    case kCanDeleteColumn: return c.CanDeleteColumn(h) == 1;
    case kCanSplitTableHorizontally: return c.CanSplitTableHorizontally(h) == 1;
    case kCanSplitTableVertically: return c.CanSplitTableVertically(h) == 1;
    case kCanMergeTablesHorizontally: return c.CanMergeTablesHorizontally(h) == 1;
    case kCanMergeTablesVertically: return c.CanMergeTablesVertically(h) == 1;
    case kCanFillCells: return c.CanFillCells(h) == 1;
  }
  // Reached only for a value outside the named queries, which then reads as false.
  return false;
}

}  // namespace vantre
