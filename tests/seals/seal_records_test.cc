// The records of the seals: every stored layout reads into the right fields and is written back in
// the newest layout; a document of seals reads back byte for byte; damage ends in a refusal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/model/document_classes.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/storage/archive.h"
#include "engine/text/single_row_text.h"
#include "engine/text/text_frame.h"
#include "tests/shapes/record_bytes.h"
#include "tests/support/seal_documents.h"

namespace vantre {
namespace {

using testing::RecordBytes;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kNull = 0;

// A round seal record of `schema` with empty arcs and no parts: what each layout holds.
Bytes RoundSealRecord(int schema) {
  // Fields are appended in the order the reader consumes them. Every layout shares the prefix, and
  // each schema from 2001 to 2004 adds its own tail. So a record of schema N is the record of N-1
  // plus one more block.
  RecordBytes b;
  b.NewClass("CSeal", static_cast<uint16_t>(schema));
  b.Rect(10, 20, 400, 410).DWord(1).DWord(0);
  b.Word(0).Word(0);          // no characters above or below
  b.Word(kNull).Word(kNull);  // no ring, no star
  b.DWord(140).DWord(210).DWord(160).DWord(190);
  b.Word(kNull);  // no first bottom text
  // The edit password and the seal mark 777 are present in every layout.
  b.Text("edit").DWord(777);
  // Schema 2001 adds the round type word, which is 3 here and read as 0 before 2001, followed by
  // four doublewords.
  if (schema >= 2001) b.Word(3).DWord(11).DWord(12).DWord(13).DWord(14);
  if (schema >= 2002) b.Word(kNull);
  // From schema 2003 on, the object name is stored. From 2004 on, the use password follows it.
  if (schema >= 2003) b.Text(schema >= 2003 ? "Seal9" : "");
  if (schema >= 2004) b.Text("use");
  return b.bytes();
}

// The whole buffer must be consumed. A reader that takes too few or too many bytes for a layout
// fails here, even if the fields look right.
std::unique_ptr<CBasicObj> ReadObject(const Bytes& bytes) {
  CArchive ar(std::span<const uint8_t>(bytes.data(), bytes.size()));
  auto object = ar.ReadOwned<CBasicObj>();
  EXPECT_EQ(ar.Remaining(), 0u);
  return object;
}

Bytes Write(const CBasicObj& object) {
  CArchive ar;
  ar.WriteOwnedObject(&object);
  return ar.TakeBytes();
}

TEST(SealRecords, EveryRoundSealLayoutReadsAndIsWrittenBackInTheNewest) {
  RegisterDocumentClasses();
  for (int schema = 2000; schema <= 2004; ++schema) {
    SCOPED_TRACE(schema);
    std::unique_ptr<CBasicObj> object = ReadObject(RoundSealRecord(schema));
    auto* seal = DynamicCast<CSeal>(object.get());
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->GetRect(), (CRect{10, 20, 400, 410}));
    EXPECT_EQ(seal->GetLock(), 1);
    EXPECT_EQ(seal->upper_radius(), 140);
    EXPECT_EQ(seal->upper_step(), 210);
    EXPECT_EQ(seal->lower_radius(), 160);
    EXPECT_EQ(seal->lower_step(), 190);
    EXPECT_EQ(seal->GetEditPassword(), "edit");
    EXPECT_EQ(seal->seal_mark(), 777u);
    EXPECT_EQ(seal->round_type(), schema >= 2001 ? 3 : 0);
    EXPECT_EQ(seal->GetObjectName(), schema >= 2003 ? "Seal9" : "");
    EXPECT_EQ(seal->GetPassword(), schema >= 2004 ? "use" : "");
    // Written back: the newest layout, holding what was read and the defaults of the rest.
    std::unique_ptr<CBasicObj> again = ReadObject(Write(*seal));
    // Reading the written bytes and writing them again must give identical bytes. This makes the
    // writer's output a fixed point, whichever layout was read.
    EXPECT_EQ(Write(*again), Write(*seal));
    if (schema == 2004) {
      // For the newest schema, the writer must produce exactly the hand-spelled fixture. This pins
      // the written layout to the one RoundSealRecord describes.
      EXPECT_EQ(Write(*seal), RoundSealRecord(2004));
    }
  }
}

// The body of an object's record: its bytes after the class tag.
Bytes BodyOf(const CBasicObj& object) {
  const Bytes all = Write(object);
  // The tag is three words (0xFFFF, schema, name length) followed by the name, as
  // RecordBytes::NewClass lays it out. For a five-letter name such as "CSeal", the body starts at
  // byte 6 + 5 = 11.
  const size_t tag = 6 + std::string(object.GetClassInfo().name).size();
  return Bytes(all.begin() + static_cast<std::ptrdiff_t>(tag), all.end());
}

TEST(SealRecords, EverySquareSealLayoutReadsAndIsWrittenBackInTheNewest) {
  RegisterDocumentClasses();
  // Schema 2000 starts with the frame record without its wrap block, as a one-row box stores it.
  CSingleRowText oneRow(CRect{5, 6, 205, 236});
  CTextFrame frame(CRect{5, 6, 205, 236});
  frame.set_round_type(2);
  for (int schema = 2000; schema <= 2002; ++schema) {
    SCOPED_TRACE(schema);
    RecordBytes b;
    b.NewClass("CRectSeal", static_cast<uint16_t>(schema));
    b.Append(schema == 2000 ? BodyOf(oneRow) : BodyOf(frame));
    b.Text("pw").DWord(31);
    if (schema >= 2002) b.Text("use");
    std::unique_ptr<CBasicObj> object = ReadObject(b.bytes());
    auto* seal = DynamicCast<CRectSeal>(object.get());
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->GetRect(), (CRect{5, 6, 205, 236}));
    EXPECT_EQ(seal->GetPassword(), "pw");
    EXPECT_EQ(seal->seal_mark(), 31u);
    EXPECT_EQ(seal->use_password(), schema >= 2002 ? "use" : "");
    EXPECT_EQ(seal->round_type(), schema >= 2001 ? 2 : 0);
    const Bytes written = Write(*seal);
    // The schema word follows the 0xFFFF tag at bytes 2 and 3, low byte first. Every layout read
    // is written back as 0x07D2.
    EXPECT_EQ(written[2], 0xD2);  // schema 2002
    EXPECT_EQ(written[3], 0x07);
    EXPECT_EQ(Write(*ReadObject(written)), written);
  }
}

TEST(SealRecords, ForeignPartsAndUnknownLayoutsAreRefused) {
  RegisterDocumentClasses();
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes future = RoundSealRecord(2004);
  future[2] = 0xD5;  // schema 2005
  Bytes past = RoundSealRecord(2000);
  past[2] = 0xCF;  // schema 1999
  // A line where the ring belongs.
  RecordBytes wrongRing;
  // After the rectangle, two doublewords and the two zero character counts, the next word is where
  // the ring reference belongs.
  wrongRing.NewClass("CSeal", 2000).Rect(0, 0, 10, 10).DWord(0).DWord(0).Word(0).Word(0);
  wrongRing.NewClass("CLine", 2000).Rect(0, 0, 1, 1).DWord(0).DWord(0).DWord(0).DWord(0).DWord(1);
  const Case cases[] = {{"newer layout", future},
                        {"older layout", past},
                        {"a line as ring", wrongRing.bytes()},
                        {"cut short", Bytes(future.begin(), future.end() - 3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CArchive ar(std::span<const uint8_t>(c.bytes.data(), c.bytes.size()));
    // Each case must end in an ArchiveError thrown from the read, not in a partial object.
    EXPECT_THROW(ar.ReadOwned<CBasicObj>(), ArchiveError);
  }
}

TEST(SealRecords, ADocumentOfSealsRoundTripsByteForByte) {
  // The sample's first object is a round seal and its third a square seal. The last two are kept
  // as TButton and CDrawObj; the second object is not checked.
  auto doc = samples::MakeSealsDocument();
  const Bytes bytes = WriteNativeDocument(*doc);
  CVexaData read;
  ASSERT_TRUE(ReadNativeDocument(read, bytes, {}, false).ok());
  EXPECT_EQ(WriteNativeDocument(read), bytes);
  const auto& objects = read.SheetAt(0)->PageAt(0)->objects();
  ASSERT_EQ(objects.size(), 5u);
  const auto* round = DynamicCast<CSeal>(objects[0].get());
  ASSERT_TRUE(round);
  EXPECT_EQ(round->upper_chars().size(), 6u);
  EXPECT_EQ(round->lower_chars().size(), 5u);
  // Parent links are rebuilt on reading, so each arc character points back to the seal that owns
  // it.
  EXPECT_EQ(round->upper_chars()[0]->GetParent(), round);
  EXPECT_TRUE(round->bottom_text(1));
  EXPECT_EQ(round->GetPassword(), "use");
  EXPECT_EQ(round->GetEditPassword(), "edit");
  EXPECT_TRUE(DynamicCast<CRectSeal>(objects[2].get()));
  EXPECT_STREQ(objects[3]->GetClassInfo().name, "TButton");
  EXPECT_STREQ(objects[4]->GetClassInfo().name, "CDrawObj");
}

TEST(SealRecords, TheSeedDocumentIsTheSampleAndRoundTrips) {
  std::vector<uint8_t> seed;
  int error = 0;
  ASSERT_TRUE(
      ReadWholeFile(std::string(VANTRE_FUZZ_CORPUS_DIR) + "/document/seals.qwd", seed, error));
  // The stored seed must equal what the sample builds today. Any change to the writer or to the
  // sample makes this fail until the file is written again.
  EXPECT_EQ(seed, WriteNativeDocument(*samples::MakeSealsDocument()));
  CVexaData read;
  ASSERT_TRUE(ReadNativeDocument(read, seed, {}, false).ok());
  EXPECT_EQ(WriteNativeDocument(read), seed);
}

TEST(SealRecords, DamageAnywhereEndsInACleanRefusal) {
  const Bytes bytes = WriteNativeDocument(*samples::MakeSealsDocument());
  // Every seventh length is tried. Each shorter prefix, including the empty one at n = 0, must be
  // refused. Flipping the byte at n stays in range because n < size.
  for (size_t n = 0; n < bytes.size(); n += 7) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    CVexaData doc;
    EXPECT_FALSE(ReadNativeDocument(doc, cut, {}, false).ok()) << n;
    Bytes flipped = bytes;
    flipped[n] ^= 0xFF;
    CVexaData other;
    (void)ReadNativeDocument(other, flipped, {}, false);  // may read; must not crash
  }
}

}  // namespace
}  // namespace vantre
