// The kept frame totals of a text span: boundaries between frames, empty frames, and counting again
// only what changed.
#include "engine/text/editing/text_span.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/text_unit.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

class ListSource : public FrameSource {
 public:
  void CollectFrames(std::vector<CTextObj*>& frames) override {
    for (auto& f : list) frames.push_back(f.get());
  }
  std::vector<std::unique_ptr<CTextObj>> list;
};

// A frame holding one row per text given (ASCII).
std::unique_ptr<CTextObj> Frame(const std::vector<std::string>& rows) {
  auto text = std::make_unique<CTextObj>(CRect{0, 0, 1000, 1000});
  for (const std::string& r : rows) {
    auto row = std::make_unique<CTextRow>();
    row->AppendRun(std::make_unique<CSentence>(CRect{}, SingleByteToStored(r)));
    text->AppendRow(std::move(row));
  }
  return text;
}

class TextSpanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source.list.push_back(Frame({"ab", "cd"}));  // 0..8
    source.list.push_back(Frame({}));            // empty
    source.list.push_back(Frame({"\refg"}));     // 8..16, begins a paragraph
  }
  ListSource source;
  TextSpan span{source};
};

TEST_F(TextSpanTest, BoundariesBelongToTheEarlierFrameForTheCaret) {
  EXPECT_EQ(span.Length(), 16);
  EXPECT_EQ(span.FrameStart(2), 8);
  EXPECT_EQ(span.FrameAt(8), 0);
  EXPECT_EQ(span.FrameOfByte(8), 2);
  const SpanPos end = span.Locate(8);
  EXPECT_EQ(end.frame, 0);
  EXPECT_EQ(end.pos, (TextPos{1, 0, 4}));
  // Past the mark the caret is in the last frame, after the mark.
  const SpanPos after = span.Locate(10);
  EXPECT_EQ(after.frame, 2);
  EXPECT_EQ(after.pos, (TextPos{0, 0, 2}));
  EXPECT_EQ(span.OffsetOf(after), 10);
  // Beyond the text: its end.
  EXPECT_EQ(span.OffsetOf(span.Locate(100)), 16);
}

TEST_F(TextSpanTest, ResyncCountsOnlyTheChangedFrames) {
  ASSERT_EQ(span.Length(), 16);
  // A change the span is not told about stays invisible: the totals are kept, not recounted.
  source.list[2]->RowAt(0)->RunAt(0)->AppendText(SingleByteToStored("h"));
  span.Resync({});
  EXPECT_EQ(span.Length(), 16);
  span.Resync({source.list[2].get()});
  EXPECT_EQ(span.Length(), 18);
  // A new frame in the list is counted; the others keep their totals.
  source.list.insert(source.list.begin() + 1, Frame({"xyz"}));
  span.Resync({});
  EXPECT_EQ(span.FrameCount(), 4);
  EXPECT_EQ(span.Length(), 24);
  EXPECT_EQ(span.FrameStart(3), 14);
  span.MarkAllStale();
  EXPECT_EQ(span.Length(), 24);
}

TEST_F(TextSpanTest, RowsMovedBetweenFramesBehindItsBackAreNoticed) {
  ASSERT_EQ(span.FrameStart(2), 8);
  // Layout elsewhere moves the second row of the first frame into the empty frame.
  source.list[1]->AppendRow(source.list[0]->TakeRow(1));
  const SpanPos pos = span.Locate(6);
  EXPECT_EQ(pos.frame, 1);
  EXPECT_EQ(pos.pos, (TextPos{0, 0, 2}));
  EXPECT_EQ(span.FrameStart(1), 4);
}

}  // namespace
}  // namespace vantre
