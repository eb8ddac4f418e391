// Maps stored class names to their class information. Each engine library registers its classes
// through its own Register...Classes() function, called before the first read.
#pragma once

#include <string_view>

#include "engine/storage/persistent.h"

namespace vantre {

// Adds `info` under its name; registering the same class again is harmless.
void RegisterClass(const ClassInfo& info);
// The class registered under exactly `name` (case-sensitive), or null.
const ClassInfo* FindClass(std::string_view name);

}  // namespace vantre
