/*
 * Checks the byte layout CArchive writes for texts, counts and fixed-size cells, and that reading
 * the same bytes gives each value back. Each case writes through one CArchive, compares the bytes,
 * then reads them through a second CArchive over a View of those bytes. After every text a WORD
 * 0xBEEF is written or appended; reading it back proves the reader stopped exactly at the end of
 * the text. The 16-bit-character text form is only read, never written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/archive.h"
#include "tests/storage/test_classes.h"

namespace vantre {
namespace {

using testing_classes::Bytes;
using testing_classes::View;

// The first n bytes; n must not exceed the size.
Bytes Prefix(const Bytes& bytes, size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); }

TEST(ArchiveText, LengthPrefixFormsAndRoundTrip) {
  struct Case {
    size_t length;
    Bytes prefix;
  };
  // Below 255 the length is one byte. Otherwise a 0xFF byte is followed by a WORD length. 0xFFFE
  // needs a further DWORD, since a WORD of 0xFFFE marks the 16-bit form and 0xFFFF the DWORD form:
  // 70000 is 0x11170, written 70 11 01 00.
  const Case cases[] = {
      {0, {0x00}},
      {1, {0x01}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'x');
    if (c.length) text.back() = 'y';
    CArchive out;
    out.WriteText(text);
    out.WriteWord(0xBEEF);
    const Bytes& bytes = out.bytes();
    // The prefix, one byte per character, then the two bytes of the WORD.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length + 2) << c.length;
    EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix) << c.length;

    CArchive in(View(bytes));
    EXPECT_EQ(in.ReadText(), text) << c.length;
    EXPECT_EQ(in.ReadWord(), 0xBEEF) << c.length;
  }
}

// The 16-bit-character form: BYTE 0xFF, WORD 0xFFFE, a second prefix counting characters, then
// UTF-16LE units. Readers accept it and hand back GBK.
TEST(ArchiveText, SixteenBitCharacterFormIsReadAsGbk) {
  struct Case {
    const char* label;
    Bytes stream;
    std::string text;
  };
  // The character count uses the same long form as the byte length: 0xFF, then the WORD 0x012C,
  // which is 300.
  Bytes longForm = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};  // 300 characters
  for (int i = 0; i < 300; ++i) longForm.insert(longForm.end(), {0x41, 0x00});
  const Case cases[] = {
      {"chinese", {0xFF, 0xFE, 0xFF, 0x02, 0x2D, 0x4E, 0x87, 0x65}, "\xD6\xD0\xCE\xC4"},
      {"empty", {0xFF, 0xFE, 0xFF, 0x00}, ""},
      {"character outside GBK", {0xFF, 0xFE, 0xFF, 0x02, 0x5C, 0xD5, 0x61, 0x00}, "?a"},
      {"long character count", longForm, std::string(300, 'A')},
  };
  for (const Case& c : cases) {
    Bytes stream = c.stream;
    // 0xBEEF as little-endian bytes, read back below as one WORD.
    stream.insert(stream.end(), {0xEF, 0xBE});
    CArchive in(View(stream));
    EXPECT_EQ(in.ReadText(), c.text) << c.label;
    EXPECT_EQ(in.ReadWord(), 0xBEEF) << c.label;
  }
}

TEST(ArchiveCount, ShortAndLongForms) {
  struct Case {
    uint32_t count;
    Bytes bytes;
  };
  // Below 0xFFFF the count is a single WORD. From 0xFFFF on, a WORD 0xFFFF is followed by a DWORD:
  // 100000 is 0x186A0, written A0 86 01 00.
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {3, {0x03, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {100000, {0xFF, 0xFF, 0xA0, 0x86, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    CArchive out;
    out.WriteCount(c.count);
    EXPECT_EQ(out.bytes(), c.bytes) << c.count;
    CArchive in(View(c.bytes));
    EXPECT_EQ(in.ReadCount(0), c.count) << c.count;
    // The reader consumed exactly the bytes of the count.
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(ArchiveCells, LittleEndianLayoutAndBothDirections) {
  struct Record {
    uint16_t word = 0;
    int16_t signed_word = 0;
    // WordAsInt keeps an int32 in memory but stores only two bytes: -3 goes out as FD FF and comes
    // back as -3.
    int32_t word_as_int = 0;
    uint32_t dword = 0;
    int32_t negative = 0;
    float single = 0;
    double real = 0;
    CRect rect;
    std::string text;

    void Serialize(CArchive& ar) {
      ar.Word(word);
      ar.Word(signed_word);
      ar.WordAsInt(word_as_int);
      ar.DWord(dword);
      // An int32 through DWord: -1 is written as four 0xFF bytes and read back as -1.
      ar.DWord(negative);
      ar.Float(single);
      ar.Double(real);
      ar.Rect(rect);
      ar.Text(text);
    }
  };
  Record written{0x1234, -2, -3, 0x12345678, -1, 1.5f, -0.25, {1, -2, 3, 0x01020304}, "ab"};
  CArchive out;
  written.Serialize(out);
  const Bytes expected = {
      0x34, 0x12,                                      // WORD
      0xFE, 0xFF,                                      // WORD -2
      0xFD, 0xFF,                                      // WORD -3 kept in an int32
      0x78, 0x56, 0x34, 0x12,                          // DWORD
      0xFF, 0xFF, 0xFF, 0xFF,                          // DWORD -1
      0x00, 0x00, 0xC0, 0x3F,                          // FLOAT 1.5
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xBF,  // DOUBLE -0.25
      0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,  // RECT left, top
      0x03, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01,  // RECT right, bottom
      0x02, 'a',  'b',                                 // TEXT
  };
  EXPECT_EQ(out.bytes(), expected);

  CArchive in(View(out.bytes()));
  Record read;
  read.Serialize(in);
  EXPECT_EQ(read.word, written.word);
  EXPECT_EQ(read.signed_word, -2);
  EXPECT_EQ(read.word_as_int, -3);
  EXPECT_EQ(read.dword, written.dword);
  EXPECT_EQ(read.negative, -1);
  EXPECT_EQ(read.single, 1.5f);
  EXPECT_EQ(read.real, -0.25);
  EXPECT_EQ(read.rect, written.rect);
  EXPECT_EQ(read.text, "ab");
  EXPECT_EQ(in.Remaining(), 0u);
}

}  // namespace
}  // namespace vantre
