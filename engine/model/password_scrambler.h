// Opening and sheet passwords are never stored as typed: each byte is lowered by an amount that
// depends on its position. A password whose first byte (after a leading CR LF) is not printable
// ASCII is stored as empty, which saves the file without a password.
#pragma once

#include <string>
#include <string_view>

namespace vantre {

std::string ScramblePassword(std::string_view password);
std::string UnscramblePassword(std::string_view stored);
// Whether `password` comes back unchanged from the file; a new password must, or it would be lost.
bool PasswordSurvivesScrambling(std::string_view password);

}  // namespace vantre
