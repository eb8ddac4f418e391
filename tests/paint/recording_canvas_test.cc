// The recording canvas that drawing tests read: calls with their state, clip bookkeeping, metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/paint/recording_canvas.h"

namespace vantre {
namespace {

// Each call keeps a snapshot of the pen, font, colours and origin in force when it was made, so
// later setters do not change earlier records. In Describe the clip is given in logical units, the
// default device box shifted by minus the origin, so each edge moves by (-100, -50).
TEST(RecordingCanvas, RecordsDrawingCallsWithTheStateTheyWereMadeIn) {
  RecordingCanvas canvas;
  canvas.SetViewportOrigin({100, 50});
  canvas.SetPen({PenStyle::Dot, 1, 0x0000FF});
  canvas.DrawLine({0, 0}, {10, 0});
  FontSpec font;
  font.face = "Arial";
  font.height = -20;
  canvas.SetFont(font);
  canvas.SetTextColor(0x00FF00);
  canvas.SetBackground(false, 0xFFFFFF);
  std::vector<int32_t> advances = {9, 9, 9};
  // Passing the advances vector sets has_advances, and the next DrawText, made without one, leaves
  // it false.
  canvas.DrawText({3, 4}, "abc", &advances);
  canvas.DrawText({3, 30}, "d");

  std::vector<CanvasCall> lines = canvas.CallsOf(CanvasCallKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{0, 0}, {10, 0}}));
  EXPECT_EQ(lines[0].pen, (PenSpec{PenStyle::Dot, 1, 0x0000FF}));
  EXPECT_EQ(lines[0].origin, (CPoint{100, 50}));

  std::vector<CanvasCall> texts = canvas.CallsOf(CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "abc");
  EXPECT_EQ(texts[0].advances, advances);
  EXPECT_TRUE(texts[0].has_advances);
  EXPECT_FALSE(texts[1].has_advances);
  EXPECT_EQ(texts[0].font, font);
  EXPECT_EQ(texts[0].text_color, 0x00FF00u);
  EXPECT_FALSE(texts[0].background_opaque);
  EXPECT_EQ(texts[0].Describe(),
            "Text (3,4) \"abc\" advances [9,9,9] font=Arial/-20 colour=00FF00 transparent "
            "origin=(100,50) clip=[-100,-50 1048476,1048526]");
}

// The clip is held in device space. At origin (10, 20) the logical box {0,0,100,100} becomes
// device 10..110 by 20..120, and it stays there when the origin returns to (0, 0). A second,
// disjoint box empties the clip, yet FillRect is still recorded with that empty clip. Restore
// brings back both the origin and the clip saved by Save.
TEST(RecordingCanvas, ClipNarrowsRelativeToTheOriginAndRestores) {
  RecordingCanvas canvas({.device = {0, 0, 800, 600}});
  canvas.SetViewportOrigin({10, 20});
  EXPECT_EQ(canvas.ClipBox(), (CRect{-10, -20, 790, 580}));
  canvas.Save();
  canvas.IntersectClip({0, 0, 100, 100});
  canvas.SetViewportOrigin({0, 0});
  EXPECT_EQ(canvas.ClipBox(), (CRect{10, 20, 110, 120}));
  canvas.IntersectClip({200, 200, 300, 300});
  EXPECT_TRUE(canvas.ClipBox().IsEmpty());
  canvas.FillRect({0, 0, 5, 5}, 0x123456);
  canvas.Restore();
  EXPECT_EQ(canvas.ViewportOrigin(), (CPoint{10, 20}));
  EXPECT_EQ(canvas.ClipBox(), (CRect{-10, -20, 790, 580}));
  std::vector<CanvasCall> fills = canvas.CallsOf(CanvasCallKind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_TRUE(fills[0].clip.IsEmpty());
}

// The text width is four bytes times average_char_width in every case: 4 x 10 = 40 at -20, 4 x 6 =
// 24 with width 6, and 4 x 8 = 32 for the default. A positive height of 16 is a cell height, so 2
// of it is internal leading.
TEST(RecordingCanvas, MetricsFollowTheCharacterHeight) {
  struct Case {
    int32_t height, width;
    TextMetrics metrics;
    int32_t text_width;  // of "ab" and one double-byte character
  };
  const Case cases[] = {
      {-20, 0, {20, 16, 4, 0, 10}, 40}, {-15, 0, {15, 12, 3, 0, 7}, 28},
      {16, 0, {16, 13, 3, 2, 7}, 28},   // a cell height gives up an eighth as leading
      {-20, 6, {20, 16, 4, 0, 6}, 24},  // a requested width is every byte's width
      {0, 0, {16, 13, 3, 0, 8}, 32},    // the default 12 points at 96 dpi
  };
  for (const Case& c : cases) {
    // The trace names the case's height and width, so a failing EXPECT points at its row of the
    // table.
    SCOPED_TRACE(testing::Message() << c.height << " w " << c.width);
    RecordingCanvas canvas;
    FontSpec font;
    font.height = c.height;
    font.width = c.width;
    canvas.SetFont(font);
    TextMetrics m = canvas.GetTextMetrics();
    EXPECT_EQ(m.height, c.metrics.height);
    EXPECT_EQ(m.ascent, c.metrics.ascent);
    EXPECT_EQ(m.descent, c.metrics.descent);
    EXPECT_EQ(m.internal_leading, c.metrics.internal_leading);
    EXPECT_EQ(m.average_char_width, c.metrics.average_char_width);
    EXPECT_EQ(canvas.TextWidth("ab\xD6\xD0"), c.text_width);
  }
}

}  // namespace
}  // namespace vantre
