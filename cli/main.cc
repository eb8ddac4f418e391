// vantre-cli: the document engine without a window, for scripts and tests.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace {

constexpr char kUsage[] =
    "Usage: vantre-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  new OUT.qwd           write a new document\n"
    "  info FILE             print the document as JSON (fields, sheets, pages, objects, rows, runs)\n"
    "  convert IN OUT        read IN (see Inputs) and write OUT by its extension:\n"
    "                        .qwd or .pqn (native) or .txt (body text of every sheet, UTF-8)\n"
    "\n"
    "Inputs:\n"
    "  native documents (.qwd, .pqn), text (.txt: UTF-16 with a byte-order mark, UTF-8 or GBK),\n"
    "  RTF (.rtf) and Word documents (.doc, converted by LibreOffice when it is installed), also at\n"
    "  http://HOST/PATH or ftp://HOST[:PORT]/PATH (FTP user and password from VANTRE_FTP_USER and\n"
    "  VANTRE_FTP_PASSWORD)\n"
    "\n"
    "Options:\n"
    "  --password TEXT       the opening password of a protected document\n"
    "  -h, --help            show this help\n"
    "\n"
    "Exit status is 0 on success; on failure the reason is printed on standard error.\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  vantre::cli::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--password") {
      if (i + 1 >= argc) {
        std::fputs("vantre-cli: --password needs a value\n", stderr);
        return 2;
      }
      options.password = argv[++i];
      continue;
    }
    args.emplace_back(arg);
  }
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = args.front();
  args.erase(args.begin());
  return vantre::cli::RunCommand(command, args, options);
}
