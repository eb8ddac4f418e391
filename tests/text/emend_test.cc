/*
 * Tests the archive form of revision histories. CEmendInfo is written as a counted array of CEmend
 * entries, the schema 1 form that holds one entry inline can still be read, malformed histories
 * raise ArchiveError, and SameAs compares entries. Expected bytes are built with StreamBuilder, so
 * the exact layout is fixed.
 */
#include "engine/text/emend.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "engine/text/attribute.h"

namespace vantre {
namespace {

using testing_util::Bytes;
using testing_util::LoadObject;
using testing_util::RoundTrip;
using testing_util::StoreObject;
using testing_util::StreamBuilder;

// Under schema 2, the entry count comes first. Each entry then has its class (named in full the
// first time), its author text, its kind as a word (insert is 2, delete is 1) and its time as an
// eight-byte double.
TEST(EmendRecords, CurrentFormIsACountedArray) {
  CEmendInfo history;
  history.Append("ann", kEmendInsert, 38000.5);
  history.Append("bob", kEmendDelete, 38001.75);

  Bytes expected = StreamBuilder()
                       .NewClass("CEmendInfo", 2)
                       .Word(2)
                       .NewClass("CEmend", 1)
                       .Text("ann")
                       .Word(2)
                       .Double(38000.5)
                       .Word(0x8003)  // the class of the first entry, by index
                       .Text("bob")
                       .Word(1)
                       .Double(38001.75)
                       .bytes();
  EXPECT_EQ(StoreObject(history), expected);

  auto back = RoundTrip(history);
  ASSERT_EQ(back->entries.size(), 2u);
  EXPECT_EQ(back->entries[1]->author, "bob");
  EXPECT_EQ(back->entries[1]->kind, kEmendDelete);
  EXPECT_EQ(back->entries[1]->time, 38001.75);
  EXPECT_EQ(back->Last()->author, "bob");
}

// A schema 1 CEmendInfo inside a CAttrib_Emend holds one entry's fields directly, and kind 1 is
// read as kEmendDelete. Storing it again writes schema 2. Bytes 0 and 1 are the 0xFFFF new-class
// mark, so byte 2 is the schema's low byte.
TEST(EmendRecords, FirstFormHeldOneEntryInline) {
  Bytes stored = StreamBuilder()
                     .NewClass("CAttrib_Emend", 2000)
                     .Word(36)
                     .NewClass("CEmendInfo", 1)
                     .Text("\xB9\xDC\xC0\xED\xD4\xB1")  // 管理员
                     .Word(1)
                     .Double(37000.25)
                     .bytes();
  auto attribute = LoadObject<CAttrib_Emend>(stored);
  const CEmendInfo* history = attribute->history();
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(history->entries.size(), 1u);
  EXPECT_EQ(history->entries[0]->author, "\xB9\xDC\xC0\xED\xD4\xB1");
  EXPECT_EQ(history->entries[0]->kind, kEmendDelete);
  EXPECT_EQ(history->entries[0]->time, 37000.25);

  // Written back in the current form.
  Bytes rewritten = StoreObject(*history);
  EXPECT_EQ(rewritten[2], 2);  // schema low byte
  EXPECT_EQ(RoundTrip(*history)->entries.size(), 1u);
}

// Each of these fails with an ArchiveError: schema 0, a null entry reference (a zero word) in the
// array, and an entry whose class is CAttribute instead of CEmend.
TEST(EmendRecords, BadHistoriesGiveArchiveErrors) {
  Bytes unknownLayout = StreamBuilder().NewClass("CEmendInfo", 0).Word(0).bytes();
  EXPECT_THROW(LoadObject<CEmendInfo>(unknownLayout), ArchiveError);
  Bytes nullEntry = StreamBuilder().NewClass("CEmendInfo", 2).Word(1).Word(0).bytes();
  EXPECT_THROW(LoadObject<CEmendInfo>(nullEntry), ArchiveError);
  Bytes wrongEntryClass = StreamBuilder()
                              .NewClass("CEmendInfo", 2)
                              .Word(1)
                              .NewClass("CAttribute", 2000)
                              .Word(1)
                              .bytes();
  EXPECT_THROW(LoadObject<CEmendInfo>(wrongEntryClass), ArchiveError);
}

// SameAs matches author and kind but ignores time. SameHistory treats two nulls as equal and a
// single null as different.
TEST(EmendRecords, EqualityIgnoresTimes) {
  CEmendInfo a;
  a.Append("ann", kEmendInsert, 1.0);
  CEmendInfo b = a;
  b.entries[0]->time = 2.0;
  EXPECT_TRUE(a.SameAs(b));
  b.entries[0]->kind = kEmendDelete;
  EXPECT_FALSE(a.SameAs(b));
  EXPECT_TRUE(SameHistory(nullptr, nullptr));
  EXPECT_FALSE(SameHistory(&a, nullptr));
}

}  // namespace
}  // namespace vantre
