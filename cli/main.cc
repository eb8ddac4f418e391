// vantre-cli: the document engine without a window, for scripts and tests.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "engine/base/ui_services.h"

namespace {

// The help text. -h and --help print it on standard output; it goes to standard error when no
// command is given.
constexpr char kUsage[] =
    "Usage: vantre-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  new OUT.qwd           write a new document\n"
    "  info FILE             print the document as JSON (fields, sheets, pages, objects, rows, "
    "runs)\n"
    "  convert IN OUT        read IN (see Inputs) and write OUT by its extension:\n"
    "                        .qwd or .pqn (native), .txt (body text of every sheet,\n"
    "                        UTF-8 behind a byte-order mark, CR LF after each paragraph),\n"
    "                        .pdf (every page of every sheet at its paper size, text as text)\n"
    "                        or .png (one page as a picture at 96 dpi)\n"
    "  save IN OUT.qwd       open IN by its type and save it natively as OUT, through the\n"
    "                        document component the editor uses\n"
    "  save-copy IN OUT      the same, writing a copy (the document keeps its own path); an OUT\n"
    "                        ending in .txt gets the body text as convert writes it. Neither "
    "command writes\n"
    "                        over the file IN was imported from, nor native bytes under a name\n"
    "                        of another kind (.txt, .rtf, .doc, .xml, .pdf, .png, .bmp)\n"
    "  page-image IN OUT     one page of the current sheet as a BMP picture (--page, --zoom 10 to\n"
    "                        400 percent, --mirror for a mirror image)\n"
    "  print IN              print the pages of one sheet (--sheet, default 1) through CUPS:\n"
    "                        --printer NAME (default: the default printer), --pages A-B or\n"
    "                        --pages A (default: every page), --copies N (collated, 1 to 999);\n"
    "                        prints the queue's job id (PRINTER-ID)\n"
    "  fill IN OUT NAME=VALUE...\n"
    "                        read IN, put each VALUE into the table cell NAME as if typed (its\n"
    "                        formula cleared, its value format applied), recompute the formulas\n"
    "                        that read those cells and write OUT as convert does. NAME is\n"
    "                        TABLE@CELL (the table on the first sheet that has one of that name)\n"
    "                        or SHEET@TABLE@CELL, e.g. Tab1@B2; names ignore the case of ASCII\n"
    "                        letters. An unknown NAME is an error and nothing is written\n"
    "\n"
    "Inputs:\n"
    "  native documents (.qwd, .pqn), text (.txt: UTF-16 with a byte-order mark, UTF-8 or GBK),\n"
    "  RTF (.rtf) and Word documents (.doc, converted by LibreOffice when it is installed), also "
    "at\n"
    "  http://HOST/PATH or ftp://HOST[:PORT]/PATH (FTP user and password from VANTRE_FTP_USER and\n"
    "  VANTRE_FTP_PASSWORD)\n"
    "\n"
    "Options:\n"
    "  --password TEXT       the opening password of a protected document\n"
    "  --sheet N             PNG: the sheet, counted from 1 (default 1)\n"
    "  --page N              PNG: the page of that sheet, counted from 1 (default 1)\n"
    "  --zoom PERCENT        PNG: the size, 5 to 800 percent (default 100)\n"
    "  --mirror              page-image: mirrored left to right\n"
    "  -h, --help            show this help\n"
    "\n"
    "Exit status is 0 on success; on failure the reason is printed on standard error.\n";

// A whole number above 0 written in plain digits; nothing else.
std::optional<int> PositiveNumber(std::string_view text) {
  int value = 0;
  // from_chars does not accept a leading '+' or any whitespace, and a number too large for int
  // gives an error code, so each of these is rejected.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed and the value must be positive. "12x", "0", "-3" and "" all
  // give nullopt.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// "A-B" or "A": whole numbers above 0, the first not after the last.
std::optional<std::pair<int, int>> PageRange(std::string_view text) {
  // Without a dash, substr(0, npos) is the whole text and last equals first, so "5" gives (5, 5).
  // "3-7" gives (3, 7). "7-3", "-3" and "3-" are all rejected.
  const size_t dash = text.find('-');
  std::optional<int> first = PositiveNumber(text.substr(0, dash));
  std::optional<int> last =
      dash == std::string_view::npos ? first : PositiveNumber(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return std::pair{*first, *last};
}

}  // namespace

// Options may come anywhere among the arguments; everything else is positional, and the first
// positional argument is the command. Usage errors exit with 2, before any document is read.
int main(int argc, char** argv) {
  std::vector<std::string> args;
  vantre::cli::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Help wins at once, even when later arguments are malformed.
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--sheet" || arg == "--page" || arg == "--zoom") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vantre-cli: %s needs a value\n", argv[i]);
        return 2;
      }
      std::optional<int> value = PositiveNumber(argv[i + 1]);
      if (!value) {
        std::fprintf(stderr, "vantre-cli: %s needs a whole number above 0, not '%s'\n", argv[i],
                     argv[i + 1]);
        return 2;
      }
      // Zoom is also bounded by the limits shared with the commands. --sheet and --page only need
      // to be positive here.
      if (arg == "--zoom" &&
          (*value < vantre::cli::kSmallestZoom || *value > vantre::cli::kLargestZoom)) {
        std::fprintf(stderr, "vantre-cli: --zoom must be between %d and %d percent\n",
                     vantre::cli::kSmallestZoom, vantre::cli::kLargestZoom);
        return 2;
      }
      (arg == "--sheet" ? options.sheet : arg == "--page" ? options.page : options.zoom) = value;
      // Skips the value that was just consumed.
      ++i;
      continue;
    }
    if (arg == "--printer" || arg == "--pages" || arg == "--copies") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vantre-cli: %s needs a value\n", argv[i]);
        return 2;
      }
      // The value is consumed here through ++i, so this branch needs no separate increment.
      const std::string_view value = argv[++i];
      if (arg == "--printer") {
        options.printer = value;
      } else if (arg == "--pages") {
        options.pages = PageRange(value);
        if (!options.pages) {
          std::fprintf(stderr,
                       "vantre-cli: --pages needs A-B or A (from 1, A not after B), not '%s'\n",
                       argv[i]);
          return 2;
        }
      } else {
        options.copies = PositiveNumber(value);
        if (!options.copies) {
          std::fprintf(stderr, "vantre-cli: --copies needs a whole number above 0, not '%s'\n",
                       argv[i]);
          return 2;
        }
      }
      continue;
    }
    // --mirror takes no value.
    if (arg == "--mirror") {
      options.mirror = true;
      continue;
    }
    if (arg == "--password") {
      if (i + 1 >= argc) {
        std::fputs("vantre-cli: --password needs a value\n", stderr);
        return 2;
      }
      options.password = argv[++i];
      continue;
    }
    // Anything not recognised as an option is passed on as positional, including unknown words
    // that start with a dash. RunCommand decides what they mean.
    args.emplace_back(arg);
  }
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The command is copied out before erase removes it from the front of args.
  const std::string command = args.front();
  args.erase(args.begin());
  // Out of memory anywhere in the command gives exit status 1, the same as any other failed
  // command.
  try {
    return vantre::cli::RunCommand(command, args, options);
  } catch (const std::bad_alloc&) {
    // Whatever step ran out of memory, the command fails with a reason rather than an abort.
    std::fprintf(stderr, "vantre-cli: %s\n", vantre::kOutOfMemoryMessage);
    return 1;
  }
}
