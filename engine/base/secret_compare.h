// Comparing a typed password with the expected one without letting the time taken tell how many
// leading bytes were right.
#pragma once

#include <string_view>

namespace vantre {

// Byte for byte; the time depends on the lengths only.
bool SecretsEqual(std::string_view typed, std::string_view expected);

}  // namespace vantre
