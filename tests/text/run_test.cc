/*
 * Exercises CSentence, the run of text inside a row, using test strings that PlainToStored turns
 * into the run's stored form. The tests cover that stored layout, how a run decides from its text
 * whether it is Latin, which pairs of runs may merge, and which font faces a run accepts. They
 * also cover how setting a sentence macro colours the run or is refused through the installed UI.
 * The RunInstruction fixture installs a SilentUi for each test so refusal messages can be read
 * back. The last tests cover font heights, the generic attribute setter and deep cloning.
 */
#include "engine/text/sentence.h"

#include <gtest/gtest.h>

#include "engine/base/text_unit.h"
#include "engine/base/ui_services.h"
#include "engine/text/attribute_codes.h"

namespace vantre {
namespace {

// 中, 国 and □ in GBK.
constexpr std::string_view kZhong = "\xD6\xD0";
constexpr std::string_view kGuo = "\xB9\xFA";
constexpr std::string_view kBox = "\xA1\xF5";
const std::string kMark = "\r";

// Every test run starts with a default CharFormat and holds the stored form of the given plain
// text.
CSentence MakeRun(std::string_view plain) { return CSentence({}, PlainToStored(plain)); }

TEST(RunText, StoredForm) {
  CSentence run = MakeRun(std::string("a") + std::string(kZhong));
  // Each character takes two bytes in stored form. A single-byte character is followed by a zero
  // byte, and a double-byte character keeps its own two bytes, so "a" plus one double-byte
  // character is 4 bytes. GetText turns the stored form back into plain text.
  EXPECT_EQ(run.text(), std::string("\x61\x00\xD6\xD0", 4));
  EXPECT_EQ(run.ByteLength(), 4u);
  EXPECT_EQ(run.GetText(), std::string("a") + std::string(kZhong));

  // A lone paragraph mark is stored as the mark followed by zero. IsBareParagraphMark holds only
  // when nothing follows the mark, while StartsParagraph only needs the mark in front.
  CSentence paragraph = MakeRun(kMark);
  EXPECT_EQ(paragraph.text(), std::string("\x0D\x00", 2));
  EXPECT_TRUE(paragraph.IsBareParagraphMark());
  EXPECT_TRUE(MakeRun(kMark + "ab").StartsParagraph());
  EXPECT_FALSE(MakeRun(kMark + "ab").IsBareParagraphMark());
}

TEST(RunText, ScriptClassComesFromTheFirstCharacterAfterAParagraphMark) {
  struct Case {
    std::string plain;
    bool latin;
  } cases[] = {
      {"abc", true},         {" x", true},
      {"\x7F", true},        {std::string(kZhong), false},
      {kMark + "abc", true}, {kMark + std::string(kZhong), false},
      {"\t", false},  // below 0x20
  };
  // The class comes from the first character after any leading paragraph mark. Single-byte
  // characters from 0x20 through 0x7F count as Latin, double-byte characters do not, and neither
  // does a control byte such as tab.
  for (const Case& c : cases) EXPECT_EQ(MakeRun(c.plain).IsLatin(), c.latin) << c.plain;
}

TEST(RunText, EmptyRunKeepsTheClassItHad) {
  CSentence run;
  EXPECT_TRUE(run.IsLatin());  // initially Latin
  run.SetText(PlainToStored(kZhong));
  EXPECT_FALSE(run.IsLatin());
  // Empty text, or a bare paragraph mark with nothing after it, leaves the class as it was rather
  // than resetting it to Latin.
  run.SetText({});
  EXPECT_FALSE(run.IsLatin());
  run.SetText(PlainToStored(kMark));
  EXPECT_FALSE(run.IsLatin());
  // GetTextAndClass returns the stored text and writes the class into its out parameter,
  // overwriting the true passed in.
  bool latin = true;
  EXPECT_EQ(run.GetTextAndClass(latin), run.text());
  EXPECT_FALSE(latin);
}

TEST(RunText, Merging) {
  CSentence latin = MakeRun("ab");
  CSentence chinese = MakeRun(kGuo);
  CSentence mark = MakeRun(kMark);
  CSentence red = MakeRun("cd");
  red.mutable_format().FontColor = 0xFF;
  CSentence carrier = MakeRun("\x16");
  carrier.SetInlineObject(std::make_unique<CBasicObj>(CRect{0, 0, 10, 10}));

  struct Case {
    const CSentence* a;
    const CSentence* b;
    bool mergeable;
  } cases[] = {
      {&latin, &latin, true}, {&latin, &chinese, false}, {&mark, &chinese, true},
      {&latin, &mark, true},  {&latin, &red, false},     {&carrier, &carrier, false},
  };
  // Runs merge when their script class and formats match, and a paragraph-mark run merges with a
  // run of either class here. A run carrying an inline object refuses to merge even with itself.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a->CanMergeWith(*c.b), c.mergeable) << c.a->GetText() << "|" << c.b->GetText();
  }
  // With the default format, the Latin run matches when the flag is true but not when it is false,
  // while the red run fails even with true.
  EXPECT_TRUE(latin.HasFormat(CharFormat{}, true));
  EXPECT_FALSE(latin.HasFormat(CharFormat{}, false));
  EXPECT_FALSE(red.HasFormat(CharFormat{}, true));
}

TEST(RunText, NonLatinRunsRefuseLatinFaces) {
  constexpr std::string_view kHei = "\xBA\xDA\xCC\xE5";  // 黑体
  struct Case {
    std::string face;
    bool latin_run_takes;
    bool chinese_run_takes;
  } cases[] = {
      {"Arial", true, false},
      {"@Arial", true, false},
      {"", true, false},
      {std::string(kHei), true, true},
      {"@" + std::string(kHei), true, true},
      {" Arial", true, true},  // a blank is not a printable face character
  };
  // A Latin run takes every face in the table. A non-Latin run refuses a face that is empty or
  // whose first character, after an optional @, is a printable single-byte one. On refusal the run
  // keeps the default face.
  for (const Case& c : cases) {
    CSentence latin = MakeRun("ab");
    CSentence chinese = MakeRun(kZhong);
    EXPECT_EQ(latin.TrySetFontName(c.face), c.latin_run_takes) << c.face;
    EXPECT_EQ(chinese.TrySetFontName(c.face), c.chinese_run_takes) << c.face;
    EXPECT_EQ(chinese.GetFontName(), c.chinese_run_takes ? c.face : "\xCB\xCE\xCC\xE5");
  }
}

// The fixture installs its SilentUi as the global UI on construction and removes it on
// destruction, so refusal messages land in ui_ and no later test is left pointing at a destroyed
// object.
class RunInstruction : public ::testing::Test {
 protected:
  RunInstruction() { SetUi(&ui_); }
  ~RunInstruction() override { SetUi(nullptr); }
  SilentUi ui_;
};

TEST_F(RunInstruction, CheckBoxNeedsTheSingleBoxCharacter) {
  struct Case {
    std::string plain;
    bool accepted;
  } cases[] = {
      {std::string(kBox), true},
      {" " + std::string(kBox) + " ", true},
      {kMark + std::string(kBox), true},
      {std::string(kBox) + std::string(kBox), false},
      {"x", false},
      {"", false},
  };
  for (const Case& c : cases) {
    CSentence run = MakeRun(c.plain);
    // CHECKBOX() is accepted only when the run's text, ignoring blanks and a leading mark, is
    // exactly one box character. On acceptance the font colour also becomes 0xFF0000.
    EXPECT_EQ(run.TrySetSenMacro("CHECKBOX()"), c.accepted) << c.plain;
    EXPECT_EQ(run.GetSenMacro(), c.accepted ? "CHECKBOX()" : "");
    EXPECT_EQ(run.GetFontColor(), c.accepted ? 0xFF0000u : 0u);
  }
}

TEST_F(RunInstruction, RefusalIsShownAndChangesNothing) {
  // A refused check box posts kCheckBoxRefusedMessage and leaves the macro, underline and colour
  // as they were. Clearing a macro, by contrast, does drop the underline.
  CSentence run = MakeRun("x");
  run.SetUnderLine(nullptr, 1);
  run.SetSenMacro(nullptr, "CHECKBOX()");
  EXPECT_EQ(ui_.last_message(), kCheckBoxRefusedMessage);
  EXPECT_EQ(run.GetSenMacro(), "");
  EXPECT_EQ(run.GetUnderLine(), 1);
  EXPECT_EQ(run.GetFontColor(), 0u);
}

TEST_F(RunInstruction, SettingAndClearingColourTheRun) {
  CSentence run = MakeRun("go");
  run.SetUnderLine(nullptr, 1);
  run.SetSenMacro(nullptr, "PRINT()");
  EXPECT_EQ(run.GetFontColor(), 0xFF0000u);
  EXPECT_EQ(run.GetUnderLine(), 1);
  run.SetSenMacro(nullptr, "");
  EXPECT_EQ(run.GetFontColor(), 0u);
  EXPECT_EQ(run.GetUnderLine(), 0);
  // Neither setting a valid macro nor clearing one posts any message.
  EXPECT_TRUE(ui_.last_message().empty());
}

TEST(RunFormat, HeightsAndGenericSetter) {
  CSentence run = MakeRun("a");
  EXPECT_EQ(run.GetFontHeight(), 370);
  // SenType 1 scales the height to 75 percent of 370, and 277.5 comes out as 277.
  run.SetSenType(nullptr, 1);
  EXPECT_EQ(run.GetFontHeight(), 277);  // 75 %
  run.SetSenType(nullptr, 0);
  // ApplyAttribute returns 1 when the run takes the code and 0 for a row code such as alignment.
  EXPECT_EQ(run.ApplyAttribute(nullptr, kAttrFontNum, 12), 1);
  EXPECT_EQ(run.GetFontNum(), 12);
  EXPECT_EQ(run.GetFontHeight(), 423);
  EXPECT_EQ(run.ApplyAttribute(nullptr, kAttrAlignment, 1), 0);

  CSentence carrier = MakeRun("\x16");
  carrier.SetInlineObject(std::make_unique<CBasicObj>(CRect{0, 0, 100, 80}));
  // A run carrying an inline object reports a font height of 800 here instead of the font's 370,
  // and SetInlineObject makes the run the object's parent.
  EXPECT_EQ(carrier.GetFontHeight(), 800);
  EXPECT_EQ(carrier.inline_object()->GetParent(), &carrier);
}

TEST(RunFormat, CloneIsDeep) {
  CSentence run = MakeRun(kZhong);
  run.mutable_format().Emend = std::make_unique<CEmendInfo>();
  run.mutable_format().Emend->Append("ann", kEmendInsert, 1.0);
  run.SetInlineObject(std::make_unique<CBasicObj>(CRect{0, 0, 10, 10}));
  run.SetRect(1, 2, 3, 4);
  // Clone returns a base pointer. The copy must keep the text, the rect and the non-Latin class,
  // and it must own a new history and inline object whose parent is the cloned run.
  auto copy = run.Clone();
  auto* copiedRun = DynamicCast<CSentence>(copy.get());
  ASSERT_NE(copiedRun, nullptr);
  EXPECT_EQ(copiedRun->text(), run.text());
  EXPECT_EQ(copiedRun->GetRect(), run.GetRect());
  EXPECT_FALSE(copiedRun->IsLatin());
  ASSERT_NE(copiedRun->format().Emend, nullptr);
  EXPECT_NE(copiedRun->format().Emend.get(), run.format().Emend.get());
  ASSERT_NE(copiedRun->inline_object(), nullptr);
  EXPECT_NE(copiedRun->inline_object(), run.inline_object());
  EXPECT_EQ(copiedRun->inline_object()->GetParent(), copiedRun);
}

}  // namespace
}  // namespace vantre
