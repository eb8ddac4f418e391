#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/archive.h"
#include "tests/storage/test_classes.h"

namespace vantre {
namespace {

using namespace testing_classes;

uint16_t WordAt(const Bytes& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t DWordAt(const Bytes& bytes, size_t at) {
  return WordAt(bytes, at) | (static_cast<uint32_t>(WordAt(bytes, at + 2)) << 16);
}

class ArchiveObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTestClasses(); }
};

TEST_F(ArchiveObjects, FirstObjectOfAClassCarriesSchemaAndName) {
  CTestItem item(5);
  CArchive out;
  out.WriteObject(&item);
  Bytes expected = NewClass(7, "CTestItem");
  expected.insert(expected.end(), {0x05, 0x00, 0x00, 0x00});
  EXPECT_EQ(out.bytes(), expected);

  CArchive in(View(out.bytes()));
  auto read = in.ReadOwned<CTestItem>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetClassInfo().name, std::string("CTestItem"));
  EXPECT_EQ(read->value, 5);
}

TEST_F(ArchiveObjects, NullObjectIsAZeroTag) {
  CArchive out;
  out.WriteObject(nullptr);
  EXPECT_EQ(out.bytes(), (Bytes{0x00, 0x00}));
  CArchive in(View(out.bytes()));
  EXPECT_EQ(in.ReadOwnedObject(nullptr), nullptr);
}

// Classes and objects share one running index: item class 1, item 2, special class 3, special 4,
// then the known-class tags 0x8001 and 0x8003 (objects 5 and 6).
TEST_F(ArchiveObjects, KnownClassesAreTaggedWithTheirIndex) {
  CTestItem first(1), third(3);
  CTestSpecialItem second, fourth;
  second.value = 2;
  second.label = "two";
  fourth.value = 4;
  fourth.label = "\xCB\xC4";
  CArchive out;
  const CPersistent* objects[] = {&first, &second, &third, &fourth};
  std::vector<size_t> starts;
  for (const CPersistent* object : objects) {
    starts.push_back(out.Position());
    out.WriteObject(object);
  }
  const Bytes& bytes = out.bytes();
  EXPECT_EQ(WordAt(bytes, starts[0]), 0xFFFF);
  EXPECT_EQ(WordAt(bytes, starts[1]), 0xFFFF);
  EXPECT_EQ(WordAt(bytes, starts[2]), 0x8001);
  EXPECT_EQ(WordAt(bytes, starts[3]), 0x8003);
  EXPECT_EQ(starts[3] - starts[2], 2u + 4u);  // tag and value only

  CArchive in(View(bytes));
  std::vector<std::unique_ptr<CTestItem>> read;
  for (int i = 0; i < 4; ++i) read.push_back(in.ReadOwned<CTestItem>());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(read[i]->value, i + 1);
  auto* special = DynamicCast<CTestSpecialItem>(read[3].get());
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->label, "\xCB\xC4");
  EXPECT_EQ(DynamicCast<CTestSpecialItem>(read[2].get()), nullptr);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ArchiveObjects, SameObjectWrittenTwiceIsABackReference) {
  CTestItem item(9);
  CArchive out;
  out.WriteObject(&item);
  size_t second = out.Position();
  out.WriteObject(&item);
  EXPECT_EQ(out.bytes().size(), second + 2);
  EXPECT_EQ(WordAt(out.bytes(), second), 2);  // the object's index; its class took 1

  {
    // An owner never shares: the second cell cannot give the object a second owner.
    CArchive in(View(out.bytes()));
    auto first = in.ReadOwned<CTestItem>();
    ASSERT_TRUE(first);
    try {
      in.ReadOwnedObject(nullptr);
      FAIL() << "owning read accepted a back-reference";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(e.cause(), ArchiveCause::BadIndex);
    }
  }
  {
    CArchive in(View(out.bytes()));
    std::unique_ptr<CPersistent> owner;
    CPersistent* first = in.ReadObjectReference(&CTestItem::kClass, owner);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, owner.get());
    std::unique_ptr<CPersistent> none;
    EXPECT_EQ(in.ReadObjectReference(&CTestItem::kClass, none), first);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(static_cast<CTestItem*>(first)->value, 9);
  }
}

// Indexes from 0x7FFF on use the long form: WORD 0x7FFF, then a DWORD index (classes with the top
// bit set).
TEST_F(ArchiveObjects, LongFormTagsBeyondTheShortIndexRange) {
  constexpr int kCount = 40000;  // item class 1, items 2 .. 40001
  std::vector<std::unique_ptr<CTestItem>> items;
  for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<CTestItem>(i));
  CTestSpecialItem lateFirst, lateSecond;  // class 40002, objects 40003 and 40004
  CArchive out;
  for (const auto& item : items) out.WriteObject(item.get());
  out.WriteObject(&lateFirst);
  size_t tags = out.Position();
  out.WriteObject(&lateSecond);
  out.WriteObject(items[0].get());       // index 2: short
  out.WriteObject(items[0x7FFD].get());  // index 0x7FFF: long
  out.WriteObject(items.back().get());   // index 40001: long
  out.WriteObject(&lateFirst);           // index 40003: long

  const Bytes& bytes = out.bytes();
  // New items keep their class's short tag 0x8001; the class first met past 0x7FFF needs the long
  // form for its second object, and so does every back-reference from index 0x7FFF on.
  EXPECT_EQ(WordAt(bytes, tags), 0x7FFF);
  EXPECT_EQ(DWordAt(bytes, tags + 2), 0x80000000u | 40002u);
  size_t refs = tags + 6 + 4 + 1;  // tag, value, empty label
  EXPECT_EQ(WordAt(bytes, refs), 2);
  EXPECT_EQ(WordAt(bytes, refs + 2), 0x7FFF);
  EXPECT_EQ(DWordAt(bytes, refs + 4), 0x7FFFu);
  EXPECT_EQ(WordAt(bytes, refs + 8), 0x7FFF);
  EXPECT_EQ(DWordAt(bytes, refs + 10), 40001u);
  EXPECT_EQ(DWordAt(bytes, refs + 16), 40003u);
  EXPECT_EQ(bytes.size(), refs + 20);

  CArchive in(View(bytes));
  std::vector<std::unique_ptr<CTestItem>> read;
  for (int i = 0; i < kCount; ++i) read.push_back(in.ReadOwned<CTestItem>());
  EXPECT_EQ(read.back()->value, kCount - 1);
  auto special1 = in.ReadOwned<CTestItem>();
  auto special2 = in.ReadOwned<CTestItem>();
  EXPECT_NE(DynamicCast<CTestSpecialItem>(special2.get()), nullptr);
  std::unique_ptr<CPersistent> none;
  EXPECT_EQ(in.ReadObjectReference(nullptr, none), read[0].get());
  EXPECT_EQ(in.ReadObjectReference(nullptr, none), read[0x7FFD].get());
  EXPECT_EQ(in.ReadObjectReference(nullptr, none), read.back().get());
  EXPECT_EQ(in.ReadObjectReference(nullptr, none), special1.get());
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ArchiveObjects, ObjectsMustDeriveFromTheClassAskedFor) {
  CTestOther other;
  CTestSpecialItem special;
  CArchive out;
  out.WriteObject(&special);
  out.WriteObject(&other);
  out.WriteObject(&other);

  CArchive in(View(out.bytes()));
  EXPECT_NE(in.ReadOwned<CTestItem>(), nullptr);  // a derived class is accepted
  auto expectBadClass = [](auto read) {
    try {
      read();
      FAIL() << "object of the wrong class accepted";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(e.cause(), ArchiveCause::BadClass);
    }
  };
  expectBadClass([&] { in.ReadOwned<CTestItem>(); });

  // The same check holds for a back-reference to an object of the wrong class.
  CArchive again(View(out.bytes()));
  again.ReadOwnedObject(nullptr);
  std::unique_ptr<CPersistent> owner;
  ASSERT_NE(again.ReadObjectReference(nullptr, owner), nullptr);
  expectBadClass([&] {
    std::unique_ptr<CPersistent> none;
    again.ReadObjectReference(&CTestItem::kClass, none);
  });
}

// A record may ask for its schema once; a nested record in between has its own answer and leaves
// the outer record's state as it was.
TEST_F(ArchiveObjects, SchemaIsAnsweredOncePerRecord) {
  struct Case {
    uint8_t ask_first;
    int before_child;
    int after_child;
  };
  const Case cases[] = {
      {1, 42, -1},  // asked before the child: the later question gets -1
      {0, -2, 42},  // not asked before the child: still answered after it
  };
  for (const Case& c : cases) {
    CTestProbe probe;
    probe.ask_first = c.ask_first;
    probe.child = std::make_unique<CTestItem>(3);
    CArchive out;
    out.WriteObject(&probe);
    EXPECT_EQ(out.GetObjectSchema(), -1);

    CArchive in(View(out.bytes()));
    auto read = in.ReadOwned<CTestProbe>();
    EXPECT_EQ(read->before_child, c.before_child);
    EXPECT_EQ(read->after_child, c.after_child);
    auto* child = DynamicCast<CTestItem>(read->child.get());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->first_schema, 7);
    EXPECT_EQ(child->second_schema, -1);
    EXPECT_EQ(in.GetObjectSchema(), -1);
  }
}

// A class met again through its index tag answers with the schema stored at its first appearance,
// whatever the class's current schema.
TEST_F(ArchiveObjects, KnownClassAnswersTheSchemaStoredWithIt) {
  Bytes stream = NewClass(5, "CTestItem");
  stream.insert(stream.end(), {0x0A, 0x00, 0x00, 0x00, 0x01, 0x80, 0x0B, 0x00, 0x00, 0x00});
  CArchive in(View(stream));
  auto a = in.ReadOwned<CTestItem>();
  auto b = in.ReadOwned<CTestItem>();
  EXPECT_EQ(a->first_schema, 5);
  EXPECT_EQ(b->first_schema, 5);
  EXPECT_EQ(b->value, 11);
}

TEST_F(ArchiveObjects, ArraysCountTheirElements) {
  std::vector<std::unique_ptr<CTestItem>> items;
  items.push_back(std::make_unique<CTestItem>(1));
  items.push_back(nullptr);
  items.push_back(std::make_unique<CTestSpecialItem>());
  CArchive out;
  out.SerializeArray(items);
  EXPECT_EQ(WordAt(out.bytes(), 0), 3);

  CArchive in(View(out.bytes()));
  std::vector<std::unique_ptr<CTestItem>> read;
  read.push_back(std::make_unique<CTestItem>(100));  // reading appends
  in.SerializeArray(read);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0]->value, 100);
  EXPECT_EQ(read[1]->value, 1);
  EXPECT_EQ(read[2], nullptr);
  EXPECT_NE(DynamicCast<CTestSpecialItem>(read[3].get()), nullptr);
}

}  // namespace
}  // namespace vantre
