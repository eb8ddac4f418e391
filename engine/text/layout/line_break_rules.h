// The characters that may not begin or end a row, as stored characters (TextUnit).
#pragma once

#include "engine/base/text_unit.h"

namespace vantre {

// Closing punctuation and marks that must not stand at the start of a row (30 characters).
bool IsLineStartForbidden(TextUnit unit);
// Opening brackets and quotes that must not stand at the end of a row (15 characters).
bool IsLineEndForbidden(TextUnit unit);

}  // namespace vantre
