// Profile files (peizhi.ini and friends): any bytes parse, writing back is stable after the first
// normalisation to CRLF, and a value set can be read back whatever else the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vantre::IniFile ini = vantre::IniFile::Parse(bytes);
  const std::string once = ini.Serialize();
  if (vantre::IniFile::Parse(once).Serialize() != once) std::abort();
  (void)ini.GetInt("Settings", "Owner", 0);
  ini.Set("Fuzz Section", "Key", "value 1");
  ini.SetInt("fuzz section", "Number", -42);
  if (ini.Get("FUZZ SECTION", "key") != "value 1") std::abort();
  if (ini.GetInt("Fuzz Section", "NUMBER", 0) != -42) std::abort();
  return 0;
}
