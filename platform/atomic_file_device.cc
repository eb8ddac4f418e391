/*
 * Routes Qt's writes into the atomic file: Open starts it, writeData forwards bytes, and Commit
 * closes the device before placing the file.
 */
#include "platform/atomic_file_device.h"

namespace vantre {

bool AtomicFileDevice::Open() {
  if (!file_.Open(path_)) return false;
  return QIODevice::open(QIODevice::WriteOnly);
}

qint64 AtomicFileDevice::writeData(const char* data, qint64 length) {
  if (failed_ ||
      !file_.Write({reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(length)})) {
    // Once set, every later write fails and Commit refuses.
    failed_ = true;
    return -1;
  }
  return length;
}

bool AtomicFileDevice::Commit() {
  if (!isOpen() || failed_) return false;
  QIODevice::close();
  return file_.Commit();
}

}  // namespace vantre
