#include "engine/base/text_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantre {
namespace {

struct Case {
  const char* label;
  std::string plain;
  std::string stored;
};

// Each case converts both ways: plain -> stored and stored -> plain give each other back.
TEST(StoredText, ConvertsBothWays) {
  const Case cases[] = {
      {"empty", "", ""},
      {"ASCII", "ab", std::string("a\0b\0", 4)},
      {"paragraph mark", "\r", std::string("\r\0", 2)},
      {"double-byte characters", "\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},
      // The trail byte 0x40 must not be taken for a character of its own, and the 'a' after it must
      // not be dropped as if it were the zero half of a single-byte unit.
      {"trail byte in the ASCII range",
       "\x81\x40"
       "a",
       std::string("\x81\x40"
                   "a\0",
                   4)},
      {"trail byte that is a backslash", "\x95\\x", std::string("\x95\\x\0", 4)},
      {"mixed",
       "a\xD6\xD0"
       "b",
       std::string("a\0\xD6\xD0"
                   "b\0",
                   6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainToStored(c.plain), c.stored) << c.label;
    EXPECT_EQ(StoredToPlain(c.stored), c.plain) << c.label;
  }
}

TEST(StoredText, LoneLeadByteAtTheEndIsStoredWithAZeroAndComesBack) {
  std::string stored = PlainToStored("a\x81");
  EXPECT_EQ(stored, std::string("a\0\x81\0", 4));
  EXPECT_EQ(StoredToPlain(stored), "a\x81");
}

TEST(StoredText, OddTrailingByteOfAStoredTextIsIgnored) {
  EXPECT_EQ(StoredToPlain(std::string("a\0b", 3)), "a");
}

TEST(StoredText, SingleByteFormStoresEveryByteAlone) {
  EXPECT_EQ(SingleByteToStored("\xB0\xA1"
                               "c"),
            std::string("\xB0\0\xA1\0"
                        "c\0",
                        6));
}

TEST(StoredText, EveryCharacterIsOneUnitAtAnEvenOffset) {
  std::string stored = PlainToStored(
      "\x81\x40"
      "a\r");
  std::vector<TextUnit> units;
  for (size_t i = 0; i + 1 < stored.size(); i += 2) units.push_back(UnitAt(stored, i));
  EXPECT_EQ(units, (std::vector<TextUnit>{0x4081, 'a', kParagraphMark}));

  std::string rebuilt;
  for (TextUnit u : units) AppendUnit(rebuilt, u);
  EXPECT_EQ(rebuilt, stored);
}

}  // namespace
}  // namespace vantre
