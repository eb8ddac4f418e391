/*
 * Tests parsing of a single instruction into an upper-cased name and comma-separated arguments,
 * and upper-casing that touches only ASCII bytes outside double-byte characters. Also covers
 * splitting ";" lists and reading MENU instructions, whose items are split on "|", together with
 * their brace form. Several cases build GBK strings whose trail byte equals a separator, to show
 * that byte is not treated as a separator.
 */
#include "engine/instructions/instruction_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/instructions/menu_instruction.h"

namespace vantre {
namespace {

using Items = std::vector<std::string>;

// The last ")" closes the argument list, so nested parentheses stay inside an argument. Text after
// it, such as ";", counts as a missing close. Empty parentheses give one empty argument, and empty
// fields between commas are kept.
TEST(InstructionText, ReadsNameAndArgumentsOrSaysWhatIsMissing) {
  struct Case {
    const char* text;
    const char* error;
    const char* name;
    Items arguments;
  } cases[] = {
      {"PRINT", kInstructionMissingOpenMessage, "", {}},
      {"PRINT(", kInstructionMissingCloseMessage, "", {}},
      {"BEEP();", kInstructionMissingCloseMessage, "", {}},
      {"Print)", kInstructionMissingOpenMessage, "", {}},
      {"  beep()  ", nullptr, "BEEP", {""}},
      {"OpenFile(a,b)", nullptr, "OPENFILE", {"a", "b"}},
      {"GotoPage(12)", nullptr, "GOTOPAGE", {"12"}},
      {"HomePage(javascript:x(1))", nullptr, "HOMEPAGE", {"javascript:x(1)"}},
      {"WinExec(a,,b)", nullptr, "WINEXEC", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const InstructionParse parse = ParseInstruction(c.text);
    if (c.error) {
      EXPECT_STREQ(parse.error, c.error);
      EXPECT_FALSE(parse.instruction);
      continue;
    }
    ASSERT_EQ(parse.error, nullptr);
    ASSERT_TRUE(parse.instruction);
    EXPECT_EQ(parse.instruction->name, c.name);
    EXPECT_EQ(parse.instruction->arguments, c.arguments);
  }
  // Blank text is neither an error nor an instruction.
  const InstructionParse empty = ParseInstruction(" \t ");
  EXPECT_EQ(empty.error, nullptr);
  EXPECT_FALSE(empty.instruction);
}

TEST(InstructionText, UpperCasesOnlyAsciiLetters) {
  // 0xD8 0x61 is one double-byte character: its second byte, which looks like "a", stays.
  const std::string wide = "\xD8\x61";
  EXPECT_EQ(UpperAscii("menu(" + wide + "x)"), "MENU(" + wide + "X)");
  // CHECKBOX is recognised only with an empty argument list; surrounding blanks and letter case do
  // not matter.
  EXPECT_TRUE(IsCheckBoxInstruction(" checkbox() "));
  EXPECT_FALSE(IsCheckBoxInstruction("CHECKBOX(1)"));
  EXPECT_TRUE(IsMenuInstruction("Menu(a|b)"));
  EXPECT_FALSE(IsMenuInstruction("MEN()"));
}

// Only one trailing ";" is dropped, so "A();;" keeps one empty last piece. Empty pieces in the
// middle are kept too, and an empty list splits into nothing.
TEST(InstructionText, ListsLoseOneTrailingSemicolonAndKeepEmptyPieces) {
  struct Case {
    const char* stored;
    const char* kept;
    Items pieces;
  } cases[] = {
      {"BEEP();", "BEEP()", {"BEEP()"}},
      {"BEEP();;PRINT()", "BEEP();;PRINT()", {"BEEP()", "", "PRINT()"}},
      {"A();;", "A();", {"A()", ""}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string list = c.stored;
    DropTrailingSemicolon(list);
    EXPECT_EQ(list, c.kept);
    EXPECT_EQ(SplitInstructionList(list), c.pieces);
  }
}

// A single item needs no bar, an empty field ends the list, and items stop at thirty. The loop
// builds 31 items and expects only 0 to 29 back.
TEST(MenuInstruction, ItemsNeedTwoBarsEndAtAnEmptyFieldAndStopAtThirty) {
  std::string many = "MENU(";
  Items thirty;
  for (int i = 0; i < 31; ++i) {
    many += std::to_string(i) + "|";
    if (i < 30) thirty.push_back(std::to_string(i));
  }
  many += ")";
  // "亅" is 0x81 0x7C: its second byte is "|" and separates nothing.
  const std::string bar_trail = "\x81\x7C";
  struct Case {
    std::string instruction;
    Items items;
  } cases[] = {
      {"MENU(a|b|c)", {"a", "b", "c"}},
      {"Menu(a)", {"a"}},
      {"MENU(x||y)", {"x"}},
      {"MENU()", {}},
      {"MENU", {}},
      {"MENU(" + bar_trail + "|b)", {bar_trail, "b"}},
      {"MENU(a|" + bar_trail + ")", {"a", bar_trail}},
      {"MENUa" + bar_trail, {"a" + bar_trail}},
      {many, thirty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction);
    EXPECT_EQ(MenuInstructionItems(c.instruction), c.items);
  }
  // The quick form needs a bar at both ends. "a|b" has none, and in the third case the final bar
  // belongs to a double-byte character, so it is not a closing bar.
  EXPECT_EQ(QuickMenuItems("|a|b|"), (Items{"a", "b"}));
  EXPECT_EQ(QuickMenuItems("a|b"), Items{});
  EXPECT_EQ(QuickMenuItems("|a" + bar_trail), Items{});
}

// Both ASCII and full-width commas become bars, and converting back writes ASCII commas.
TEST(MenuInstruction, BraceFormRoundTrips) {
  const std::string wide_comma = Utf8ToGbk("，");
  // "亄" is 0x81 0x7B and "亇" 0x81 0x7D: second bytes "{" and "}" are no brackets.
  const std::string brace_trail = "\x81\x7B\x81\x7D";
  struct Case {
    std::string text;
    std::string instruction;
    Items items;
  } cases[] = {
      {"{a,b,c}", "MENU(a|b|c)", {"a", "b", "c"}},
      {"{x" + wide_comma + "y}", "MENU(x|y)", {"x", "y"}},
      {"{" + brace_trail + ",z}", "MENU(" + brace_trail + "|z)", {brace_trail, "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction);
    EXPECT_EQ(BraceTextToMenu(c.text), c.instruction);
    EXPECT_EQ(MenuInstructionItems(BraceTextToMenu(c.text)), c.items);
  }
  EXPECT_EQ(MenuToBraceText("MENU(a|b|c)"), "{a,b,c}");
  EXPECT_EQ(MenuToBraceText("MENU(" + brace_trail + "|z)"), "{" + brace_trail + ",z}");
}

}  // namespace
}  // namespace vantre
