#include "engine/io/private_temp_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vantre {

std::string SystemTempFolder() {
  const char* env = std::getenv("TMPDIR");
  struct stat st {};
  if (env && *env == '/' && ::stat(env, &st) == 0 && S_ISDIR(st.st_mode)) return env;
  return "/tmp";
}

PrivateTempDir::PrivateTempDir(std::string_view prefix) {
  std::string pattern = SystemTempFolder() + "/" + std::string(prefix) + "-XXXXXX";
  // mkdtemp makes the folder with mode 0700 and a name nobody else holds.
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

PrivateTempDir::~PrivateTempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string PrivateTempDir::PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

}  // namespace vantre
