// Whole-file reads and atomic writes. Paths are local paths, used as the bytes they are (UTF-8 or
// any other encoding a file system holds): nothing here decodes them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

// The part after the last "/" (the whole path when there is none).
std::string_view FileNameOf(std::string_view path);

// Reads the whole file; on failure answers false with `error` set to the errno value.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, int& error);

// A file written in pieces and put in place at once: the new content goes to a temporary file in
// the target's folder that is flushed to disk and renamed over the target by Commit, so readers see
// either the old or the whole new content and a failed save keeps the old file. Where the file
// system allows it the temporary file has no name until Commit links it in, so a process killed
// while writing leaves nothing behind; elsewhere it is a hidden ".vantre-save-XXXXXX" file removed
// on every failure.
//
// A symbolic link at the target is replaced itself, never the file it points to. A target that is
// read-only (no write permission bit, or not writable by this user) is refused with EACCES before
// anything is written.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();  // without Commit, the temporary file goes
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts the temporary file for `path`. False with error() set when the target may not be
  // written or no temporary file can be made.
  bool Open(const std::string& path);
  bool Write(std::span<const uint8_t> bytes);
  // Flushes, gives the file the permissions of the one it replaces (a new file the usual ones) and
  // renames it over the target. Any failure leaves the old file as it was.
  bool Commit();
  // The errno value of the first failure; 0 while all went well.
  int error() const { return error_; }

 private:
  bool Fail(int code);
  void Discard();

  std::string path_;
  std::string directory_;
  std::string temporary_;  // the named temporary file, or empty while it has no name
  int fd_ = -1;
  int error_ = 0;
};

// Writes `bytes` to `path` through an AtomicFile. On failure answers false with `error` set to the
// errno value and leaves no temporary file behind.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int& error);

}  // namespace vantre
