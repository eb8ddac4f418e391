/*
 * These tests paint a page into a recording canvas and check the calls that come out. A fixture
 * makes a new document and takes its first sheet and page, then adds text boxes each filled with
 * its own colour. The order of FillRect colours therefore shows the order in which the objects
 * were drawn. Each test sets flags on the paint context (printing, current page, background,
 * selected only) or fields on the sheet, calls the page's Draw or PaintWatermark, and compares the
 * kind, geometry, pen, brush and colour of the recorded calls. The last tests render a page
 * through a factory that supplies a RecordingTarget.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/model/page_paint.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/text_frame.h"
#include "painting_support.h"

namespace vantre::painting {
namespace {

// An A4 page at 96 dpi and 100 % is 794 x 1123 units, centred on (397, 561).
constexpr CRect kA4{0, 0, 794, 1123};

struct PageFixture {
  // NewDocument comes first because SheetAt(0) and PageAt(0) read the sheet and page it creates.
  PageFixture() {
    doc.NewDocument();
    sheet = doc.SheetAt(0);
    page = sheet->PageAt(0);
  }
  // A filled text box of a colour of its own, to tell objects apart in the recording.
  std::unique_ptr<CTextFrame> Box(COLORREF color, const CRect& rect = {300, 300, 800, 600}) {
    auto box = std::make_unique<CTextFrame>(rect);
    // The fill is switched on so the box's colour shows up as a FillRect call, which FillColors
    // collects.
    box->SetNoFill(0);
    box->SetFillColor(color);
    return box;
  }
  // The layer must be set before the page takes the object. The returned pointer lets a test
  // select the object or mark it not to print after ownership has moved to the page.
  CBasicObj* Add(std::unique_ptr<CBasicObj> object, bool above) {
    if (above) {
      object->SetAboveText();
    } else {
      object->SetBelowText();
    }
    return page->AddObject(nullptr, std::move(object));
  }
  CVexaData doc;
  CWorkForm* sheet = nullptr;
  CTablePage* page = nullptr;
};

// The colours come back in drawing order, which is how the layer tests check stacking.
std::vector<COLORREF> FillColors(const Painter& p) {
  std::vector<COLORREF> colors;
  for (const CanvasCall& call : p.Calls(CanvasCallKind::FillRect)) colors.push_back(call.color);
  return colors;
}

// Margin marks are told apart from every other line by their pen colour.
std::vector<CanvasCall> LinesOf(const Painter& p, COLORREF color) {
  std::vector<CanvasCall> lines;
  for (const CanvasCall& call : p.Calls(CanvasCallKind::Line)) {
    if (call.pen.color == color) lines.push_back(call);
  }
  return lines;
}

// --- Page frame on screen
// ------------------------------------------------------------------------------

TEST(PageFramePaint, BorderAndBackgroundOnScreenOnly) {
  // On screen the page frame is one Rectangle over the whole A4 page. Its pen is black and 1 wide,
  // or 2 wide in 0x00A00000 on the current page. Its brush is the sheet's background, or white
  // when backgrounds are hidden or the colour is kNoColor. When printing there is no frame at all.
  struct Case {
    const char* name;
    bool current, printing, showBackground;
    COLORREF back;
    size_t frames;
    PenSpec pen;
    COLORREF fill;
  } cases[] = {
      {"a page: one black pixel",
       false,
       false,
       true,
       0x00FFFFFF,
       1,
       {PenStyle::Solid, 1, 0},
       0x00FFFFFF},
      {"the current page: two blue pixels",
       true,
       false,
       true,
       0x00FFFFFF,
       1,
       {PenStyle::Solid, 2, 0x00A00000},
       0x00FFFFFF},
      {"the background colour",
       false,
       false,
       true,
       0x00CCFFFF,
       1,
       {PenStyle::Solid, 1, 0},
       0x00CCFFFF},
      {"backgrounds hidden: white",
       false,
       false,
       false,
       0x00CCFFFF,
       1,
       {PenStyle::Solid, 1, 0},
       0x00FFFFFF},
      {"the none colour counts as white",
       false,
       false,
       true,
       kNoColor,
       1,
       {PenStyle::Solid, 1, 0},
       0x00FFFFFF},
      {"printing draws no frame", false, true, true, 0x00CCFFFF, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.sheet->BackColor = c.back;
    Painter p;
    p.pc.is_current_page = c.current;
    p.pc.printing = c.printing;
    p.pc.show_background = c.showBackground;
    f.page->Draw(p.pc);
    auto frames = p.Calls(CanvasCallKind::Rectangle);
    ASSERT_EQ(frames.size(), c.frames);
    // With no frame the ordering check below would compare against end(), so those cases stop
    // here.
    if (!c.frames) continue;
    EXPECT_EQ(frames[0].rect, kA4);
    EXPECT_EQ(frames[0].pen, c.pen);
    EXPECT_EQ(frames[0].brush, (BrushSpec{BrushSpec::Kind::Solid, c.fill, Hatch::Horizontal}));
    // The frame comes before anything on the page.
    const auto& calls = p.canvas.calls();
    auto frame = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& call) {
      return call.kind == CanvasCallKind::Rectangle;
    });
    auto text = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& call) {
      return call.kind == CanvasCallKind::Text;
    });
    // If the page drew no text, text is end() and the frame's index is still smaller, so the check
    // also holds.
    EXPECT_LT(frame - calls.begin(), text - calls.begin());
  }
}

// Margins are in tenths of a millimetre. 200 is 20 mm, which is 76 units at 96 dpi, and a 6 mm arm
// is 23 units, so the first arm runs from 53 to 76. On the right 1900 gives 718, and the arm
// reaches 741. At the bottom 2770 gives 1047, and the arm reaches 1070. Four corners with two arms
// each make the 8 lines.
TEST(PageFramePaint, MarginMarksAtTheCornersOfThePrintableArea) {
  struct Case {
    const char* name;
    int32_t show;
    int32_t margin;
    bool printing;
    size_t lines;
  } cases[] = {
      {"shown", 1, 200, false, 8},
      {"switched off", 0, 200, false, 0},
      {"no margins", 1, 0, false, 0},
      {"not printed", 1, 200, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.sheet->ShowPagerMargin = c.show;
    // All four margins take one value, so the "no margins" case leaves no printable-area corner to
    // mark.
    f.sheet->PageLeftMargin = f.sheet->PageTopMargin = f.sheet->PageRightMargin =
        f.sheet->PageBottomMargin = c.margin;
    Painter p;
    p.pc.printing = c.printing;
    f.page->Draw(p.pc);
    auto lines = LinesOf(p, kMarginMarkColor);
    ASSERT_EQ(lines.size(), c.lines);
    if (!c.lines) continue;
    // 6 mm arms running out of the printable area (200, 200) - (1900, 2770).
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{53, 76}, {76, 76}}));
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{76, 53}, {76, 76}}));
    EXPECT_EQ(lines[2].points, (std::vector<CPoint>{{741, 76}, {718, 76}}));
    EXPECT_EQ(lines[7].points, (std::vector<CPoint>{{718, 1070}, {718, 1047}}));
    EXPECT_EQ(lines[0].pen.width, 1);
  }
}

// --- Watermark
// ---------------------------------------------------------------------------------------------

TEST(WatermarkPaint, CentredAndTurnedUnlessHorizontal) {
  // 50 mm is 189 units at 96 dpi. Horizontal text starts half its width (188) left of and half its
  // height (94) above the page centre (397, 561), which gives (209, 467). At 45 degrees both
  // halves are projected, 188 by cos 45 giving 132 and 94 giving 66, which puts the start at (199,
  // 627). "DRAFT" is 5 bytes of 94, so its half width is 235.
  struct Case {
    const char* name;
    const char* text;
    const char* face;
    int32_t horizontal;
    int32_t escapement;
    uint8_t charset;
    CPoint at;
  } cases[] = {
      // 50 mm characters are 189 units: "机密" is 376 wide (94 a byte) and 189 high.
      {"horizontal, centred", "机密", "宋体", 1, 0, 134, {397 - 188, 561 - 94}},
      // Half the width projected on each axis (132) and half the height turned the same way (66).
      {"slanted at 45 degrees", "机密", "宋体", 0, 450, 134, {397 - 132 - 66, 561 + 132 - 66}},
      {"an ASCII face keeps the default set", "DRAFT", "Arial", 1, 0, 1, {397 - 235, 561 - 94}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    f.sheet->watermark.String = Gbk(c.text);
    f.sheet->watermark.FontName = Gbk(c.face);
    f.sheet->watermark.HorDraw = c.horizontal;
    Painter p;
    PaintWatermark(p.pc, *f.sheet);
    auto texts = p.Calls(CanvasCallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, Gbk(c.text));
    EXPECT_EQ(texts[0].font.face, Gbk(c.face));
    EXPECT_EQ(texts[0].font.height, -189);
    // Escapement is in tenths of a degree, so 450 is 45 degrees, and a horizontal watermark has 0.
    EXPECT_EQ(texts[0].font.escapement, c.escapement);
    // The charset follows the face: 134 for the double-byte face and 1 for the ASCII face.
    EXPECT_EQ(texts[0].font.charset, c.charset);
    EXPECT_EQ(texts[0].text_color, 0x00E1E1E1u);
    EXPECT_FALSE(texts[0].background_opaque);
    EXPECT_EQ(texts[0].points[0], c.at);
  }
}

// A watermark always appears on screen, but in print only when print_background is set.
TEST(WatermarkPaint, ShownOnScreenPrintedOnlyWithTheBackground) {
  struct Case {
    const char* name;
    bool printing, background;
    bool shown;
  } cases[] = {
      {"screen", false, false, true},
      {"printing", true, false, false},
      {"printing with the background", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageFixture f;
    // The body text is removed so the watermark is the only Text call that can be counted.
    f.page->text_flow().clear();
    f.sheet->watermark.String = Gbk("样本");
    Painter p;
    p.pc.printing = c.printing;
    p.pc.print_background = c.background;
    f.page->Draw(p.pc);
    EXPECT_EQ(p.Calls(CanvasCallKind::Text).size(), c.shown ? 1u : 0u);
  }
}

// When printing, the sheet's background colour becomes one FillRect over the A4 page, and only if
// print_background is set.
TEST(PagePaint, PrintedBackgroundColourOnlyWithTheOption) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background);
    PageFixture f;
    f.sheet->BackColor = 0x00CCFFFF;
    Painter p;
    p.pc.printing = true;
    p.pc.print_background = background;
    f.page->Draw(p.pc);
    auto fills = p.Calls(CanvasCallKind::FillRect);
    ASSERT_EQ(fills.size(), background ? 1u : 0u);
    if (background) {
      EXPECT_EQ(fills[0].rect, kA4);
    }
  }
}

// --- Layers
// --------------------------------------------------------------------------------------------------

constexpr COLORREF kFooter = 1, kHeader = 2, kPageNumber = 3, kBelow = 4, kBody = 5, kAbove = 6,
                   kAbove2 = 7;

// Objects are added with one above, then one below, then a second above. The expected order
// therefore shows that the layer outranks insertion order, while the two above-text objects keep
// their insertion order. The body is the first text object in the flow, filled with kBody.
struct LayeredPage : PageFixture {
  LayeredPage() {
    sheet->SetFooter(Box(kFooter));
    sheet->SetHeader(Box(kHeader));
    page->set_page_number_frame(Box(kPageNumber));
    above = Add(Box(kAbove), true);
    below = Add(Box(kBelow), false);
    Add(Box(kAbove2), true);
    CTextObj& body = *page->text_flow().front();
    body.SetNoFill(0);
    body.SetFillColor(kBody);
  }
  CBasicObj* above = nullptr;
  CBasicObj* below = nullptr;
};

TEST(PagePaint, LayersBelowTextThenBodyThenAbove) {
  LayeredPage f;
  Painter p;
  f.page->Draw(p.pc);
  EXPECT_EQ(FillColors(p),
            (std::vector<COLORREF>{kFooter, kHeader, kPageNumber, kBelow, kBody, kAbove, kAbove2}));
  // Everything stays on the page.
  for (const CanvasCall& fill : p.Calls(CanvasCallKind::FillRect)) {
    // Shifting each clip back by its call's origin gives the page rectangle, so every object was
    // clipped to the page.
    EXPECT_EQ(fill.clip.Offset(fill.origin.x, fill.origin.y), kA4);
  }
}

// Only kBody and kAbove are filled. The body text is drawn although it is not selected, and the
// header is not drawn even though its pointer is in the selected set.
TEST(PagePaint, SelectedOnlyDrawsTheSelectionAndTheBodyText) {
  LayeredPage f;
  Painter p;
  // Setting the view to the fake host makes the selection come from FakeHost::IsSelected.
  p.pc.view = &p.host;
  p.pc.printing = true;
  p.pc.selected_only = true;
  p.host.selected = {f.above, f.sheet->Header.get()};
  f.page->Draw(p.pc);
  EXPECT_EQ(FillColors(p), (std::vector<COLORREF>{kBody, kAbove}));
}

// Object rectangles are in tenths of a millimetre, so the box at 1000..1200 starts near 378 units,
// past the 200-unit device. Only the box inside the device is drawn.
TEST(PagePaint, ObjectsOutsideTheClipAreNotDrawn) {
  PageFixture f;
  f.page->text_flow().clear();
  f.Add(f.Box(kAbove, {0, 0, 200, 200}), true);
  f.Add(f.Box(kAbove2, {1000, 1000, 1200, 1200}), true);
  RecordingCanvasOptions options;
  options.device = {0, 0, 200, 200};
  Painter p(options);
  p.pc.printing = true;
  f.page->Draw(p.pc);
  EXPECT_EQ(FillColors(p), (std::vector<COLORREF>{kAbove}));
}

TEST(PagePaint, FramesMarkedNotToPrintAreLeftOutOfPrints) {
  PageFixture f;
  f.page->text_flow().clear();
  // The page keeps the first box, and SetNoPrint is called on the pointer Add returned.
  f.Add(f.Box(kAbove), true)->SetNoPrint(1);
  f.Add(f.Box(kAbove2), true);
  struct Case {
    bool printing;
    std::vector<COLORREF> fills;
  } cases[] = {{false, {kAbove, kAbove2}}, {true, {kAbove2}}};
  // The same page is drawn twice, once per case; the no-print box is left out only when printing.
  for (const Case& c : cases) {
    Painter p;
    p.pc.printing = c.printing;
    f.page->Draw(p.pc);
    EXPECT_EQ(FillColors(p), c.fills);
  }
}

// --- Pictures of pages
// ------------------------------------------------------------------------------------

class RecordingTarget : public RasterTarget {
 public:
  // The target records into its own canvas and hands back a blank image of the asked size.
  RecordingTarget(int32_t width, int32_t height) : width_(width), height_(height) {}
  Canvas& canvas() override { return canvas_; }
  RasterImage TakeImage() override {
    RasterImage image;
    image.width = width_;
    image.height = height_;
    // Casting to size_t before multiplying keeps width times height from being computed as an int.
    image.pixels.assign(static_cast<size_t>(width_) * height_, 0xFFFFFFFF);
    return image;
  }
  RecordingCanvas canvas_;

 private:
  int32_t width_, height_;
};

// At zoom 50 and 96 dpi the A4 page of 794 x 1123 units halves to 397 x 561, and the factory is
// asked for exactly that size and dpi. The content is then checked separately through
// DrawPageImage on a plain recording canvas: no screen frame is drawn, and the watermark is.
TEST(RenderToBitmap, PictureOfThePageAsPrintedWithItsBackground) {
  PageFixture f;
  f.sheet->watermark.String = Gbk("样本");
  CSize asked;
  int askedDpi = 0;
  std::vector<CanvasCall> recorded;
  auto factory = [&](int32_t width, int32_t height, int dpi) -> std::unique_ptr<RasterTarget> {
    asked = {width, height};
    askedDpi = dpi;
    return std::make_unique<RecordingTarget>(width, height);
  };
  std::optional<RasterImage> image = RenderToBitmap(*f.page, 50, 96, factory);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(asked, (CSize{397, 561}));
  EXPECT_EQ(askedDpi, 96);
  EXPECT_EQ(image->width, 397);
  EXPECT_EQ(image->height, 561);

  // What is drawn: no screen frame, but the watermark.
  RecordingCanvas canvas;
  DrawPageImage(canvas, *f.page, 50, nullptr);
  EXPECT_TRUE(canvas.CallsOf(CanvasCallKind::Rectangle).empty());
  auto texts = canvas.CallsOf(CanvasCallKind::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, Gbk("样本"));
}

// Each of these is refused: zoom 0, a negative dpi, an oversized zoom, a total pixel count too
// large, a factory that returns no target, and a page not taken from a document.
TEST(RenderToBitmap, RefusesWhatCannotBeAPicture) {
  PageFixture f;
  auto factory = [](int32_t width, int32_t height, int) -> std::unique_ptr<RasterTarget> {
    return std::make_unique<RecordingTarget>(width, height);
  };
  EXPECT_FALSE(RenderToBitmap(*f.page, 0, 96, factory));
  EXPECT_FALSE(RenderToBitmap(*f.page, 100, -1, factory));
  EXPECT_FALSE(RenderToBitmap(*f.page, 100000, 96, factory));
  // 11,906 x 16,838 pixels: each side would do, together they are too many.
  EXPECT_FALSE(RenderToBitmap(*f.page, 1500, 96, factory));
  EXPECT_FALSE(RenderToBitmap(
      *f.page, 100, 96, [](int32_t, int32_t, int) { return std::unique_ptr<RasterTarget>(); }));
  CTablePage loose;
  EXPECT_FALSE(RenderToBitmap(loose, 100, 96, factory));
}

}  // namespace
}  // namespace vantre::painting
