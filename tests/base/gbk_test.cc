/*
 * Tests the text conversions from GBK to UTF-8, from UTF-8 to GBK and from UTF-16LE to GBK through
 * tables of labelled cases; each loop streams the label so a failure names its case. Round trips
 * are checked only on valid text. The other tests run one direction and expect one '?' per bad
 * character, with the text around it kept.
 */
#include "engine/base/gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace vantre {
namespace {

struct Case {
  const char* label;
  std::string from;
  std::string to;
};

// GBK bytes of the texts used below: 中 D6D0, 文 CEC4, 编 B1E0, 辑 BCAD, 器 C6F7, 丂 8140.
TEST(GbkText, ConvertsBothWaysBetweenGbkAndUtf8) {
  const Case cases[] = {
      {"ascii", "Vantre 1.0\r\n", "Vantre 1.0\r\n"},
      {"chinese", "\xD6\xD0\xCE\xC4", "中文"},
      {"mixed", "Vantre\xB1\xE0\xBC\xAD\xC6\xF7", "Vantre编辑器"},
      {"trail byte that is an ASCII letter or '@'",
       "\x81\x40"
       "a",
       "丂a"},
      {"empty", "", ""},
  };
  // Valid text must survive both directions unchanged, including the empty string.
  for (const Case& c : cases) {
    EXPECT_EQ(GbkToUtf8(c.from), c.to) << c.label;
    EXPECT_EQ(Utf8ToGbk(c.to), c.from) << c.label;
  }
}

// A lead byte followed by a space, a line feed or DEL becomes '?', and the following byte is kept,
// not swallowed as a trail byte. An unassigned but well-formed pair becomes a single '?'.
TEST(GbkText, InvalidGbkBecomesOneQuestionMarkPerBadCharacter) {
  const Case cases[] = {
      {"0xFF is never a character",
       "\xFF"
       "a",
       "?a"},
      {"lone lead byte at the end", "ab\x81", "ab?"},
      {"lead byte before a space keeps the space", "\x81 a", "? a"},
      {"lead byte before a line feed keeps the line feed", "\xD6\nx", "?\nx"},
      {"lead byte before DEL keeps DEL",
       "\x81\x7F"
       "a",
       "?\x7F"
       "a"},
      {"unassigned pair is one bad character",
       "\xA1\x40"
       "a",
       "?a"},
      {"bad byte between good characters", "\xD6\xD0\xFF\xCE\xC4", "中?文"},
  };
  for (const Case& c : cases) EXPECT_EQ(GbkToUtf8(c.from), c.to) << c.label;
}

TEST(GbkText, CharactersOutsideGbkAndBrokenUtf8BecomeQuestionMarks) {
  const Case cases[] = {
      {"hangul", "한a", "?a"},
      {"character outside the basic plane", "x😀y", "x?y"},
      {"stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"lead byte followed by ASCII", "a\xC3(", "a?("},
      {"sequence cut at the end", "\xE4\xB8", "?"},
      {"good text around a bad character", "中😀文", "\xD6\xD0?\xCE\xC4"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToGbk(c.from), c.to) << c.label;
}

TEST(GbkText, Utf16LittleEndianToGbk) {
  // Each UTF-16 unit is written low byte first. A surrogate pair counts as one character, so it
  // yields one '?'.
  const Case cases[] = {
      {"chinese and ASCII", std::string("\x2D\x4E\x87\x65\x41\x00", 6),
       "\xD6\xD0\xCE\xC4"
       "A"},
      {"surrogate pair is one character outside GBK", std::string("\x3D\xD8\x00\xDE\x41\x00", 6),
       "?A"},
      {"lone high surrogate does not swallow the next unit", std::string("\x00\xD8\x41\x00", 4),
       "?A"},
      {"odd trailing byte is ignored", std::string("\x41\x00\x42", 3), "A"},
      {"hangul", std::string("\x5C\xD5", 2), "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16LeToGbk(c.from), c.to) << c.label;
}

// Texts longer than the converter's internal buffer come out whole, bad characters included.
TEST(GbkText, LongTextsConvertCompletely) {
  // Every 100th character (i % 100 == 99) is the invalid byte 0xFF, which gives 30 bad characters
  // among 3000 in all.
  std::string gbk;
  std::string utf8;
  for (int i = 0; i < 3000; ++i) {
    gbk += (i % 100 == 99) ? "\xFF" : "\xD6\xD0";
    utf8 += (i % 100 == 99) ? "?" : "中";
  }
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
  std::string back = Utf8ToGbk(utf8);
  // On the way back, the 2970 good characters take 2 GBK bytes each and the 30 '?' take 1 byte
  // each, which is 5970 bytes.
  EXPECT_EQ(back.size(), 2 * 2970u + 30u);
}

}  // namespace
}  // namespace vantre
