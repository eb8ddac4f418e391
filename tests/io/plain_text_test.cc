// Text files from outside: their encodings and their paragraph ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/io/plain_text.h"
#include "tests/io/recording_builder.h"

namespace vantre {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string utf8;  // the GBK result shown as UTF-8
};

class DecodeOutsideTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeOutsideTextTest, DecodesToGbk) {
  EXPECT_EQ(GbkToUtf8(DecodeOutsideText(Bytes(GetParam().bytes))), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeOutsideTextTest,
    ::testing::Values(DecodeCase{"Utf8", "中文 text", "中文 text"},
                      DecodeCase{"Utf8WithMark", "\xef\xbb\xbf中", "中"},
                      DecodeCase{"Gbk", "\xd6\xd0\xce\xc4 text", "中文 text"},
                      DecodeCase{"Ascii", "plain", "plain"},
                      DecodeCase{"Utf16LittleEndian",
                                 std::string("\xff\xfe\x2d\x4e"
                                             "a\0",
                                             6),
                                 "中a"},
                      DecodeCase{"Utf16BigEndian", std::string("\xfe\xff\x4e\x2d\0a", 6), "中a"},
                      DecodeCase{"Utf16OutsideTheBasicPlane",
                                 std::string("\xff\xfe\x3d\xd8\x00\xde"
                                             "b\0",
                                             8),
                                 "?b"},
                      DecodeCase{"Utf8NotInGbk", "\xf0\x9f\x98\x80x", "?x"},
                      // Overlong and surrogate forms are not UTF-8: the bytes are taken as GBK.
                      DecodeCase{"OverlongIsNotUtf8", "\xc0\xaf", "蜡"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(BuildPlainText, EveryLineEndEndsAParagraph) {
  testing::RecordingBuilder builder;
  RowFormat paragraph;
  paragraph.FirstLineIndent = 2;
  BuildPlainText(Utf8ToGbk("a\r\nb\nc\rd\n\n中\r\n"), CharFormat{}, paragraph, builder);
  // The last line end ends the last paragraph.
  EXPECT_EQ(builder.Text(), "a\nb\nc\nd\n\n中");
  for (const auto& p : builder.paragraphs) EXPECT_EQ(p.format.FirstLineIndent, 2);
  EXPECT_EQ(builder.ended, 1);
}

TEST(BuildPlainText, ATrailByteIsNeverALineEndAndAStrayLeadByteKeepsTheLineEnd) {
  testing::RecordingBuilder builder;
  // 0x81 0x5C is one character; 0x81 before "\n" is a stray byte.
  BuildPlainText(std::string("\x81\x5c\n\x81\nz"), CharFormat{}, RowFormat{}, builder);
  EXPECT_EQ(builder.paragraphs.size(), 3u);
}

// A tab becomes four spaces, as a pasted tab does: a tab unit would end its row, so a text of
// tabs laid out one row per tab.
TEST(BuildPlainText, TabsBecomeFourSpaces) {
  const struct {
    std::string utf8;
    std::string text;
  } cases[] = {
      {"a\tb", "a    b"},           {"\t\t", "        "},
      {"中\t文\t", "中    文    "}, {"\tx\r\n\ty\n", "    x\n    y"},
      {"x\t\n\t", "x    \n    "},
  };
  for (const auto& c : cases) {
    testing::RecordingBuilder builder;
    BuildPlainText(Utf8ToGbk(c.utf8), CharFormat{}, RowFormat{}, builder);
    EXPECT_EQ(builder.Text(), c.text) << c.utf8;
    EXPECT_EQ(builder.ended, 1);
  }
  // A tab after a stray lead byte is still a tab; the lead byte goes on as it is.
  testing::RecordingBuilder builder;
  BuildPlainText(std::string("\x81\tz"), CharFormat{}, RowFormat{}, builder);
  ASSERT_EQ(builder.paragraphs.size(), 1u);
  EXPECT_EQ(builder.paragraphs[0].pieces[0].text, std::string("\x81    z"));
}

}  // namespace
}  // namespace vantre
