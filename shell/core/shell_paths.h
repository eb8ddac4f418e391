// Where the editor keeps its settings and working folders: $VANTRE_HOME when it is set (settings
// and folders together, like the run directory they replace), else the XDG folders — settings in
// $XDG_CONFIG_HOME/vantre (~/.config/vantre), working folders in $XDG_DATA_HOME/vantre
// (~/.local/share/vantre). Paths are UTF-8; nothing here creates a folder.
#pragma once

#include <string>
#include <vector>

namespace vantre {

struct ShellPaths {
  std::string settings_dir;
  std::string data_dir;
  // The user's XDG data folder, where the file association goes (applications/, mime/).
  std::string xdg_data_home;

  std::string settings_file() const { return settings_dir + "/peizhi.ini"; }
  std::string templates_dir() const;  // "模板"
  std::string temporary_dir() const;  // "临时文件"
  std::string pictures_dir() const;   // "图片文件"
};

// From the environment of the process.
ShellPaths ShellPathsFromEnvironment();

// The command-line words joined into one document path: each word followed by one blank, trailing
// blanks cut ("a" and "b.qwd" give "a b.qwd").
std::string JoinCommandLine(const std::vector<std::string>& words);

// The companion record database of a document: its extension replaced by "qdb" ("/d/report.qwd"
// gives "/d/report.qdb", "/d/report" gives "/d/report.qdb"). A dot in a folder name is no
// extension.
std::string CompanionDatabasePath(const std::string& documentPath);

}  // namespace vantre
