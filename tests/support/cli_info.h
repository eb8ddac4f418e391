// What the command-line tool says of a saved file, for the tests that save through the editor and
// check the file with another reader.
#pragma once

#include <string>

namespace vantre::testing {

struct CliOutput {
  int status = -1;     // the exit status as pclose gives it; 0 on success
  std::string output;  // standard output and error together
};

// Runs `cli info 'path'`.
CliOutput CliInfo(const std::string& cli, const std::string& path);

}  // namespace vantre::testing
