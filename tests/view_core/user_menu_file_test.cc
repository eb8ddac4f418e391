/*
 * Checks ParseUserMenu, which reads a GBK menu script made of BEGIN_MENU/END_MENU blocks, MENUITEM
 * lines and POPUP headers. The result is a UserMenu: a Menu tree plus a texts table that TextOf
 * searches by id. Items are numbered in file order from 33900, and separators and popups take no
 * number. When the input is malformed, the parser keeps whatever it read up to that point instead
 * of failing. LoadUserMenuFile and the message helper cover opening the file.
 */
#include "engine/view_core/user_menu_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

// The parser and menu text work in GBK, so UTF-8 literals are converted before use.
std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8); }

TEST(UserMenuFileTest, ReadsItemsSeparatorsAndNamedSubmenus) {
  const std::string file =
      Gbk("  BEGIN_MENU\r\n"
          "MENUITEM \"打开(&O)\", 1\r\n"
          "MENUITEM SEPARATOR\r\n"
          "POPUP \"导出\"\r\n"
          "BEGIN_MENU\r\n"
          "\tMENUITEM \"PDF 文件\", 2\r\n"
          "\tMENUITEM \"位图, 按页\", 3\r\n"
          "END_MENU\r\n"
          "MENUITEM \"关闭\",\r\n"
          "END_MENU\r\n");
  const UserMenu menu = ParseUserMenu(file);
  ASSERT_EQ(menu.menu.size(), 4u);
  EXPECT_EQ(menu.menu[0].kind, MenuEntry::Kind::Item);
  // The numbering skips the separator and the popup: the two export items get 33901 and 33902, and
  // the closing item gets 33903.
  EXPECT_EQ(menu.menu[0].id, 33900);
  EXPECT_EQ(menu.menu[0].text, Gbk("打开(&O)"));
  EXPECT_EQ(menu.menu[1].kind, MenuEntry::Kind::Separator);
  ASSERT_EQ(menu.menu[2].kind, MenuEntry::Kind::Popup);
  EXPECT_EQ(menu.menu[2].text, Gbk("导出"));
  ASSERT_EQ(menu.menu[2].items.size(), 2u);
  EXPECT_EQ(menu.menu[2].items[0].id, 33901);
  // The text ends at the first quote followed by a comma, not at a comma inside it.
  EXPECT_EQ(menu.menu[2].items[1].text, Gbk("位图, 按页"));
  EXPECT_EQ(menu.menu[3].id, 33903);
  EXPECT_EQ(menu.TextOf(33903), Gbk("关闭"));
  // Ids past the last item and below 33900 both give an empty text.
  EXPECT_EQ(menu.TextOf(33904), "");
  EXPECT_EQ(menu.TextOf(33899), "");
}

struct MalformedCase {
  const char* name;
  std::string content;
  size_t top_entries;
  size_t texts;
};

TEST(UserMenuFileTest, MalformedFilesGiveWhatCanBeRead) {
  std::string deep;
  // A thousand nested menus leave one top entry and drop the item, because it lies deeper than the
  // parser follows.
  for (int i = 0; i < 1000; ++i) deep += "BEGIN_MENU\n";
  deep += "MENUITEM \"x\",\n";
  std::string many = "BEGIN_MENU\n";
  // All 150 items would be numbered from 33900, but numbers stop at 33999, so only 100 of them are
  // kept.
  for (int i = 0; i < 150; ++i) many += "MENUITEM \"item\", 1\n";
  const MalformedCase cases[] = {
      {"empty", "", 0, 0},
      {"items outside any menu", "MENUITEM \"a\",\nMENUITEM SEPARATOR\nEND_MENU\n", 0, 0},
      {"menu never closed",
       "BEGIN_MENU\nMENUITEM \"a\",\nPOPUP \"p\"\nBEGIN_MENU\nMENUITEM \"b\",\n", 2, 2},
      {"quote never closed", "BEGIN_MENU\nMENUITEM \"abc\nEND_MENU", 1, 1},
      {"no comma after the text", "BEGIN_MENU\nMENUITEM \"abc\"\nEND_MENU", 1, 1},
      {"bare quote", "BEGIN_MENU\nMENUITEM \"\nEND_MENU", 1, 1},
      {"second top-level menu ignored",
       "BEGIN_MENU\nEND_MENU\nBEGIN_MENU\nMENUITEM \"a\",\nEND_MENU\n", 0, 0},
      {"nesting beyond the bound skipped", deep, 1, 0},
      {"ids end at 33999", many, 100, 100},
      {"unknown keywords", "BEGIN_MENU\nMENU \"x\"\nMENUITEMS \"y\",\nEND_MENU", 0, 0},
      {"binary", std::string("\0\xff\"\",\n\r\"", 8), 0, 0},
  };
  for (const MalformedCase& c : cases) {
    const UserMenu menu = ParseUserMenu(c.content);
    EXPECT_EQ(menu.menu.size(), c.top_entries) << c.name;
    EXPECT_EQ(menu.texts.size(), c.texts) << c.name;
  }
}

TEST(UserMenuFileTest, UnclosedQuoteKeepsTheRestOfTheLine) {
  // An unclosed quote takes the text to the end of its line, and the next line is still read as
  // its own item.
  const UserMenu menu = ParseUserMenu("BEGIN_MENU\nMENUITEM \"abc\nMENUITEM \"de\"\nEND_MENU");
  EXPECT_EQ(menu.TextOf(33900), "abc");
  EXPECT_EQ(menu.TextOf(33901), "de");
}

TEST(UserMenuFileTest, MissingFileFailsWithItsMessage) {
  UserMenu menu;
  EXPECT_FALSE(LoadUserMenuFile("/nonexistent/menu.txt", menu));
  EXPECT_FALSE(LoadUserMenuFile("", menu));
  // The failure message is built in GBK, with the path between the quotes.
  EXPECT_EQ(UserMenuOpenFailedMessage("/a/菜单.txt"), Gbk("打开菜单文件“/a/菜单.txt”失败！"));
}

}  // namespace
}  // namespace vantre
