// Small helpers for tests that write objects into an archive and read them back.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/storage/archive.h"
#include "engine/text/text_classes.h"

namespace vantre::testing_util {

using Bytes = std::vector<uint8_t>;

// The OBJECT cell of `object` in a fresh archive.
inline Bytes StoreObject(const CPersistent& object) {
  CArchive ar;
  ar.WriteObject(&object);
  return ar.TakeBytes();
}

// Reads one OBJECT cell of class T (or derived) that must use up all of `bytes`.
template <typename T>
std::unique_ptr<T> LoadObject(const Bytes& bytes) {
  RegisterTextClasses();
  CArchive ar{std::span<const uint8_t>(bytes)};
  auto object = ar.ReadOwned<T>();
  if (ar.Remaining() != 0)
    throw ArchiveError(ArchiveCause::BadFormat, "bytes left after the object");
  return object;
}

template <typename T>
std::unique_ptr<T> RoundTrip(const T& object) {
  return LoadObject<T>(StoreObject(object));
}

// Builds expected streams cell by cell.
class StreamBuilder {
 public:
  StreamBuilder& Word(uint16_t v) { return Put(v, 2); }
  StreamBuilder& DWord(uint32_t v) { return Put(v, 4); }
  StreamBuilder& Byte(uint8_t v) { return Put(v, 1); }
  StreamBuilder& Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Put(bits, 8);
  }
  StreamBuilder& Rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    return DWord(static_cast<uint32_t>(l))
        .DWord(static_cast<uint32_t>(t))
        .DWord(static_cast<uint32_t>(r))
        .DWord(static_cast<uint32_t>(b));
  }
  // A short text (below 255 bytes).
  StreamBuilder& Text(std::string_view s) {
    Byte(static_cast<uint8_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  StreamBuilder& NewClass(std::string_view name, uint16_t schema) {
    Word(0xFFFF).Word(schema).Word(static_cast<uint16_t>(name.size()));
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    return *this;
  }
  StreamBuilder& Append(const Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  StreamBuilder& Put(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes bytes_;
};

}  // namespace vantre::testing_util
