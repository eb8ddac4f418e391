/*
 * Feeds CArchive damaged, truncated and out-of-range streams and checks which ArchiveCause each
 * read throws. FailureOf turns a thrown ArchiveError into its cause's name, so case tables compare
 * plain strings, with "no error" meaning the read finished. The test classes are registered once
 * for the suite, before any stream names them. Streams are built with the test_classes helpers
 * NewClass, Join and View, and by writing objects through a second CArchive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/archive.h"
#include "tests/storage/test_classes.h"

namespace vantre {
namespace {

using namespace testing_classes;

// Gives "?" for a value outside the five causes listed.
const char* CauseName(ArchiveCause cause) {
  switch (cause) {
    case ArchiveCause::EndOfFile: return "EndOfFile";
    case ArchiveCause::BadIndex: return "BadIndex";
    case ArchiveCause::BadClass: return "BadClass";
    case ArchiveCause::BadSchema: return "BadSchema";
    case ArchiveCause::BadFormat: return "BadFormat";
  }
  return "?";
}

// Runs `read` and answers the cause it failed with, or "no error".
std::string FailureOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ArchiveError& e) {
    return CauseName(e.cause());
  }
  return "no error";
}

// Reads object cells, back-references allowed, until the stream is used up.
void ReadAllObjects(CArchive& in) {
  // Each newly read object's owner lands in this vector, and a back-reference leaves its slot
  // empty. The objects stay owned until the loop ends.
  std::vector<std::unique_ptr<CPersistent>> owners;
  while (in.Remaining() > 0) in.ReadObjectReference(nullptr, owners.emplace_back());
}

class ArchiveErrors : public ::testing::Test {
 protected:
  // Runs once before any test of the suite, so every stream below can name the test classes.
  static void SetUpTestSuite() { RegisterTestClasses(); }
};

TEST_F(ArchiveErrors, BadTagsAndClassDescriptions) {
  const Bytes item =
      Join({NewClass(7, "CTestItem"), {0x01, 0x00, 0x00, 0x00}});  // class 1, object 2
  struct Case {
    const char* label;
    Bytes stream;
    const char* cause;
  };
  // In these tags, {0x01, 0x80} is the class tag 0x8001, and 0x7FFF starts the long form followed
  // by a DWORD. Index 1 after item is a class, so a back-reference to it fails, and class tag
  // 0x8002 names object 2. An unversioned class passes only when stored with schema 0xFFFF.
  const Case cases[] = {
      {"unknown class name", NewClass(1, "CNoSuchClass"), "BadClass"},
      {"class names are case-sensitive", NewClass(7, "CTESTITEM"), "BadClass"},
      {"class name of 64 bytes", Join({NewClass(7, std::string(64, 'C')), Bytes(8)}), "BadClass"},
      {"class name of 63 bytes is only unknown", NewClass(7, std::string(63, 'C')), "BadClass"},
      {"undefined class index", {0x01, 0x80}, "BadIndex"},
      {"undefined class index, long form", {0xFF, 0x7F, 0x05, 0x00, 0x00, 0x80}, "BadIndex"},
      {"index zero, long form", {0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00}, "BadIndex"},
      {"undefined object index", {0x05, 0x00}, "BadIndex"},
      {"undefined object index, long form", {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}, "BadIndex"},
      {"back-reference to a class description", Join({item, {0x01, 0x00}}), "BadIndex"},
      {"class tag naming an object", Join({item, {0x02, 0x80}}), "BadIndex"},
      {"unversioned class stored with another schema", NewClass(3, "CTestUnversioned"),
       "BadSchema"},
      {"unversioned class stored with its own schema", NewClass(0xFFFF, "CTestUnversioned"),
       "no error"},
      {"valid back-reference", Join({item, {0x02, 0x00}}), "no error"},
  };
  for (const Case& c : cases) {
    CArchive in(View(c.stream));
    EXPECT_EQ(FailureOf([&] { ReadAllObjects(in); }), c.cause) << c.label;
  }
}

TEST_F(ArchiveErrors, CellsRunningPastTheEnd) {
  struct Case {
    const char* label;
    Bytes stream;
    std::function<void(CArchive&)> read;
  };
  auto text = [](CArchive& in) { in.ReadText(); };
  // Each stream promises more than it holds: five characters with two left, a WORD length of 256
  // with one byte, two 16-bit units for a count of three, 15 bytes for a 16-byte rectangle, 7 for
  // an 8-byte double.
  const Case cases[] = {
      {"text shorter than its prefix", {0x05, 'a', 'b'}, text},
      {"text with a WORD length", {0xFF, 0x00, 0x01, 'a'}, text},
      {"text with a DWORD length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, text},
      {"16-bit text shorter than its count",
       {0xFF, 0xFE, 0xFF, 0x03, 0x41, 0x00, 0x42, 0x00},
       text},
      {"16-bit text with a huge count",
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
       text},
      {"count larger than the elements left",
       {0x04, 0x00, 1, 2, 3, 4, 5, 6},
       [](CArchive& in) { in.ReadCount(2); }},
      {"rectangle cut short", Bytes(15), [](CArchive& in) { in.ReadRect(); }},
      {"double cut short", Bytes(7), [](CArchive& in) { in.ReadDouble(); }},
  };
  for (const Case& c : cases) {
    CArchive in(View(c.stream));
    EXPECT_EQ(FailureOf([&] { c.read(in); }), "EndOfFile") << c.label;
  }
}

// Coordinates beyond any page can only come from a damaged file; refusing them on reading keeps
// the sums of layout and painting inside 32 bits.
TEST_F(ArchiveErrors, RectangleFarOutsideAnyPageIsBadFormat) {
  // Each side goes out as four little-endian bytes; shifting the uint32 keeps negative values'
  // bits intact.
  auto rect = [](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Bytes bytes;
    for (int32_t v : {left, top, right, bottom}) {
      for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    }
    return bytes;
  };
  // ±far on every side is accepted; one past it on any side is BadFormat.
  const int32_t far = kMaxDocumentCoordinate;
  const struct {
    Bytes stream;
    const char* cause;
  } cases[] = {
      {rect(-far, -far, far, far), "no error"},
      {rect(0, 0, far + 1, 10), "BadFormat"},
      {rect(0, -far - 1, 10, 10), "BadFormat"},
  };
  for (const auto& c : cases) {
    CArchive in(View(c.stream));
    EXPECT_EQ(FailureOf([&] { in.ReadRect(); }), c.cause);
  }
  // and none is ever written: a rectangle out of range is clamped so the file still reads.
  CArchive out;
  // Writing clamps each side into [-far, far], so INT32_MIN comes back as -far and INT32_MAX as
  // far.
  out.WriteRect({INT32_MIN, -far - 1, far + 1, INT32_MAX});
  CArchive in(View(out.bytes()));
  EXPECT_EQ(in.ReadRect(), (CRect{-far, -far, far, far}));
}

// A huge count is refused from the bytes left, before any room is reserved for the elements.
TEST_F(ArchiveErrors, HugeCountFailsBeforeAllocating) {
  // A WORD 0xFFFF, then the DWORD count 0x7FFFFFFF, followed by only 16 zero bytes.
  Bytes stream = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  stream.resize(stream.size() + 16);
  CArchive in(View(stream));
  std::vector<std::unique_ptr<CTestItem>> items;
  EXPECT_EQ(FailureOf([&] { in.SerializeArray(items); }), "EndOfFile");
  // Capacity 0 shows no room was reserved before the count was refused.
  EXPECT_EQ(items.capacity(), 0u);
}

// A small stream with nested objects, a known-class tag, texts and counts, cut at every byte.
TEST_F(ArchiveErrors, EveryTruncationIsAnEndOfFile) {
  CTestProbe probe;
  probe.ask_first = 1;
  auto special = std::make_unique<CTestSpecialItem>();
  special->value = 3;
  special->label = "\xD6\xD0";
  probe.child = std::move(special);
  std::vector<std::unique_ptr<CTestItem>> items;
  items.push_back(std::make_unique<CTestItem>(1));
  items.push_back(std::make_unique<CTestSpecialItem>());
  CArchive out;
  out.WriteObject(&probe);
  out.WriteText("abc");
  out.SerializeArray(items);
  const Bytes full = out.bytes();

  auto readAll = [](CArchive& in) {
    in.ReadOwned<CTestProbe>();
    in.ReadText();
    std::vector<std::unique_ptr<CTestItem>> read;
    in.SerializeArray(read);
  };
  {
    CArchive in(View(full));
    // The whole stream must read cleanly and be used up; otherwise the truncation cases below
    // would prove nothing.
    ASSERT_EQ(FailureOf([&] { readAll(in); }), "no error");
    ASSERT_EQ(in.Remaining(), 0u);
  }
  // Every shorter prefix, the empty one included, must fail as EndOfFile and not as any other
  // cause.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    Bytes part(full.begin(), full.begin() + cut);
    CArchive in(View(part));
    EXPECT_EQ(FailureOf([&] { readAll(in); }), "EndOfFile") << "cut at " << cut;
  }
}

TEST_F(ArchiveErrors, NestingDeeperThanTheBoundIsAFormatError) {
  struct Case {
    int depth;
    const char* cause;
  };
  // Writing succeeds at both depths; only reading enforces kMaxDepth.
  const Case cases[] = {
      {CArchive::kMaxDepth, "no error"},
      {CArchive::kMaxDepth + 1, "BadFormat"},
  };
  for (const Case& c : cases) {
    auto chain = MakeChain(c.depth);
    CArchive out;
    out.WriteObject(chain.get());
    CArchive in(View(out.bytes()));
    EXPECT_EQ(FailureOf([&] { in.ReadOwned<CTestChain>(); }), c.cause) << c.depth;
  }
}

TEST_F(ArchiveErrors, UnversionedClassCannotBeWritten) {
  CTestUnversioned object;
  CArchive out;
  // The refusal comes before any byte reaches the stream, so not even a tag is left behind.
  EXPECT_EQ(FailureOf([&] { out.WriteObject(&object); }), "BadSchema");
  EXPECT_TRUE(out.bytes().empty());
}

}  // namespace
}  // namespace vantre
