// The RTF reader against small hand-written documents: text and its encodings, destinations kept
// and skipped, character and paragraph words, page setup, and damaged input.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "engine/base/gbk.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/io/rtf/rtf_tokenizer.h"
#include "tests/io/recording_builder.h"

namespace vantre {
namespace {

using testing::RecordingBuilder;

// Passes the string's bytes as a pointer and a length, so embedded NULs and bytes above ASCII
// reach the reader as they are.
RtfReadResult Read(std::string_view rtf, RecordingBuilder& builder) {
  return ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, builder);
}

// One body-text case: RTF in, and the UTF-8 text the RecordingBuilder should join from its
// paragraphs out.
struct TextCase {
  const char* name;
  std::string rtf;
  const char* text;  // UTF-8, paragraphs joined by "\n"
};

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

// ended counts the builder's end-of-document calls; it must be 1 even when data follows the
// closing brace.
TEST_P(RtfTextTest, ReadsTheBodyText) {
  RecordingBuilder builder;
  RtfReadResult result = Read(GetParam().rtf, builder);
  ASSERT_TRUE(result.ok()) << result.detail;
  EXPECT_EQ(builder.Text(), GetParam().text);
  EXPECT_EQ(builder.ended, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTextTest,
    ::testing::Values(
        TextCase{"GbkEscapes", R"({\rtf1\ansi\ansicpg936 \'d6\'d0\'ce\'c4 and ASCII})",
                 "中文 and ASCII"},
        TextCase{"LiteralBracesAndBackslash", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        TextCase{"TabAndSpecialCharacters",
                 R"({\rtf1 a\tab b\~c\_d\-e\emdash\ldblquote x\rdblquote})", "a\tb c-de—“x”"},
        TextCase{"LineEndsInTheFileMeanNothing", "{\\rtf1 ab\r\ncd\nef}", "abcdef"},
        TextCase{"BackslashBeforeLineEndIsAParagraph", "{\\rtf1 ab\\\ncd}", "ab\ncd"},
        TextCase{"UnicodeWithOneFallback", R"({\rtf1 \u20013?\u25991?!})", "中文!"},
        TextCase{"UnicodeWithDoubleByteFallback",
                 R"({\rtf1\ansicpg936 \uc2\u20013\'d6\'d0\u25991\'ce\'c4})", "中文"},
        TextCase{"UnicodeWithoutFallback", R"({\rtf1 \uc0\u20013 x})", "中x"},
        TextCase{"NegativeUnicodeValue", R"({\rtf1 \u-3913?a})", "?a"},
        TextCase{"SurrogatePairBecomesOneQuestionMark", R"({\rtf1 \u-10179?\u-8694?b})", "?b"},
        TextCase{"FallbackSkipEndsAtTheGroup", R"({\rtf1 {\uc3\u20013 }ab})", "中ab"},
        TextCase{"Big5CodePage", R"({\rtf1\ansi\ansicpg950 \'a4\'a4\'a4\'e5})", "中文"},
        TextCase{"TraditionalLanguageMeansBig5", R"({\rtf1\ansi\deflangfe1028 \'a4\'a4})", "中"},
        TextCase{"SimplifiedLanguageMeansGbk", R"({\rtf1\ansi\deflangfe2052 \'d6\'d0})", "中"},
        TextCase{"FontCharsetDecidesTheCodePage",
                 R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset136 MingLiU;}}\f1 \'a4\'a4\f0 x})",
                 "中x"},
        TextCase{"RawDoubleByteTrailThatLooksLikeABackslash", "{\\rtf1\\ansicpg936 X\x81\x5cY}",
                 "X\xe4\xb9\x97Y"},
        TextCase{"HiddenTextIsDropped", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd"},
        TextCase{"DeletedRevisionsAreDropped", R"({\rtf1 a{\deleted gone}b})", "ab"},
        TextCase{"UnknownOptionalDestinationsAreSkipped",
                 R"({\rtf1 a{\*\unknownthing {nested} text}b})", "ab"},
        TextCase{
            "InformationStylesListsAndRevisionTablesAreSkipped",
            R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\*\listtable{\list x}}{\*\revtbl{Unknown;}}body})",
            "body"},
        TextCase{
            "HeadersFootersAndFootnotesStayOutOfTheBody",
            R"({\rtf1{\header head}{\footer foot}{\headerl l}{\footerr r}{\headerf f}a{\footnote note}b})",
            "ab"},
        TextCase{"FieldResultIsKeptAndInstructionSkipped",
                 R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt {link}}} now})",
                 "see link now"},
        TextCase{"PictureDataIsSkipped",
                 R"({\rtf1 a{\pict\wmetafile8\picw100\pich100 0123456789abcdef}b})", "ab"},
        TextCase{"BinaryDataMayHoldBraces", "{\\rtf1 a{\\pict\\bin6 {}}\\{}}b}", "ab"},
        TextCase{"BinaryDataInTheBodyIsSkipped", "{\\rtf1 a\\bin3 xyzb}", "ab"},
        TextCase{
            "ObjectKeepsItsResultText",
            R"({\rtf1 {\object\objemb{\*\objclass Word.Document}{\*\objdata 01050000}{\result shown}}})",
            "shown"},
        TextCase{
            "ShapeKeepsItsText",
            R"({\rtf1 {\shp{\*\shpinst\shpleft0{\sp{\sn shapeType}{\sv 202}}{\shptxt in box}}{\shprslt fallback}}})",
            "in box"},
        TextCase{"PicturesOfShapesAreSkipped",
                 R"({\rtf1 a{\*\shppict{\pict 00ff}}{\nonshppict{\pict 00ff}}b})", "ab"},
        TextCase{"ParagraphsAndLines", R"({\rtf1 one\par two\line three})", "one\ntwo\nthree"},
        TextCase{"TheLastParagraphEndEndsTheLastParagraph", R"({\rtf1 one\par two\par})",
                 "one\ntwo"},
        TextCase{"EmptyParagraphsBetweenAreKept", R"({\rtf1 one\par\par two\par\par})",
                 "one\n\ntwo\n"},
        TextCase{"DataAfterTheDocumentIsIgnored", "{\\rtf1 a}}}garbage{", "a"},
        TextCase{
            "OverlongWordsAndParametersAreHarmless",
            R"({\rtf1 \abcdefghijklmnopqrstuvwxyzabcdefghijklmnop99999999999999999999 x\fs-99999999999 y})",
            "xy"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// --- Character formats
// ----------------------------------------------------------------------------

struct FormatCase {
  const char* name;
  std::string words;  // placed before the text "x"
  int code;           // the CharFormat field to check
  int32_t value;
};

class RtfCharacterTest : public ::testing::TestWithParam<FormatCase> {};

// The preamble gives two fonts and three colours: entry 0 is empty and means automatic, 1 is pure
// red and 2 pure blue; the run checked is the "x" after the words.
TEST_P(RtfCharacterTest, SetsTheFormatOfTheText) {
  const std::string rtf =
      R"({\rtf1{\fonttbl{\f0 Times New Roman;}{\f1 Arial;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})" +
      GetParam().words + " x}";
  RecordingBuilder builder;
  ASSERT_TRUE(Read(rtf, builder).ok());
  const CharFormat* format = builder.FormatOf("x");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->Value(GetParam().code), GetParam().value);
}

constexpr int kWeight = 4, kItalic = 5, kUnderLine = 8, kDeleteLine = 9, kSenType = 11,
              kFontColor = 3, kFontNum = 2;

// Weight 700 is bold and 400 normal; \fs counts half points and rounds up, so 21 gives 11 and 30
// gives 15, while \fs0 and negative sizes leave the size unchanged; colours hold red in the low
// byte, so \cf1 is 0x0000FF and \cf2 0xFF0000; a \cf past the table leaves the colour unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfCharacterTest,
    ::testing::Values(
        FormatCase{"Bold", "\\b", kWeight, 700}, FormatCase{"BoldOff", "\\b\\b0", kWeight, 400},
        FormatCase{"Italic", "\\i", kItalic, 1}, FormatCase{"ItalicOff", "\\i\\i0", kItalic, 0},
        FormatCase{"Underline", "\\ul", kUnderLine, 1},
        FormatCase{"DoubleUnderline", "\\uldb", kUnderLine, 1},
        FormatCase{"WaveUnderline", "\\ulwave", kUnderLine, 1},
        FormatCase{"UnderlineNone", "\\ul\\ulnone", kUnderLine, 0},
        FormatCase{"Strike", "\\strike", kDeleteLine, 1},
        FormatCase{"Subscript", "\\sub", kSenType, 2},
        FormatCase{"Superscript", "\\super", kSenType, 1},
        FormatCase{"NoScript", "\\super\\nosupersub", kSenType, 0},
        FormatCase{"SizeRoundsHalfPointsUp", "\\fs21", kFontNum, 11},
        FormatCase{"DefaultSizeIsTwelvePoints", "", kFontNum, 12},
        FormatCase{"SizeZeroIsIgnored", "\\fs30\\fs0", kFontNum, 15},
        FormatCase{"NegativeSizeIsIgnored", "\\fs-4", kFontNum, 12},
        FormatCase{"ColourFromTheTable", "\\cf1", kFontColor, 0x0000FF},
        FormatCase{"SecondColour", "\\cf2", kFontColor, 0xFF0000},
        FormatCase{"ColourZeroIsAutomatic", "\\cf1\\cf0", kFontColor, 0},
        FormatCase{"ColourOutsideTheTableIsIgnored", "\\cf2\\cf99", kFontColor, 0xFF0000},
        FormatCase{"PlainResets", "\\b\\i\\ul\\fs40\\cf1\\plain", kWeight, 400},
        FormatCase{"PlainResetsTheSize", "\\fs40\\plain", kFontNum, 12},
        FormatCase{"GroupRestoresTheFormat", "{\\b bold}", kWeight, 400}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Font 2 has charset 134 and a name written in GBK escapes; the checks require that name, compared
// as GBK bytes, and show that the ASCII name in \falt does not take its place.
TEST(RtfFaces, LatinTextTakesItsFontAndChineseTextAChineseFace) {
  RecordingBuilder builder;
  const std::string rtf =
      R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}{\f2\fnil\fcharset134{\*\panose 02010600030101010101}\'ba\'da\'cc\'e5{\*\falt SimHei};}})"
      R"(\f1 Latin\'d6\'d0\f2 \'ce\'c4 \loch\f0\dbch\af2 more\'b9\'fa})";
  ASSERT_TRUE(Read(rtf, builder).ok());
  EXPECT_EQ(builder.Text(), "Latin中文 more国");
  ASSERT_NE(builder.FormatOf("Latin"), nullptr);
  EXPECT_EQ(builder.FormatOf("Latin")->FontName, "Arial");
  // A Latin face cannot show Chinese: the text keeps the default face.
  EXPECT_EQ(builder.FormatOf("中")->FontName, Utf8ToGbk("宋体"));
  EXPECT_EQ(builder.FormatOf("文")->FontName, Utf8ToGbk("黑体"));
  EXPECT_EQ(builder.FormatOf("more")->FontName, "Times New Roman");
  // The double-byte face named after \dbch serves the Chinese text of a Latin font.
  EXPECT_EQ(builder.FormatOf("国")->FontName, Utf8ToGbk("黑体"));
}

// \'b7 with no trail byte, once before a space and once after a complete pair, is passed on as a
// single byte in the Symbol face.
TEST(RtfFaces, ASingleByteAboveAsciiTakesTheSymbolFace) {
  RecordingBuilder builder;
  ASSERT_TRUE(Read(R"({\rtf1\ansi\ansicpg936 a\'b7 b\'d6\'d0\'b7})", builder).ok());
  const auto& pieces = builder.paragraphs.at(0).pieces;
  std::vector<std::string> symbols;
  for (const auto& piece : pieces) {
    if (piece.format.FontName == "Symbol") symbols.push_back(piece.text);
  }
  EXPECT_EQ(symbols, (std::vector<std::string>{"\xb7", "\xb7"}))
      << "both lone bytes, and nothing else";
  // In GBK text a lead byte takes an ASCII letter after it as its trail byte.
  RecordingBuilder pair;
  ASSERT_TRUE(Read(R"({\rtf1\ansi\ansicpg936 \'b7b})", pair).ok());
  EXPECT_EQ(pair.paragraphs.at(0).pieces.size(), 1u);
  EXPECT_EQ(pair.paragraphs.at(0).pieces.at(0).text,
            "\xb7"
            "b");
  // The complete pair \'d6\'d0 in the first document keeps the default Chinese face, not Symbol.
  EXPECT_EQ(builder.FormatOf("中")->FontName, Utf8ToGbk("宋体"));
}

// --- Sizes of Chinese text
// ------------------------------------------------------------------------

// Chinese text may be sized apart from Latin text: \afs after \dbch is its size (the way office
// suites write a Chinese size that differs from the Latin one), \fs the size of all text.
struct AsianSizeCase {
  const char* name;
  std::string body;  // GBK escapes; "中" is \'d6\'d0, "文" \'ce\'c4
  const char* text;  // UTF-8, the text whose size is checked
  int32_t points;
};

class RtfAsianSizeTest : public ::testing::TestWithParam<AsianSizeCase> {};

// The body is wrapped in a GBK document, and the point size of the run holding the given text is
// checked.
TEST_P(RtfAsianSizeTest, SizesTheText) {
  RecordingBuilder builder;
  ASSERT_TRUE(Read(R"({\rtf1\ansi\ansicpg936 )" + GetParam().body + "}", builder).ok());
  const CharFormat* format = builder.FormatOf(GetParam().text);
  ASSERT_NE(format, nullptr) << builder.Text();
  EXPECT_EQ(format->FontNum, GetParam().points);
}

// \afs counts half points like \fs, so 48 gives 24 and 40 gives 20; it sizes only Chinese text and
// only while \dbch is the slot in use, not after \rtlch or \loch; a later \fs sizes all text
// again, \plain or the end of a group drops it, and \afs0 and \afs-2 leave 20 in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfAsianSizeTest,
    ::testing::Values(
        AsianSizeCase{"DoubleByteSize", R"(\dbch\afs48 \'d6\'d0x)", "中", 24},
        AsianSizeCase{"LatinTextKeepsTheSize", R"(\dbch\afs48 \'d6\'d0x)", "x", 12},
        AsianSizeCase{"SizeOfAllText", R"(\fs48 \'d6\'d0x)", "中", 24},
        AsianSizeCase{"LaterSizeOfAllText", R"(\dbch\afs48\fs20 \'d6\'d0)", "中", 10},
        AsianSizeCase{"RightToLeftSizeIsNotChinese", R"(\dbch\rtlch\afs48\ltrch \'d6\'d0)", "中",
                      12},
        AsianSizeCase{"LatinSlotSizeIsNotChinese", R"(\loch\afs48 \'d6\'d0)", "中", 12},
        AsianSizeCase{"PlainResets", R"(\dbch\afs48\plain \'d6\'d0)", "中", 12},
        AsianSizeCase{"GroupEnds", R"({\dbch\afs48 \'d6\'d0}\'ce\'c4)", "文", 12},
        AsianSizeCase{"NonsenseIsIgnored", R"(\dbch\afs40\afs0\afs-2 \'d6\'d0)", "中", 20}),
    [](const ::testing::TestParamInfo<AsianSizeCase>& info) { return info.param.name; });

// The \af right after \dbch names the Chinese face; the \af after \rtlch names the right-to-left
// face and must not replace it, so 中 takes font 1's name.
TEST(RtfFaces, AFontNamedAfterRightToLeftIsNotTheChineseFace) {
  RecordingBuilder builder;
  ASSERT_TRUE(
      Read(
          R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0 Arial;}{\f1\fcharset134 \'ba\'da\'cc\'e5;}{\f2\fcharset134 \'bf\'ac\'cc\'e5;}})"
          R"(\dbch\af1\rtlch\af2\ltrch \'d6\'d0})",
          builder)
          .ok());
  ASSERT_NE(builder.FormatOf("中"), nullptr);
  EXPECT_EQ(builder.FormatOf("中")->FontName, Utf8ToGbk("黑体"));
}

// A paragraph of Chinese and Latin text in 24 points between two in the default size, as
// LibreOffice writes it (made from chinese_24pt.fodt with "soffice --headless --convert-to rtf").
TEST(RtfFromAnOfficeSuite, ChineseTextTakesItsSizeBesideLatinText) {
  // Binary mode keeps bytes above ASCII and line ends exactly as the file holds them.
  std::ifstream in(std::string(VANTRE_TEST_DATA_DIR) + "/chinese_24pt_libreoffice.rtf",
                   std::ios::binary);
  ASSERT_TRUE(in) << "fixture missing";
  const std::string rtf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  RecordingBuilder builder;
  ASSERT_TRUE(Read(rtf, builder).ok());
  EXPECT_EQ(builder.Text(), "普通 normal\n大号字 Large text\n普通 normal");
  // In the middle paragraph both scripts are 24 points; in the outer paragraphs both keep the
  // default 12.
  for (const auto& [text, points] : {std::pair<const char*, int32_t>{"大号字", 24},
                                     {"Large text", 24},
                                     {"普通", 12},
                                     {"normal", 12}}) {
    const CharFormat* format = builder.FormatOf(text);
    ASSERT_NE(format, nullptr) << text;
    EXPECT_EQ(format->FontNum, points) << text;
  }
}

// --- Paragraphs
// -------------------------------------------------------------------------------------

struct ParagraphCase {
  const char* name;
  std::string words;
  RowFormat expected;
};

// Only alignment, vertical alignment and first-line indent are set; every other field keeps its
// default and must match the read format as well.
RowFormat Row(int32_t alignment, int32_t verAlignment, int32_t indent) {
  RowFormat row;
  row.Alignment = alignment;
  row.VerAlignment = verAlignment;
  row.FirstLineIndent = indent;
  return row;
}

class RtfParagraphTest : public ::testing::TestWithParam<ParagraphCase> {};

// The words apply to the first paragraph, which \par ends; "next" makes a second paragraph, hence
// two.
TEST_P(RtfParagraphTest, EndsTheParagraphWithItsFormat) {
  RecordingBuilder builder;
  ASSERT_TRUE(Read("{\\rtf1 " + GetParam().words + " text\\par next}", builder).ok());
  ASSERT_EQ(builder.paragraphs.size(), 2u);
  EXPECT_EQ(builder.paragraphs[0].format, GetParam().expected);
}

// Alignment 0 is left (\qj too), 1 centred, 2 right; vertical alignment defaults to 2, with 0 for
// \fahang and 1 for \facenter. A positive indent counts characters and a negative one tenths of a
// millimetre: 1134 × 254 / 1440 = 200, 720 gives 127, and 2147483647 gives 378792254, although the
// product in between does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfParagraphTest,
    ::testing::Values(
        ParagraphCase{"Defaults", "", Row(0, 2, 0)}, ParagraphCase{"Centred", "\\qc", Row(1, 2, 0)},
        ParagraphCase{"Right", "\\qr", Row(2, 2, 0)},
        ParagraphCase{"JustifiedReadsAsLeft", "\\qj", Row(0, 2, 0)},
        ParagraphCase{"Left", "\\qc\\ql", Row(0, 2, 0)},
        ParagraphCase{"HangingIsTop", "\\fahang", Row(0, 0, 0)},
        ParagraphCase{"CentredVertically", "\\facenter", Row(0, 1, 0)},
        ParagraphCase{"PardResets", "\\qc\\facenter\\fi420\\pard", Row(0, 2, 0)},
        // 420 twips is 74 units; at 10.5 points a character is 39 units high: two characters.
        ParagraphCase{"TwoCharacterIndent", "\\fi420\\fs21", Row(0, 2, 2)},
        // 1134 twips (2 cm) is 200 units, about five characters of 12 points: kept in units.
        ParagraphCase{"IndentInUnits", "\\fi1134", Row(0, 2, -200)},
        ParagraphCase{"HangingIndentInUnits", "\\fi-720", Row(0, 2, -127)},
        ParagraphCase{"HugeIndentStaysInRange", "\\fi2147483647", Row(0, 2, -378792254)}),
    [](const ::testing::TestParamInfo<ParagraphCase>& info) { return info.param.name; });

// \b holds only in the group around \par, while the \qc given in the second paragraph becomes that
// paragraph's alignment when the document ends.
TEST(RtfParagraphs, TheMarkTakesTheCharacterFormatAndTheLastParagraphItsFormat) {
  RecordingBuilder builder;
  ASSERT_TRUE(Read(R"({\rtf1 one{\b\par}\qc two})", builder).ok());
  ASSERT_EQ(builder.paragraphs.size(), 2u);
  ASSERT_TRUE(builder.paragraphs[1].mark.has_value());
  EXPECT_EQ(builder.paragraphs[1].mark->Weight, 700);
  EXPECT_EQ(builder.paragraphs[1].format.Alignment, kAlignCenter);
}

// --- Document words
// -----------------------------------------------------------------------------------

TEST(RtfDocument, PaperAndMarginsConvertFromTwips) {
  RecordingBuilder builder;
  ASSERT_TRUE(
      Read(R"({\rtf1\paperw11906\paperh16838\margl1800\margr1440\margt1440\margb720\landscape x})",
           builder)
          .ok());
  EXPECT_EQ(builder.page_width, 2100);
  EXPECT_EQ(builder.page_height, 2970);
  EXPECT_EQ(builder.margins[static_cast<int>(PageMargin::Left)], 317);
  EXPECT_EQ(builder.margins[static_cast<int>(PageMargin::Right)], 254);
  EXPECT_EQ(builder.margins[static_cast<int>(PageMargin::Top)], 254);
  EXPECT_EQ(builder.margins[static_cast<int>(PageMargin::Bottom)], 127);
  EXPECT_TRUE(builder.landscape);
}

// Zero or negative sizes, a negative margin, the largest 32-bit margin and a \paperw with no
// parameter all leave their values unset.
TEST(RtfDocument, NonsensePageValuesAreIgnored) {
  RecordingBuilder builder;
  ASSERT_TRUE(Read(R"({\rtf1\paperw0\paperh-5\margl-10\margr2147483647\paperw x})", builder).ok());
  EXPECT_FALSE(builder.page_width.has_value());
  EXPECT_FALSE(builder.page_height.has_value());
  EXPECT_FALSE(builder.margins[0].has_value());
  EXPECT_FALSE(builder.margins[2].has_value());
}

// --- Damaged input
// ----------------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  std::string rtf;
  const char* kept;  // the text built before the failure
};

class RtfDamageTest : public ::testing::TestWithParam<DamageCase> {};

// A malformed read still leaves the builder with the text it built before the fault, and the
// result's detail explains the failure.
TEST_P(RtfDamageTest, FailsAndKeepsWhatWasRead) {
  RecordingBuilder builder;
  RtfReadResult result = Read(GetParam().rtf, builder);
  EXPECT_EQ(result.status, RtfReadStatus::Malformed);
  EXPECT_FALSE(result.detail.empty());
  EXPECT_EQ(builder.Text(), GetParam().kept);
}

// Opening kMaxRtfNesting + 5 groups after "a" passes the nesting limit, so "b" is never built; an
// unclosed skipped group keeps the space read before it, and \bin999 with two bytes left fails
// before "xy" becomes text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfDamageTest,
    ::testing::Values(DamageCase{"Empty", "", ""}, DamageCase{"NotRtf", "plain text", ""},
                      DamageCase{"NoHeaderWord", "{\\b x}", ""},
                      DamageCase{"UnclosedGroup", "{\\rtf1 abc {\\b de}", "abc de"},
                      DamageCase{"UnclosedSkippedGroup", "{\\rtf1 abc {\\pict 0011", "abc "},
                      DamageCase{"BinaryBeyondTheEnd", "{\\rtf1 abc\\bin999 xy}", "abc"},
                      DamageCase{"NestedTooDeep",
                                 "{\\rtf1 a" + std::string(kMaxRtfNesting + 5, '{') + "b", "a"},
                      DamageCase{"BackslashAtTheEnd", "{\\rtf1 a\\", "a"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// --- Tokens
// -----------------------------------------------------------------------------------------

TEST(RtfTokenizer, ControlWordsTakeSignedClampedParametersAndOneSpace) {
  // Covers a negative parameter and the single space that ends it, parameters beyond 32 bits
  // clamped to INT32_MAX and INT32_MIN, \b0 running straight into text, a valid \'4a, and \'zz,
  // which is not hex.
  const std::string input = "\\fs-12 \\fi99999999999\\fi-99999999999\\b0x\\'4a\\'zz";
  RtfTokenizer tokens({reinterpret_cast<const uint8_t*>(input.data()), input.size()});
  RtfToken t = tokens.Next();
  EXPECT_EQ(t.text, "fs");
  EXPECT_EQ(t.param, -12);
  t = tokens.Next();
  EXPECT_EQ(t.param, INT32_MAX);
  t = tokens.Next();
  EXPECT_EQ(t.param, INT32_MIN);
  t = tokens.Next();
  EXPECT_TRUE(t.has_param);
  EXPECT_EQ(t.param, 0);
  t = tokens.Next();
  EXPECT_EQ(t.kind, RtfTokenKind::Text);
  EXPECT_EQ(t.text, "x");
  t = tokens.Next();
  EXPECT_EQ(t.kind, RtfTokenKind::HexByte);
  EXPECT_EQ(t.byte, 0x4A);
  // \'zz comes back as a control symbol, and the two letters after it as ordinary text.
  t = tokens.Next();
  EXPECT_EQ(t.kind, RtfTokenKind::ControlSymbol);
  EXPECT_EQ(tokens.Next().text, "zz");
  EXPECT_EQ(tokens.Next().kind, RtfTokenKind::End);
}

}  // namespace
}  // namespace vantre
