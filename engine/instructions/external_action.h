// What a document's instructions may start or open, and the user's consent to it. A received
// document is outside input: its command lines are split into arguments and never given to a
// shell, only web and mail addresses are opened, and only existing plain files that are not
// programs. Before any of it the user is asked, seeing exactly what would start.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

// The refusals the user is told about (UTF-8); "%s" is what was refused.
extern const char kRefusedAddressMessage[];
extern const char kRefusedFileMessage[];
// The consent questions (UTF-8); "%s" is the exact program line, path or address.
extern const char kAskStartProgramText[];
extern const char kAskOpenFileText[];
extern const char kAskOpenAddressText[];

// A command line split into arguments: blanks separate them, double quotes group blanks into one
// (and are dropped); nothing else is special, so ";", "|", "&", "$" and "`" are plain characters.
// UTF-8 in, UTF-8 out.
std::vector<std::string> SplitCommandLine(std::string_view line);
// The arguments shown to the user, each quoted when it holds a blank or a quote.
std::string ShowCommandLine(const std::vector<std::string>& arguments);

// A web address (http, https, ftp, any letter case, followed by "://" and a host) without blanks
// or control characters, as given; nothing for anything else ("javascript:", "file:", a bare
// path). A "mailto:" address is given as MailtoAddress makes it.
std::optional<std::string> CheckedAddress(std::string_view utf8);

// "mailto:" with the address and an optional "?subject=" percent-encoded, so the text cannot add
// headers of its own; nothing when it holds another header or a control character.
std::optional<std::string> MailtoAddress(std::string_view utf8);

// A file an instruction may hand to the desktop's opener: it exists, is a regular file (after
// following links), has no execute permission and is not a desktop entry (".desktop"). Answers
// the absolute path of that file.
std::optional<std::string> OpenableFile(const std::string& path);

// How a document's wishes to start or open something are handled for the rest of its session. It
// lives with the open document and is never read from or written to the file.
enum class ExternalActionSetting { AlwaysAsk, AllowForDocument, Never };

class ExternalActionConsent {
 public:
  // Whether the action described by `question` (UTF-8) may go ahead, asking the user when the
  // setting says so and remembering a "for this document" answer.
  bool Allows(std::string_view question);
  ExternalActionSetting setting() const { return setting_; }
  void set_setting(ExternalActionSetting setting) { setting_ = setting; }

 private:
  ExternalActionSetting setting_ = ExternalActionSetting::AlwaysAsk;
};

// `format` with its one "%s" replaced by `value`.
std::string FormatOne(std::string_view format, std::string_view value);

}  // namespace vantre
