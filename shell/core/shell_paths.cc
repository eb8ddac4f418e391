/*
 * Works out the editor's folders from environment variables and provides two string helpers, one
 * for command-line paths and one for companion database names. ShellPathsFromEnvironment reads
 * HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and VANTRE_HOME once and stores plain strings. The folder
 * accessors only append fixed names to data_dir.
 */
#include "shell/core/shell_paths.h"

#include <cstdlib>

namespace vantre {

namespace {

// An unset variable and an empty one both give an empty string.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Stops at one character, so a lone root survives: "/a//" gives "/a", and "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ShellPaths::templates_dir() const { return data_dir + "/模板"; }
std::string ShellPaths::temporary_dir() const { return data_dir + "/临时文件"; }
std::string ShellPaths::pictures_dir() const { return data_dir + "/图片文件"; }

ShellPaths ShellPathsFromEnvironment() {
  ShellPaths paths;
  const std::string home = Env("HOME");
  std::string dataHome = Env("XDG_DATA_HOME");
  // The XDG rules ignore relative paths.
  if (dataHome.empty() || dataHome.front() != '/') dataHome = home + "/.local/share";
  std::string configHome = Env("XDG_CONFIG_HOME");
  if (configHome.empty() || configHome.front() != '/') configHome = home + "/.config";
  paths.xdg_data_home = WithoutTrailingSlash(dataHome);
  const std::string vantreHome = Env("VANTRE_HOME");
  // VANTRE_HOME is used as given, even if relative, and settings and data then share that one
  // folder.
  if (!vantreHome.empty()) {
    paths.settings_dir = paths.data_dir = WithoutTrailingSlash(vantreHome);
  } else {
    paths.settings_dir = WithoutTrailingSlash(configHome) + "/vantre";
    paths.data_dir = paths.xdg_data_home + "/vantre";
  }
  return paths;
}

// An empty list gives an empty string. The trailing-blank cut also removes blanks that ended the
// last word: {"a "} gives "a".
std::string JoinCommandLine(const std::vector<std::string>& words) {
  std::string path;
  for (const std::string& word : words) path += word + " ";
  while (!path.empty() && path.back() == ' ') path.pop_back();
  return path;
}

// A dot counts as an extension only after the last slash and not as the first character of the
// name. "/d/.hidden" has its dot right after the slash, so it gives "/d/.hidden.qdb";
// "/d.x/report" gives "/d.x/report.qdb".
std::string CompanionDatabasePath(const std::string& documentPath) {
  const size_t slash = documentPath.find_last_of('/');
  const size_t dot = documentPath.find_last_of('.');
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? documentPath.substr(0, dot) : documentPath) + ".qdb";
}

}  // namespace vantre
