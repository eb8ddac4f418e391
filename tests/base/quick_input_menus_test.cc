// The quick-input menus in MenuData.ini: reading lists, adding, editing and deleting types, and
// what the file cannot keep.
#include "engine/base/quick_input_menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

using Change = QuickInputMenus::Change;
using Names = std::vector<std::string>;

// Each test works in a temporary directory named after itself; it is removed before the test, in
// case an earlier run left it, and again afterwards.
class QuickInputMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantre-quick-input-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path() const { return (dir_ / "MenuData.ini").string(); }
  // The file is read in binary, so the CRLF line ends and GBK bytes are compared exactly.
  std::string File() const {
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }

  std::filesystem::path dir_;
};

TEST_F(QuickInputMenusTest, TypesAreAddedEditedAndDeletedInTheFileAtOnce) {
  QuickInputMenus menus(Path());
  EXPECT_TRUE(menus.MenuTypes().empty());
  ASSERT_EQ(menus.AddType("A"), Change::Done);
  // Each change is written to the file at once; a type list is stored as names between '|' bars.
  EXPECT_EQ(File(), "[MenuType]\r\nMenuType=|A|\r\n");
  ASSERT_EQ(menus.AddType("B"), Change::Done);
  ASSERT_EQ(menus.AddType("C"), Change::Done);
  const std::string departments = Utf8ToGbk("|开发部|市场部|财务部|");
  ASSERT_EQ(menus.SetRawEntries("A", departments), Change::Done);
  ASSERT_EQ(menus.SetRawEntries("C", "|x|"), Change::Done);
  EXPECT_EQ(menus.MenuTypes(), (Names{"A", "B", "C"}));
  // Lookup by "a" finds type "A", because type names match without letter case.
  EXPECT_EQ(menus.MenuEntries("a"), (Names{Utf8ToGbk("开发部"), Utf8ToGbk("市场部"),
                                           Utf8ToGbk("财务部")}));  // keys without case
  EXPECT_EQ(menus.RawEntries("A"), departments);

  ASSERT_EQ(menus.DeleteType("A"), Change::Done);
  EXPECT_EQ(menus.MenuTypes(), (Names{"B", "C"}));
  // Deleting a type also removes its MenuData entry; type B never had one.
  EXPECT_EQ(File(), "[MenuType]\r\nMenuType=|B|C|\r\n[MenuData]\r\nC=|x|\r\n");
  ASSERT_EQ(menus.DeleteType("B"), Change::Done);
  ASSERT_EQ(menus.DeleteType("C"), Change::Done);
  // With every type gone, the list is a single bar and an empty [MenuData] section remains.
  EXPECT_EQ(File(), "[MenuType]\r\nMenuType=|\r\n[MenuData]\r\n");
}

TEST_F(QuickInputMenusTest, ListsEndAtTheFirstEmptyFieldAndKeepLongAndDoubleByteEntries) {
  // The second byte of this double-byte character equals '|', so splitting must step over whole
  // characters and not cut on that byte.
  const std::string trail_bar = "\x81\x7C";  // a double-byte character whose second byte is "|"
  const std::string long_entry(3000, 'x');
  const struct {
    std::string list;
    Names items;
  } cases[] = {
      {"|x||y|", {"x"}},
      {"|x|y", {"x"}},  // the last field is not closed
      {"x|y|", {"x", "y"}},
      {"", {}},
      {"|", {}},
      {"|" + trail_bar + "a|b|", {trail_bar + "a", "b"}},
      {"|" + long_entry + "|", {long_entry}},
  };
  // The size is streamed instead of the list, so the 3000-byte case does not flood the failure
  // output.
  for (const auto& c : cases) EXPECT_EQ(SplitMenuList(c.list), c.items) << c.list.size();

  // Through the file: no value is cut, whatever its length.
  QuickInputMenus menus(Path());
  ASSERT_EQ(menus.AddType(trail_bar), Change::Done);
  ASSERT_EQ(menus.SetRawEntries(trail_bar, "|" + long_entry + "|b|"), Change::Done);
  EXPECT_EQ(menus.MenuTypes(), Names{trail_bar});
  EXPECT_EQ(menus.MenuEntries(trail_bar), (Names{long_entry, "b"}));
}

TEST_F(QuickInputMenusTest, WhatTheFileCannotKeepIsRefusedAndAFailedWriteChangesNothing) {
  Write("[MenuType]\r\nMenuType=|A|\r\n");
  QuickInputMenus menus(Path());
  // Each refused name could break the file's line syntax. It could be empty, contain a bar, '=' or
  // a newline, look like a section header or a comment, or have a leading or trailing space.
  for (const std::string name : {"", "a|b", "a=b", "[x]", ";x", " x", "x ", "a\nb"})
    EXPECT_EQ(menus.AddType(name), Change::Refused) << name;
  // Entries holding CRLF could add a MenuType line of their own, so they are refused and the file
  // stays as written.
  EXPECT_EQ(menus.SetRawEntries("A", "|a|\r\nMenuType=|b|"), Change::Refused);
  EXPECT_EQ(File(), "[MenuType]\r\nMenuType=|A|\r\n");

  // The first change makes the folder; a file where the folder should be, or a folder in the
  // file's place, cannot be written.
  QuickInputMenus fresh((dir_ / "new" / "MenuData.ini").string());
  // The missing folder "new" is created by this first change.
  EXPECT_EQ(fresh.AddType("A"), Change::Done);
  std::ofstream(dir_ / "plain") << "x";
  // A regular file sits where the parent folder should be, so the write fails. The failed write
  // leaves the in-memory list empty as well.
  QuickInputMenus blocked((dir_ / "plain" / "MenuData.ini").string());
  EXPECT_EQ(blocked.AddType("A"), Change::WriteFailed);
  EXPECT_TRUE(blocked.MenuTypes().empty());
  std::filesystem::create_directories(dir_ / "folder");
  // The path names a directory, so it cannot be written as the file.
  QuickInputMenus folder((dir_ / "folder").string());
  EXPECT_EQ(folder.AddType("A"), Change::WriteFailed);
  QuickInputMenus nowhere("");
  EXPECT_EQ(nowhere.AddType("A"), Change::WriteFailed);
  EXPECT_TRUE(nowhere.MenuTypes().empty());
}

}  // namespace
}  // namespace vantre
