// The commands of vantre-cli. Each answers the process exit status.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantre {
class CVexaData;
}

namespace vantre::cli {

struct Options {
  std::string password;  // UTF-8, as typed on the command line
  // The page a PNG shows and its size; unset means sheet 1, page 1, 100 %.
  std::optional<int> sheet;
  std::optional<int> page;
  std::optional<int> zoom;
  bool mirror = false;  // page-image: mirrored left to right
  // print: the queue (empty: the default printer), the pages (first, last; from 1) and copies.
  std::string printer;
  std::optional<std::pair<int, int>> pages;
  std::optional<int> copies;
};

// The zooms a picture may be made at, percent.
constexpr int kSmallestZoom = 5;
constexpr int kLargestZoom = 800;

// Reads the document at `path` by its type; prints the reason and answers false on failure.
bool LoadDocument(CVexaData& doc, const std::string& path, const Options& options);

int RunCommand(const std::string& command, const std::vector<std::string>& args,
               const Options& options);

}  // namespace vantre::cli
