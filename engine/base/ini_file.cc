/*
 * Keeps a profile as a list of lines, each held without its line end, and answers every lookup by
 * scanning that list from the top. Parse splits the bytes into lines. FindSection finds a header
 * and the lines up to the next header, and FindKey finds the first entry for a key inside that
 * range. Get, Remove and Set are built on those two, and Set rewrites or adds only the lines it
 * needs.
 */
#include "engine/base/ini_file.h"

#include <charconv>
#include <climits>

#include "engine/base/file_io.h"

namespace vantre {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

// The section name of a "[name]" line (blanks inside the brackets ignored), or nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view t = Trim(line);
  // A lone "[" is no header, and text after the first "]" is ignored: "[Main] ; note" names Main,
  // and "[]" names an empty section.
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// The key and value of a "key=value" line, or nothing when the line holds no "=" or starts a
// comment.
std::optional<std::pair<std::string_view, std::string_view>> Entry(std::string_view line) {
  std::string_view t = Trim(line);
  // A line starting with "[" is never an entry, even without its "]". The split is at the first
  // "=", so "a=b=c" has key a and value "b=c".
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
}

}  // namespace

bool IniFile::NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Whether a byte leads a pair is judged from a alone; a differing byte in b still fails the
    // byte comparison. A lead byte in the last position falls through to folding, which leaves it
    // unchanged.
    if (IsLeadByte(a[i]) && i + 1 < a.size()) {
      // A double-byte character matches only itself, both bytes exactly.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile ini;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    // A line end at the very end adds no empty line: "a\r\n" gives one line.
    ini.lines_.push_back({std::string(bytes.substr(start, end - start))});
    // CR then LF is one line end, and CR or LF alone is one too, so "a\r\rb" gives "a", an empty
    // line and "b".
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
        bytes[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return ini;
}

IniFile IniFile::Parse(std::span<const uint8_t> bytes) {
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool IniFile::Load(const std::string& path, IniFile& out) {
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!ReadWholeFile(path, bytes, error)) {
    out = IniFile();
    return false;
  }
  out = Parse(std::span<const uint8_t>(bytes));
  return true;
}

std::optional<IniFile::SectionRange> IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = SectionName(lines_[i].text);
    // The first matching header wins, so a later section of the same name is never found. Lines
    // before any header belong to no section.
    if (!name || !NamesEqual(*name, section)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end].text)) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> IniFile::FindKey(const SectionRange& range, std::string_view key) const {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    auto entry = Entry(lines_[i].text);
    if (entry && NamesEqual(entry->first, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  std::optional<SectionRange> range = FindSection(section);
  if (!range) return std::nullopt;
  std::optional<size_t> line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return std::string(Entry(lines_[*line].text)->second);
}

bool IniFile::Remove(std::string_view section, std::string_view key) {
  std::optional<SectionRange> range = FindSection(section);
  if (!range) return false;
  std::optional<size_t> line = FindKey(*range, key);
  if (!line) return false;
  // Only the first matching line goes, so a second entry for the same key in that section is what
  // Get finds afterwards.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

int IniFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
  std::optional<std::string> value = Get(section, key);
  if (!value) return fallback;
  std::string_view t = Trim(*value);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  // A value with no digits, or only a sign, reads as 0; only an absent entry gives the fallback.
  long long number = 0;
  for (char c : t) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Counting stops past INT_MAX, so "99999999999" reads as 2147483647, and with a minus sign as
    // -2147483647.
    if (number > INT_MAX) {
      number = INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -number : number);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  // The line is written with no blanks around "=". A missing section is added, header and entry,
  // at the end of the file.
  std::string entry(key);
  entry.append("=").append(value);
  std::optional<SectionRange> range = FindSection(section);
  if (!range) {
    std::string header("[");
    header.append(section).append("]");
    lines_.push_back({std::move(header)});
    lines_.push_back({std::move(entry)});
    return;
  }
  if (std::optional<size_t> line = FindKey(*range, key)) {
    lines_[*line].text = std::move(entry);
    return;
  }
  // After the section's last non-blank line, so the blank line before the next section stays.
  size_t at = range->end;
  while (at > range->header + 1 && Trim(lines_[at - 1].text).empty()) --at;
  // Example: the header is at 3, entries are at 4 and 5, a blank line is at 6 and the next header
  // is at 7. End is 7, at stops at 6, and the entry goes in before the blank.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(entry)});
}

void IniFile::SetInt(std::string_view section, std::string_view key, int value) {
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  Set(section, key, std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    // The last line gets a CRLF too, so bytes without a final line end gain one when written back.
    out += "\r\n";
  }
  return out;
}

bool IniFile::Save(const std::string& path) const {
  const std::string bytes = Serialize();
  int error = 0;
  return WriteFileAtomically(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                             error);
}

}  // namespace vantre
