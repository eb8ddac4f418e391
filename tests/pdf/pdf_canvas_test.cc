// What each canvas operation writes into a page's content stream. The page is 1200 dpi, so one
// pixel of a 96-dpi screen is 12.5 device units.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/pdf/pdf_canvas.h"

namespace vantre {
namespace {

// One table row: a drawing step on a fresh page and the content-stream substrings it must produce.
struct OperatorCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  std::vector<const char*> expected;  // in this order in the content stream
};

// Returns only what draw wrote, because the length is taken after NewPage and whatever the page
// starts with is cut off.
std::string Draw(const std::function<void(Canvas&)>& draw) {
  PdfDocument document;
  // Uncompressed, so the content stream is plain text that substrings can be searched in.
  document.set_compress(false);
  PdfCanvas& page = document.NewPage(210, 297);
  const size_t start = page.content().size();
  draw(page);
  return page.content().substr(start);
}

TEST(PdfCanvasOperators, EachOperationWritesItsOperators) {
  const CRect box{100, 200, 1101, 801};
  const std::vector<OperatorCase> cases = {
      {"line with the default one-pixel pen",
       [](Canvas& c) {
         // The default pen is one screen pixel, 1200 / 96 = 12.5 device units, hence "12.5 w".
         c.DrawLine({10, 20}, {300, 20});
       },
       {"12.5 w", "10 20 m", "300 20 l", "S"}},
      {"viewport origin moves the coordinates",
       [](Canvas& c) {
         // Coordinates shift by the origin: 10 + 1000 = 1010 and 20 + 2000 = 2020.
         c.SetViewportOrigin({1000, 2000});
         c.DrawLine({10, 20}, {300, 20});
       },
       {"1010 2020 m", "1300 2020 l"}},
      {"dashed pen keeps the screen's pattern scaled to the paper",
       [](Canvas& c) {
         // A transparent background means only the dashes are stroked. 0x0000FF is a COLORREF with
         // red in its low byte, hence "1 0 0 RG".
         c.SetBackground(false, 0xFFFFFF);
         c.SetPen({PenStyle::Dash, 1, 0x0000FF});
         // 225 and 75 are 18 and 6 screen pixels at 12.5 units each.
         c.DrawLine({0, 0}, {1000, 0});
       },
       {"1 0 0 RG", "[225 75] 0 d", "S"}},
      {"dotted pen on an opaque background strokes the gaps first",
       [](Canvas& c) {
         // The default opaque white background strokes the gaps in white first, then the 3-pixel
         // dots (37.5 units) in the pen colour.
         c.SetPen({PenStyle::Dot, 0, 0});
         c.DrawLine({0, 0}, {1000, 0});
       },
       {"1 1 1 RG", "S", "0 0 0 RG", "[37.5 37.5] 0 d", "S"}},
      {"wide pens are round and solid",
       [](Canvas& c) {
         // At 40 units the dash style is dropped, and caps and joins become round (1 J, 1 j).
         c.SetPen({PenStyle::Dash, 40, 0x00FF00});
         c.DrawPolyline({{0, 0}, {100, 100}, {200, 0}});
       },
       {"0 1 0 RG", "40 w", "1 J", "1 j", "0 0 m", "100 100 l", "200 0 l", "S"}},
      {"rectangle: outline without its right and bottom edge, filled alternately",
       [&](Canvas& c) { c.DrawRectangle(box); },
       {"1 1 1 rg", "100 200 1000 600 re", "B*"}},
      {"null brush only strokes",
       [&](Canvas& c) {
         // An empty BrushSpec is a null brush, so the path is stroked with S and not filled.
         c.SetBrush({});
         c.DrawRectangle(box);
       },
       {"100 200 1000 600 re", "S"}},
      {"hatched brush: background, then the pattern",
       [&](Canvas& c) {
         // The background colour fills first, then the same rectangle is filled again with pattern
         // H0.
         c.SetBrush({BrushSpec::Kind::Hatched, 0xFF0000, Hatch::Cross});
         c.SetPen({PenStyle::Null, 1, 0});
         c.DrawRectangle(box);
       },
       {"1 1 1 rg", "re", "f*", "/Pattern cs /H0 scn", "re", "f*"}},
      {"polygon closes its path",
       [](Canvas& c) {
         c.DrawPolygon({{0, 0}, {100, 0}, {50, 80}});
       },
       {"0 0 m", "100 0 l", "50 80 l", "h", "B*"}},
      {"ellipse: four Bezier quarters",
       [](Canvas& c) {
         // The right edge is exclusive, so the ellipse's right point is (200, 50), where it starts
         // and where the fourth curve ends.
         c.DrawEllipse({0, 0, 201, 101});
       },
       {"200 50 m", " c\n", " c\n", " c\n", "200 50 c", "h", "B*"}},
      {"pie from the centre",
       [](Canvas& c) {
         // The path starts at the centre (100, 100), runs out to the start point (200, 100),
         // curves to (100, 0) and closes.
         c.DrawPie({0, 0, 201, 201}, {200, 100}, {100, 0});
       },
       {"100 100 m", "200 100 l", "100 0 c", "h", "B*"}},
      {"arc strokes only",
       [](Canvas& c) {
         // The path begins at the start point with no line from the centre and ends with S, so
         // nothing is filled.
         c.DrawArc({0, 0, 201, 201}, {200, 100}, {100, 0});
       },
       {"200 100 m", "100 0 c", "S"}},
      {"clip inside save and restore",
       [&](Canvas& c) {
         c.Save();
         // Unlike DrawRectangle, the clip keeps the full extent: 1101 − 100 = 1001 wide and 601
         // tall.
         c.IntersectClip(box);
         c.FillRect({0, 0, 10, 10}, 0x00FF00);
         c.Restore();
         // After Q the fill colour has to be written again, because the restored state no longer
         // holds the one set inside.
         c.FillRect({0, 0, 10, 10}, 0x00FF00);
       },
       {"q 100 200 1001 601 re\nW n", "0 1 0 rg", "0 0 10 10 re", "f", "Q", "0 1 0 rg",
        "0 0 10 10 re"}},
      {"xor over white paper inverts the colour",
       [](Canvas& c) {
         // 0x00FFFF is red plus green; XOR with white paper leaves only blue, so the pen becomes
         // "0 0 1 RG".
         c.SetRasterOp(RasterOp::Xor);
         c.SetPen({PenStyle::Solid, 1, 0x00FFFF});  // yellow
         c.DrawLine({0, 0}, {10, 0});
       },
       {"0 0 1 RG", "S"}},
      {"picture placed upside up in the flipped page",
       [](Canvas& c) {
         RasterImage image{2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}};
         // The 100 × 200 target gets a negative height and an origin at the bottom, y = 220, so
         // the picture shows upright on the flipped page.
         c.DrawImage({10, 20, 110, 220}, image);
       },
       {"q 100 0 0 -200 10 220 cm /Im0 Do Q"}},
      {"transparent text: font, matrix flipped upright, glyphs in hex",
       [](Canvas& c) {
         c.SetBackground(false, 0);
         c.SetTextColor(0x0000FF);
         c.DrawText({100, 200}, "AB");
       },
       {"1 0 0 rg", "BT", " Tf", "1 0 0 -1 ", " Tm", "[<", "] TJ", "ET"}},
      {"per-byte advances move the glyphs",
       [](Canvas& c) {
         c.SetBackground(false, 0);
         const std::vector<int32_t> advances = {100, 300, 100};
         // Advances are per byte; where they differ from the glyphs' own spacing, TJ carries a
         // negative adjustment between hex strings, which moves the next glyph right.
         c.DrawText({0, 0}, "AAA", &advances);
       },
       {"BT", "[<", ">-", "<", "] TJ", "ET"}},
      {"opaque text paints its cell first",
       [](Canvas& c) {
         // No SetBackground call, so the default opaque white cell is filled before the black
         // glyphs.
         c.DrawText({0, 0}, "\xD6\xD0");
       },  // 中
       {"1 1 1 rg", "f", "0 0 0 rg", "BT", "ET"}},
      {"underline under the whole text",
       [](Canvas& c) {
         FontSpec font;
         font.face = "Arial";
         font.height = -200;
         font.underline = true;
         c.SetBackground(false, 0);
         c.SetFont(font);
         // The underline is a filled path written after ET.
         c.DrawText({0, 0}, "ab");
       },
       {"BT", "ET", "m\n", "h\nf"}},
      {"text in a path is stroked as outlines",
       [](Canvas& c) {
         // Between BeginPath and EndPath the text becomes part of the path; StrokePath then
         // outlines it with render mode 1 inside q and Q.
         c.BeginPath();
         c.DrawText({0, 0}, "A");
         c.EndPath();
         c.StrokePath();
       },
       {"q", "1 Tr", "BT", " Tf", "ET", "Q"}},
      {"selection highlights and inversion are not on paper",
       [&](Canvas& c) {
         c.HighlightRect(box);
         c.InvertRect(box);
       },
       {}},
  };
  for (const OperatorCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string content = Draw(test.draw);
    // Each search starts one past the previous match, so the strings must appear in order yet may
    // repeat, letting " c\n" match successive curves.
    size_t at = 0;
    for (const char* expected : test.expected) {
      const size_t found = content.find(expected, at);
      ASSERT_NE(found, std::string::npos) << "missing \"" << expected << "\" in\n" << content;
      at = found + 1;
    }
    // An empty expectation list means the case must write nothing at all.
    if (test.expected.empty()) {
      EXPECT_EQ(content, "");
    }
  }
}

TEST(PdfCanvasOperators, ClipBoxFollowsClipAndOrigin) {
  PdfDocument document;
  // 25.4 mm is one inch, so the page is 1200 × 1200 device units.
  PdfCanvas& page = document.NewPage(25.4, 25.4);  // one inch: 1200 units
  EXPECT_EQ(page.ClipBox(), (CRect{0, 0, 1200, 1200}));
  page.Save();
  page.SetViewportOrigin({100, 100});
  page.IntersectClip({0, 0, 500, 2000});
  // With origin (100, 100) the clip is {100, 100, 600, 2100} on the page. The page cuts it to
  // {100, 100, 600, 1200}, reported relative to the origin as {0, 0, 500, 1100}.
  EXPECT_EQ(page.ClipBox(), (CRect{0, 0, 500, 1100}));
  page.Restore();
  // Restore drops both the clip and the origin set after Save.
  EXPECT_EQ(page.ClipBox(), (CRect{0, 0, 1200, 1200}));
}

TEST(PdfDocumentPages, EachPageHasItsOwnSizeAndStartsAfresh) {
  PdfDocument document;
  document.set_compress(false);
  PdfCanvas& first = document.NewPage(210, 297);
  EXPECT_TRUE(first.IsPrinting());
  EXPECT_EQ(first.DpiX(), 1200);
  // 210 mm and 297 mm at 1200 dpi are 9921.3 and 14031.5 units, cut down to 9921 and 14031.
  EXPECT_EQ(first.ClipBox(), (CRect{0, 0, 9921, 14031}));
  first.SetViewportOrigin({100, 100});
  first.IntersectClip({0, 0, 50, 50});
  PdfCanvas& second = document.NewPage(210, 148);
  // The second page starts with a zero origin and a full clip, whatever the first page left
  // behind.
  EXPECT_EQ(second.ViewportOrigin(), (CPoint{0, 0}));
  EXPECT_EQ(second.ClipBox(), (CRect{0, 0, 9921, 6992}));
  const std::string pdf = document.Finish();
  // MediaBox is in points: 210 / 25.4 × 72 ≈ 595.276 and 297 mm ≈ 841.89, and the 148 mm page
  // gives 419.528.
  EXPECT_NE(pdf.find("/MediaBox [0 0 595.276 841.89]"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [0 0 595.276 419.528]"), std::string::npos);
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  // The first page's clip was closed at its end.
  EXPECT_NE(pdf.find("W n\nQ\n"), std::string::npos);
}

TEST(PdfCanvasOperators, HalfWidthFacesMeasureLikeTheWindowsFaces) {
  PdfDocument document;
  PdfCanvas& page = document.NewPage(210, 297);
  FontSpec font;
  font.face = "\xCB\xCE\xCC\xE5";  // 宋体
  font.height = -200;
  font.charset = 134;
  page.SetFont(font);
  const TextMetrics m = page.GetTextMetrics();
  EXPECT_EQ(m.height, 200);
  EXPECT_EQ(m.ascent, 172);
  // Two ASCII letters at half width, 100 each, plus the two-byte character at the full 200, make
  // 400.
  EXPECT_EQ(page.TextWidth("ab\xD6\xD0"), 400);
}

}  // namespace
}  // namespace vantre
