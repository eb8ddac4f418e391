/*
 * Classifies paths for opening and saving. The kind comes from the lower-cased extension, http and
 * ftp prefixes are matched case-insensitively, and a remote path is reduced to a bare local file
 * name, with anything unfit for one refused.
 */
#include "engine/io/file_kind.h"

namespace vantre {
namespace {

// ASCII only: bytes of GBK or UTF-8 characters pass unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `prefix` must already be upper case, since only `text` is upper-cased.
bool StartsWithUpper(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Upper(text[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string LowerExtension(std::string_view path) {
  std::string_view name = FileNameOf(path);
  // The last dot wins, so "a.tar.gz" gives "gz". A name ending in "." gives an empty extension,
  // and so does a name with no dot.
  size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot + 1));
  for (char& c : ext) c = Lower(c);
  return ext;
}

DocumentKind KindOfPath(std::string_view path) {
  const std::string ext = LowerExtension(path);
  if (ext == "qwd" || ext == "pqn") return DocumentKind::Native;
  if (ext == "txt") return DocumentKind::Text;
  if (ext == "rtf") return DocumentKind::Rtf;
  if (ext == "doc") return DocumentKind::Word;
  if (ext == "xml" || ext == "xst") return DocumentKind::Xml;
  return DocumentKind::Unknown;
}

bool NamesOtherKind(std::string_view path) {
  const DocumentKind kind = KindOfPath(path);
  // Native and Unknown fall through to the extension check. "x.docx" is Unknown but still counts,
  // while "x.qwd" answers false.
  if (kind != DocumentKind::Native && kind != DocumentKind::Unknown) return true;
  const std::string ext = LowerExtension(path);
  return ext == "pdf" || ext == "png" || ext == "bmp" || ext == "docx";
}

bool IsHttpPath(std::string_view path) { return StartsWithUpper(path, "HTTP://"); }
bool IsFtpPath(std::string_view path) { return StartsWithUpper(path, "FTP:"); }

bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Unsigned, so bytes from 0x80 up, as in GBK or UTF-8 text, are not taken for control
    // characters.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

std::optional<std::string> LocalNameOfRemote(std::string_view remotePath) {
  std::string_view path = remotePath;
  if (IsHttpPath(remotePath)) {
    // Only the path names the file: a query or fragment may hold "/" of its own, and an address
    // without a path names no file at all.
    std::string_view rest = remotePath.substr(7);
    rest = rest.substr(0, rest.find_first_of("?#"));
    const size_t slash = rest.find('/');
    path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  std::string_view name = FileNameOf(path);
  if (name.empty() || name == "." || name == ".." || HasControlCharacter(name)) return std::nullopt;
  if (name.find('\\') != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

}  // namespace vantre
