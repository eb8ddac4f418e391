/*
 * Runs the tool's info command through the shell with the path in single quotes, and collects the
 * merged output and exit status; if popen fails, status stays -1 and the output stays empty.
 */
#include "tests/support/cli_info.h"

#include <cstdio>

namespace vantre::testing {

CliOutput CliInfo(const std::string& cli, const std::string& path) {
  CliOutput result;
  const std::string command = cli + " info '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  result.status = pclose(pipe);
  return result;
}

}  // namespace vantre::testing
