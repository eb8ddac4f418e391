// Building imported text into a text object at its caret.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/io/body_text_builder.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// "row|run|run" per row, runs as UTF-8 with the mark shown as "¶".
std::string Layout(const CTextObj& text) {
  std::string out;
  for (const auto& row : text.rows()) {
    // Rows are compared by pointer to the first row, so a line break goes before every row except
    // the first.
    if (row != text.rows().front()) out += "\n";
    bool first = true;
    for (const auto& run : row->runs()) {
      if (!first) out += "|";
      first = false;
      // Runs keep text in stored form; it is converted to plain GBK and then to UTF-8 for
      // comparison.
      std::string plain = GbkToUtf8(StoredToPlain(run->text()));
      // A paragraph mark is a leading CR in a run's text.
      if (!plain.empty() && plain[0] == '\r') plain.replace(0, 1, "¶");
      out += plain;
    }
  }
  return out;
}

// One row with one run holding the text, so tests can place the caret inside existing text.
std::unique_ptr<CTextObj> TextWith(const std::string& utf8) {
  auto text = std::make_unique<CTextObj>(CRect{0, 0, 1000, 1000});
  auto row = std::make_unique<CTextRow>();
  row->AppendRun(std::make_unique<CSentence>(CRect{}, PlainToStored(Utf8ToGbk(utf8))));
  text->AppendRow(std::move(row));
  return text;
}

CharFormat Bold() {
  CharFormat format;
  format.Weight = 700;
  return format;
}

// A run ends where the script changes between ASCII and Chinese or where the format changes, so
// "cd" after Chinese starts a new run. A tab gets a run of its own.
TEST(BodyTextBuilder, SplitsRunsByScriptAndFormatAndMergesTheRest) {
  CTextObj text;
  {
    BodyTextBuilder builder(text, nullptr);
    builder.AppendText(Utf8ToGbk("ab中文"), CharFormat{});
    builder.AppendText(Utf8ToGbk("cd"), CharFormat{});
    builder.AppendText(Utf8ToGbk("ef"), Bold());
    builder.AppendText(std::string("\t") + Utf8ToGbk("x"), Bold());
  }
  EXPECT_EQ(Layout(text), "ab|中文|cd|ef|\t|x");
  EXPECT_EQ(text.caret(), (TextPos{0, 5, 2}));
}

// The row format passed to EndParagraph applies to the paragraph it ends, and EndText formats the
// last one. Each mark starts a run in the new row that takes the following text when its character
// format matches, as with the unformatted "二". The bold mark does not match the plain "three", so
// "three" gets its own run.
TEST(BodyTextBuilder, ParagraphMarksBeginRowsAndTakeTheFollowingTextOfTheirFormat) {
  CTextObj text;
  RowFormat centred;
  centred.Alignment = kAlignCenter;
  RowFormat right;
  right.Alignment = kAlignRight;
  {
    BodyTextBuilder builder(text, nullptr);
    builder.AppendText("one", CharFormat{});
    builder.EndParagraph(centred, CharFormat{});
    builder.AppendText(Utf8ToGbk("二"), CharFormat{});
    builder.EndParagraph(right, Bold());
    builder.AppendText("three", CharFormat{});
    builder.EndText(centred);
  }
  EXPECT_EQ(Layout(text), "one\n¶二\n¶|three");
  EXPECT_EQ(text.RowAt(0)->format().Alignment, kAlignCenter);
  EXPECT_EQ(text.RowAt(1)->format().Alignment, kAlignRight);
  EXPECT_EQ(text.RowAt(2)->format().Alignment, kAlignCenter);
  EXPECT_TRUE(text.RowAt(1)->StartsParagraph());
}

// The caret sits inside the "abcd" run, so the run is split there. The inserted text goes between
// the halves, and "cd" follows the last inserted run.
TEST(BodyTextBuilder, InsertsAtTheCaretAndKeepsTheTextAfterIt) {
  auto text = TextWith("abcd");
  text->set_caret({0, 0, 4});
  {
    BodyTextBuilder builder(*text, nullptr);
    builder.AppendText("XY", Bold());
    builder.EndParagraph(RowFormat{}, CharFormat{});
    builder.AppendText("Z", CharFormat{});
  }
  EXPECT_EQ(Layout(*text), "ab|XY\n¶Z|cd");
  EXPECT_EQ(text->caret(), (TextPos{1, 0, 4}));
}

// Ending a paragraph at the start still leaves the first row with one run, an empty one, rather
// than no run at all.
TEST(BodyTextBuilder, AnEmptyFirstParagraphKeepsARun) {
  auto text = TextWith("tail");
  text->set_caret({0, 0, 0});
  {
    BodyTextBuilder builder(*text, nullptr);
    builder.EndParagraph(RowFormat{}, CharFormat{});
    builder.AppendText("new", CharFormat{});
  }
  EXPECT_EQ(Layout(*text), "\n¶new|tail");
  EXPECT_EQ(text->RowAt(0)->RunCount(), 1);
}

// The caret is at the start of a run that begins with a mark, so the insertion lands after the
// mark, in the same run.
TEST(BodyTextBuilder, NothingGoesBeforeAParagraphMark) {
  auto text = TextWith("first");
  auto row = std::make_unique<CTextRow>();
  row->AppendRun(std::make_unique<CSentence>(CRect{}, PlainToStored("\rsecond")));
  text->AppendRow(std::move(row));
  text->set_caret({1, 0, 0});
  {
    BodyTextBuilder builder(*text, nullptr);
    builder.AppendText("new ", CharFormat{});
  }
  EXPECT_EQ(Layout(*text), "first\n¶new |second");
}

TEST(BodyTextBuilder, ControlCharactersOtherThanTabNeverEnterARun) {
  CTextObj text;
  {
    BodyTextBuilder builder(text, nullptr);
    // The explicit length keeps the NUL byte in the string. CR, NUL and ESC are dropped and only
    // the letters remain.
    builder.AppendText(std::string("a\rb\0c\x1b", 6), CharFormat{});
  }
  EXPECT_EQ(Layout(text), "abc");
}

TEST(BodyTextBuilder, PageSetupFollowsTheMarginRule) {
  CVexaData doc;
  CWorkForm* sheet = doc.SheetAt(0);
  CTextObj* column = sheet->PageAt(0)->text_flow()[0].get();
  {
    BodyTextBuilder builder(*column, sheet);
    builder.SetPageWidth(2970);
    builder.SetPageHeight(2100);
    builder.SetPageMargin(PageMargin::Left, 300);
    // Would leave less than 1 mm of paper: refused.
    builder.SetPageMargin(PageMargin::Right, 2665);
    builder.SetLandscape();
  }
  EXPECT_EQ(sheet->PageWidth, 2970);
  EXPECT_EQ(sheet->PageHeight, 2100);
  EXPECT_EQ(sheet->PageLeftMargin, 300);
  EXPECT_EQ(sheet->PageRightMargin, 200);
  EXPECT_EQ(sheet->PageOrient, 2);
  // The column was rebuilt for the new paper.
  EXPECT_EQ(column->GetRect().right, 2970 - 200);
}

}  // namespace
}  // namespace vantre
