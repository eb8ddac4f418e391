// Pouring text into rows: break rules, boundary rules between rows, first-line indents.
#include <gtest/gtest.h>

#include "engine/model/page_layout.h"
#include "engine/text/layout/text_layout.h"
#include "tests/layout/layout_fixture.h"

namespace vantre::layout_test {
namespace {

using Rows = std::vector<std::string>;

// Builds a row format with the given alignment and first-line indent; the other fields keep their
// defaults.
RowFormat Format(int32_t alignment, int32_t indent = 0) {
  RowFormat f;
  f.Alignment = alignment;
  f.FirstLineIndent = indent;
  return f;
}

// FreeBox adds 30 for the two margins, so the inner 370 holds ten advances of 37, or twenty ASCII
// advances of 18.5.
class PourTest : public LayoutTest {
 protected:
  // A free box ten default Chinese characters (or twenty ASCII characters) wide.
  CTextObj& TenWide() { return FreeBox(10 * kHan); }
};

struct BreakCase {
  const char* name;
  std::vector<std::string> paragraphs;
  Rows rows;
};

// In the Latin case, 8+1+8+1 = 18 units fit, but "ccc" would make 21, so it moves down. With 25
// a's there is no break point, so the row is cut at 20. A full stop cannot start a row, so it
// pulls 十 down with it. An opening bracket cannot end a row, so 《 moves down. ")" cannot start a
// row, so the word rule moves the whole b-word. An empty paragraph keeps a row holding only its
// mark.
TEST_F(PourTest, BreakRulesTable) {
  const std::vector<BreakCase> cases = {
      {"chinese fills rows of ten",
       {Repeat("中", 25)},
       {Repeat("中", 10), Repeat("中", 10), Repeat("中", 5)}},
      {"latin fills rows of twenty",
       {Repeat("a", 8) + " " + Repeat("b", 8) + " " + Repeat("c", 3)},
       {Repeat("a", 8) + " " + Repeat("b", 8) + " ", Repeat("c", 3)}},
      {"word moves whole: abc|def",
       {Repeat("x", 16) + " abcdef"},
       {Repeat("x", 16) + " ", "abcdef"}},
      {"a word longer than the row stays broken",
       {Repeat("a", 25)},
       {Repeat("a", 20), Repeat("a", 5)}},
      {"full stop pulls the character before it",
       {"一二三四五六七八九十。"},
       {"一二三四五六七八九", "十。"}},
      {"commas leave the row's last character alone",
       {"一" + Repeat("，", 10)},
       {"一", Repeat("，", 10)}},
      {"opening bracket moves down",
       {"一二三四五六七八九《书名》"},
       {"一二三四五六七八九", "《书名》"}},
      {"closing bracket then the word rule",
       {Repeat("a", 10) + " " + Repeat("b", 9) + ")"},
       {Repeat("a", 10) + " ", Repeat("b", 9) + ")"}},
      {"paragraph mark starts a row", {"一二三", "四五六"}, {"一二三", "¶四五六"}},
      {"empty paragraph", {"一", "", "二"}, {"一", "¶", "¶二"}},
  };
  // Each case pours a new box; ReflowFrom from row 0 rebuilds every row.
  for (const BreakCase& c : cases) {
    CTextObj& box = TenWide();
    SetParagraphs(box, c.paragraphs, Format(kAlignLeft));
    box.ReflowFrom(host, 0, false);
    EXPECT_EQ(RowTexts(box), c.rows) << c.name;
  }
}

// A positive indent counts characters, so 2 gives 74 both on the box's first row and after the
// mid-row mark, which splits the row.
TEST_F(PourTest, ParagraphMarkInTheMiddleOfARowStartsAnIndentedRow) {
  CTextObj& box = TenWide();
  RowFormat f = Format(kAlignLeft, 2);
  AddRow(box, {{"一二三"}, {"¶四五六"}}, f);
  box.ReflowFrom(host, 0, false);
  ASSERT_EQ(RowTexts(box), (Rows{"一二三", "¶四五六"}));
  // The free box's first row and the new paragraph both start after two characters.
  EXPECT_EQ(box.RowAt(0)->RunAt(0)->GetRect().left, 2 * kHan);
  EXPECT_EQ(box.RowAt(1)->RunAt(0)->GetRect().left, 2 * kHan);
  EXPECT_TRUE(box.RowAt(1)->StartsParagraph());
}

// An inner width of 30 holds less than one 37-wide character, so each character gets a row of its
// own. An indent of -40 means 40, leaving only 20 on the first row of the 60-wide box, so 一 falls
// to a row without the indent.
TEST_F(PourTest, CharacterWiderThanTheRowIsKeptAlone) {
  CTextObj& box = FreeBox(30);  // narrower than one character
  SetParagraphs(box, {"一二三"});
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(RowTexts(box), (Rows{"一", "二", "三"}));
  // Also when the first row is indented: the character goes to an unindented row.
  CTextObj& indented = FreeBox(60);
  SetParagraphs(indented, {"一二"}, Format(kAlignLeft, -40));
  indented.ReflowFrom(host, 0, false);
  EXPECT_EQ(RowTexts(indented), (Rows{"一", "二"}));
}

// The red 十 travels whole with the 。 it must precede and keeps its colour, so the second row has
// two runs. In a box one character wide, 一 stays put because moving it would leave the first row
// empty.
TEST_F(PourTest, OneCharacterRunMovesWholeAndKeepsItsFormat) {
  CTextObj& box = TenWide();
  CharFormat red;
  red.FontColor = 0x0000FF;
  AddRow(box, {{"一二三四五六七八九"}, {"十", red}, {"。"}}, Format(kAlignLeft));
  box.ReflowFrom(host, 0, false);
  ASSERT_EQ(RowTexts(box), (Rows{"一二三四五六七八九", "十。"}));
  const CTextRow& second = *box.RowAt(1);
  ASSERT_EQ(second.RunCount(), 2);
  EXPECT_EQ(second.RunAt(0)->format().FontColor, 0x0000FFu);
  // A row's only one-character run stays: every row keeps a character.
  CTextObj& narrow = FreeBox(kHan);
  SetParagraphs(narrow, {"一。"});
  narrow.ReflowFrom(host, 0, false);
  EXPECT_EQ(RowTexts(narrow), (Rows{"一", "。"}));
}

// 十 and 。 share the default format, so after the break they end up as a single run.
TEST_F(PourTest, MovedTextMergesIntoTheNextRowsRun) {
  CTextObj& box = TenWide();
  SetParagraphs(box, {"一二三四五六七八九十。"}, Format(kAlignLeft));
  box.ReflowFrom(host, 0, false);
  ASSERT_EQ(box.RowCount(), 2);
  EXPECT_EQ(box.RowAt(1)->RunCount(), 1);
}

// 一二 and 三四 share a format and merge into one run. Bold 五 stays separate, and ab stays separate
// after it. The lefts are 4*37 = 148 and 148+37 = 185, and 185 + 2*18.5 = 222.
TEST_F(PourTest, RunsOfOneFormatMergeAndFormatsSplitSlots) {
  CTextObj& box = TenWide();
  CharFormat bold;
  bold.Weight = 700;
  AddRow(box, {{"一二"}, {"三四"}, {"五", bold}, {"ab"}}, Format(kAlignLeft));
  box.ReflowFrom(host, 0, false);
  ASSERT_EQ(box.RowCount(), 1);
  const CTextRow& row = *box.RowAt(0);
  ASSERT_EQ(row.RunCount(), 3);
  EXPECT_EQ(GbkToUtf8(row.RunAt(0)->GetText()), "一二三四");
  EXPECT_EQ(GbkToUtf8(row.RunAt(2)->GetText()), "ab");
  // Side by side: 4 x 37, then 37, then 2 x 18.5.
  EXPECT_EQ(row.RunAt(1)->GetRect().left, 148);
  EXPECT_EQ(row.RunAt(2)->GetRect().left, 185);
  EXPECT_EQ(row.RunAt(2)->GetRect().right, 222);
}

struct IndentCase {
  const char* name;
  RowFormat format;
  CharFormat chars;
  int32_t indent;
};

// A positive indent is counted in characters of the row's size (2*42 = 84). A negative indent is
// taken in 0.1 mm. Centred and right-aligned rows get no indent. The indent is limited to the
// width less one character, 370-37 = 333, even for an indent of 50 characters or a negative one
// near int32 min. Both rows are checked because each begins a paragraph.
TEST_F(PourTest, FirstLineIndentTable) {
  CharFormat twelvePoint;
  twelvePoint.FontNum = 12;  // 42 (0.1 mm) high
  const std::vector<IndentCase> cases = {
      {"two characters of 42", Format(kAlignLeft, 2), twelvePoint, 84},
      {"minus means 0.1 mm", Format(kAlignLeft, -50), {}, 50},
      {"justified", Format(kAlignJustify, 1), {}, kHan},
      {"centred gets none", Format(kAlignCenter, 2), {}, 0},
      {"right gets none", Format(kAlignRight, 2), {}, 0},
      {"limited to the width less a character", Format(kAlignLeft, 50), {}, 10 * kHan - kHan},
      {"huge millimetre indent is limited", Format(kAlignLeft, -2000000000), {}, 9 * kHan},
  };
  for (const IndentCase& c : cases) {
    CTextObj& box = TenWide();
    SetParagraphs(box, {"一", "二"}, c.format, c.chars);
    box.ReflowFrom(host, 0, false);
    ASSERT_EQ(box.RowCount(), 2) << c.name;
    for (int r = 0; r < 2; ++r) {
      const CTextRow& row = *box.RowAt(r);
      // Centred and right-aligned rows move as a whole; the indent is the first run's place.
      EXPECT_EQ(row.RunAt(0)->GetRect().left, c.indent) << c.name << " row " << r;
    }
  }
}

// The indent of two leaves room for 8 characters on the first row; the 7 that follow start at 0.
TEST_F(PourTest, ContinuedRowsOfAParagraphHaveNoIndent) {
  CTextObj& box = TenWide();
  SetParagraphs(box, {Repeat("中", 15)}, Format(kAlignLeft, 2));
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(RowTexts(box), (Rows{Repeat("中", 8), Repeat("中", 7)}));
  EXPECT_EQ(box.RowAt(1)->RunAt(0)->GetRect().left, 0);
}

// The chain's first frame indents its first row even without a mark. A frame after it continues
// the previous frame's paragraph, so its first row starts at 0.
TEST_F(PourTest, BodyFrameIndentsOnlyTheChainsFirstRowWithoutMark) {
  CTextObj& first = Body();
  SetParagraphs(first, {"一二三"}, Format(kAlignLeft, 2));
  first.ReflowFrom(host, 0, false);
  EXPECT_EQ(first.RowAt(0)->RunAt(0)->GetRect().left, 2 * kHan);
  // A later frame's first row continues the paragraph of the frame before.
  CTablePage* page = Sheet().NewPage();
  Sheet().NumberTextFlow();
  CTextObj& second = *page->text_flow().front();
  SetParagraphs(second, {"一二三"}, Format(kAlignLeft, 2));
  second.ReflowFrom(host, 0, false);
  EXPECT_EQ(second.RowAt(0)->RunAt(0)->GetRect().left, 0);
}

// Eight characters (296) plus the 100-wide object exceed 370, so the object moves down with 九 and
// is reparented to its new run. The row height is the line space 20 plus the object's 50, which is
// taller than a character.
TEST_F(PourTest, InlineObjectTravelsWithItsCharacter) {
  CTextObj& box = TenWide();
  AddRow(box, {{"一二三四五六七八"}});
  auto objectRun = std::make_unique<CSentence>(CRect{}, std::string("\x16\0", 2));
  objectRun->SetInlineObject(std::make_unique<CBasicObj>(CRect{0, 0, 100, 50}));
  const CBasicObj* object = objectRun->inline_object();
  box.RowAt(0)->AppendRun(std::move(objectRun));
  box.RowAt(0)->AppendRun(MakeRun({"九"}));
  box.ReflowFrom(host, 0, false);
  ASSERT_EQ(box.RowCount(), 2);
  const CTextRow& second = *box.RowAt(1);
  ASSERT_GE(second.RunCount(), 1);
  EXPECT_EQ(second.RunAt(0)->inline_object(), object);
  EXPECT_EQ(object->GetParent(), second.RunAt(0));
  EXPECT_EQ(second.RunAt(0)->GetRect().Width(), 100);
  EXPECT_EQ(second.GetRect().Height(), 20 + 50);  // line space and the object's height
}

// 35 characters pour into rows of 10, 10, 10 and 5. Pouring again from row 2 keeps the earlier row
// objects, and row 2 becomes 字字 plus eight 中, leaving 2+5 = 7 for row 3.
TEST_F(PourTest, RepouringFromAnEditedRowChangesOnlyWhatFollows) {
  CTextObj& box = TenWide();
  SetParagraphs(box, {Repeat("中", 35)}, Format(kAlignLeft));
  box.ReflowFrom(host, 0, false);
  ASSERT_EQ(box.RowCount(), 4);
  const CTextRow* first = box.RowAt(0);
  // Two characters typed at the start of the third row.
  CSentence& run = *box.RowAt(2)->RunAt(0);
  run.InsertText(0, Units("字字"));
  box.ReflowFrom(host, 2, false);
  EXPECT_EQ(box.RowAt(0), first);
  EXPECT_EQ(RowTexts(box),
            (Rows{Repeat("中", 10), Repeat("中", 10), "字字" + Repeat("中", 8), Repeat("中", 7)}));
}

// Offsets count stored bytes, two per character, so 30 means 15 characters. Within rows of ten
// this becomes row 1, offset 10. The selection end of 44 (22 characters) becomes row 2, offset 4,
// and the anchor at 4 stays where it is.
TEST_F(PourTest, EditedFreeBoxKeepsCaretAndSelection) {
  CTextObj& box = TenWide();
  SetParagraphs(box, {Repeat("中", 25)}, Format(kAlignLeft));
  box.SetEditActive(nullptr, true);
  box.set_caret({0, 0, 30});  // after 15 characters
  box.SetSelection({0, 0, 4}, {0, 0, 44});
  box.ReflowFrom(host, 0, false);
  EXPECT_EQ(box.caret(), (TextPos{1, 0, 10}));
  EXPECT_EQ(box.selection_anchor(), (TextPos{0, 0, 4}));
  EXPECT_EQ(box.selection_end(), (TextPos{2, 0, 4}));
}

// A box without text keeps needs_first_layout set; the flag is cleared only by a pour that has
// text.
TEST_F(PourTest, EmptyFreeBoxWaitsForLayout) {
  CTextObj& box = TenWide();
  box.ReflowFrom(host, 0, false);
  EXPECT_TRUE(box.needs_first_layout);
  SetParagraphs(box, {"一"});
  box.ReflowFrom(host, 0, false);
  EXPECT_FALSE(box.needs_first_layout);
}

// Format getters of an object answer from its first row while a pour replaces the caret's row.
class ProbingHost : public HeadlessTextHost {
 public:
  using HeadlessTextHost::HeadlessTextHost;
  // Records the box's font colour at the moment the pour asks for wrap objects.
  std::vector<const CBasicObj*> WrapObjects(const CTextObj& text) override {
    seen_color = text.GetFontColor();
    return HeadlessTextHost::WrapObjects(text);
  }
  // Starts at 1, so that reading the default colour 0 shows the getter ran during the pour.
  COLORREF seen_color = 1;
};

// Outside a pour, the caret on blue row 1 makes GetFontColor answer blue. During the pour it reads
// row 0's default colour instead.
TEST_F(PourTest, FormatGettersReadTheFirstRowDuringAPour) {
  ProbingHost probing(doc, metrics);
  CTextObj& box = TenWide();
  CharFormat blue;
  blue.FontColor = 0xFF0000;
  AddRow(box, {{"一"}});
  AddRow(box, {{"¶二", blue}});
  box.SetEditActive(nullptr, true);
  box.set_caret({1, 0, 2});
  EXPECT_EQ(box.GetFontColor(), 0xFF0000u);
  box.ReflowFrom(probing, 0, false);
  EXPECT_EQ(probing.seen_color, 0u);
}

// Every damaged case must keep the text exactly as it was, both in a free box and across a body
// chain. The body chain must also stay within 200 pages.
TEST_F(PourTest, DamagedTextNeverLosesCharactersOrHangs) {
  struct Damage {
    const char* name;
    CRect rect;
    CharFormat chars;
    RowFormat row;
  };
  CharFormat hugeSpacing;
  hugeSpacing.CharMargin = 2000000000;
  CharFormat negativeSpacing;
  negativeSpacing.CharMargin = -1000;
  CharFormat tiny;
  tiny.FontNum = 1;
  RowFormat hugeLines;
  hugeLines.LineSpace = 2000000000;
  RowFormat negativeLines;
  negativeLines.LineSpace = -2000000000;
  RowFormat hugeIndent;
  hugeIndent.FirstLineIndent = 2000000000;
  const std::vector<Damage> cases = {
      {"zero width", {0, 0, 0, 500}, {}, {}},
      {"inverted box", {500, 500, 0, 0}, {}, {}},
      {"huge box", {-2000000000, -2000000000, 2000000000, 2000000000}, {}, {}},
      {"huge spacing", {0, 0, 400, 500}, hugeSpacing, {}},
      {"negative spacing", {0, 0, 400, 500}, negativeSpacing, {}},
      {"tiny font", {0, 0, 400, 500}, tiny, {}},
      {"huge line space", {0, 0, 400, 500}, {}, hugeLines},
      {"negative line space", {0, 0, 400, 500}, {}, negativeLines},
      {"huge indent", {0, 0, 400, 500}, {}, hugeIndent},
  };
  const std::vector<std::string> text = {"一二三 abc def。", "", "《四五六》" + Repeat("七", 40),
                                         "xyz"};
  for (const Damage& c : cases) {
    CTextObj& box = FreeBox(100);
    // The damaged rectangle is put on the box before the text, so the pour sees it as given.
    box.SetRectRaw(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    SetParagraphs(box, text, c.row, c.chars);
    const std::string before = AllText(box);
    box.ReflowFrom(host, 0, false);
    EXPECT_EQ(AllText(box), before) << c.name;

    // The same in a body frame of its own document, which hands what does not fit on.
    CVexaData own;
    HeadlessTextHost ownHost(own, metrics);
    CTextObj& body = *own.SheetAt(0)->PageAt(0)->text_flow().front();
    body.SetRectRaw(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    SetParagraphs(body, text, c.row, c.chars);
    // LayoutDocument pours the whole document, and the body chain adds pages for text that does
    // not fit. The texts of all frames on all pages are then joined for the comparison.
    LayoutDocument(ownHost, own);
    std::string all;
    for (const auto& page : own.SheetAt(0)->pages()) {
      for (const auto& frame : page->text_flow()) all += AllText(*frame);
    }
    EXPECT_EQ(all, before) << c.name << " (body)";
    EXPECT_LE(own.SheetAt(0)->PageCount(), 200) << c.name;
  }
}

}  // namespace
}  // namespace vantre::layout_test
