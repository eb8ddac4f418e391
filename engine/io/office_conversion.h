// Converts word-processor documents to RTF with an office suite run headless (LibreOffice's
// soffice): started with an argument list, never through a shell, with its own profile folder,
// and stopped when it takes too long.
#pragma once

#include <chrono>
#include <string>

namespace vantre {

enum class ConversionStatus { Ok, NotStarted, Failed, TimedOut };

struct ConversionResult {
  ConversionStatus status = ConversionStatus::Failed;
  std::string rtf_path;  // on success: outDir + "/" + the input's base name + ".rtf"
};

// The converter program: $VANTRE_SOFFICE when set (empty when it names nothing runnable), else
// "soffice" found on $PATH, else empty.
std::string FindOfficeProgram();

// Runs `program` to convert `input` into `outDir`, with `profileDir` (an empty private folder) as
// its user profile. Standard input and output are closed off; the process group is killed after
// `timeout`.
ConversionResult ConvertToRtf(const std::string& program, const std::string& input, const std::string& outDir,
                              const std::string& profileDir, std::chrono::milliseconds timeout);

}  // namespace vantre
