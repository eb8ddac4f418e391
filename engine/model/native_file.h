// Reading and writing whole native documents, in memory and on disk.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantre {

class CVexaData;

enum class ReadStatus {
  Ok,
  Empty,    // a file of length 0: nothing read, the document unchanged
  Refused,  // a newer format or a wrong or cancelled password; the user was told where there is a
            // message
  Corrupt,  // the stream could not be read
  IoError,  // the file could not be read at all
};

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  std::string message;  // GBK: the system's message for the failure, empty on success
  bool ok() const { return status == ReadStatus::Ok; }
};

// Reads `bytes` into `doc`. On any failure but Empty the document is a new empty one without a
// file name.
ReadResult ReadNativeDocument(CVexaData& doc, std::span<const uint8_t> bytes,
                              const std::string& password, bool mayAsk);
std::vector<uint8_t> WriteNativeDocument(CVexaData& doc);

// The message (GBK) for a native file that cannot be opened: not found, in use or not readable, or
// the general failure.
std::string NativeReadErrorMessage(int error, const std::string& path);
// The message (GBK) for a file that could not be written: disk full, read-only or held elsewhere,
// or the general failure.
std::string FileWriteErrorMessage(int error, const std::string& path);

// Reads the file at `path` (a local path, UTF-8); on success it becomes the document's file name
// and the document is unmodified.
ReadResult ReadNativeFile(CVexaData& doc, const std::string& path, const std::string& password,
                          bool mayAsk);
// Writes through a temporary file in the same folder renamed over `path`, so a failed save keeps
// the old file. On success `path` becomes the file name and the document is unmodified; on failure
// nothing about the document changes and `message` (GBK) says why.
bool WriteNativeFile(CVexaData& doc, const std::string& path, std::string* message);

}  // namespace vantre
