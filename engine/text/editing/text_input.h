// Text arriving from outside the editor: keyboard characters, input-method results, plain text and
// the formatted text of the clipboard, turned into stored units and runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/editing/text_editor.h"

namespace vantre {

// Assembles character messages into characters: a byte below 32 is dropped (tab included: tabs
// arrive through the Tab key), a lead byte waits for its trail byte.
class GbkCharAssembler {
 public:
  // The stored unit of a completed character, or nothing yet.
  std::optional<std::string> Feed(uint8_t byte);
  void Reset() { lead_ = 0; }

 private:
  uint8_t lead_ = 0;
};

// An input-method result (GBK) cut into segments at every change between printable ASCII and other
// bytes (a double-byte character stays whole); each segment is typed as one piece of text.
std::vector<std::string> SplitImeResult(std::string_view gbk);

// What a tab from the keyboard or in plain text from outside (a paste, a text file) becomes.
inline constexpr std::string_view kTabAsSpaces = "    ";

// Plain text to stored units for a paste: double-byte characters are copied, CRLF, LF and CR each
// become one paragraph mark, a tab becomes four spaces (or a tab unit when `keepTabs`), other
// control bytes are dropped.
std::string PlainTextToUnits(std::string_view gbk, bool keepTabs = false);

// The formatted text of the clipboard: a counted array of CSentence records.
std::vector<uint8_t> EncodeFormattedText(const RunList& runs);

// Reading the formatted text. The data is outside input: only CSentence objects are accepted, the
// count is bounded by the bytes, anything left over or unreadable fails the whole read.
struct DecodedRuns {
  bool ok = false;
  RunList runs;
};
// The classes a run may carry (inline objects) must be registered by the caller.
DecodedRuns DecodeFormattedText(std::span<const uint8_t> bytes);

// The message shown when formatted text on the clipboard cannot be read (GBK).
std::string UnreadableFormattedTextMessage();

}  // namespace vantre
