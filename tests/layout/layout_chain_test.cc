// The chain of body frames: overflow into new pages, taking rows back, following the chain, pages
// laid out lazily, and positions kept across frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/model/page_layout.h"
#include "engine/text/layout/linear_offset.h"
#include "engine/text/layout/text_layout.h"
#include "engine/text/layout/text_measure.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/sample_documents.h"

namespace vantre::layout_test {
namespace {

RowFormat Left(int32_t lineSpace = 20) {
  RowFormat f;
  f.Alignment = kAlignLeft;
  f.LineSpace = lineSpace;
  return f;
}

class ChainTest : public LayoutTest {
 protected:
  std::vector<CTextObj*> Frames() {
    std::vector<CTextObj*> frames;
    for (const auto& page : Sheet().pages()) {
      for (const auto& frame : page->text_flow()) frames.push_back(frame.get());
    }
    return frames;
  }
  std::string ChainText() {
    std::string all;
    for (CTextObj* frame : Frames()) all += AllText(*frame);
    return all;
  }
  // Paragraphs of `length` characters, each beginning with a character of its own.
  static std::vector<std::string> Paragraphs(int count, int length) {
    std::vector<std::string> paragraphs;
    for (int i = 0; i < count; ++i) {
      const char own[] = {static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94), 0};
      paragraphs.push_back(GbkToUtf8(own) + Repeat("中", length - 1));
    }
    return paragraphs;
  }
  static std::string Joined(const std::vector<std::string>& paragraphs) {
    std::string all;
    for (size_t i = 0; i < paragraphs.size(); ++i) all += (i > 0 ? "\xC2\xB6" : "") + paragraphs[i];
    return all;
  }
  int64_t Limit(const CTextObj& frame) {
    return frame.GetRect().Height() - frame.box_format().TopMargin;
  }
  void ExpectSettled() {
    for (CTextObj* frame : Frames()) {
      EXPECT_FALSE(frame->needs_first_layout) << frame->flow_index();
      if (frame->RowCount() > 1) {
        EXPECT_LE(frame->RowAt(frame->RowCount() - 1)->GetRect().bottom, Limit(*frame));
      }
    }
  }
};

TEST_F(ChainTest, OverflowAddsPagesAtTheEndOfTheSheet) {
  const auto paragraphs = Paragraphs(120, 60);
  SetParagraphs(Body(), paragraphs, Left());
  LayoutDocument(host, doc);
  EXPECT_GE(Sheet().PageCount(), 6);
  EXPECT_EQ(host.pages_added(), Sheet().PageCount() - 1);
  EXPECT_EQ(ChainText(), Joined(paragraphs));
  ExpectSettled();
  int expected = 0;
  for (CTextObj* frame : Frames()) {
    EXPECT_EQ(frame->flow_index(), expected++);
    ASSERT_GT(frame->RowCount(), 0);
    // Every frame starts at its top margin without line space.
    EXPECT_EQ(frame->RowAt(0)->GetRect().top, 15);
    EXPECT_EQ(frame->RowAt(0)->GetRect().Height(), kHan);
    // The rows handed on leave no room behind: memory follows the rows a frame holds.
    EXPECT_LE(frame->rows().capacity(), std::max<size_t>(16, 4 * frame->rows().size()))
        << frame->flow_index();
  }
}

TEST_F(ChainTest, DeletedTextIsFilledFromTheNextFrames) {
  const auto paragraphs = Paragraphs(120, 60);
  SetParagraphs(Body(), paragraphs, Left());
  LayoutDocument(host, doc);
  const int pages = Sheet().PageCount();
  CTextObj& first = Body();
  // Twenty rows deleted at the start of the first page.
  for (int i = 0; i < 20; ++i) first.TakeRow(0);
  const std::string remaining = ChainText();
  first.ReflowFrom(host, 0, true);
  EXPECT_LT(Limit(first) - first.RowAt(first.RowCount() - 1)->GetRect().bottom, kSlotHeight);
  EXPECT_TRUE(Body(1).needs_first_layout);
  // The other pages follow when they are laid out.
  for (int p = 0; p < Sheet().PageCount(); ++p) LayoutPage(host, Page(p));
  EXPECT_EQ(ChainText(), remaining);
  ExpectSettled();
  EXPECT_TRUE(Frames().back()->RowCount() < Body(0).RowCount());
  EXPECT_EQ(Sheet().PageCount(), pages);
}

TEST_F(ChainTest, HiddenPagesWaitUnlessTheChainIsFollowed) {
  for (bool follow : {false, true}) {
    CVexaData own;
    HeadlessTextHost ownHost(own, metrics);
    ownHost.HideAllPages();
    CWorkForm& sheet = *own.SheetAt(0);
    SetParagraphs(*sheet.PageAt(0)->text_flow().front(), Paragraphs(60, 60), Left());
    LayoutDocument(ownHost, own);
    ASSERT_GE(sheet.PageCount(), 3);
    CTextObj& first = *sheet.PageAt(0)->text_flow().front();
    CTextObj& second = *sheet.PageAt(1)->text_flow().front();
    // A paragraph typed at the start pushes a row on.
    first.InsertRow(0, std::make_unique<CTextRow>());
    first.RowAt(0)->AppendRun(MakeRun({Repeat("字", 40)}));
    first.RowAt(1)->RunAt(0)->InsertText(0, Mark());
    first.ReflowFrom(ownHost, 0, follow);
    EXPECT_EQ(second.needs_first_layout, !follow) << follow;
    ownHost.SetPageVisible(sheet.PageAt(1), true);
    LayoutPage(ownHost, *sheet.PageAt(1));
    EXPECT_FALSE(second.needs_first_layout);
  }
}

TEST_F(ChainTest, ALocalEditStopsAtTheFirstUnchangedFrame) {
  SetParagraphs(Body(), Paragraphs(300, 15), Left());
  LayoutDocument(host, doc);
  ASSERT_GE(Sheet().PageCount(), 5);
  std::vector<std::vector<const CTextRow*>> before;
  for (CTextObj* frame : Frames()) {
    std::vector<const CTextRow*> rows;
    for (const auto& row : frame->rows()) rows.push_back(row.get());
    before.push_back(rows);
  }
  Body().RowAt(0)->RunAt(0)->InsertText(0, Units("字"));
  Body().ReflowFrom(host, 0, true);
  const auto frames = Frames();
  for (size_t f = 1; f < frames.size(); ++f) {
    std::vector<const CTextRow*> rows;
    for (const auto& row : frames[f]->rows()) rows.push_back(row.get());
    EXPECT_EQ(rows, before[f]) << "frame " << f;
    EXPECT_FALSE(frames[f]->needs_first_layout);
  }
}

TEST_F(ChainTest, ALastRowWithRoomTakesTheParagraphBack) {
  // Rows of 67: the frame's last row ends 24 above the bottom, too little for a row of 37.
  const std::string text = Repeat("中", 45 * 45);
  SetParagraphs(Body(), {text}, Left(30));
  LayoutDocument(host, doc);
  ASSERT_EQ(Sheet().PageCount(), 2);
  CTextObj& first = Body();
  const int last = first.RowCount() - 1;
  ASSERT_EQ(RowTexts(first)[static_cast<size_t>(last)], Repeat("中", 45));
  // Three characters deleted from the first page's last row come back from the second page.
  CSentence& run = *first.RowAt(last)->RunAt(0);
  run.EraseText(0, 6);
  first.ReflowFrom(host, last, true);
  EXPECT_EQ(RowTexts(first)[static_cast<size_t>(last)], Repeat("中", 45));
  EXPECT_EQ(ChainText(), Repeat("中", 45 * 45 - 3));
}

TEST_F(ChainTest, NewDocumentRowKeepsItsPlaceAndMeasuresItsText) {
  // The text of the format's new-document stream (a new document's paragraph is empty).
  Body().RowAt(0)->RunAt(0)->SetText(SingleByteToStored(std::string(26, '1')));
  LayoutDocument(host, doc);
  const CTextObj& body = Body();
  ASSERT_EQ(body.RowCount(), 1);
  const CTextRow& row = *body.RowAt(0);
  ASSERT_EQ(row.RunCount(), 1);
  // The stored new-document row is 15,15,1685,52 with its run at 74,0,1670,37: the run there still
  // spans its whole slot. Laid out, the last row of its paragraph is measured: 26 half-width
  // characters of 185 (0.01 mm) are 481 wide after the two-character indent of 74.
  EXPECT_EQ(row.RunAt(0)->GetRect(), (CRect{74, 0, 74 + 481, 37}));
  EXPECT_EQ(row.GetRect(), (CRect{15, 15, 15 + 74 + 481, 52}));
}

TEST_F(ChainTest, PositionsAcrossFramesSurviveLayout) {
  SetParagraphs(Body(), Paragraphs(100, 60), Left());
  LayoutDocument(host, doc);
  const CTextObj& second = Body(1);
  BodyTextPos caret{second.flow_index(), {3, 0, 10}};
  BodyTextPos anchor{0, {0, 0, 4}};
  const int64_t caretOffset = BodyTextOffset(Sheet(), caret);
  const int64_t anchorOffset = BodyTextOffset(Sheet(), anchor);
  ASSERT_GT(caretOffset, TextLength(Body()));
  EXPECT_EQ(BodyTextPosition(Sheet(), caretOffset), caret);
  // The end of a frame and the start of the next are one offset: it reads as the end.
  const int64_t end = TextLength(Body());
  EXPECT_EQ(BodyTextPosition(Sheet(), end).frame, 0);

  // Rows deleted on the first page move the second page's text forward; the caret goes with it.
  for (int i = 0; i < 10; ++i) Body().TakeRow(Body().RowCount() - 1);
  const int64_t moved = caretOffset - (end - TextLength(Body()));
  caret = BodyTextPosition(Sheet(), moved);
  Body().needs_first_layout = true;
  LayoutPage(host, Page(0), &caret, &anchor);
  EXPECT_EQ(BodyTextOffset(Sheet(), caret), moved);
  EXPECT_EQ(BodyTextOffset(Sheet(), anchor), anchorOffset);
}

TEST_F(ChainTest, PushedRowsGoToAVisibleFrameAtOnce) {
  SetParagraphs(Body(), Paragraphs(10, 10), Left());
  LayoutDocument(host, doc);
  CTextObj* receiver = PushRows(host, Body(), 5, false);
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver, &Body(1));
  EXPECT_EQ(Body().RowCount(), 5);
  EXPECT_FALSE(receiver->needs_first_layout);
  EXPECT_EQ(receiver->RowCount(), 5);
  EXPECT_EQ(receiver->RowAt(0)->GetRect().top, 15);
  // Taking them back fills the first frame again.
  EXPECT_EQ(PullRowsBack(host, Body(), *receiver, 10000), 5);
  EXPECT_TRUE(receiver->IsEmpty());
  EXPECT_TRUE(receiver->needs_first_layout);
}

TEST_F(ChainTest, TwoColumnsFlowColumnByColumn) {
  Sheet().PageColNum = 2;
  Sheet().ApplyPageSetup();
  const auto paragraphs = Paragraphs(80, 30);
  SetParagraphs(Body(), paragraphs, Left());
  LayoutDocument(host, doc);
  EXPECT_EQ(ChainText(), Joined(paragraphs));
  ASSERT_EQ(Page().text_flow().size(), 2u);
  EXPECT_FALSE(Body(0, 1).IsEmpty());
  EXPECT_EQ(Body(0, 1).flow_index(), 1);
  ExpectSettled();
}

}  // namespace
}  // namespace vantre::layout_test

namespace vantre::layout_test {
namespace {

// Every row and run rectangle and text of a sheet's body, in chain order.
std::string DescribeBody(const CWorkForm& sheet) {
  std::string out;
  for (const auto& page : sheet.pages()) {
    for (const auto& frame : page->text_flow()) {
      out += "frame " + std::to_string(frame->flow_index()) + "\n";
      for (const auto& row : frame->rows()) {
        const CRect r = row->GetRect();
        out += " row " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + "\n";
        for (const auto& run : row->runs()) {
          const CRect q = run->GetRect();
          out += "  " + std::to_string(q.left) + "," + std::to_string(q.top) + "," +
                 std::to_string(q.right) + "," + std::to_string(q.bottom) + " " +
                 GbkToUtf8(run->GetText()) + "\n";
        }
      }
    }
  }
  return out;
}

TEST(MixedDocument, LayoutKeepsTheTextAndIsStable) {
  std::unique_ptr<CVexaData> doc = samples::MakeMixedTextDocument(30);
  CWorkForm& sheet = *doc->SheetAt(0);
  auto chainText = [&] {
    std::string all;
    for (const auto& page : sheet.pages()) {
      for (const auto& frame : page->text_flow()) all += frame->GetText();
    }
    return all;
  };
  const std::string before = chainText();
  FixedFontMetrics metrics;
  HeadlessTextHost host(*doc, metrics);
  LayoutDocument(host, *doc);
  EXPECT_EQ(chainText(), before);
  for (const auto& page : sheet.pages()) {
    for (const auto& frame : page->text_flow()) {
      EXPECT_FALSE(frame->needs_first_layout);
      const int64_t limit = frame->GetRect().Height() - frame->box_format().TopMargin;
      for (const auto& row : frame->rows()) {
        EXPECT_GT(row->RunCount(), 0);
        if (frame->RowCount() > 1) {
          EXPECT_LE(row->GetRect().bottom, limit);
        }
        for (const auto& run : row->runs()) {
          EXPECT_TRUE(run->ByteLength() > 0 || run->inline_object());
          // A paragraph mark only ever begins a row.
          if (run.get() != row->FirstRun()) {
            EXPECT_FALSE(run->StartsParagraph());
          }
        }
      }
    }
  }
  const std::string once = DescribeBody(sheet);
  LayoutDocument(host, *doc);
  EXPECT_EQ(DescribeBody(sheet), once);
}

}  // namespace
}  // namespace vantre::layout_test
