/*
 * Registers the .qwd association by writing a desktop entry and a shared-mime-info package under a
 * given data folder. Each file is written only when its current bytes differ from the wanted text.
 * Apart from the quoted executable path in the Exec line, both texts are fixed, so repeated starts
 * with the same executable write nothing.
 */
#include "shell/core/file_association.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/file_io.h"

namespace vantre {

namespace {

// Desktop entries quote arguments of Exec with double quotes; these characters need a backslash.
std::string QuoteExecArgument(const std::string& path) {
  // Wraps the path in double quotes and puts a backslash before each of the four characters that
  // are special inside them, so a"b becomes "a\"b".
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Writes `text` to `path` unless the file already holds exactly that. Answers whether it wrote;
// `failed` is set when it had to and could not.
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text, bool& failed) {
  std::vector<uint8_t> current;
  int error = 0;
  // A file that is missing or cannot be read counts as different and is written.
  if (ReadWholeFile(path.string(), current, error) &&
      std::string_view(reinterpret_cast<const char*>(current.data()), current.size()) == text) {
    return false;
  }
  std::error_code ec;
  // The folder-creation error is not reported by itself; only the write's result sets failed.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!WriteFileAtomically(path.string(),
                           {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error)) {
    failed = true;
    return false;
  }
  return true;
}

}  // namespace

bool FileAssociationDisabled() {
  const char* value = std::getenv("VANTRE_NO_FILE_ASSOCIATION");
  // Only the exact value "1" turns registration off; an unset variable or any other value leaves
  // it on.
  return value && std::string_view(value) == "1";
}

std::string DesktopEntryText(const std::string& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Vantre编辑器\n"
         "Comment=办公文件编辑器\n"
         "Exec=" +
         QuoteExecArgument(executable) +
         " %f\n"
         "Terminal=false\n"
         "MimeType=application/x-vantre-qwd;\n"
         "Categories=Office;WordProcessor;\n";
}

std::string MimePackageText() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"application/x-vantre-qwd\">\n"
         "    <comment>办公文件</comment>\n"
         "    <glob pattern=\"*.qwd\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

FileAssociationResult WriteFileAssociation(const std::string& dataHome,
                                           const std::string& executable) {
  FileAssociationResult result;
  const std::filesystem::path base(dataHome);
  // Both files share one failed flag, which stays set once either write fails; the second file is
  // still attempted after the first fails.
  result.desktop_changed = WriteIfChanged(base / "applications" / "vantre.desktop",
                                          DesktopEntryText(executable), result.failed);
  result.mime_changed = WriteIfChanged(base / "mime" / "packages" / "vantre-qwd.xml",
                                       MimePackageText(), result.failed);
  return result;
}

}  // namespace vantre
