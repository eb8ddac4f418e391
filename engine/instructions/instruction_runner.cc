/*
 * Carries out automatic instructions through InstructionHost. ParseInstruction yields a name and
 * arguments, and kInstructions maps the upper-cased name to a Kind and an argument rule. Run then
 * performs that Kind. Files, programs and addresses are resolved and checked first, then put to
 * the document's consent, and only then handed to the launcher; frame commands are posted to the
 * host. Every failure is shown as a warning by Fail or FailWith and answers false, so the list
 * runner can carry on.
 */
#include "engine/instructions/instruction_runner.h"

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/instructions/external_action.h"
#include "engine/instructions/instruction_text.h"
#include "engine/instructions/program_launcher.h"

namespace vantre {

namespace {

enum class Kind {
  OpenFile,
  Nothing,
  ActivateSheet,
  PageUp,
  PageDown,
  Beep,
  Post,
  WinExec,
  Email,
  HomePage,
  Hyperlink,
  FindInTable,
  GoToPage,
};

struct InstructionEntry {
  std::string_view name;
  Kind kind;
  bool one_argument;  // exactly one argument field
  // Read only for Kind::Post; the other entries leave it at its unused default.
  PostedCommand command = PostedCommand::Save;
};

// Names are upper case because lookup compares them exactly with the parsed name, which
// ParseInstruction upper-cases. Kind::Nothing entries are accepted and do nothing.
constexpr InstructionEntry kInstructions[] = {
    {"OPENFILE", Kind::OpenFile, true},
    {"CLOSEFILE", Kind::Nothing, false},
    {"ACTIVESHEET", Kind::ActivateSheet, true},
    {"PAGEUP", Kind::PageUp, true},
    {"PAGEDOWN", Kind::PageDown, true},
    {"BEEP", Kind::Beep, true},
    {"SAVE", Kind::Post, true, PostedCommand::Save},
    {"SAVEAS", Kind::Post, true, PostedCommand::SaveAs},
    {"WINEXEC", Kind::WinExec, true},
    {"EMAIL", Kind::Email, true},
    {"HOMEPAGE", Kind::HomePage, true},
    {"HYPERLINK", Kind::Hyperlink, true},
    {"SENDFILE", Kind::Nothing, false},
    {"PRINT", Kind::Post, false, PostedCommand::Print},
    {"PREVIEW", Kind::Post, false, PostedCommand::Preview},
    {"PAGESETUP", Kind::Post, false, PostedCommand::PageSetup},
    {"OPENFILEDLG", Kind::Post, false, PostedCommand::OpenDialog},
    {"NEWFILE", Kind::Post, false, PostedCommand::NewFile},
    {"ADDNEWPAGE", Kind::Post, false, PostedCommand::AddPage},
    {"ADDNEWSHEET", Kind::Post, false, PostedCommand::AddSheet},
    {"FINDINTBL", Kind::FindInTable, false},
    {"FIND", Kind::Post, false, PostedCommand::Find},
    {"REPLACE", Kind::Post, false, PostedCommand::Replace},
    {"FULLSCREEN", Kind::Nothing, false},
    {"CHECKBOX", Kind::Nothing, false},
    {"MENU", Kind::Nothing, false},
    {"EXIT", Kind::Post, false, PostedCommand::Exit},
    {"GOTOPAGE", Kind::GoToPage, true},
};

// Linear search over the small table; the first equal name wins.
const InstructionEntry* FindEntry(std::string_view name) {
  for (const InstructionEntry& entry : kInstructions) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Answers false so callers can end with return Fail(...); the UTF-8 message is converted to GBK
// for display.
bool Fail(const char* message) {
  Ui().ShowMessage(Utf8ToGbk(message), MessageIcon::Warning);
  return false;
}

bool FailWith(const char* format, std::string_view shown_utf8) {
  Ui().ShowMessage(Utf8ToGbk(FormatOne(format, shown_utf8)), MessageIcon::Warning);
  return false;
}

// Drops only spaces and tabs, unlike the parser's trim, which also drops line ends.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

bool Exists(const std::string& path) {
  struct stat info;
  // An empty path counts as missing, which also rejects the empty result JoinPath gives without a
  // folder.
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& path) {
  // Without a folder this search step yields an empty path, which Exists then rejects.
  if (folder.empty()) return {};
  // Example: "/home/d" and "a.txt" give "/home/d/a.txt"; "/home/d/" gets no second slash.
  return folder.back() == '/' ? folder + path : folder + "/" + path;
}

bool IsNativeDocument(std::string_view path) {
  // Any letter case: the documents come from a system whose file names ignore it.
  std::string lower(path);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  // A path holding ".pqn" in any letter case counts, for example "Report.PQN".
  return lower.find(".pqn") != std::string::npos;
}

bool OpenFile(InstructionHost& host, std::string_view argument) {
  // The argument arrives in GBK; every path from here on is UTF-8.
  const std::string written = GbkToUtf8(Trimmed(argument));
  std::string path = written;
  // The path is tried as written, then under the document's folder, then under the application's;
  // the first that exists is kept.
  if (!Exists(path)) path = JoinPath(host.DocumentFolder(), written);
  if (!Exists(path)) path = JoinPath(host.ApplicationFolder(), written);
  if (!Exists(path)) return Fail(kInstructionCannotOpenFileMessage);
  const std::optional<std::string> openable = OpenableFile(path);
  // The refusal names the path that was found, while the question shows the resolved path that
  // would actually open.
  if (!openable) return FailWith(kRefusedFileMessage, path);
  if (!host.Consent().Allows(FormatOne(kAskOpenFileText, *openable))) return false;
  // Native documents open in this window through the host rather than with the desktop opener.
  if (IsNativeDocument(*openable)) {
    host.OpenNativeDocument(*openable);
    return true;
  }
  if (!Launcher().StartDetached({kDesktopOpener, *openable})) {
    return Fail(kInstructionCannotOpenFileMessage);
  }
  return true;
}

bool WinExec(InstructionHost& host, std::string_view argument) {
  const std::string written = GbkToUtf8(Trimmed(argument));
  // The program and its arguments reach the launcher as a list, so no shell ever reads the line.
  const std::vector<std::string> arguments = SplitCommandLine(written);
  if (arguments.empty()) return FailWith(kInstructionCannotRunMessage, written);
  // The user sees the arguments re-quoted by ShowCommandLine, matching what will start, while the
  // failure messages quote the text as written.
  if (!host.Consent().Allows(FormatOne(kAskStartProgramText, ShowCommandLine(arguments)))) {
    return false;
  }
  if (!Launcher().StartDetached(arguments)) return FailWith(kInstructionCannotRunMessage, written);
  return true;
}

// Opens a checked address with the desktop's opener; `beep_on_failure` for the instructions that
// tell a failure only by a beep.
bool OpenAddress(InstructionHost& host, const std::optional<std::string>& address,
                 std::string_view written, bool beep_on_failure) {
  // With no checked form to show, the refusal quotes the address as written.
  if (!address) return FailWith(kRefusedAddressMessage, written);
  if (!host.Consent().Allows(FormatOne(kAskOpenAddressText, *address))) return false;
  if (Launcher().StartDetached({kDesktopOpener, *address})) return true;
  // A launch failure shows no message: Email and HomePage pass true and beep, while Hyperlink only
  // answers false.
  if (beep_on_failure) host.Beep();
  return false;
}

bool GoToPage(InstructionHost& host, std::string_view argument) {
  const std::string digits = Trimmed(argument);
  // At most nine digits keeps the value below one billion, so the accumulation below cannot
  // overflow an int.
  if (digits.empty() || digits.size() > 9) return Fail(kInstructionNoSuchPageMessage);
  int page = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return Fail(kInstructionNoSuchPageMessage);
    page = page * 10 + (c - '0');
  }
  // Pages are numbered from 1 here, so "0" and numbers past PageCount are refused; "12" goes to
  // index 11.
  if (page < 1 || page > host.PageCount()) return Fail(kInstructionNoSuchPageMessage);
  host.GoToPage(page - 1);
  return true;
}

bool Run(InstructionHost& host, const InstructionEntry& entry, const std::string& argument) {
  switch (entry.kind) {
    case Kind::Nothing: return true;
    case Kind::OpenFile: return OpenFile(host, argument);
    // The sheet name is passed on in GBK and untrimmed; a name with no sheet is left to the host.
    case Kind::ActivateSheet: host.ActivateSheet(argument); return true;
    case Kind::PageUp: host.ScrollPages(-1); return true;
    case Kind::PageDown: host.ScrollPages(1); return true;
    case Kind::Beep: host.Beep(); return true;
    case Kind::Post: host.Post(entry.command); return true;
    case Kind::WinExec: return WinExec(host, argument);
    case Kind::Email: {
      const std::string written = GbkToUtf8(Trimmed(argument));
      return OpenAddress(host, MailtoAddress(written), written, true);
    }
    case Kind::HomePage:
    case Kind::Hyperlink: {
      const std::string written = GbkToUtf8(Trimmed(argument));
      return OpenAddress(host, CheckedAddress(written), written, entry.kind == Kind::HomePage);
    }
    case Kind::FindInTable:
      // Selecting the table makes its page current before Find is posted.
      if (!host.SelectFirstTable()) return Fail(kInstructionNoTableMessage);
      host.Post(PostedCommand::Find);
      return true;
    case Kind::GoToPage: return GoToPage(host, argument);
  }
  return false;
}

}  // namespace

bool RunInstruction(InstructionHost& host, std::string_view instruction, bool check_only) {
  const InstructionParse parse = ParseInstruction(instruction);
  // A parse error is shown and ends the instruction.
  if (parse.error) return Fail(parse.error);
  // Blank text parses to neither an instruction nor an error and counts as success.
  if (!parse.instruction) return true;
  const ParsedInstruction& parsed = *parse.instruction;
  const InstructionEntry* entry = FindEntry(parsed.name);
  if (!entry) return Fail(kInstructionUnknownMessage);
  // Entries not marked one_argument accept any number of arguments.
  if (entry->one_argument && parsed.arguments.size() != 1) {
    return Fail(kInstructionArgumentCountMessage);
  }
  if (check_only) return true;
  // front() always exists, because the parser splits even empty argument text into one piece.
  return Run(host, *entry, parsed.arguments.front());
}

bool RunInstructionList(InstructionHost& host, std::string_view list) {
  std::string pieces(list);
  // Only one trailing ";" is dropped, so "A();" is one piece. "A();;" keeps an empty last piece,
  // which parses as blank and passes.
  DropTrailingSemicolon(pieces);
  bool all = true;
  for (const std::string& piece : SplitInstructionList(pieces)) {
    // RunInstruction is evaluated before && all, so a failed piece never stops the later pieces
    // from running.
    all = RunInstruction(host, piece, false) && all;
  }
  return all;
}

bool CheckInstructionList(InstructionHost& host, std::string_view list) {
  std::string pieces(list);
  DropTrailingSemicolon(pieces);
  for (const std::string& piece : SplitInstructionList(pieces)) {
    // Stops at the first bad piece, so only its message is shown.
    if (!RunInstruction(host, piece, true)) return false;
  }
  return true;
}

}  // namespace vantre
