// The sheet view's commands, registered by feature: each Register… function lives in its feature's
// file and adds that feature's commands. A new view command is its id in command_ids.h, one Add in
// its feature's Register… function and its handler beside it.
#pragma once

#include "engine/view_core/command_registry.h"

namespace vantre {

class SheetController;

using ViewCommandRegistry = CommandRegistry<SheetController>;

// Every view command, registered once.
const ViewCommandRegistry& ViewCommandTable();

void RegisterEditingCommands(ViewCommandRegistry& registry);     // editing_commands.cc
void RegisterClipboardCommands(ViewCommandRegistry& registry);   // clipboard_commands.cc
void RegisterZoomCommands(ViewCommandRegistry& registry);        // zoom_commands.cc
void RegisterSelectToolCommands(ViewCommandRegistry& registry);  // select_tool_commands.cc
void RegisterTextToolCommands(ViewCommandRegistry& registry);    // text_tool_commands.cc
void RegisterTextFormatCommands(ViewCommandRegistry& registry);  // text_format_commands.cc
void RegisterProtectionCommands(ViewCommandRegistry& registry);  // protection_commands.cc
void RegisterSymbolCommands(ViewCommandRegistry& registry);      // symbol_commands.cc
void RegisterUserMenuCommands(ViewCommandRegistry& registry);    // user_menu_commands.cc
void RegisterShapeToolCommands(ViewCommandRegistry& registry);   // shape_tool_commands.cc
void RegisterGroupCommands(ViewCommandRegistry& registry);       // group_commands.cc
void RegisterPictureCommands(ViewCommandRegistry& registry);     // picture_commands.cc
void RegisterSealCommands(ViewCommandRegistry& registry);        // seal_commands.cc
void RegisterChartCommands(ViewCommandRegistry& registry);       // chart_commands.cc
void RegisterPageCommands(ViewCommandRegistry& registry);        // page_commands.cc
void RegisterQuickInputCommands(ViewCommandRegistry& registry);  // quick_input_commands.cc
void RegisterTableCommands(ViewCommandRegistry& registry);       // table_commands.cc
void RegisterFormCommands(ViewCommandRegistry& registry);        // form_commands.cc
// Cell values, formulas, table and cell properties, sorting and fills (through table_target.h).
void RegisterValueFormatCommands(ViewCommandRegistry& registry);   // value_format_commands.cc
void RegisterTableFormulaCommands(ViewCommandRegistry& registry);  // table_formula_commands.cc
void RegisterTableDataCommands(ViewCommandRegistry& registry);     // table_data_commands.cc
// 33158 on a table only; other objects' property sheets register it for themselves.
void RegisterTablePropertyCommands(ViewCommandRegistry& registry);  // table_property_commands.cc

}  // namespace vantre
