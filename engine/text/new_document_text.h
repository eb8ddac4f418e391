// The body text a new document starts with.
#pragma once

#include <memory>

#include "engine/text/text_obj.h"

namespace vantre {

// The body-text column of a new document's first page: 170 x 257 mm at (20 mm, 20 mm), unfilled,
// margins 15, one empty paragraph (first-line indent of 2 characters) whose run has the default
// format.
std::unique_ptr<CTextObj> MakeNewDocumentBodyText();

}  // namespace vantre
