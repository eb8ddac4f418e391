// The vantre-cli commands that drive the document component without a window, through the same
// command set the editor uses: open by type, save, save a copy, a page as a picture.
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"

namespace vantre::cli {

// "save IN OUT": opens IN by its type and saves it natively as OUT (OUT becomes its path).
int SaveThroughComponent(const std::vector<std::string>& args, const Options& options);
// "save-copy IN OUT": writes a native copy; the document keeps its own path.
int SaveCopyThroughComponent(const std::vector<std::string>& args, const Options& options);
// "page-image IN OUT.bmp": one page of the current sheet as a BMP picture (--page, --zoom 10 to
// 400, --mirror).
int PageImageThroughComponent(const std::vector<std::string>& args, const Options& options);

}  // namespace vantre::cli
