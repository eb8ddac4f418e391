// The product mark the editor puts at the head of the documents it saves, in place of the
// component's 65-byte header (engine/model/document_head.h). Every reader of native files takes
// either head, so the editor never needs to put the header back on disk before it opens a file.
//
// The mark goes only over the component header, so it can never damage a file that is not what it
// expects.
#pragma once

#include <string>

#include "engine/model/document_head.h"

namespace vantre {

enum class HeadRewrite {
  Done,
  NotApplicable,  // the file is shorter than 65 bytes or its head is not the component header
  Unreadable,     // nothing was written
  WriteFailed,    // the file kept its old content
};

// After a successful save of `path`: the component header becomes the product mark.
HeadRewrite WriteProductMark(const std::string& path);

}  // namespace vantre
