// Converts word-processor documents to RTF with an office suite run headless (LibreOffice's
// soffice): started with an argument list, never through a shell, with its own profile folder,
// without network access, and stopped when it takes too long.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vantre {

enum class ConversionStatus {
  Ok,
  NotStarted,
  Failed,
  TimedOut,
  NoIsolation,  // the converter could not be cut off from the network, so it was not run
  Cancelled,    // the caller asked to stop; the converter was stopped
};

struct ConversionResult {
  ConversionStatus status = ConversionStatus::Failed;
  std::string rtf_path;  // on success: outDir + "/" + the input's base name + ".rtf"
};

// The converter program: $VANTRE_SOFFICE when set (empty when it names nothing runnable), else
// "soffice" found on $PATH, else empty.
std::string FindOfficeProgram();

// Whether `bytes` begin like a Word document: an OLE compound file (D0 CF 11 E0 A1 B1 1A E1).
// Anything else given a .doc name (HTML, flat ODF, RTF) is not converted: such content can make
// the suite fetch the addresses it names.
bool LooksLikeWordDocument(std::span<const uint8_t> bytes);

// Runs `program` to convert `input` into `outDir`, with `profileDir` (an empty private folder) as
// its user profile. The program runs in a network namespace of its own, which has no interface
// but a loopback that is down, so nothing named inside a document can be fetched: as root in a new
// network namespace, otherwise in a new user namespace that maps this user to itself. Where
// neither can be made the program is not run (NoIsolation). Standard input and output are closed
// off; the process group is killed after `timeout`, or as soon as `keepGoing` (asked with the time
// the program has run, a few dozen times a second) answers false.
using ConversionWatch = std::function<bool(std::chrono::milliseconds elapsed)>;
ConversionResult ConvertToRtf(const std::string& program, const std::string& input,
                              const std::string& outDir, const std::string& profileDir,
                              std::chrono::milliseconds timeout,
                              const ConversionWatch& keepGoing = {});

}  // namespace vantre
