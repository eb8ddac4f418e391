// The frame's commands, registered by feature: each Register… function lives in its feature's file
// and adds that feature's commands. A new frame command is its id in command_ids.h, one Add in its
// feature's Register… function and its handler beside it.
#pragma once

#include "engine/view_core/command_registry.h"

namespace vantre {

class COFrame;

using FrameCommandRegistry = CommandRegistry<COFrame>;

// Every frame command, registered once.
const FrameCommandRegistry& FrameCommandTable();

void RegisterRulerCommands(FrameCommandRegistry& registry);               // ruler_commands.cc
void RegisterSheetCommands(FrameCommandRegistry& registry);               // sheet_commands.cc
void RegisterFileCommands(FrameCommandRegistry& registry);                // file_commands.cc
void RegisterDocumentProtectionCommands(FrameCommandRegistry& registry);  // protection_commands.cc

}  // namespace vantre
