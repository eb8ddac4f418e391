#include "engine/base/app_settings.h"

#include <gtest/gtest.h>

namespace vantre {
namespace {

TEST(MemorySettings, SectionsAndKeysIgnoreLetterCase) {
  MemorySettings settings;
  settings.SetString("Settings", "Owner", "abc");
  EXPECT_EQ(settings.GetString("SETTINGS", "owner", "-"), "abc");
  settings.SetString("settings", "OWNER", "def");
  EXPECT_EQ(settings.GetString("Settings", "Owner", "-"), "def");
  EXPECT_EQ(settings.GetString("Settings", "Other", "-"), "-");
}

// GBK trail bytes can be ASCII letters: 0x81 0x41 and 0x81 0x61 are two different characters and
// must stay two different keys.
TEST(MemorySettings, DoubleByteKeysAreNotCaseFolded) {
  MemorySettings settings;
  settings.SetString("Settings", "\x81\x41", "upper");
  settings.SetString("Settings", "\x81\x61", "lower");
  EXPECT_EQ(settings.GetString("Settings", "\x81\x41", "-"), "upper");
  EXPECT_EQ(settings.GetString("Settings", "\x81\x61", "-"), "lower");
  // ASCII letters after a double-byte character still fold.
  settings.SetString("Settings", "\xD6\xD0Key", "v");
  EXPECT_EQ(settings.GetString("Settings", "\xD6\xD0KEY", "-"), "v");
}

TEST(MemorySettings, NumbersFallBackWhenMissingOrNotNumeric) {
  MemorySettings settings;
  settings.SetInt("Settings", "AltSel", -12);
  settings.SetString("Settings", "Bad", "x1");
  EXPECT_EQ(settings.GetInt("settings", "altsel", 7), -12);
  EXPECT_EQ(settings.GetInt("Settings", "Bad", 7), 7);
  EXPECT_EQ(settings.GetInt("Settings", "Missing", 7), 7);
}

TEST(MemorySettings, InstalledProfileReplacesTheBuiltInOne) {
  MemorySettings mine;
  mine.SetString("Settings", "Owner", "me");
  SetSettings(&mine);
  EXPECT_EQ(Settings().GetString("Settings", "Owner", "-"), "me");
  SetSettings(nullptr);
  EXPECT_EQ(Settings().GetString("Settings", "Owner", "-"), "-");
}

}  // namespace
}  // namespace vantre
