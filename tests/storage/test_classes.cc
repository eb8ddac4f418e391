/*
 * Registers the persistent test classes with their schemas and gives their Serialize bodies, along
 * with helpers that assemble archive bytes by hand and build nested chains. RegisterTestClasses
 * must run before a stream naming these classes is read. While loading, CTestItem and CTestProbe
 * record what GetObjectSchema answers, so a test can check the schema seen at each point of a
 * record.
 */
#include "tests/storage/test_classes.h"

#include "engine/storage/class_registry.h"

namespace vantre::testing_classes {

VANTRE_IMPLEMENT_CLASS(CTestItem, void, 7);
VANTRE_IMPLEMENT_CLASS(CTestSpecialItem, CTestItem, 9);
VANTRE_IMPLEMENT_CLASS(CTestProbe, void, 42);
VANTRE_IMPLEMENT_CLASS(CTestChain, void, 1);
VANTRE_IMPLEMENT_CLASS(CTestOther, void, 1);
VANTRE_IMPLEMENT_CLASS(CTestUnversioned, void, kUnversionedSchema);

void CTestItem::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    // Both queries come before the value is read, so a test can check whether a second query in
    // the same record gives the same answer.
    first_schema = ar.GetObjectSchema();
    second_schema = ar.GetObjectSchema();
  }
  ar.DWord(value);
}

void CTestSpecialItem::Serialize(CArchive& ar) {
  CTestItem::Serialize(ar);
  ar.Text(label);
}

void CTestProbe::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    ask_first = ar.ReadByte();
    if (ask_first) before_child = ar.GetObjectSchema();
    child = ar.ReadOwnedObject(nullptr);
    // after_child is taken once the child's whole record has been read, so a test can compare it
    // with before_child across a nested object.
    after_child = ar.GetObjectSchema();
  } else {
    ar.WriteByte(ask_first);
    ar.WriteObject(child.get());
  }
}

void CTestChain::Serialize(CArchive& ar) { ar.Object(next); }

void RegisterTestClasses() {
  RegisterClass(CTestItem::kClass);
  RegisterClass(CTestSpecialItem::kClass);
  RegisterClass(CTestProbe::kClass);
  RegisterClass(CTestChain::kClass);
  RegisterClass(CTestOther::kClass);
  RegisterClass(CTestUnversioned::kClass);
}

Bytes NewClass(uint16_t schema, std::string_view name) {
  Bytes b;
  b.reserve(6 + name.size());
  // Three little-endian words, then the raw name: NewClass(7, "CTestItem") gives FF FF 07 00 09 00
  // followed by the nine name bytes, 15 bytes in all.
  for (uint16_t word : {uint16_t{0xFFFF}, schema, static_cast<uint16_t>(name.size())}) {
    b.push_back(static_cast<uint8_t>(word));
    b.push_back(static_cast<uint8_t>(word >> 8));
  }
  for (char ch : name) b.push_back(static_cast<uint8_t>(ch));
  return b;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::unique_ptr<CTestChain> MakeChain(int length) {
  // Each new link takes the current head as its next, so the chain is built from its tail; a
  // length of 0 or less returns null.
  std::unique_ptr<CTestChain> head;
  for (int i = 0; i < length; ++i) {
    auto link = std::make_unique<CTestChain>();
    link->next = std::move(head);
    head = std::move(link);
  }
  return head;
}

}  // namespace vantre::testing_classes
