// Inputs of vantre-cli other than local native files: text, RTF and Word documents, and documents
// on HTTP or FTP servers, opened as the editor opens them.
#pragma once

#include <string>
#include <string_view>

namespace vantre {
class CVexaData;
class FontMetrics;
}  // namespace vantre

namespace vantre::cli {

// Prints a notice about `path` (GBK) on standard error; the command goes on.
void PrintWarning(const std::string& path, std::string_view gbkText);

// Whether `path` names a location on a server ("http://...", "ftp:...").
bool IsRemoteInput(const std::string& path);

// How an opened input is laid out: with `metrics` (not owned) when given, else with the fixed
// metrics; `laid_out` tells whether the open laid the document out (imports do, native files not).
struct InputLayout {
  FontMetrics* metrics = nullptr;
  bool laid_out = false;
};

// Opens `path` into `doc`. An "ftp://host[:port]/path" location names its server; the user name and
// password come from $VANTRE_FTP_USER (default "anonymous") and $VANTRE_FTP_PASSWORD. Answers false
// with the reason (UTF-8) in `error`. `layout`, when given, chooses the metrics and learns whether
// the document was laid out.
bool OpenInput(CVexaData& doc, const std::string& path, const std::string& passwordUtf8,
               std::string& error, InputLayout* layout = nullptr);

}  // namespace vantre::cli
