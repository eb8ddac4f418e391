// The eleven layout settings of peizhi.ini: defaults, the rule that a zero size discards the file,
// and a round trip through the file.
#include "shell/settings/shell_settings.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/base/ini_file.h"

namespace vantre {
namespace {

// Section names and keys are looked up as GBK bytes, so both are converted from UTF-8 before use.
std::string Section() { return Utf8ToGbk(kSettingsSection); }

// values[i] is stored under kSettingsKeys[i]; from the reads below, positions 0–3 are the
// toolbars, 4 and 5 the rulers, 6–9 left, top, width and height, and 10 the selected template
// item.
IniFile WithValues(const int (&values)[11]) {
  IniFile ini;
  for (int i = 0; i < 11; ++i) ini.SetInt(Section(), Utf8ToGbk(kSettingsKeys[i]), values[i]);
  return ini;
}

TEST(ShellSettings, NoFileMeansMaximisedWithEverythingShown) {
  const ShellSettings s = ReadShellSettings(nullptr);
  EXPECT_TRUE(s.maximise);
  EXPECT_EQ(s.toolbars, (std::array<int, 4>{1, 1, 1, 1}));
  EXPECT_EQ(s.horizontal_ruler, 1);
  EXPECT_EQ(s.vertical_ruler, 1);
}

TEST(ShellSettings, AZeroSizeOrAnEmptyFirstKeyDiscardsTheFile) {
  // The width at position 8 is zero, so the whole file is discarded: toolbars[0] reads back as the
  // default 1, not the stored 2.
  const IniFile zeroWidth = WithValues({2, 0, 0, 0, 0, 0, 10, 10, 0, 500, 3});
  EXPECT_TRUE(ReadShellSettings(&zeroWidth).maximise);
  EXPECT_EQ(ReadShellSettings(&zeroWidth).toolbars[0], 1);
  // The same values with a real width, but the first key blanked, are discarded too.
  IniFile emptyFirst = WithValues({2, 0, 0, 0, 0, 0, 10, 10, 700, 500, 3});
  emptyFirst.Set(Section(), Utf8ToGbk(kSettingsKeys[0]), "");
  EXPECT_TRUE(ReadShellSettings(&emptyFirst).maximise);
}

TEST(ShellSettings, ValuesAreReadAsWritten) {
  const IniFile ini = WithValues({1, 2, 0, 1, 0, 1, 15, 20, 700, 500, 3});
  const ShellSettings s = ReadShellSettings(&ini);
  EXPECT_FALSE(s.maximise);
  EXPECT_EQ(s.toolbars, (std::array<int, 4>{1, 2, 0, 1}));  // 2 is not 1: hidden
  EXPECT_EQ(s.horizontal_ruler, 0);
  EXPECT_EQ(s.window.left, 15);
  EXPECT_EQ(s.window.height, 500);
  EXPECT_EQ(s.selected_template_item, 3);

  // The file already holds a comment line, which must survive the write.
  IniFile written = IniFile::Parse("; mine\r\n");
  WriteShellSettings(written, s);
  const std::string bytes = written.Serialize();
  // rfind at 0 is a prefix check: the comment, the section header and the first toolbar key with
  // value 1, each ending in CRLF.
  EXPECT_EQ(
      bytes.rfind("; mine\r\n[" + Section() + "]\r\n" + Utf8ToGbk("工具条1状态") + "=1\r\n", 0),
      0u);
  // Reading back what was written gives the same values.
  const IniFile reread = IniFile::Parse(bytes);
  const ShellSettings again = ReadShellSettings(&reread);
  EXPECT_EQ(again.toolbars, s.toolbars);
  EXPECT_EQ(again.window.width, 700);
  EXPECT_EQ(again.selected_template_item, 3);
}

}  // namespace
}  // namespace vantre
