// The tagged object stream of native files, clipboard data and undo records: little-endian cells,
// counted texts, counted collections, and OBJECT cells whose class tags let the reader create each
// object before it reads its own record.
//
// Every read is outside input. Counts are checked against the bytes left before anything is
// allocated, object nesting is bounded, and an owning read never accepts a reference to an object
// that was read before (the writer writes every object once, through its one owner).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/storage/archive_error.h"
#include "engine/storage/persistent.h"

namespace vantre {

class CArchive {
 public:
  // An archive that stores into memory.
  CArchive();
  // An archive that loads from `data`, which must outlive it.
  explicit CArchive(std::span<const uint8_t> data);
  explicit CArchive(std::string_view data)
      : CArchive(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size())) {}

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return loading_; }
  bool IsStoring() const { return !loading_; }

  // Storing: the bytes written so far.
  const std::vector<uint8_t>& bytes() const { return out_; }
  std::vector<uint8_t> TakeBytes() { return std::move(out_); }
  // Loading: bytes not yet read.
  size_t Remaining() const { return in_.size() - pos_; }
  size_t Position() const { return loading_ ? pos_ : out_.size(); }

  // Cells, one direction each.
  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDWord();
  int32_t ReadInt() { return static_cast<int32_t>(ReadDWord()); }
  float ReadFloat();
  double ReadDouble();
  CRect ReadRect();
  std::string ReadText();
  // A COUNT, checked so that `count * minElementBytes` fits the bytes left.
  uint32_t ReadCount(size_t minElementBytes = 2);
  void ReadBytes(void* dst, size_t n);

  void WriteByte(uint8_t v) { Append(&v, 1); }
  void WriteWord(uint16_t v);
  void WriteDWord(uint32_t v);
  void WriteInt(int32_t v) { WriteDWord(static_cast<uint32_t>(v)); }
  void WriteFloat(float v);
  void WriteDouble(double v);
  void WriteRect(const CRect& r);
  void WriteText(std::string_view text);
  void WriteCount(uint32_t count);
  void WriteBytes(const void* src, size_t n) { Append(src, n); }

  // Cells in both directions: read into or write from `value`, by the archive's direction.
  void Word(uint16_t& v) { loading_ ? void(v = ReadWord()) : WriteWord(v); }
  void Word(int16_t& v);
  void WordAsInt(int32_t& v);  // a WORD cell held in an int32 field (read sign-extended)
  void DWord(uint32_t& v) { loading_ ? void(v = ReadDWord()) : WriteDWord(v); }
  void DWord(int32_t& v) { loading_ ? void(v = ReadInt()) : WriteInt(v); }
  void Float(float& v) { loading_ ? void(v = ReadFloat()) : WriteFloat(v); }
  void Double(double& v) { loading_ ? void(v = ReadDouble()) : WriteDouble(v); }
  void Rect(CRect& r) { loading_ ? void(r = ReadRect()) : WriteRect(r); }
  void Text(std::string& s) { loading_ ? void(s = ReadText()) : WriteText(s); }

  // OBJECT cells.
  void WriteObject(const CPersistent* object);
  // Reads an object this caller will own: null, or a new object of a class deriving from `base`
  // (any class when `base` is null). A reference to an earlier object is an error here.
  std::unique_ptr<CPersistent> ReadOwnedObject(const ClassInfo* base);
  template <typename T>
  std::unique_ptr<T> ReadOwned() {
    const ClassInfo* base = nullptr;  // any class for the root type
    if constexpr (!std::is_same_v<T, CPersistent>) base = &T::kClass;
    return std::unique_ptr<T>(static_cast<T*>(ReadOwnedObject(base).release()));
  }
  // Reads an object cell that may also refer back to an earlier object of the stream. New objects
  // are handed to `owner`; a back-reference returns the earlier object without ownership. Only for
  // records that really share objects; the engine's own records never do.
  CPersistent* ReadObjectReference(const ClassInfo* base, std::unique_ptr<CPersistent>& owner);

  // Both directions for an owned object field.
  template <typename T>
  void Object(std::unique_ptr<T>& field) {
    if (loading_) {
      field = ReadOwned<T>();
    } else {
      WriteOwnedObject(field.get());
    }
  }

  // The schema stored with the class of the record being read, the first time it is asked during
  // that record; -1 afterwards (and when storing).
  int GetObjectSchema();

  // ARRAY and LIST cells: a COUNT and the elements as OBJECT cells. Reading appends; every element
  // must derive from T.
  template <typename T>
  void SerializeArray(std::vector<std::unique_ptr<T>>& items) {
    if (loading_) {
      uint32_t n = ReadCount();
      items.reserve(items.size() + n);
      for (uint32_t i = 0; i < n; ++i) items.push_back(ReadOwned<T>());
    } else {
      WriteArray(items);
    }
  }
  // The storing half for any sequence of owned objects.
  template <typename Sequence>
  void WriteArray(const Sequence& items) {
    WriteCount(static_cast<uint32_t>(items.size()));
    for (const auto& item : items) WriteOwnedObject(item.get());
  }
  template <typename T>
  void SerializeList(std::vector<std::unique_ptr<T>>& items) {
    SerializeArray(items);
  }

  // Writes an object of `cls` whose record `writeRecord` writes, without any object behind it:
  // records made on the fly from value fields (the attributes of formats). Nothing can refer back
  // to it; it takes its index like any object.
  template <typename WriteRecordFn>
  void WriteRecord(const ClassInfo& cls, WriteRecordFn&& writeRecord) {
    WriteClassTag(cls);
    ++next_index_;
    writeRecord();
  }
  // Writes an object through its one owner. An owned object is written once and never referred to
  // again, so the writer neither looks it up nor remembers it.
  void WriteOwnedObject(const CPersistent* object) { WriteNewObject(object, false); }

  // Deepest object nesting a reader accepts.
  static constexpr int kMaxDepth = 256;

 private:
  struct LoadEntry {
    const ClassInfo* cls;  // set for a class description
    uint16_t schema;       // schema stored with the class
    bool is_class;
  };

  // Inserting a range copies without first zero-filling the new bytes, as resizing would.
  void Append(const void* src, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(src);
    out_.insert(out_.end(), p, p + n);
  }
  // Objects already written, by address, with their index. A document writes hundreds of thousands
  // of objects; a node-based map spent most of a save allocating nodes and rehashing them. This is
  // open addressing with linear probing over a power-of-two table kept at most half full.
  class WrittenObjects {
   public:
    // The index of `object`, or 0 when it was not written (indexes start at 1).
    uint32_t Find(const CPersistent* object) const;
    void Add(const CPersistent* object, uint32_t index);

   private:
    struct Slot {
      const CPersistent* object = nullptr;
      uint32_t index = 0;
    };
    size_t Home(const CPersistent* object) const;
    void Place(const CPersistent* object, uint32_t index);

    std::vector<Slot> slots_;
    int shift_ = 64;
    size_t count_ = 0;
  };

  void Need(size_t n) const;
  size_t ReadTextLength();
  // Reads a tag and resolves it: returns the class to create, or sets `backRef` to an index.
  const ClassInfo* ReadClassTag(uint32_t& backRef, uint16_t& schema, bool& isNull);
  CPersistent* LoadNewObject(const ClassInfo* cls, uint16_t schema, const ClassInfo* base,
                             std::unique_ptr<CPersistent>& owner);
  void WriteIndexTag(uint32_t index, bool isClass);
  // Writes the class tag and the record of an object not written before; `remember` enters it in
  // written_objects_ so that a later write of it becomes a back-reference.
  void WriteNewObject(const CPersistent* object, bool remember);
  void WriteClassTag(const ClassInfo& cls);

  bool loading_;
  // Storing.
  std::vector<uint8_t> out_;
  std::vector<std::pair<const ClassInfo*, uint32_t>> written_classes_;
  // A direct-mapped cache in front of the list: every object of a save looks its class up.
  std::array<std::pair<const ClassInfo*, uint32_t>, 64> class_cache_{};
  WrittenObjects written_objects_;
  // Loading.
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
  std::vector<LoadEntry> loaded_;      // index - 1 -> class description or object slot
  std::vector<CPersistent*> objects_;  // parallel to loaded_: objects (back-references)
  int depth_ = 0;
  int current_schema_ = -1;
  // Shared by both directions: the running index of classes and objects.
  uint32_t next_index_ = 1;
};

}  // namespace vantre
