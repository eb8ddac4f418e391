// Damaged streams: every way of cutting a document short, and seeded random damage, ends the read
// with a status and never a crash; a failed read leaves a new empty document without a file name,
// and a read that succeeds gives a document that writes and reads again.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "tests/support/sample_documents.h"
#include "tests/support/stored_layouts.h"

namespace vantre {
namespace {

using Bytes = std::vector<uint8_t>;

class DamagedStreams : public ::testing::Test {
 protected:
  // Reads `damaged` into a document that had a file name; answers the status. Failures of the
  // outcome are reported against `what`.
  ReadStatus ReadDamaged(const Bytes& damaged, const std::string& password,
                         const std::string& what) {
    CVexaData doc;
    doc.set_file_name("/nowhere/damaged.qwd");
    doc.SetModified(true);
    ReadResult result = ReadNativeDocument(doc, damaged, password, false);
    EXPECT_FALSE(doc.modified()) << what;
    if (result.ok()) {
      // Whatever was read must be a document the engine can store and take back.
      Bytes written = WriteNativeDocument(doc);
      CVexaData again;
      EXPECT_TRUE(ReadNativeDocument(again, written, doc.FilePassword, false).ok()) << what;
      EXPECT_EQ(WriteNativeDocument(again), written) << what;
    } else if (result.status != ReadStatus::Empty) {
      EXPECT_FALSE(result.message.empty()) << what;
      EXPECT_EQ(doc.file_name(), "") << what;
      EXPECT_EQ(doc.SheetCount(), 1) << what;
      EXPECT_EQ(WriteNativeDocument(doc), fresh_) << what;
    }
    return result.status;
  }

  const Bytes fresh_ = samples::NewDocumentBytes();
};

TEST_F(DamagedStreams, EveryTruncationOfTheNewDocumentIsCorrupt) {
  const Bytes stream = samples::NewDocumentStream();
  ASSERT_EQ(stream.size(), 529u);
  for (size_t cut = 1; cut < stream.size(); ++cut) {
    Bytes head(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
    ASSERT_EQ(ReadDamaged(head, "", "cut at " + std::to_string(cut)), ReadStatus::Corrupt) << cut;
  }
}

TEST_F(DamagedStreams, AnEmptyStreamChangesNothing) {
  auto rich = samples::MakeRichDocument();
  const Bytes before = WriteNativeDocument(*rich);
  EXPECT_EQ(ReadNativeDocument(*rich, {}, "", false).status, ReadStatus::Empty);
  EXPECT_EQ(WriteNativeDocument(*rich), before);
}

TEST_F(DamagedStreams, TruncationsOfRichAndOlderStreamsAreCorrupt) {
  auto rich = samples::MakeRichDocument("pw");
  struct Stream {
    const char* name;
    Bytes bytes;
  };
  const Stream streams[] = {
      {"rich", WriteNativeDocument(*rich)},
      {"rich, oldest layouts", samples::WriteWithLayout(*rich, {2000, 2000, 2000, 2000})},
  };
  for (const Stream& s : streams) {
    // Every cut point through the header and the first records (where every class is described),
    // then a stride through the body text, which repeats the same few records, and every cut point
    // again through the last records.
    const size_t dense = std::min<size_t>(s.bytes.size(), 2048);
    for (size_t cut = 1; cut < s.bytes.size();
         cut += (cut < dense || cut + 256 > s.bytes.size()) ? 1 : 53) {
      Bytes head(s.bytes.begin(), s.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      ASSERT_EQ(ReadDamaged(head, "pw", std::string(s.name) + " cut at " + std::to_string(cut)),
                ReadStatus::Corrupt)
          << s.name << " cut at " << cut;
    }
  }
}

// `stream` (one sheet named `sheetName`, nothing after the sheet but a document information of a
// class not met before) with the sheet's page array emptied: the count becomes 0 and the pages'
// records go, up to the SheetId cell that follows them.
Bytes WithoutPages(const Bytes& stream, const std::string& sheetName) {
  const std::string name = "CWorkForm";
  auto at = std::search(stream.begin(), stream.end(), name.begin(), name.end());
  if (at == stream.end()) return {};
  const size_t count = static_cast<size_t>(at - stream.begin()) + name.size();
  Bytes sheetFields = {0x00, 0xE9, 0x00, 0x00, static_cast<uint8_t>(sheetName.size())};
  sheetFields.insert(sheetFields.end(), sheetName.begin(), sheetName.end());
  auto fields = std::search(stream.begin() + static_cast<std::ptrdiff_t>(count), stream.end(),
                            sheetFields.begin(), sheetFields.end());
  if (fields == stream.end()) return {};
  Bytes out(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(count));
  out.push_back(0);
  out.push_back(0);
  out.insert(out.end(), fields, stream.end());
  return out;
}

TEST_F(DamagedStreams, ASheetWithoutPagesAndAbsurdColumnsGetsAPageOfAtMostFiveColumns) {
  struct Case {
    const char* what;
    int32_t columns, interval, width, left, right;
    size_t built;
  };
  const Case cases[] = {
      {"ordinary", 2, 65, 2100, 200, 200, 2},
      {"huge column count", 2'000'000'000, 1'784'827'764, 2100, 200, 200, 5},
      {"extreme page", 7, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX, 5},
      {"negative column count", -5, -1'000'000'000, INT32_MIN, INT32_MAX, INT32_MIN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVexaData source;
    CWorkForm& sheet = *source.SheetAt(0);
    sheet.SheetName = "S";
    sheet.PageColNum = c.columns;
    sheet.PageColInterval = c.interval;
    sheet.PageWidth = c.width;
    sheet.PageLeftMargin = c.left;
    sheet.PageRightMargin = c.right;
    const Bytes stream = WithoutPages(WriteNativeDocument(source), "S");
    ASSERT_FALSE(stream.empty());

    CVexaData doc;
    ASSERT_TRUE(ReadNativeDocument(doc, stream, "", false).ok());
    const CWorkForm& read = *doc.SheetAt(0);
    EXPECT_EQ(read.PageColNum, c.columns);
    ASSERT_EQ(read.PageCount(), 1);
    EXPECT_EQ(read.PageAt(0)->text_flow().size(), c.built);
    const Bytes written = WriteNativeDocument(doc);
    CVexaData again;
    ASSERT_TRUE(ReadNativeDocument(again, written, "", false).ok());
    EXPECT_EQ(WriteNativeDocument(again), written);
  }
}

// One seeded change of the kind damaged files and hostile inputs show: bit flips, bytes set to the
// values that mean "long form" or "new class" in the stream, inserted and removed stretches,
// repeated stretches, and tags pointing at arbitrary indexes.
Bytes Damage(const Bytes& original, std::mt19937& rng) {
  Bytes b = original;
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
  const int changes = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < changes && !b.empty(); ++i) {
    size_t at = pick(b.size());
    switch (rng() % 7) {
      case 0: b[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
      case 1: {
        static constexpr uint8_t kValues[] = {0x00, 0xFF, 0x7F, 0x80, 0xFE, 0x01};
        b[at] = kValues[rng() % std::size(kValues)];
        break;
      }
      case 2: {
        Bytes extra(1 + pick(8));
        for (auto& x : extra) x = static_cast<uint8_t>(rng());
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
        break;
      }
      case 3: {
        size_t n = std::min(b.size() - at, 1 + pick(16));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                b.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 4: {
        size_t n = std::min(b.size() - at, 1 + pick(64));
        Bytes chunk(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(at + n));
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size())), chunk.begin(),
                 chunk.end());
        break;
      }
      case 5:
        if (at + 1 < b.size()) {
          static constexpr uint16_t kWords[] = {0xFFFF, 0x7FFF, 0x8000, 0xFFFE, 0x0000};
          uint16_t w = kWords[rng() % std::size(kWords)];
          if (w == 0x8000) w |= static_cast<uint16_t>(rng() % 40);
          b[at] = static_cast<uint8_t>(w);
          b[at + 1] = static_cast<uint8_t>(w >> 8);
        }
        break;
      default:
        if (at + 3 < b.size()) {
          uint32_t v = rng();
          for (int k = 0; k < 4; ++k)
            b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
        }
        break;
    }
  }
  return b;
}

TEST_F(DamagedStreams, SeededRandomDamageEndsCleanly) {
  auto rich = samples::MakeRichDocument();
  auto older = samples::MakeRichDocument();
  struct Target {
    const char* name;
    Bytes bytes;
    int rounds;
  };
  const Target targets[] = {
      {"new document", fresh_, 2500},
      {"rich", WriteNativeDocument(*rich), 500},
      {"rich, oldest layouts", samples::WriteWithLayout(*older, {2000, 2000, 2000, 2000}), 200},
      {"two mixed pages", WriteNativeDocument(*samples::MakeMixedTextDocument(2)), 200},
  };
  std::mt19937 rng(20240315);
  for (const Target& t : targets) {
    int ok = 0;
    for (int round = 0; round < t.rounds; ++round) {
      Bytes damaged = Damage(t.bytes, rng);
      ok += ReadDamaged(damaged, "", std::string(t.name) + " round " + std::to_string(round)) ==
            ReadStatus::Ok;
      if (HasFailure()) return;
    }
    // Most damage is noticed; some (a changed colour, a flipped bit in a text) is not, and must
    // read.
    EXPECT_LT(ok, t.rounds) << t.name;
  }
}

}  // namespace
}  // namespace vantre
