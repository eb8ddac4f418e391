// The profile files in their Windows form: GBK names, CRLF, case-insensitive names, other lines
// kept.
#include "engine/base/ini_file.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

// Parsing then serializing must reproduce the file byte for byte, comments and non-entries
// included. SetInt rewrites an existing key where it stands. A new key goes after the section's
// last line with text, before the blank line that ends the section.
TEST(IniFile, EditingKeepsEveryOtherLineAndWritesCrlf) {
  const std::string original =
      "; made by hand\r\n"
      "[Other]\r\n"
      "Keep=me\r\n"
      "\r\n"
      "[" +
      Utf8ToGbk("界面初始化") + "]\r\n" + Utf8ToGbk("工具条1状态") +
      "=1\r\n"
      "not an entry\r\n"
      "Width = 800 \r\n"
      "\r\n"
      "[Last]\r\n"
      "x=1\r\n";
  IniFile ini = IniFile::Parse(original);
  EXPECT_EQ(ini.Serialize(), original);

  ini.SetInt(Utf8ToGbk("界面初始化"), Utf8ToGbk("工具条1状态"), 0);
  ini.SetInt(Utf8ToGbk("界面初始化"), "Height", 600);
  const std::string expected =
      "; made by hand\r\n"
      "[Other]\r\n"
      "Keep=me\r\n"
      "\r\n"
      "[" +
      Utf8ToGbk("界面初始化") + "]\r\n" + Utf8ToGbk("工具条1状态") +
      "=0\r\n"
      "not an entry\r\n"
      "Width = 800 \r\n"
      "Height=600\r\n"
      "\r\n"
      "[Last]\r\n"
      "x=1\r\n";
  EXPECT_EQ(ini.Serialize(), expected);
  // Parsing the edited output again must give the same bytes.
  EXPECT_EQ(IniFile::Parse(ini.Serialize()).Serialize(), expected);
}

TEST(IniFile, NamesMatchWithoutAsciiCase) {
  IniFile ini = IniFile::Parse("[Settings]\r\nOwner=Zhang\r\n");
  EXPECT_EQ(ini.Get("SETTINGS", "owner"), "Zhang");
  EXPECT_EQ(ini.Get("settings", "OWNER"), "Zhang");
  EXPECT_FALSE(ini.Get("Setting", "Owner"));
  // The trail byte of a double-byte character is never folded: 0x81 0x61 ("乤"-like) is not
  // 0x81 0x41.
  EXPECT_FALSE(IniFile::NamesEqual("\x81\x61", "\x81\x41"));
  EXPECT_TRUE(IniFile::NamesEqual("a\x81\x61", "A\x81\x61"));
  // Set matches names without case; the section header keeps its old spelling, but the key line is
  // rewritten with the spelling given here.
  ini.Set("SETTINGS", "OWNER", "Li");
  EXPECT_EQ(ini.Serialize(), "[Settings]\r\nOWNER=Li\r\n");
}

TEST(IniFile, MissingSectionIsAddedAtTheEnd) {
  // A bare LF is accepted on input, but output always uses CRLF, and a missing section is appended
  // with its key.
  IniFile ini = IniFile::Parse("[A]\nx=1\n");  // LF alone is read and written back as CRLF
  ini.Set("B", "y", "2");
  EXPECT_EQ(ini.Serialize(), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
}

TEST(IniFile, NumbersReadLikeTheProfileFunctions) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading spaces are skipped and digits are read up to the first non-digit. Text with no digits
  // gives 0, and a value too large is clamped to 2147483647.
  const Case cases[] = {{"12", 12},
                        {" 7 ", 7},
                        {"12abc", 12},
                        {"abc", 0},
                        {"-3", -3},
                        {"", 0},
                        {"99999999999", 2147483647},
                        {"3.9", 3}};
  for (const Case& c : cases) {
    IniFile ini = IniFile::Parse(std::string("[S]\r\nk=") + c.text + "\r\n");
    EXPECT_EQ(ini.GetInt("S", "k", -1), c.value) << c.text;
  }
  // Only a missing key gives the default, -1.
  EXPECT_EQ(IniFile::Parse("[S]\r\n").GetInt("S", "k", -1), -1);
}

TEST(IniFile, AnyBytesParse) {
  // The explicit length keeps the embedded NUL bytes, which a plain C string would cut off.
  const std::string junk("[\x00\xff\r\r\n=\n[]\n==\n\xfe", 16);
  IniFile ini = IniFile::Parse(junk);
  ini.Set("", "", "");
  EXPECT_FALSE(ini.Serialize().empty());
}

}  // namespace
}  // namespace vantre
