/*
 * Reads a saved file whole and, only when it begins with the component header, overwrites its
 * start with the product mark and writes it back atomically.
 */
#include "shell/core/document_head.h"

#include <algorithm>
#include <vector>

#include "engine/base/file_io.h"

namespace vantre {

HeadRewrite WriteProductMark(const std::string& path) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) return HeadRewrite::Unreadable;
  if (!StartsWithHead(bytes, ComponentHeader())) return HeadRewrite::NotApplicable;
  std::copy(ProductMark().begin(), ProductMark().end(), bytes.begin());
  return WriteFileAtomically(path, bytes, error) ? HeadRewrite::Done : HeadRewrite::WriteFailed;
}

}  // namespace vantre
