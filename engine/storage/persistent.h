// The root of every class that can travel through an archive: run-time class information (name,
// schema, base class, default constructor) lets a reader create the right object from its class
// tag.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace vantre {

class CArchive;
class CPersistent;

// Schema of a class registered without versioning: its stored schema must match exactly, and it
// cannot be written.
constexpr uint16_t kUnversionedSchema = 0xFFFF;

struct ClassInfo {
  const char* name;
  uint16_t schema;
  const ClassInfo* base;     // null for a root class
  CPersistent* (*create)();  // default constructor; null for classes never created by name

  bool DerivesFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base) {
      if (c == &other) return true;
    }
    return false;
  }
};

class CPersistent {
 public:
  virtual ~CPersistent() = default;
  virtual const ClassInfo& GetClassInfo() const = 0;
  // Reads or writes the record, by the archive's direction.
  virtual void Serialize(CArchive& ar) = 0;

  bool IsKindOf(const ClassInfo& info) const { return GetClassInfo().DerivesFrom(info); }
};

// Safe downcast by class information (no RTTI needed across the class table).
template <typename T>
T* DynamicCast(CPersistent* object) {
  return object && object->IsKindOf(T::kClass) ? static_cast<T*>(object) : nullptr;
}
template <typename T>
const T* DynamicCast(const CPersistent* object) {
  return object && object->IsKindOf(T::kClass) ? static_cast<const T*>(object) : nullptr;
}

}  // namespace vantre

// In a class body: the class information of the class.
#define VANTRE_DECLARE_CLASS(Name)         \
 public:                                   \
  static const ::vantre::ClassInfo kClass; \
  const ::vantre::ClassInfo& GetClassInfo() const override { return kClass; }

// In one source file: defines the class information. Base is a class or `void` for a root class.
#define VANTRE_IMPLEMENT_CLASS(Name, Base, Schema)          \
  const ::vantre::ClassInfo Name::kClass {                  \
#Name, Schema, ::vantre::detail::BaseInfoOf < Base>(),  \
        []() -> ::vantre::CPersistent* { return new Name; } \
  }

namespace vantre::detail {
template <typename Base>
constexpr const ClassInfo* BaseInfoOf() {
  if constexpr (std::is_void_v<Base>) {
    return nullptr;
  } else {
    return &Base::kClass;
  }
}
}  // namespace vantre::detail
