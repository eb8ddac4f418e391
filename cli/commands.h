// The commands of vantre-cli. Each answers the process exit status.
#pragma once

#include <string>
#include <vector>

namespace vantre::cli {

struct Options {
  std::string password;  // UTF-8, as typed on the command line
};

int RunCommand(const std::string& command, const std::vector<std::string>& args, const Options& options);

}  // namespace vantre::cli
