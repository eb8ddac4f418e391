// A profile file in the Windows form that peizhi.ini and the other profiles of this program keep:
// GBK text, CRLF line ends, "[section]" headers and "key=value" lines, sections and keys matched
// without regard to ASCII letter case. Editing a value rewrites only its own line; every other line
// (comments, blank lines, unknown keys, lines that are not entries at all) stays byte for byte.
//
// Profiles are outside input: any bytes parse, nothing is rejected, nothing grows without bound
// beyond the file itself. No Qt here: the engine reads its own profiles (MenuData.ini) with it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

class IniFile {
 public:
  IniFile() = default;
  // Parses the bytes of a profile. LF or CR alone also end a line (files edited elsewhere); they
  // are written back as CRLF.
  static IniFile Parse(std::span<const uint8_t> bytes);
  static IniFile Parse(std::string_view bytes);
  // Reads the file at `path` (UTF-8 path); a missing or unreadable file gives an empty profile and
  // false.
  static bool Load(const std::string& path, IniFile& out);

  // Section and key are GBK. The value of the first matching entry, blanks around it removed;
  // nothing when the section or the key is absent.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // The value read as a number the way the profile functions of Windows read it: leading blanks,
  // an optional sign and digits; anything else stops the number ("12abc" is 12, "abc" is 0).
  int GetInt(std::string_view section, std::string_view key, int fallback) const;
  // Sets the value of the first matching entry, or adds the entry at the end of the section (the
  // section at the end of the file when there is none).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void SetInt(std::string_view section, std::string_view key, int value);
  // Removes the first matching entry; false when there was none.
  bool Remove(std::string_view section, std::string_view key);

  // The profile as bytes, every line ended by CRLF.
  std::string Serialize() const;
  // Writes atomically (a temporary file renamed over `path`). False when it could not.
  bool Save(const std::string& path) const;

  // Whether two GBK names are equal when ASCII letters are compared without case; the trail byte
  // of a double-byte character is never folded.
  static bool NamesEqual(std::string_view a, std::string_view b);

 private:
  struct Line {
    std::string text;  // without its line end
  };
  // Where the lines of `section` are: [header, end). Nothing when there is no such section.
  struct SectionRange {
    size_t header;
    size_t end;
  };
  std::optional<SectionRange> FindSection(std::string_view section) const;
  // The index of the entry line for `key` within the range, if any.
  std::optional<size_t> FindKey(const SectionRange& range, std::string_view key) const;

  std::vector<Line> lines_;
};

}  // namespace vantre
