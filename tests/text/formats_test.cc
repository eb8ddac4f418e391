/*
 * Checks the three plain format records used by text: CharFormat for characters, RowFormat for
 * paragraphs and TextBoxFormat for box settings. Each record can be reached through its named
 * fields or through integer attribute codes with SetValue, SetString, Value and IsDefault. The
 * tests pin down which codes each record accepts and which it refuses by returning false. For
 * CharFormat they also cover equality, deep copying of the owned history and inline object, and
 * the way SetInstruction changes colour and underline.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/attribute_codes.h"
#include "engine/text/char_format.h"
#include "engine/text/row_format.h"
#include "engine/text/text_box_format.h"

namespace vantre {
namespace {

// Codes 0 to 63 are all probed with IsDefault, so a fresh CharFormat must report default for every
// code in that range, whether or not the record stores it.
TEST(CharFormatTest, DefaultsAreDefaultForEveryCode) {
  CharFormat f;
  EXPECT_EQ(f.FontName, "\xCB\xCE\xCC\xE5");  // 宋体
  EXPECT_EQ(f.Weight, 400);
  EXPECT_EQ(f.CharScale, 100);
  EXPECT_EQ(f.SenGroundColor, 0xFFFFFFu);
  EXPECT_EQ(f.FontNum, -9);
  EXPECT_EQ(f.FontHeight(), 370);
  for (int code = 0; code < 64; ++code) EXPECT_TRUE(f.IsDefault(code)) << code;
}

TEST(CharFormatTest, SetByCodeAndDefaultTest) {
  struct Case {
    int code;
    int32_t value;
  } numeric[] = {
      {kAttrFontNum, 12},   {kAttrFontColor, 0xFF}, {kAttrWeight, 700},       {kAttrItalic, 1},
      {kAttrCharMargin, 5}, {kAttrUnderLine, 1},    {kAttrDeleteLine, 1},     {kAttrCharScale, 75},
      {kAttrSenType, 2},    {kAttrTextEffect, 3},   {kAttrSenGroundColor, 0},
  };
  // Each case starts from a fresh record so the change is seen alone: SetValue must succeed, Value
  // must read it back, and both IsDefault and operator== must notice the difference.
  for (const Case& c : numeric) {
    CharFormat f;
    ASSERT_TRUE(f.SetValue(c.code, c.value)) << c.code;
    EXPECT_EQ(f.Value(c.code), c.value);
    EXPECT_FALSE(f.IsDefault(c.code)) << c.code;
    EXPECT_FALSE(f == CharFormat{}) << c.code;
  }
  CharFormat f;
  // SetValue refuses a code that another record owns, and it also refuses a string-valued code.
  // String codes go through SetString, which in turn refuses kAttrFieldName, a code that
  // TextBoxFormat holds.
  EXPECT_FALSE(f.SetValue(kAttrLineSpace, 5));  // a row code
  EXPECT_FALSE(f.SetValue(kAttrFontName, 5));
  EXPECT_TRUE(f.SetString(kAttrFontName, "Arial"));
  EXPECT_FALSE(f.IsDefault(kAttrFontName));
  EXPECT_TRUE(f.SetString(kAttrSenMacro, "PRINT()"));
  EXPECT_FALSE(f.IsDefault(kAttrSenMacro));
  EXPECT_FALSE(f.SetString(kAttrFieldName, "x"));

  // SetEmend with an empty CEmendInfo still leaves the attribute at its default, and passing null
  // clears Emend entirely.
  CEmendInfo empty;
  f.SetEmend(&empty);
  EXPECT_TRUE(f.IsDefault(kAttrEmend));  // an empty history counts as none
  f.SetEmend(nullptr);
  EXPECT_EQ(f.Emend, nullptr);
}

TEST(CharFormatTest, HistoriesCompareByAuthorAndKindOnly) {
  auto withHistory = [](std::function<void(CEmendInfo&)> fill) {
    CharFormat f;
    f.Emend = std::make_unique<CEmendInfo>();
    fill(*f.Emend);
    return f;
  };
  CharFormat a = withHistory([](CEmendInfo& h) { h.Append("ann", kEmendInsert, 100.5); });
  CharFormat sameButLater =
      withHistory([](CEmendInfo& h) { h.Append("ann", kEmendInsert, 200.0); });
  CharFormat otherAuthor = withHistory([](CEmendInfo& h) { h.Append("bob", kEmendInsert, 100.5); });
  CharFormat otherKind = withHistory([](CEmendInfo& h) { h.Append("ann", kEmendDelete, 100.5); });
  CharFormat longer = withHistory([](CEmendInfo& h) {
    h.Append("ann", kEmendInsert, 100.5);
    h.Append("bob", kEmendDelete, 101.0);
  });
  // The two histories differ only in time (100.5 against 200.0), yet they compare equal. Equality
  // looks at each entry's author and kind and at the entry count, but not at the timestamp.
  EXPECT_TRUE(a == sameButLater);
  EXPECT_FALSE(a == otherAuthor);
  EXPECT_FALSE(a == otherKind);
  EXPECT_FALSE(a == longer);
  EXPECT_FALSE(a == CharFormat{});  // present against absent
  EXPECT_TRUE(CharFormat{} == CharFormat{});
}

TEST(CharFormatTest, CopiesAreDeep) {
  CharFormat f;
  f.FontColor = 0xFF;
  f.Emend = std::make_unique<CEmendInfo>();
  f.Emend->Append("ann", kEmendInsert, 1.0);
  f.FollowObj = std::make_unique<CBasicObj>(CRect{0, 0, 10, 20});

  // Copy construction puts the owned history and inline object into new allocations, as the
  // pointer inequalities below confirm.
  CharFormat copy = f;
  ASSERT_NE(copy.Emend, nullptr);
  ASSERT_NE(copy.FollowObj, nullptr);
  EXPECT_NE(copy.Emend.get(), f.Emend.get());
  EXPECT_NE(copy.FollowObj.get(), f.FollowObj.get());
  EXPECT_EQ(copy.FollowObj->GetRect(), (CRect{0, 0, 10, 20}));
  EXPECT_EQ(copy.FontColor, 0xFFu);
  // Each carries its own inline object, so the two are not one format.
  EXPECT_FALSE(copy == f);
  // Once both inline objects are dropped, the other fields match, copied history included, so the
  // inequality above came only from the inline objects.
  copy.FollowObj.reset();
  f.FollowObj.reset();
  EXPECT_TRUE(copy == f);
}

TEST(CharFormatTest, InstructionColoursTheText) {
  CharFormat f;
  f.UnderLine = 1;
  // A non-empty macro sets FontColor to 0xFF0000 and keeps the underline. Clearing the macro
  // resets both FontColor and UnderLine to zero, so an underline that was set before the macro is
  // lost.
  f.SetInstruction("PRINT()");
  EXPECT_EQ(f.FontColor, 0xFF0000u);
  EXPECT_EQ(f.UnderLine, 1);
  f.SetInstruction("");
  EXPECT_EQ(f.FontColor, 0u);
  EXPECT_EQ(f.UnderLine, 0);
}

TEST(RowFormatTest, DefaultsAndCodes) {
  RowFormat r;
  EXPECT_EQ(r, (RowFormat{20, 3, 2, 0}));
  for (int code : {kAttrLineSpace, kAttrAlignment, kAttrVerAlignment, kAttrFirstLineIndent}) {
    EXPECT_TRUE(r.IsDefault(code));
    RowFormat changed;
    // Each of the four row codes accepts -50, so no range check is made on row values here.
    ASSERT_TRUE(changed.SetValue(code, -50));
    EXPECT_EQ(changed.Value(code), -50);
    EXPECT_FALSE(changed.IsDefault(code));
  }
  // A character code is refused, and IsDefault shows the row is left untouched.
  EXPECT_FALSE(r.SetValue(kAttrWeight, 700));
  EXPECT_TRUE(r.IsDefault(kAttrWeight));
}

TEST(TextBoxFormatTest, RecordDefaultsAndCodes) {
  TextBoxFormat b;
  EXPECT_EQ(b.LeftMargin, 5);
  EXPECT_EQ(b.TopMargin, 5);
  EXPECT_EQ(b.RightMargin, 5);
  EXPECT_EQ(b.MenuReplace, 1);
  for (int code :
       {kAttrLeftMargin, kAttrTopMargin, kAttrRightMargin, kAttrBoxText1, kAttrMenuReplace,
        kAttrFieldName, kAttrRowLines, kAttrRowLineColor, kAttrQuickMenu}) {
    EXPECT_TRUE(b.IsDefault(code)) << code;
  }
  // The return values are not checked here. The IsDefault results below show that all three writes
  // took effect, including the string written through SetString.
  b.SetValue(kAttrMenuReplace, 0);
  b.SetString(kAttrQuickMenu, "|a|b|");
  b.SetValue(kAttrLeftMargin, 15);
  EXPECT_FALSE(b.IsDefault(kAttrMenuReplace));
  EXPECT_FALSE(b.IsDefault(kAttrQuickMenu));
  EXPECT_FALSE(b.IsDefault(kAttrLeftMargin));
  EXPECT_FALSE(b.SetString(kAttrFontName, "x"));
  EXPECT_FALSE(b.SetValue(kAttrWeight, 1));
}

}  // namespace
}  // namespace vantre
