// Text on the Qt canvas: cells placed by their top-left, one advance per byte, backgrounds, lines,
// rotation, glyph outlines in paths, and the metrics the engine reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "platform/qt_canvas.h"

namespace vantre {
namespace {

const std::string kSong = "\xCB\xCE\xCC\xE5";  // 宋体
const std::string kZhong = "\xD6\xD0";         // 中
constexpr COLORREF kRed = 0x0000FF;

FontSpec Font(const std::string& face, int32_t height) {
  FontSpec font;
  font.face = face;
  font.height = height;
  font.charset = static_cast<uint8_t>(face == "Arial" ? 1 : 134);
  return font;
}

bool IsInk(const QImage& image, int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); }

// Whether any pixel of the columns [from, to) and rows [top, bottom) is not white.
bool InkIn(const QImage& image, int from, int to, int top, int bottom) {
  for (int x = from; x < to; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (IsInk(image, x, y)) return true;
    }
  }
  return false;
}

TEST(QtCanvasText, AdvancesPlaceEachCharacterInItsOwnCell) {
  struct Case {
    std::string face;
    std::string text;
    std::vector<int32_t> advances;
    int glyph_width;  // the ink of one character stays within this much of its cell's start
  };
  const Case cases[] = {
      {"Arial", "iii", {40, 40, 40}, 10},
      // A double-byte character's cell is the sum of its two bytes' advances.
      {kSong, kZhong + kZhong + kZhong, {20, 20, 20, 20, 20, 20}, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    ImageCanvas canvas(200, 50);
    canvas.SetBackground(false, 0xFFFFFF);
    canvas.SetFont(Font(c.face, -20));
    canvas.DrawText({10, 10}, c.text, &c.advances);
    QImage image = canvas.TakeQImage();
    for (int cell = 0; cell < 3; ++cell) {
      SCOPED_TRACE(cell);
      int start = 10 + 40 * cell;
      EXPECT_TRUE(InkIn(image, start, start + c.glyph_width, 0, 50));
      EXPECT_FALSE(InkIn(image, start + c.glyph_width, start + 40, 0, 50));
    }
    EXPECT_FALSE(InkIn(image, 0, 10, 0, 50));
  }
}

TEST(QtCanvasText, TextHangsFromTheTopOfItsCellOnTheAscent) {
  ImageCanvas canvas(100, 60);
  canvas.SetBackground(false, 0xFFFFFF);
  canvas.SetFont(Font("Arial", -30));
  TextMetrics metrics = canvas.GetTextMetrics();
  canvas.DrawText({10, 20}, "x");
  QImage image = canvas.TakeQImage();
  int baseline = 20 + metrics.ascent;
  // 'x' stands on the baseline and reaches about half the character height above it.
  EXPECT_TRUE(InkIn(image, 0, 100, baseline - 2, baseline));
  EXPECT_FALSE(InkIn(image, 0, 100, baseline + 1, 60));
  EXPECT_FALSE(InkIn(image, 0, 100, 0, baseline - 20));
}

TEST(QtCanvasText, OpaqueBackgroundFillsTheCellsOnly) {
  ImageCanvas canvas(100, 40);
  canvas.SetFont(Font(kSong, -16));
  canvas.SetBackground(true, kRed);
  canvas.DrawText({10, 10}, "ab" + kZhong);  // 8 + 8 + 16 wide, 16 high
  QImage image = canvas.TakeQImage();
  QRgb red = qRgb(255, 0, 0);
  EXPECT_EQ(image.pixel(10, 10), red);
  EXPECT_EQ(image.pixel(41, 25), red);
  EXPECT_NE(image.pixel(42, 12), red);
  EXPECT_NE(image.pixel(20, 26), red);
  EXPECT_NE(image.pixel(9, 12), red);
}

TEST(QtCanvasText, UnderlineRunsUnderEveryAdvance) {
  ImageCanvas canvas(120, 40);
  canvas.SetBackground(false, 0xFFFFFF);
  FontSpec font = Font("Arial", -20);
  font.underline = true;
  canvas.SetFont(font);
  TextMetrics metrics = canvas.GetTextMetrics();
  std::vector<int32_t> advances = {30, 30, 30};
  canvas.DrawText({10, 5}, "i i", &advances);
  QImage image = canvas.TakeQImage();
  // Some row under the baseline is inked all the way from the start to the end of the advances.
  bool found = false;
  for (int y = 5 + metrics.ascent; y < 5 + metrics.height + 2 && !found; ++y) {
    bool full = true;
    for (int x = 10; x < 100; ++x) full = full && IsInk(image, x, y);
    found = full && !IsInk(image, 101, y) && !IsInk(image, 8, y);
  }
  EXPECT_TRUE(found);
}

TEST(QtCanvasText, EscapementTurnsTheTextCounterClockwise) {
  ImageCanvas canvas(100, 120);
  canvas.SetBackground(false, 0xFFFFFF);
  FontSpec font = Font("Arial", -20);
  font.escapement = 900;
  canvas.SetFont(font);
  canvas.DrawText({40, 100}, "WWWW");
  QImage image = canvas.TakeQImage();
  // Turned a quarter left, the text runs upwards from (40, 100) and its cells lie right of x = 40.
  EXPECT_TRUE(InkIn(image, 40, 62, 30, 100));
  EXPECT_FALSE(InkIn(image, 0, 39, 0, 120));
  EXPECT_FALSE(InkIn(image, 0, 100, 101, 120));
}

TEST(QtCanvasText, PathsTakeTheGlyphOutlinesInsteadOfDrawing) {
  struct Case {
    bool stroke, fill;
  };
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "stroke " << c.stroke << " fill " << c.fill);
    ImageCanvas canvas(80, 60);
    canvas.SetPen({PenStyle::Solid, 1, kRed});
    canvas.SetBrush({BrushSpec::Kind::Solid, 0xFF0000, Hatch::Horizontal});
    canvas.SetFont(Font(kSong, -40));
    canvas.BeginPath();
    canvas.DrawText({10, 10}, kZhong);
    canvas.EndPath();
    if (c.stroke && c.fill) {
      canvas.StrokeAndFillPath();
    } else if (c.stroke) {
      canvas.StrokePath();
    } else {
      canvas.FillPath();
    }
    // The path is used up: a second stroke draws nothing more.
    canvas.SetPen({PenStyle::Solid, 1, 0x00FF00});
    canvas.StrokePath();
    QImage image = canvas.TakeQImage();
    int red = 0, blue = 0, green = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        QRgb p = image.pixel(x, y);
        red += p == qRgb(255, 0, 0);
        blue += p == qRgb(0, 0, 255);
        green += p == qRgb(0, 255, 0);
      }
    }
    EXPECT_EQ(red > 0, c.stroke);
    EXPECT_EQ(blue > 0, c.fill);
    EXPECT_EQ(green, 0);
  }
}

TEST(QtCanvasText, ChineseSystemFacesMeasureHalfWidthAscii) {
  struct Case {
    int32_t height, width;
    TextMetrics metrics;
    int32_t text_width;  // of "ab中"
  };
  const Case cases[] = {
      {-14, 0, {14, 12, 2, 0, 7}, 28},
      {-20, 0, {20, 17, 3, 0, 10}, 40},
      {14, 0, {14, 12, 2, 0, 7}, 28},     // a cell height: these faces have no internal leading
      {-14, 10, {14, 12, 2, 0, 10}, 40},  // a requested width sets the half width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " w " << c.width);
    ImageCanvas canvas(10, 10);
    FontSpec font = Font(kSong, c.height);
    font.width = c.width;
    canvas.SetFont(font);
    TextMetrics m = canvas.GetTextMetrics();
    EXPECT_EQ(m.height, c.metrics.height);
    EXPECT_EQ(m.ascent, c.metrics.ascent);
    EXPECT_EQ(m.descent, c.metrics.descent);
    EXPECT_EQ(m.internal_leading, c.metrics.internal_leading);
    EXPECT_EQ(m.average_char_width, c.metrics.average_char_width);
    EXPECT_EQ(canvas.TextWidth("ab" + kZhong), c.text_width);
  }
}

TEST(QtCanvasText, OtherFacesMeasureWithTheirStandIns) {
  ImageCanvas canvas(10, 10);
  canvas.SetFont(Font("Arial", -16));
  TextMetrics character = canvas.GetTextMetrics();
  // Arial's average width at 16 pixels (904 of 2048 units), shared by its stand-in.
  EXPECT_EQ(character.average_char_width, 7);
  EXPECT_GT(character.internal_leading, 0);
  EXPECT_EQ(character.height - character.internal_leading, 16);
  EXPECT_LT(canvas.TextWidth("iii"), canvas.TextWidth("WWW"));

  // A positive height asks for the cell: the character is smaller by the leading.
  canvas.SetFont(Font("Arial", 30));
  TextMetrics cell = canvas.GetTextMetrics();
  EXPECT_EQ(cell.height, 30);
  EXPECT_GT(cell.internal_leading, 0);

  // A requested width stretches the glyphs.
  FontSpec wide = Font("Arial", -16);
  wide.width = 14;
  canvas.SetFont(wide);
  EXPECT_EQ(canvas.GetTextMetrics().average_char_width, 14);
  int32_t stretched = canvas.TextWidth("WWWWWWWWWW");
  canvas.SetFont(Font("Arial", -16));
  int32_t natural = canvas.TextWidth("WWWWWWWWWW");
  EXPECT_NEAR(stretched, natural * 2, natural / 10);
}

// The letters of the Chinese system faces come from a Latin face of the same kind: an "l" is not a
// "1", and each letter keeps to its half-width cell, wide ones narrowed.
TEST(QtCanvasText, ChineseSystemFacesDrawClearLettersInTheirCells) {
  const std::string kHei = "\xBA\xDA\xCC\xE5";  // 黑体
  const std::string kKai = "\xBF\xAC\xCC\xE5";  // 楷体
  struct Case {
    std::string face;
    int32_t height;
    bool as_path;  // the outlines of the text effects
  };
  const Case cases[] = {{kSong, 16, false}, {kSong, 40, false}, {kHei, 16, false},
                        {kHei, 40, false},  {kKai, 40, false},  {kSong, 40, true}};
  for (const auto& [face, height, as_path] : cases) {
    SCOPED_TRACE(testing::Message()
                 << GbkToUtf8(face) << " " << height << (as_path ? " path" : ""));
    const int cell = height / 2;
    ImageCanvas canvas(cell * 8, height);
    canvas.SetBackground(false, 0xFFFFFF);
    canvas.SetFont(Font(face, -height));
    // "l", "1", "W" and "m", each with a free cell before it.
    if (as_path) {
      canvas.SetPen({PenStyle::Null, 0, 0});
      canvas.SetBrush({BrushSpec::Kind::Solid, 0, Hatch::Horizontal});
      canvas.BeginPath();
    }
    canvas.DrawText({0, 0}, " l 1 W m", nullptr);
    if (as_path) canvas.FillPath();
    QImage image = canvas.TakeQImage();
    auto inkAt = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int differing = 0, inked = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < cell; ++x) {
        const bool l = inkAt(cell + x, y), one = inkAt(3 * cell + x, y);
        differing += l != one;
        inked += l || one;
      }
    }
    EXPECT_GT(inked, 0);
    EXPECT_GT(differing * 4, inked) << "l and 1 look alike";
    for (int c : {0, 2, 4, 6}) {
      SCOPED_TRACE(c);
      // Letters keep to their cells: the cells between them stay blank.
      EXPECT_FALSE(InkIn(image, c * cell + 1, (c + 1) * cell - 1, 0, height));
    }
  }
}

}  // namespace
}  // namespace vantre
