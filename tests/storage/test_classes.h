// A small class hierarchy that exercises object tagging without the engine's own classes, and
// helpers for building streams by hand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/archive.h"
#include "engine/storage/persistent.h"

namespace vantre::testing_classes {

// Root class, schema 7. When read, remembers what GetObjectSchema answered the first and second
// time.
class CTestItem : public CPersistent {
  VANTRE_DECLARE_CLASS(CTestItem)

 public:
  CTestItem() = default;
  explicit CTestItem(int32_t v) : value(v) {}
  void Serialize(CArchive& ar) override;

  int32_t value = 0;
  int first_schema = -2;
  int second_schema = -2;
};

// Derives from CTestItem, schema 9; adds a text.
class CTestSpecialItem : public CTestItem {
  VANTRE_DECLARE_CLASS(CTestSpecialItem)

 public:
  void Serialize(CArchive& ar) override;

  std::string label;
};

// Root class, schema 42. Its record: BYTE askFirst, then an owned child object of any class. It
// asks for its schema before the child when askFirst is set, and always once after the child.
class CTestProbe : public CPersistent {
  VANTRE_DECLARE_CLASS(CTestProbe)

 public:
  void Serialize(CArchive& ar) override;

  uint8_t ask_first = 0;
  std::unique_ptr<CPersistent> child;
  int before_child = -2;
  int after_child = -2;
};

// Root class, schema 1: a singly linked chain of owned objects, for nesting depth.
class CTestChain : public CPersistent {
  VANTRE_DECLARE_CLASS(CTestChain)

 public:
  void Serialize(CArchive& ar) override;

  std::unique_ptr<CTestChain> next;
};

// Unrelated root class, schema 1, empty record.
class CTestOther : public CPersistent {
  VANTRE_DECLARE_CLASS(CTestOther)

 public:
  void Serialize(CArchive&) override {}
};

// Registered without versioning: readable only with the exact schema, never writable.
class CTestUnversioned : public CPersistent {
  VANTRE_DECLARE_CLASS(CTestUnversioned)

 public:
  void Serialize(CArchive&) override {}
};

void RegisterTestClasses();

using Bytes = std::vector<uint8_t>;

inline std::string_view View(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The new-class tag with its schema and name, as a hand-made stream writes it.
Bytes NewClass(uint16_t schema, std::string_view name);

Bytes Join(std::initializer_list<Bytes> parts);

// A chain of `length` objects.
std::unique_ptr<CTestChain> MakeChain(int length);

}  // namespace vantre::testing_classes
