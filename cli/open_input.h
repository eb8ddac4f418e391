// Inputs of vantre-cli other than local native files: text, RTF and Word documents, and documents
// on HTTP or FTP servers, opened as the editor opens them.
#pragma once

#include <string>
#include <string_view>

namespace vantre {
class CVexaData;
}

namespace vantre::cli {

// Prints a notice about `path` (GBK) on standard error; the command goes on.
void PrintWarning(const std::string& path, std::string_view gbkText);

// Whether `path` names a location on a server ("http://...", "ftp:...").
bool IsRemoteInput(const std::string& path);

// Opens `path` into `doc`. An "ftp://host[:port]/path" location names its server; the user name and
// password come from $VANTRE_FTP_USER (default "anonymous") and $VANTRE_FTP_PASSWORD. Answers false
// with the reason (UTF-8) in `error`.
bool OpenInput(CVexaData& doc, const std::string& path, const std::string& passwordUtf8,
               std::string& error);

}  // namespace vantre::cli
