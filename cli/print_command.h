// vantre-cli print: the pages of one sheet as a print job handed to CUPS.
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"

namespace vantre::cli {

// print IN: the sheet of --sheet (default 1), pages --pages A-B (default all), --copies N times,
// to --printer NAME or the default printer. Answers the exit status.
int Print(const std::vector<std::string>& args, const Options& options);

}  // namespace vantre::cli
