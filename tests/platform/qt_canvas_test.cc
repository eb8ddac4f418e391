// Shapes, pens, brushes, raster operations and clipping of the Qt canvas, checked on the pixels of
// a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QPalette>

#include "platform/qt_canvas.h"

namespace vantre {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;  // 0x00BBGGRR
constexpr COLORREF kBlue = 0xFF0000;

// The pixel as a stored colour (0x00BBGGRR).
COLORREF At(const QImage& image, int x, int y) {
  QRgb p = image.pixel(x, y);
  return Rgb(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
             static_cast<uint8_t>(qBlue(p)));
}

// Rows of '#' (the colour) and '.' (anything else) over a region, for readable failures.
std::string Picture(const QImage& image, const QRect& region, COLORREF ink) {
  std::string rows;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x)
      rows += At(image, x, y) == ink ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

TEST(QtCanvasShapes, RectangleOutlinesAndFillsWithoutItsRightAndBottomEdges) {
  ImageCanvas canvas(12, 12);
  canvas.SetPen({PenStyle::Solid, 1, kRed});
  canvas.SetBrush({BrushSpec::Kind::Solid, kBlue, Hatch::Horizontal});
  canvas.DrawRectangle({2, 3, 8, 9});  // border on columns 2 and 7, rows 3 and 8
  // Without a pen the fill stops one pixel short on the right and at the bottom.
  canvas.SetPen({PenStyle::Null, 1, kRed});
  canvas.DrawRectangle({9, 9, 12, 12});
  QImage image = canvas.TakeQImage();

  EXPECT_EQ(Picture(image, QRect(0, 0, 10, 10), kRed),
            "..........\n"
            "..........\n"
            "..........\n"
            "..######..\n"
            "..#....#..\n"
            "..#....#..\n"
            "..#....#..\n"
            "..#....#..\n"
            "..######..\n"
            "..........\n");
  EXPECT_EQ(At(image, 3, 4), kBlue);
  EXPECT_EQ(At(image, 6, 7), kBlue);
  EXPECT_EQ(At(image, 9, 9), kBlue);
  EXPECT_EQ(At(image, 10, 10), kBlue);
  EXPECT_EQ(At(image, 11, 11), kWhite);
}

TEST(QtCanvasShapes, FillRectCoversItsRectangleAtTheOrigin) {
  ImageCanvas canvas(20, 20);
  canvas.SetViewportOrigin({5, 6});
  canvas.FillRect({0, 0, 4, 3}, kRed);
  canvas.FillRect({10, 10, 12, 12}, kNoColor);  // paints nothing
  QImage image = canvas.TakeQImage();
  EXPECT_EQ(Picture(image, QRect(4, 5, 6, 5), kRed),
            "......\n"
            ".####.\n"
            ".####.\n"
            ".####.\n"
            "......\n");
  EXPECT_EQ(At(image, 15, 16), kWhite);
}

TEST(QtCanvasShapes, LinesLeaveOutTheirLastPixel) {
  ImageCanvas canvas(10, 4);
  canvas.DrawLine({1, 1}, {6, 1});
  canvas.DrawPolyline({{1, 2}, {4, 2}, {4, 3}});
  QImage image = canvas.TakeQImage();
  EXPECT_EQ(Picture(image, QRect(0, 1, 8, 3), kBlack),
            ".#####..\n"
            ".####...\n"
            "........\n");
}

TEST(QtCanvasShapes, StyledPensDrawTheirDashPatterns) {
  struct Case {
    PenStyle style;
    std::string pattern;  // one period from the start of the line
  };
  const Case cases[] = {
      {PenStyle::Dash, std::string(18, '#') + std::string(6, '.')},
      {PenStyle::Dot, "###..."},
      {PenStyle::DashDot, "#########......###......"},
      {PenStyle::DashDotDot, "#########...###...###..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    ImageCanvas canvas(60, 3);
    canvas.SetBackground(false, kWhite);
    canvas.SetPen({c.style, 1, kBlack});
    canvas.DrawLine({0, 1}, {60, 1});
    QImage image = canvas.TakeQImage();
    std::string row =
        Picture(image, QRect(0, 1, static_cast<int>(c.pattern.size()) * 2, 1), kBlack);
    EXPECT_EQ(row, c.pattern + c.pattern + "\n");
  }
}

TEST(QtCanvasShapes, OpaqueBackgroundFillsTheGapsOfStyledPens) {
  ImageCanvas canvas(30, 3);
  canvas.SetBackground(true, kRed);
  canvas.SetPen({PenStyle::Dash, 1, kBlack});
  canvas.DrawLine({0, 1}, {30, 1});
  QImage image = canvas.TakeQImage();
  EXPECT_EQ(At(image, 5, 1), kBlack);
  EXPECT_EQ(At(image, 20, 1), kRed);
}

TEST(QtCanvasShapes, HatchesRepeatEveryEightPixelsInTheirDirection) {
  // Each hatch as the set of inked pixels of an 8 x 8 cell aligned to the device's origin.
  struct Case {
    Hatch hatch;
    std::function<bool(int, int)> ink;
    const char* name;
  };
  const Case cases[] = {
      {Hatch::Horizontal, [](int, int y) { return y == 3; }, "horizontal"},
      {Hatch::Vertical, [](int x, int) { return x == 4; }, "vertical"},
      // Forward diagonal runs down from left to right, backward diagonal up.
      {Hatch::ForwardDiagonal, [](int x, int y) { return x == y; }, "forward diagonal"},
      {Hatch::BackwardDiagonal, [](int x, int y) { return x + y == 7; }, "backward diagonal"},
      {Hatch::Cross, [](int x, int y) { return x == 4 || y == 3; }, "cross"},
      {Hatch::DiagonalCross, [](int x, int y) { return x == y || x + y == 7; }, "diagonal cross"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageCanvas canvas(24, 24);
    canvas.SetBackground(false, kWhite);
    canvas.SetPen({PenStyle::Null, 1, kBlack});
    canvas.SetBrush({BrushSpec::Kind::Hatched, kBlack, c.hatch});
    // Moving the origin does not move the pattern: it stays on the device's grid.
    canvas.SetViewportOrigin({3, 5});
    canvas.DrawRectangle({-3, -5, 21, 19});  // the whole picture but its last row and column
    QImage image = canvas.TakeQImage();
    std::string expected;
    for (int y = 8; y < 16; ++y) {
      for (int x = 8; x < 16; ++x) expected += c.ink(x % 8, y % 8) ? '#' : '.';
      expected += '\n';
    }
    EXPECT_EQ(Picture(image, QRect(8, 8, 8, 8), kBlack), expected);
  }
}

// The lengths of the runs of `ink` and of anything else along a row or a column, in order.
std::vector<int> Runs(const QImage& image, bool row, int at, int length, COLORREF ink) {
  std::vector<int> runs;
  bool inked = false;
  for (int i = 0; i < length; ++i) {
    const bool here = (row ? At(image, i, at) : At(image, at, i)) == ink;
    if (runs.empty() || here != inked) runs.push_back(0);
    inked = here;
    ++runs.back();
  }
  return runs;
}

TEST(QtCanvasShapes, OnPaperThinLinesDashesAndHatchesKeepTheirScreenSizes) {
  // A device of 288 dots an inch: three dots to the screen's pixel.
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QtCanvas canvas(&painter, 288, true);
    canvas.SetBackground(false, kWhite);
    canvas.SetPen({PenStyle::Dash, 1, kBlack});
    canvas.DrawLine({0, 10}, {200, 10});
    canvas.SetPen({PenStyle::Null, 1, kBlack});
    canvas.SetBrush({BrushSpec::Kind::Hatched, kBlack, Hatch::Horizontal});
    canvas.DrawRectangle({0, 48, 201, 201});
  }
  // Dashes of 18 and gaps of 6 screen pixels, three dots each; the line three dots wide.
  const std::vector<int> dashes = Runs(image, true, 10, 144, kBlack);
  ASSERT_GE(dashes.size(), 3u);
  EXPECT_NEAR(dashes[0], 54, 2);
  EXPECT_NEAR(dashes[1], 18, 2);
  EXPECT_NEAR(Runs(image, false, 5, 20, kBlack)[1], 3, 1);
  // Hatch lines eight screen pixels apart, three dots thick.
  const std::vector<int> hatch = Runs(image, false, 100, 200, kBlack);
  ASSERT_GE(hatch.size(), 10u);
  for (size_t i = 3; i + 2 < hatch.size(); i += 2) {  // the last gap runs off the picture
    EXPECT_NEAR(hatch[i], 3, 1) << i;
    EXPECT_NEAR(hatch[i] + hatch[i + 1], 24, 1) << i;
  }
}

TEST(QtCanvasShapes, HatchGapsShowTheBackgroundOnlyWhenOpaque) {
  for (bool opaque : {true, false}) {
    ImageCanvas canvas(16, 16);
    canvas.SetBackground(opaque, kRed);
    canvas.SetPen({PenStyle::Null, 1, kBlack});
    canvas.SetBrush({BrushSpec::Kind::Hatched, kBlack, Hatch::Horizontal});
    canvas.DrawRectangle({0, 0, 17, 17});
    QImage image = canvas.TakeQImage();
    EXPECT_EQ(At(image, 5, 3), kBlack);
    EXPECT_EQ(At(image, 5, 5), opaque ? kRed : kWhite);
  }
}

TEST(QtCanvasShapes, InvertingOperationsDrawnTwiceRestoreThePicture) {
  auto paint_base = [](QtCanvas& canvas) {
    canvas.FillRect({0, 0, 20, 20}, 0x336699);
    canvas.FillRect({5, 5, 15, 15}, 0xC08040);
  };
  ImageCanvas reference(20, 20);
  paint_base(reference);
  QImage expected = reference.TakeQImage();

  for (RasterOp op : {RasterOp::Xor, RasterOp::NotXor, RasterOp::Invert}) {
    SCOPED_TRACE(static_cast<int>(op));
    ImageCanvas canvas(20, 20);
    ASSERT_TRUE(canvas.SupportsRasterOps());
    paint_base(canvas);
    canvas.SetRasterOp(op);
    canvas.SetPen({PenStyle::Solid, 3, 0x00FF00});
    canvas.SetBrush({BrushSpec::Kind::Solid, 0x0000FF, Hatch::Horizontal});
    canvas.DrawRectangle({2, 2, 18, 18});
    canvas.DrawRectangle({2, 2, 18, 18});
    QImage image = canvas.TakeQImage();
    EXPECT_EQ(image, expected);
  }
}

TEST(QtCanvasShapes, XorCombinesThePenColourWithThePicture) {
  ImageCanvas canvas(10, 10);
  canvas.FillRect({0, 0, 10, 10}, 0x123456);
  canvas.SetRasterOp(RasterOp::Xor);
  canvas.SetPen({PenStyle::Null, 1, 0});
  canvas.SetBrush({BrushSpec::Kind::Solid, 0xFF00FF, Hatch::Horizontal});
  canvas.DrawRectangle({0, 0, 11, 11});
  EXPECT_EQ(At(canvas.TakeQImage(), 4, 4), 0x123456u ^ 0xFF00FFu);
}

TEST(QtCanvasShapes, InvertRectInvertsInsideOnly) {
  ImageCanvas canvas(10, 10);
  canvas.FillRect({0, 0, 10, 10}, 0x203040);
  canvas.SetViewportOrigin({1, 1});
  canvas.InvertRect({1, 1, 4, 4});
  QImage image = canvas.TakeQImage();
  EXPECT_EQ(At(image, 2, 2), 0xDFCFBFu);
  EXPECT_EQ(At(image, 4, 4), 0xDFCFBFu);
  EXPECT_EQ(At(image, 5, 5), 0x203040u);
  EXPECT_EQ(At(image, 1, 1), 0x203040u);
}

// The selection highlight tints what lies under it with the desktop's highlight colour: paper turns
// a pale shade of it, black text stays dark. Paper devices show no selection.
TEST(QtCanvasShapes, HighlightRectTintsWithThePalettesHighlight) {
  const QPalette original = QGuiApplication::palette();
  QPalette palette = original;
  palette.setColor(QPalette::Highlight, QColor(0, 255, 0));
  QGuiApplication::setPalette(palette);
  for (bool printing : {false, true}) {
    SCOPED_TRACE(printing ? "printing" : "screen");
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      QtCanvas canvas(&painter, 96, printing);
      canvas.FillRect({0, 0, 10, 2}, kBlack);  // a stroke of text
      canvas.SetViewportOrigin({1, 1});
      canvas.HighlightRect({-1, -1, 5, 5});
    }
    const QRgb paper = image.pixel(2, 3);
    const QRgb ink = image.pixel(2, 0);
    EXPECT_EQ(image.pixel(7, 7), qRgb(255, 255, 255));
    if (printing) {
      EXPECT_EQ(paper, qRgb(255, 255, 255));
      EXPECT_EQ(ink, qRgb(0, 0, 0));
      continue;
    }
    // Green over white: red and blue fall by the same amount, green stays.
    EXPECT_EQ(qGreen(paper), 255);
    EXPECT_LT(qRed(paper), 235);
    EXPECT_GT(qRed(paper), 120);
    EXPECT_EQ(qRed(paper), qBlue(paper));
    EXPECT_LT(qGray(ink), 80);
    EXPECT_EQ(image.pixel(4, 0), ink);
    EXPECT_EQ(image.pixel(5, 3), paper);
    EXPECT_EQ(image.pixel(6, 3), qRgb(255, 255, 255));
  }
  QGuiApplication::setPalette(original);
}

TEST(QtCanvasShapes, ClipLimitsDrawingAndFollowsSaveAndRestore) {
  ImageCanvas canvas(40, 40);
  EXPECT_EQ(canvas.ClipBox(), (CRect{0, 0, 40, 40}));
  canvas.SetViewportOrigin({10, 10});
  EXPECT_EQ(canvas.ClipBox(), (CRect{-10, -10, 30, 30}));
  canvas.Save();
  canvas.IntersectClip({0, 0, 5, 5});
  canvas.IntersectClip({2, -3, 20, 4});
  EXPECT_EQ(canvas.ClipBox(), (CRect{2, 0, 5, 4}));
  // The clip stays where it was set when the origin moves.
  canvas.SetViewportOrigin({0, 0});
  EXPECT_EQ(canvas.ClipBox(), (CRect{12, 10, 15, 14}));
  canvas.FillRect({0, 0, 40, 40}, kRed);
  canvas.Restore();
  EXPECT_EQ(canvas.ViewportOrigin(), (CPoint{10, 10}));
  EXPECT_EQ(canvas.ClipBox(), (CRect{-10, -10, 30, 30}));
  canvas.FillRect({20, 20, 22, 22}, kBlue);
  QImage image = canvas.TakeQImage();
  EXPECT_EQ(Picture(image, QRect(11, 9, 5, 6), kRed),
            ".....\n"
            ".###.\n"
            ".###.\n"
            ".###.\n"
            ".###.\n"
            ".....\n");
  EXPECT_EQ(At(image, 31, 31), kBlue);
}

TEST(QtCanvasShapes, AnEmptyClipDrawsNothing) {
  ImageCanvas canvas(10, 10);
  canvas.IntersectClip({20, 20, 30, 30});
  EXPECT_TRUE(canvas.ClipBox().IsEmpty());
  canvas.FillRect({0, 0, 10, 10}, kRed);
  EXPECT_EQ(At(canvas.TakeQImage(), 5, 5), kWhite);
}

TEST(QtCanvasShapes, PiesRunCounterClockwiseFromStartToEnd) {
  struct Case {
    CPoint start, end;
    bool top_right, top_left, bottom_left, bottom_right;
  };
  // Bounds 0..101 square: centre (50, 50). Rays to the right, up, left, down.
  const CPoint right{100, 50}, up{50, 0}, left{0, 50}, down{50, 100};
  const Case cases[] = {
      {right, up, true, false, false, false},  {up, right, false, true, true, true},
      {left, right, false, false, true, true}, {down, up, true, false, false, true},
      {right, right, true, true, true, true},  // the same ray twice: the whole ellipse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y);
    ImageCanvas canvas(102, 102);
    canvas.SetPen({PenStyle::Null, 1, 0});
    canvas.SetBrush({BrushSpec::Kind::Solid, kRed, Hatch::Horizontal});
    canvas.DrawPie({0, 0, 102, 102}, c.start, c.end);
    QImage image = canvas.TakeQImage();
    EXPECT_EQ(At(image, 70, 30) == kRed, c.top_right);
    EXPECT_EQ(At(image, 30, 30) == kRed, c.top_left);
    EXPECT_EQ(At(image, 30, 70) == kRed, c.bottom_left);
    EXPECT_EQ(At(image, 70, 70) == kRed, c.bottom_right);
  }
}

TEST(QtCanvasShapes, ArcsOfFlatEllipsesEndWhereTheRaysMeetThem) {
  // A 200 x 50 ellipse centred on (100, 25). The ray towards (200, 0) rises about 14 degrees on
  // the device; the pie ends there, not at the ellipse's own 14-degree parameter (about 3.6
  // degrees).
  ImageCanvas canvas(202, 52);
  canvas.SetPen({PenStyle::Null, 1, 0});
  canvas.SetBrush({BrushSpec::Kind::Solid, kRed, Hatch::Horizontal});
  canvas.DrawPie({0, 0, 201, 51}, {200, 25}, {200, 0});
  QImage image = canvas.TakeQImage();
  EXPECT_EQ(At(image, 160, 17), kRed);    // 8 degrees up
  EXPECT_EQ(At(image, 140, 6), kWhite);   // 25 degrees up
  EXPECT_EQ(At(image, 160, 33), kWhite);  // below the start ray
}

TEST(QtCanvasShapes, ImagesStretchToTheirDestination) {
  RasterImage picture{2, 1, {0xFFFF0000, 0xFF0000FF}};  // red, blue
  ImageCanvas canvas(20, 10);
  canvas.DrawImage({0, 0, 10, 5}, picture);
  canvas.DrawImage({20, 5, 10, 10}, picture);  // right to left: mirrored
  QImage image = canvas.TakeQImage();
  EXPECT_EQ(At(image, 1, 1), kRed);
  EXPECT_EQ(At(image, 8, 4), kBlue);
  EXPECT_EQ(At(image, 11, 6), kBlue);
  EXPECT_EQ(At(image, 18, 9), kRed);
  EXPECT_EQ(At(image, 15, 2), kWhite);
}

TEST(QtCanvasShapes, TakeImageGivesArgbPixels) {
  ImageCanvas canvas(3, 2, 150);
  EXPECT_EQ(canvas.DpiX(), 150);
  EXPECT_FALSE(canvas.IsPrinting());
  canvas.FillRect({1, 1, 2, 2}, Rgb(0x10, 0x20, 0x30));
  RasterImage image = canvas.TakeImage();
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.At(1, 1), 0xFF102030u);
  EXPECT_EQ(image.At(0, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vantre
