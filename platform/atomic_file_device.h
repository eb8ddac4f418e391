// A write-only Qt device over the engine's atomic writer, for output that Qt encodes (PDF pages,
// PNG and BMP pictures). The file is named by its bytes as given, never decoded into a QString,
// so a name in any encoding is written under exactly that name; a symbolic link at the name is
// replaced itself, a read-only file is refused, and nothing is in place until Commit.
#pragma once

#include <QIODevice>
#include <string>

#include "engine/base/file_io.h"

namespace vantre {

class AtomicFileDevice : public QIODevice {
 public:
  explicit AtomicFileDevice(std::string path) : path_(std::move(path)) {}

  // Opens for writing only; false with error() set when the file may not or cannot be written.
  bool Open();
  // Puts the whole content in place; false (the old file kept) when any write failed.
  bool Commit();
  int error() const { return file_.error(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  std::string path_;
  AtomicFile file_;
  bool failed_ = false;
};

}  // namespace vantre
