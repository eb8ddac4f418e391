// Changing a stored password through the password-setting dialog; shared by the file, sheet and
// seal password commands.
#pragma once

#include <string>
#include <string_view>

namespace vantre {

// Shows the dialog titled `titleGbk` preset with `password` and stores the answer in it (empty when
// the user cleared it). False when the user cancelled and nothing changed.
bool AskAndSetPassword(std::string_view titleGbk, std::string& password);

}  // namespace vantre
