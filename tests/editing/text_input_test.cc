// Text from outside: character messages, input-method results, plain text and formatted text.
#include "engine/text/editing/text_input.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/document_classes.h"
#include "engine/model/table_page.h"
#include "engine/storage/archive.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// Tests the input helpers outside any view. GbkCharAssembler turns character-message bytes into
// stored units, SplitImeResult cuts an input-method string at script changes, and PlainTextToUnits
// converts plain text. EncodeFormattedText and DecodeFormattedText carry runs, with their formats
// and inline objects, through a byte vector. Units wraps SingleByteToStored so that ASCII
// expectations are written in stored form. The formatted-text tests call RegisterDocumentClasses
// before encoding or decoding.
std::string Units(std::string_view plain) { return SingleByteToStored(plain); }

TEST(GbkCharAssemblerTest, JoinsPairsAndDropsControlBytes) {
  GbkCharAssembler a;
  // Control bytes such as bell and tab yield nothing, and no state is left waiting.
  EXPECT_FALSE(a.Feed(0x07));
  EXPECT_FALSE(a.Feed('\t'));
  EXPECT_EQ(a.Feed('x'), Units("x"));
  // A lead byte yields nothing until its trail arrives; the two then come out as one character.
  EXPECT_FALSE(a.Feed(0xD6));
  EXPECT_EQ(a.Feed(0xD0), std::string("\xD6\xD0"));
  // A lead byte followed by something that is no trail byte is dropped.
  EXPECT_FALSE(a.Feed(0xD6));
  // After a dropped lead byte, the space that broke the pair still comes out as itself.
  EXPECT_EQ(a.Feed(' '), Units(" "));
}

TEST(SplitImeResultTest, CutsAtScriptChanges) {
  // Chinese and Latin alternate twice, which gives four segments in order.
  const std::vector<std::string> segments = SplitImeResult(Utf8ToGbk("中文abc字d"));
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(GbkToUtf8(segments[0]), "中文");
  EXPECT_EQ(segments[1], "abc");
  EXPECT_EQ(GbkToUtf8(segments[2]), "字");
  EXPECT_EQ(segments[3], "d");
}

struct PlainCase {
  const char* plain;
  const char* stored_as_plain;  // what the units read back as (marks as \r)
};

class PlainTextToUnitsTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainTextToUnitsTest, LineEndsBecomeOneMarkAndTabsFourSpaces) {
  EXPECT_EQ(StoredToPlain(PlainTextToUnits(GetParam().plain)), GetParam().stored_as_plain);
}

// "a\tb\r\nc" shows the tab becoming four spaces and CR LF becoming one mark. "a\r\n\r\nb" gives
// two marks. Bytes 0x01 and 0x7f are dropped. A lead byte at the end with no trail is dropped as
// well.
INSTANTIATE_TEST_SUITE_P(Cases, PlainTextToUnitsTest,
                         ::testing::Values(PlainCase{"a\tb\r\nc", "a    b\rc"},
                                           PlainCase{"a\nb\rc", "a\rb\rc"},
                                           PlainCase{"a\r\n\r\nb", "a\r\rb"},
                                           PlainCase{"x\x01y\x7f", "xy"},
                                           PlainCase{"\xD6\xD0\xCE", "\xD6\xD0"}));

TEST(PlainTextToUnitsTest, TabUnitWhenAsked) {
  // With the second argument true, a tab stays one tab unit instead of four spaces.
  EXPECT_EQ(PlainTextToUnits("\t", true), Units("\t"));
}

TEST(FormattedTextTest, RunsSurviveTheRoundTrip) {
  RegisterDocumentClasses();
  CharFormat red;
  red.FontColor = 0xFF;
  RunList runs;
  runs.push_back(MakeRun(Units("ab"), {}));
  runs.push_back(MakeRun(PlainTextToUnits(Utf8ToGbk("中")), red));
  const std::vector<uint8_t> bytes = EncodeFormattedText(runs);
  DecodedRuns decoded = DecodeFormattedText(bytes);
  ASSERT_TRUE(decoded.ok);
  ASSERT_EQ(decoded.runs.size(), 2u);
  EXPECT_EQ(decoded.runs[0]->text(), Units("ab"));
  // The second run keeps its own colour, so formats travel with each run.
  EXPECT_EQ(decoded.runs[1]->format().FontColor, 0xFFu);
}

TEST(FormattedTextTest, DamagedDataFailsAsAWhole) {
  RegisterDocumentClasses();
  RunList runs;
  runs.push_back(MakeRun(Units("abc"), {}));
  std::vector<uint8_t> bytes = EncodeFormattedText(runs);
  // The damaged inputs are empty input, an impossible count, input short by one byte, and one
  // extra trailing byte.
  const std::vector<std::vector<uint8_t>> damaged = {
      {},
      {0xFF, 0xFF},                                          // a count far beyond the bytes
      std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),  // cut short
      [&] {
        auto b = bytes;
        b.push_back(0);  // trailing bytes
        return b;
      }(),
  };
  for (const auto& d : damaged) {
    DecodedRuns decoded = DecodeFormattedText(d);
    EXPECT_FALSE(decoded.ok);
    // A failed decode hands back no partial runs.
    EXPECT_TRUE(decoded.runs.empty());
  }
}

TEST(FormattedTextTest, APageAsInlineObjectIsRefused) {
  RegisterDocumentClasses();
  std::string placeholder;
  // Each inline object sits on a run holding one placeholder unit.
  AppendUnit(placeholder, kObjectPlaceholder);
  auto page = MakeRun(placeholder, {});
  page->SetInlineObject(std::make_unique<CTablePage>());
  auto box = MakeRun(placeholder, {});
  box->SetInlineObject(std::make_unique<CTextObj>(CRect{0, 0, 100, 100}));
  RunList runs;
  runs.push_back(std::move(box));
  EXPECT_TRUE(DecodeFormattedText(EncodeFormattedText(runs)).ok);
  runs.push_back(std::move(page));
  // Adding the page run makes the whole decode fail, even though the text box run alone decodes.
  EXPECT_FALSE(DecodeFormattedText(EncodeFormattedText(runs)).ok);
}

TEST(FormattedTextTest, OnlyRunsAreAccepted) {
  RegisterDocumentClasses();
  // A row where a run is expected.
  CArchive ar;
  // A count of one followed by a row object, where a run is expected.
  ar.WriteCount(1);
  CTextRow row;
  ar.WriteOwnedObject(&row);
  EXPECT_FALSE(DecodeFormattedText(ar.bytes()).ok);
}

}  // namespace
}  // namespace vantre
