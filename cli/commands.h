// The commands of vantre-cli. Each answers the process exit status.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantre::cli {

struct Options {
  std::string password;  // UTF-8, as typed on the command line
  // The page a PNG shows and its size; unset means sheet 1, page 1, 100 %.
  std::optional<int> sheet;
  std::optional<int> page;
  std::optional<int> zoom;
  bool mirror = false;  // page-image: mirrored left to right
};

// The zooms a picture may be made at, percent.
constexpr int kSmallestZoom = 5;
constexpr int kLargestZoom = 800;

int RunCommand(const std::string& command, const std::vector<std::string>& args,
               const Options& options);

}  // namespace vantre::cli
