#include "engine/base/app_settings.h"

#include <charconv>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

// Lower-cases ASCII letters only, stepping over double-byte characters: their trail bytes can be
// 'A'..'Z', and folding those would make two different Chinese keys the same.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsGbkLeadByte(c)) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

// Profile lookups ignore letter case of sections and keys, as the INI files do.
std::string KeyOf(std::string_view section, std::string_view key) {
  return Lower(section) + '\n' + Lower(key);
}

AppSettings* g_installed = nullptr;

}  // namespace

std::string MemorySettings::GetString(std::string_view section, std::string_view key,
                                      std::string_view fallback) const {
  auto it = values_.find(KeyOf(section, key));
  return it == values_.end() ? std::string(fallback) : it->second;
}

int MemorySettings::GetInt(std::string_view section, std::string_view key, int fallback) const {
  auto it = values_.find(KeyOf(section, key));
  if (it == values_.end()) return fallback;
  int value = 0;
  const char* begin = it->second.data();
  const char* end = begin + it->second.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return (ec == std::errc() && ptr != begin) ? value : fallback;
}

void MemorySettings::SetString(std::string_view section, std::string_view key,
                               std::string_view value) {
  values_[KeyOf(section, key)] = std::string(value);
}

void MemorySettings::SetInt(std::string_view section, std::string_view key, int value) {
  SetString(section, key, std::to_string(value));
}

AppSettings& Settings() {
  static MemorySettings builtin;
  return g_installed ? *g_installed : builtin;
}

void SetSettings(AppSettings* settings) { g_installed = settings; }

}  // namespace vantre
