/*
 * Checks what a document's instructions may start or open before anything reaches the desktop.
 * Command lines are split without a shell. Addresses pass only for a few schemes, and mail
 * addresses are rebuilt percent-encoded. Files must be regular, non-executable and not desktop
 * entries. ExternalActionConsent then asks the user with the exact text that would run, keeping
 * any answer given for the whole document. The message formats receive their one value through
 * FormatOne.
 */
#include "engine/instructions/external_action.h"

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"

namespace vantre {

// Each text holds one "%s" that FormatOne fills with the refused or asked-about value.
const char kRefusedAddressMessage[] = "出于安全考虑，不能打开这个地址：%s";
const char kRefusedFileMessage[] = "出于安全考虑，不能打开这个文件：%s";
const char kAskStartProgramText[] = "文档中的自动指令要启动程序：\n\n%s\n\n是否允许？";
const char kAskOpenFileText[] = "文档中的自动指令要打开文件：\n\n%s\n\n是否允许？";
const char kAskOpenAddressText[] = "文档中的自动指令要打开地址：\n\n%s\n\n是否允许？";

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Bytes 0x00 to 0x1F and DEL only; bytes from 0x80 up, as in UTF-8 sequences, are not control
// characters here.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A tab is caught by IsControl as 0x09, so only the space needs its own test.
bool HasControlOrBlank(std::string_view text) {
  for (const char c : text) {
    if (IsControl(static_cast<unsigned char>(c)) || c == ' ') return true;
  }
  return false;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `prefix` must already be lowercase, as every caller passes it.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Percent-encodes every byte but the unreserved characters and those in `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                            (b >= '0' && b <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || keep.find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      // Example: a space, 0x20, becomes "%20": kHex[0x20 >> 4] is '2' and kHex[0x20 & 15] is '0'.
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::string current;
  bool in_argument = false;
  bool quoted = false;
  for (const char c : line) {
    // A quote toggles grouping and also starts an argument, so a line of just "" yields one empty
    // argument.
    if (c == '"') {
      quoted = !quoted;
      in_argument = true;
    } else if (IsBlank(c) && !quoted) {
      if (in_argument) arguments.push_back(std::move(current));
      current.clear();
      in_argument = false;
    } else {
      // Example: say "a b"c gives the two arguments say and a bc; the quoted blank stays, the
      // quotes go.
      current.push_back(c);
      in_argument = true;
    }
  }
  if (in_argument) arguments.push_back(std::move(current));
  return arguments;
}

std::string ShowCommandLine(const std::vector<std::string>& arguments) {
  std::string shown;
  for (const std::string& argument : arguments) {
    if (!shown.empty()) shown.push_back(' ');
    // An empty argument is shown as "" so the user can see it is there.
    const bool quote = argument.empty() || argument.find_first_of(" \t\"") != std::string::npos;
    if (quote) shown.push_back('"');
    shown.append(argument);
    if (quote) shown.push_back('"');
  }
  return shown;
}

std::optional<std::string> CheckedAddress(std::string_view utf8) {
  // Mail addresses are handled before the blank test, since MailtoAddress percent-encodes their
  // blanks instead of refusing them.
  if (StartsWithNoCase(utf8, "mailto:")) return MailtoAddress(utf8.substr(7));
  if (HasControlOrBlank(utf8)) return std::nullopt;
  for (const std::string_view scheme : {"http://", "https://", "ftp://"}) {
    if (StartsWithNoCase(utf8, scheme)) {
      const std::string_view rest = utf8.substr(scheme.size());
      if (rest.empty() || rest.front() == '/') return std::nullopt;
      return std::string(utf8);
    }
  }
  return std::nullopt;
}

std::optional<std::string> MailtoAddress(std::string_view utf8) {
  for (const char c : utf8) {
    if (IsControl(static_cast<unsigned char>(c))) return std::nullopt;
  }
  const size_t question = utf8.find('?');
  // Only "@" stays literal in the address part, so "&", "?" or "%" in it cannot act as URL syntax.
  std::string mailto = "mailto:" + PercentEncode(utf8.substr(0, question), "@");
  if (question == std::string_view::npos) return mailto;
  const std::string_view query = utf8.substr(question + 1);
  // Any query other than one starting with subject, matched without case, refuses the whole
  // address, so "cc=" or "body=" never get through.
  if (!StartsWithNoCase(query, "subject=")) return std::nullopt;
  mailto += "?subject=" + PercentEncode(query.substr(8), "");
  return mailto;
}

std::optional<std::string> OpenableFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // realpath follows every link and answers null for a missing path; its allocated result is
  // released with free.
  const std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
  if (!resolved) return std::nullopt;
  struct stat info;
  if (stat(resolved.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // An execute bit for owner, group or others refuses the file.
  if (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return std::nullopt;
  std::string absolute(resolved.get());
  // Both the resolved and the given path are tested, so neither a link to a desktop entry nor a
  // link named ".desktop" gets through.
  if (EndsWithNoCase(absolute, ".desktop") || EndsWithNoCase(path, ".desktop")) {
    return std::nullopt;
  }
  return absolute;
}

// Only AlwaysAsk reaches the question; the other two settings answer without the user.
bool ExternalActionConsent::Allows(std::string_view question) {
  switch (setting_) {
    case ExternalActionSetting::AllowForDocument: return true;
    case ExternalActionSetting::Never: return false;
    case ExternalActionSetting::AlwaysAsk: break;
  }
  // The question is converted to GBK for the dialog; AllowOnce and Refuse leave the setting as it
  // was.
  switch (Ui().AskExternalAction(Utf8ToGbk(question))) {
    case ExternalActionAnswer::AllowOnce: return true;
    case ExternalActionAnswer::AllowForDocument:
      setting_ = ExternalActionSetting::AllowForDocument;
      return true;
    case ExternalActionAnswer::NeverForDocument:
      setting_ = ExternalActionSetting::Never;
      return false;
    case ExternalActionAnswer::Refuse: return false;
  }
  // Reached only for a value outside the listed answers.
  return false;
}

std::string FormatOne(std::string_view format, std::string_view value) {
  std::string out(format);
  // Only the first "%s" is replaced; a format without one comes back unchanged.
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace vantre
