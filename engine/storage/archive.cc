/*
 * Reads and writes the archive's cells in little-endian order, and OBJECT cells whose indexes come
 * from one shared counter. Writing, each class and object takes the next index as it is written;
 * reading, ReadClassTag and LoadNewObject append to loaded_ and objects_ in the same order, so a
 * back-reference names the same entry on both sides. A class's first appearance carries its schema
 * and name, later ones an index tag.
 */
#include "engine/storage/archive.h"

#include <algorithm>
#include <bit>

#include "engine/base/gbk.h"
#include "engine/storage/class_registry.h"

namespace vantre {
namespace {

// Index 0 is never given out, since next_index_ starts at 1, so a zero tag means null. Indexes
// below 0x7FFF fit in one word, the 0x8000 bit marking a class; larger ones follow the 0x7FFF
// escape word as a dword, its top bit marking a class.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr size_t kMaxClassNameLength = 64;

[[noreturn]] void Fail(ArchiveCause cause, const char* what) { throw ArchiveError(cause, what); }

}  // namespace

CArchive::CArchive() : loading_(false) { out_.reserve(4096); }

CArchive::CArchive(std::span<const uint8_t> data) : loading_(true), in_(data) {}

void CArchive::Need(size_t n) const {
  if (n > Remaining()) Fail(ArchiveCause::EndOfFile, "unexpected end of stream");
}

void CArchive::ReadBytes(void* dst, size_t n) {
  Need(n);
  if (n) std::memcpy(dst, in_.data() + pos_, n);
  pos_ += n;
}

uint8_t CArchive::ReadByte() {
  Need(1);
  return in_[pos_++];
}

uint16_t CArchive::ReadWord() {
  Need(2);
  uint16_t v = static_cast<uint16_t>(in_[pos_] | (in_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t CArchive::ReadDWord() {
  Need(4);
  const uint8_t* p = in_.data() + pos_;
  uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  pos_ += 4;
  return v;
}

float CArchive::ReadFloat() {
  uint32_t bits = ReadDWord();
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

double CArchive::ReadDouble() {
  uint64_t lo = ReadDWord();
  uint64_t hi = ReadDWord();
  uint64_t bits = lo | (hi << 32);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

CRect CArchive::ReadRect() {
  // All 16 bytes are checked before any field is read; then each coordinate must lie within plus
  // or minus kMaxDocumentCoordinate.
  Need(16);
  CRect r;
  r.left = ReadInt();
  r.top = ReadInt();
  r.right = ReadInt();
  r.bottom = ReadInt();
  for (int32_t v : {r.left, r.top, r.right, r.bottom}) {
    if (v > kMaxDocumentCoordinate || v < -kMaxDocumentCoordinate)
      Fail(ArchiveCause::BadFormat, "rectangle out of range");
  }
  return r;
}

// A byte below 0xFF is the length; 0xFF brings a word, in which 0xFFFE marks the wide form
// (returned as SIZE_MAX) and 0xFFFF brings a dword. A 300-byte text starts FF 2C 01.
size_t CArchive::ReadTextLength() {
  uint8_t b = ReadByte();
  if (b < 0xFF) return b;
  uint16_t w = ReadWord();
  if (w == 0xFFFE) return SIZE_MAX;  // marks the 16-bit-character form
  if (w < 0xFFFF) return w;
  return ReadDWord();
}

std::string CArchive::ReadText() {
  size_t n = ReadTextLength();
  if (n == SIZE_MAX) {
    // Characters of two bytes each, counted by a second prefix.
    size_t chars = ReadTextLength();
    // Dividing Remaining() rather than doubling chars keeps the check free of overflow; a second
    // wide marker is refused.
    if (chars == SIZE_MAX || chars > Remaining() / 2)
      Fail(ArchiveCause::EndOfFile, "text runs past end of stream");
    std::string_view units(reinterpret_cast<const char*>(in_.data() + pos_), chars * 2);
    pos_ += chars * 2;
    return Utf16LeToGbk(units);
  }
  Need(n);
  std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
  pos_ += n;
  return s;
}

// The default of 2 is the smallest element, an OBJECT cell's tag word: with 10 bytes left, a count
// above 5 fails before any caller reserves space.
uint32_t CArchive::ReadCount(size_t minElementBytes) {
  uint32_t n = ReadWord();
  if (n == 0xFFFF) n = ReadDWord();
  if (minElementBytes && n > Remaining() / minElementBytes) {
    Fail(ArchiveCause::EndOfFile, "collection runs past end of stream");
  }
  return n;
}

void CArchive::WriteWord(uint16_t v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Append(b, 2);
}

void CArchive::WriteDWord(uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                  static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  Append(b, 4);
}

void CArchive::WriteFloat(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof v);
  WriteDWord(bits);
}

void CArchive::WriteDouble(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof v);
  WriteDWord(static_cast<uint32_t>(bits));
  WriteDWord(static_cast<uint32_t>(bits >> 32));
}

void CArchive::WriteRect(const CRect& r) {
  // Never write a rectangle the reader would refuse: the whole file would be lost for one object.
  for (int32_t v : {r.left, r.top, r.right, r.bottom})
    WriteInt(std::clamp(v, -kMaxDocumentCoordinate, kMaxDocumentCoordinate));
}

void CArchive::WriteText(std::string_view text) {
  size_t n = text.size();
  // The word form stops at 0xFFFD because a word of 0xFFFE would read back as the wide-text
  // marker; 0xFFFE bytes and more take the dword form.
  if (n < 0xFF) {
    WriteByte(static_cast<uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteByte(0xFF);
    WriteWord(static_cast<uint16_t>(n));
  } else {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteDWord(static_cast<uint32_t>(n));
  }
  Append(text.data(), n);
}

void CArchive::WriteCount(uint32_t count) {
  // 0xFFFF is the escape after which ReadCount expects a dword, so that count itself takes the
  // long form.
  if (count < 0xFFFF) {
    WriteWord(static_cast<uint16_t>(count));
  } else {
    WriteWord(0xFFFF);
    WriteDWord(count);
  }
}

void CArchive::Word(int16_t& v) {
  if (loading_) {
    v = static_cast<int16_t>(ReadWord());
  } else {
    WriteWord(static_cast<uint16_t>(v));
  }
}

void CArchive::WordAsInt(int32_t& v) {
  if (loading_) {
    // The int16 cast sign-extends: a stored 0xFFFF reads as -1, not 65535.
    v = static_cast<int16_t>(ReadWord());
  } else {
    WriteWord(static_cast<uint16_t>(v));
  }
}

void CArchive::WriteIndexTag(uint32_t index, bool isClass) {
  if (index < kBigObjectTag) {
    WriteWord(static_cast<uint16_t>(isClass ? (kClassTag | index) : index));
  } else {
    WriteWord(kBigObjectTag);
    WriteDWord(isClass ? (kBigClassTag | index) : index);
  }
}

void CArchive::WriteObject(const CPersistent* object) {
  if (loading_) Fail(ArchiveCause::BadFormat, "writing to a loading archive");
  if (!object) {
    WriteWord(kNullTag);
    return;
  }
  // Find returns 0 for an object not yet written; any other value is its index, written as a
  // back-reference.
  if (uint32_t index = written_objects_.Find(object)) {
    WriteIndexTag(index, false);
    return;
  }
  WriteNewObject(object, true);
}

void CArchive::WriteClassTag(const ClassInfo& cls) {
  if (loading_) Fail(ArchiveCause::BadFormat, "writing to a loading archive");
  if (cls.schema == kUnversionedSchema) Fail(ArchiveCause::BadSchema, "class cannot be written");
  // The slot comes from the address bits above the lowest four, masked to the 64 entries; a hit
  // skips the linear search of written_classes_.
  auto& cached = class_cache_[(reinterpret_cast<uintptr_t>(&cls) >> 4) & (class_cache_.size() - 1)];
  if (cached.first == &cls) {
    WriteIndexTag(cached.second, true);
    return;
  }
  for (const auto& entry : written_classes_) {
    if (entry.first == &cls) {
      cached = entry;
      WriteIndexTag(entry.second, true);
      return;
    }
  }
  // A class's first write: the marker, its schema, a word with the name length and the name's
  // bytes without terminator; the class then takes the next index.
  WriteWord(kNewClassTag);
  WriteWord(cls.schema);
  size_t len = std::strlen(cls.name);
  WriteWord(static_cast<uint16_t>(len));
  Append(cls.name, len);
  written_classes_.emplace_back(&cls, next_index_++);
}

void CArchive::WriteNewObject(const CPersistent* object, bool remember) {
  if (!object) {
    WriteWord(kNullTag);
    return;
  }
  // The class tag comes first and may take an index itself; the object takes the next one before
  // its record, as LoadNewObject does, so nested objects number alike on both sides. Serialize is
  // not const because it serves both directions.
  WriteClassTag(object->GetClassInfo());
  if (remember) written_objects_.Add(object, next_index_);
  ++next_index_;
  const_cast<CPersistent*>(object)->Serialize(*this);
}

// For the first table of 64 slots shift_ is 58, so the result is the top 6 bits, always below the
// table size.
size_t CArchive::WrittenObjects::Home(const CPersistent* object) const {
  // Multiplicative hashing keeps the top bits, which depend on every bit of the address; the low
  // bits of aligned addresses say little.
  return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) * 0x9E3779B97F4A7C15ULL) >>
                             shift_);
}

uint32_t CArchive::WrittenObjects::Find(const CPersistent* object) const {
  if (slots_.empty()) return 0;
  const size_t mask = slots_.size() - 1;
  // Ends at the object or at an empty slot, and the table is never full.
  for (size_t i = Home(object);; i = (i + 1) & mask) {
    if (slots_[i].object == object) return slots_[i].index;
    if (!slots_[i].object) return 0;
  }
}

void CArchive::WrittenObjects::Place(const CPersistent* object, uint32_t index) {
  const size_t mask = slots_.size() - 1;
  size_t i = Home(object);
  while (slots_[i].object) i = (i + 1) & mask;
  slots_[i] = {object, index};
}

void CArchive::WrittenObjects::Add(const CPersistent* object, uint32_t index) {
  // Growing here keeps the table at most half full, so Find and Place always reach an empty slot:
  // the 33rd object in 64 slots gives (32 + 1) * 2 = 66 > 64, so the table doubles to 128 and
  // every entry is placed again.
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    const size_t size = old.empty() ? 64 : old.size() * 2;
    slots_.assign(size, Slot{});
    shift_ = 64 - std::countr_zero(size);
    for (const Slot& slot : old) {
      if (slot.object) Place(slot.object, slot.index);
    }
  }
  Place(object, index);
  ++count_;
}

const ClassInfo* CArchive::ReadClassTag(uint32_t& backRef, uint16_t& schema, bool& isNull) {
  backRef = 0;
  isNull = false;
  uint16_t tag = ReadWord();
  uint32_t classIndex = 0;
  if (tag == kNullTag) {
    isNull = true;
    return nullptr;
  }
  // A new class description: the name must be under 64 bytes to fit the buffer and must be
  // registered, and an unversioned class must carry its own schema. It takes an index like an
  // object, a null in objects_ keeping the vectors parallel.
  if (tag == kNewClassTag) {
    schema = ReadWord();
    uint16_t len = ReadWord();
    if (len >= kMaxClassNameLength) Fail(ArchiveCause::BadClass, "class name too long");
    char name[kMaxClassNameLength];
    ReadBytes(name, len);
    const ClassInfo* cls = FindClass(std::string_view(name, len));
    if (!cls) Fail(ArchiveCause::BadClass, "unknown class");
    if (cls->schema == kUnversionedSchema && schema != cls->schema) {
      Fail(ArchiveCause::BadSchema, "schema of an unversioned class differs");
    }
    loaded_.push_back({cls, schema, true});
    objects_.push_back(nullptr);
    ++next_index_;
    return cls;
  }
  if (tag == kBigObjectTag) {
    uint32_t dw = ReadDWord();
    if (dw & kBigClassTag) {
      classIndex = dw & ~kBigClassTag;
    } else {
      backRef = dw;
    }
  } else if (tag & kClassTag) {
    classIndex = tag & ~kClassTag;
  } else {
    backRef = tag;
  }
  if (backRef) {
    // A back-reference must name an object entry already loaded, a class index a class entry; for
    // a back-reference the schema is left as the caller set it.
    if (backRef > loaded_.size() || loaded_[backRef - 1].is_class) {
      Fail(ArchiveCause::BadIndex, "reference to an undefined object");
    }
    return nullptr;
  }
  if (classIndex == 0 || classIndex > loaded_.size() || !loaded_[classIndex - 1].is_class) {
    Fail(ArchiveCause::BadIndex, "reference to an undefined class");
  }
  schema = loaded_[classIndex - 1].schema;
  return loaded_[classIndex - 1].cls;
}

CPersistent* CArchive::LoadNewObject(const ClassInfo* cls, uint16_t schema, const ClassInfo* base,
                                     std::unique_ptr<CPersistent>& owner) {
  // All checks come before creation, so a refused object is never constructed. The object is
  // entered before its record is read, so records nested in it can refer back to it and take later
  // indexes.
  if (base && !cls->DerivesFrom(*base)) Fail(ArchiveCause::BadClass, "object of the wrong class");
  if (!cls->create) Fail(ArchiveCause::BadClass, "class cannot be created");
  if (depth_ >= kMaxDepth) Fail(ArchiveCause::BadFormat, "objects nested too deeply");
  owner.reset(cls->create());
  loaded_.push_back({cls, schema, false});
  objects_.push_back(owner.get());
  ++next_index_;
  // current_schema_ and depth_ are restored on both paths, so after a nested record returns or
  // throws the outer record sees its own state again.
  int savedSchema = current_schema_;
  current_schema_ = schema;
  ++depth_;
  try {
    owner->Serialize(*this);
  } catch (...) {
    --depth_;
    current_schema_ = savedSchema;
    throw;
  }
  --depth_;
  current_schema_ = savedSchema;
  return owner.get();
}

std::unique_ptr<CPersistent> CArchive::ReadOwnedObject(const ClassInfo* base) {
  if (!loading_) Fail(ArchiveCause::BadFormat, "reading from a storing archive");
  uint32_t backRef;
  uint16_t schema = 0;
  bool isNull;
  const ClassInfo* cls = ReadClassTag(backRef, schema, isNull);
  std::unique_ptr<CPersistent> owner;
  if (isNull) return owner;
  // Every object has one owner and is written once; a second reference to it would give it two.
  if (backRef) Fail(ArchiveCause::BadIndex, "shared reference to an owned object");
  LoadNewObject(cls, schema, base, owner);
  return owner;
}

CPersistent* CArchive::ReadObjectReference(const ClassInfo* base,
                                           std::unique_ptr<CPersistent>& owner) {
  if (!loading_) Fail(ArchiveCause::BadFormat, "reading from a storing archive");
  uint32_t backRef;
  uint16_t schema = 0;
  bool isNull;
  const ClassInfo* cls = ReadClassTag(backRef, schema, isNull);
  if (isNull) return nullptr;
  if (backRef) {
    // ReadClassTag has checked that the index names an object entry; the earlier object stays
    // owned elsewhere and only its class is checked.
    CPersistent* earlier = objects_[backRef - 1];
    if (base && !earlier->IsKindOf(*base))
      Fail(ArchiveCause::BadClass, "object of the wrong class");
    return earlier;
  }
  return LoadNewObject(cls, schema, base, owner);
}

int CArchive::GetObjectSchema() {
  // Only the first call in a record gets the schema; LoadNewObject sets it afresh for each nested
  // record and restores the outer one afterwards.
  int schema = current_schema_;
  current_schema_ = -1;
  return schema;
}

}  // namespace vantre
