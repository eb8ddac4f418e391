/*
 * These tests cover how one run of text is painted. RunFont turns the run's character format,
 * together with the last entry of its revision history, into a FontSpec. RunTextColor picks the
 * text colour from the format, the print-in-black option or the host's revision colours. PaintRun
 * emits the background fill, the text with per-byte advances, an inline object in place of text,
 * and the extra copies or paths of text effects. Each test builds a run with MakeRun or
 * MakeParagraphRun, paints it with a Painter whose FakeHost supplies revision colours, and checks
 * the recorded calls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/paint/run_paint.h"
#include "engine/text/sentence.h"
#include "painting_support.h"

namespace vantre::painting {
namespace {

// With this face, a run keeps the default character set 1 rather than 134.
constexpr char kTimes[] = "Times New Roman";

CharFormat Latin() {
  CharFormat f;
  f.FontName = kTimes;
  return f;
}

// The history holds one entry, whose kind RunFont and RunTextColor read to choose strike-out,
// bold, italic and colour.
CEmendInfo History(int16_t kind, const std::string& author = Gbk("张三")) {
  CEmendInfo history;
  history.Append(author, kind, 45366.5);
  return history;
}

// --- Font --------------------------------------------------------------------------------------

struct FontCase {
  const char* name;
  std::function<void(CharFormat&)> change;
  bool latin;
  bool printing;
  std::function<void(FontSpec&)> expect;  // applied to the default expectation
};

TEST(RunFont, FollowsTheFormatAndTheLastRevision) {
  const FontCase cases[] = {
      {"plain Chinese run", [](CharFormat&) {}, false, false, [](FontSpec&) {}},
      {"Latin run keeps the default character set", [](CharFormat& f) { f.FontName = kTimes; },
       true, false,
       [](FontSpec& s) {
         s.face = kTimes;
         s.charset = 1;
       }},
      {"superscript is three quarters high", [](CharFormat& f) { f.SenType = 1; }, false, false,
       [](FontSpec& s) { s.height = -11; }},
      {"subscript likewise", [](CharFormat& f) { f.SenType = 2; }, false, false,
       [](FontSpec& s) { s.height = -11; }},
      {"72 points", [](CharFormat& f) { f.FontNum = 72; }, false, false,
       [](FontSpec& s) { s.height = -96; }},
      {"a tiny size is still 3 units high", [](CharFormat& f) { f.FontNum = 1; }, false, false,
       [](FontSpec& s) { s.height = -3; }},
      {"bold, italic, underline, strike-out",
       [](CharFormat& f) {
         f.Weight = 700;
         f.Italic = 1;
         f.UnderLine = 1;
         f.DeleteLine = 1;
       },
       false, false,
       [](FontSpec& s) {
         s.weight = 700;
         s.italic = true;
         s.underline = true;
         s.strike_out = true;
       }},
      {"a deletion strikes out and drops italic",
       [](CharFormat& f) {
         f.Italic = 1;
         f.SetEmend(std::make_unique<CEmendInfo>(History(kEmendDelete)).get());
       },
       false, false, [](FontSpec& s) { s.strike_out = true; }},
      {"an insertion is bold, not italic on screen",
       [](CharFormat& f) {
         f.DeleteLine = 1;
         f.SetEmend(std::make_unique<CEmendInfo>(History(kEmendInsert)).get());
       },
       false, false, [](FontSpec& s) { s.weight = 700; }},
      {"an insertion is bold and italic in print",
       [](CharFormat& f) { f.SetEmend(std::make_unique<CEmendInfo>(History(kEmendInsert)).get()); },
       false, true,
       [](FontSpec& s) {
         s.weight = 700;
         s.italic = true;
       }},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.name);
    CharFormat format;
    c.change(format);
    auto run = MakeRun({0, 0, 100, 37}, c.latin ? "abc" : "甲乙", format);
    Painter p;
    p.pc.printing = c.printing;
    FontSpec expected;
    expected.face = Gbk("宋体");
    expected.height = -14;
    expected.charset = 134;
    c.expect(expected);
    EXPECT_EQ(RunFont(p.pc, *run), expected);
  }
}

// --- Colour --------------------------------------------------------------------------------------

TEST(RunTextColor, FontColourPrintInBlackAndRevisionColours) {
  const std::string author = Gbk("李四");
  struct Case {
    const char* name;
    int16_t revision;  // 0: none
    bool printing, black, host;
    COLORREF expected;
  } cases[] = {
      {"the format's colour", 0, false, false, true, 0x00123456},
      {"print in black on screen changes nothing", 0, false, true, true, 0x00123456},
      {"print in black when printing", 0, true, true, true, 0},
      {"printing in colour", 0, true, false, true, 0x00123456},
      {"deletion in the author's deletion colour", kEmendDelete, false, false, true, 0x00AA0000},
      {"insertion in the author's insertion colour", kEmendInsert, false, false, true, 0x0000AA00},
      {"the revision colour even when printing in black", kEmendInsert, true, true, true,
       0x0000AA00},
      {"red without a host to ask", kEmendDelete, false, false, false, kDefaultRevisionColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharFormat format;
    format.FontColor = 0x00123456;
    if (c.revision)
      format.SetEmend(std::make_unique<CEmendInfo>(History(c.revision, author)).get());
    auto run = MakeRun({0, 0, 100, 37}, "甲", format);
    Painter p;
    p.host.colors[{author, kEmendDelete}] = 0x00AA0000;
    p.host.colors[{author, kEmendInsert}] = 0x0000AA00;
    // With no text host there is no one to ask for the author's colour.
    if (!c.host) p.pc.text_host = nullptr;
    p.pc.printing = c.printing;
    p.pc.print_in_black = c.black;
    EXPECT_EQ(RunTextColor(p.pc, *run), c.expected);

    p.canvas.Clear();
    PaintRun(p.pc, *run, {});
    auto texts = p.Calls(CanvasCallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text_color, c.expected);
  }
}

// --- Text and advances
// -----------------------------------------------------------------------------

TEST(PaintRun, AdvancesFromCumulativeWidthsRoundedToTenthsOfMillimetres) {
  CharFormat margin = Latin();
  margin.CharMargin = 2;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CSentence>()> make;
    int zoom;
    std::string text;
    std::vector<int32_t> advances;
  } cases[] = {
      {"Chinese: each byte half a character",
       [] {
         return MakeRun({0, 0, 111, 37}, "甲乙丙");
       },
       100,
       Gbk("甲乙丙"),
       {7, 7, 7, 7, 7, 7}},
      {"rounding the running sum keeps the total at 75 %",
       [] {
         return MakeRun({0, 0, 111, 37}, "甲乙丙");
       },
       75,
       Gbk("甲乙丙"),
       {5, 5, 5, 6, 5, 5}},
      {"Latin: half-width characters as single bytes",
       [] {
         return MakeRun({0, 0, 37, 37}, "ab", Latin());
       },
       100,
       "ab",
       {7, 7}},
      {"character spacing adds to every width",
       [margin] {
         // Each character takes 18.5 plus the 2 of spacing. The sum 20.5 tenths is 7.75 units,
         // rounded to 8, and the total 41 is 15.5 units, rounded to 15, so the advances are 8 and
         // 7.
         return MakeRun({0, 0, 41, 37}, "ab", margin);
       },
       100,
       "ab",
       {8, 7}},
      {"the leading paragraph mark is not drawn",
       [] {
         return MakeParagraphRun({0, 0, 74, 37}, "甲乙");
       },
       100,
       Gbk("甲乙"),
       {7, 7, 7, 7}},
      {"an ASCII character in a Chinese run is half wide",
       [] {
         return MakeRun({0, 0, 56, 37}, "甲a");
       },
       100,
       Gbk("甲a"),
       {7, 7, 7}},
      {"a justified run takes the widths layout gave it",
       [] {
         // The justification widths sum to ten times the run's 84. Splitting each character over
         // its two bytes gives running sums of 23.5, 47, 65.5 and 84 tenths, which round to 9, 18,
         // 25 and 32 units, hence 9,9,7,7.
         auto run = MakeParagraphRun({0, 0, 84, 37}, "甲乙");
         run->SetJustification({0, 470, 370});
         return run;
       },
       100,
       Gbk("甲乙"),
       {9, 9, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = c.make();
    Painter p;
    p.pc.zoom = c.zoom;
    // The second field is the escapement; 0 draws the run level at the given point.
    PaintRun(p.pc, *run, {{10, 20}, 0});
    auto texts = p.Calls(CanvasCallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_TRUE(texts[0].has_advances);
    EXPECT_EQ(texts[0].advances, c.advances);
    EXPECT_EQ(texts[0].points[0], (CPoint{10, 20}));
    EXPECT_FALSE(texts[0].background_opaque);
  }
}

// A run that holds only a paragraph mark has nothing to draw, so no Text call is made.
TEST(PaintRun, NothingForABareParagraphMark) {
  Painter p;
  auto run = MakeParagraphRun({0, 0, 15, 37}, "");
  PaintRun(p.pc, *run, {});
  EXPECT_TRUE(p.Calls(CanvasCallKind::Text).empty());
}

// A canvas whose fonts have room for accents above the character height.
class LeadingCanvas : public RecordingCanvas {
 public:
  TextMetrics GetTextMetrics() const override {
    TextMetrics m = RecordingCanvas::GetTextMetrics();
    m.internal_leading = 3;
    return m;
  }
};

TEST(PaintRun, LatinRunsRiseByTheInternalLeading) {
  LeadingCanvas canvas;
  PaintContext pc(canvas);
  auto latin = MakeRun({0, 0, 37, 37}, "ab", Latin());
  auto chinese = MakeRun({0, 0, 37, 37}, "甲");
  PaintRun(pc, *latin, {{10, 20}, 0});
  PaintRun(pc, *chinese, {{10, 20}, 0});
  auto texts = canvas.CallsOf(CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  // The Latin run is raised by the 3 of internal leading, from 20 to 17, and the Chinese run stays
  // at 20.
  EXPECT_EQ(texts[0].points[0], (CPoint{10, 17}));
  EXPECT_EQ(texts[1].points[0], (CPoint{10, 20}));
}

// For the Chinese case the height of 14 times 150 over 200 is 10.5, rounded down to 10. A scale of
// 100, or one not above zero, leaves the width at 0, the font's natural width.
TEST(PaintRun, CharacterScaleNarrowsOrWidensTheFont) {
  struct Case {
    const char* name;
    bool latin;
    int32_t scale;
    int32_t width;  // of the last font chosen; 0 = natural
  } cases[] = {
      {"Latin: average width times the scale", true, 50, 3},
      {"Chinese: height times the scale over 200", false, 150, 10},
      {"100 % keeps the natural width", false, 100, 0},
      {"a scale that is not positive is ignored", true, -20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharFormat format = c.latin ? Latin() : CharFormat{};
    format.CharScale = c.scale;
    auto run = MakeRun({0, 0, 37, 37}, c.latin ? "ab" : "甲", format);
    Painter p;
    PaintRun(p.pc, *run, {});
    auto texts = p.Calls(CanvasCallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.width, c.width);
  }
}

// The fill covers the run's rectangle in units: 111 by 37 tenths of a millimetre is 42 by 14,
// placed at (10, 20). It is recorded before the text so it lies underneath. kNoBackground, and a
// run with only a mark, produce no fill.
TEST(PaintRun, BackgroundUnlessWhiteOrABareMark) {
  struct Case {
    const char* name;
    COLORREF ground;
    bool bare;
    bool filled;
  } cases[] = {
      {"a coloured background fills the run", 0x0000FFFF, false, true},
      {"white means none", kNoBackground, false, false},
      {"a bare paragraph mark has none", 0x0000FFFF, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharFormat format;
    format.SenGroundColor = c.ground;
    auto run = c.bare ? MakeParagraphRun({0, 0, 111, 37}, "", format)
                      : MakeRun({0, 0, 111, 37}, "甲乙丙", format);
    Painter p;
    PaintRun(p.pc, *run, {{10, 20}, 0});
    auto fills = p.Calls(CanvasCallKind::FillRect);
    if (!c.filled) {
      EXPECT_TRUE(fills.empty());
      continue;
    }
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (CRect{10, 20, 52, 34}));
    EXPECT_EQ(fills[0].color, c.ground);
    // The background goes under the text.
    EXPECT_EQ(p.canvas.calls().front().kind, CanvasCallKind::FillRect);
  }
}

// The box is drawn in place of the placeholder, with the canvas origin moved to the run's point
// (30, 40). Its 100 by 50 tenths of a millimetre become a 38 by 19 rectangle at the new origin.
TEST(PaintRun, InlineObjectDrawnInsteadOfText) {
  auto box = std::make_unique<CTextObj>(CRect{0, 0, 100, 50});
  box->SetNoFill(0);
  box->SetFillColor(0x00336699);
  std::string stored;
  AppendUnit(stored, kObjectPlaceholder);
  CSentence run({0, 0, 100, 50}, stored);
  run.SetInlineObject(std::move(box));
  Painter p;
  PaintRun(p.pc, run, {{30, 40}, 0});
  EXPECT_TRUE(p.Calls(CanvasCallKind::Text).empty());
  auto fills = p.Calls(CanvasCallKind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].color, 0x00336699u);
  EXPECT_EQ(fills[0].origin, (CPoint{30, 40}));
  EXPECT_EQ(fills[0].rect, (CRect{0, 0, 38, 19}));
}

// --- Effects
// ---------------------------------------------------------------------------------------

struct Copy {
  CPoint at;
  COLORREF color;
};

// Each effect draws its offset copies before the text in its own colour, so the text lies on top.
// A shadow is offset by 2, a raised copy by 1, and a sunken copy by -1. Every copy uses the run's
// advances and a transparent background.
TEST(PaintRun, RaisedSunkenAndShadowEffectsDrawOffsetCopiesFirst) {
  constexpr COLORREF kText = 0x00102030;
  struct Case {
    const char* name;
    int32_t effect;
    std::vector<Copy> copies;
  } cases[] = {
      {"none", kEffectNone, {{{10, 20}, kText}}},
      {"shadow: grey, at least 2 units right and down",
       kEffectShadow,
       {{{12, 22}, kShadowColor}, {{10, 20}, kText}}},
      {"raised grey", kEffectRaisedGrey, {{{11, 21}, kReliefGrey}, {{10, 20}, kText}}},
      {"raised black", kEffectRaisedBlack, {{{11, 21}, 0}, {{10, 20}, kText}}},
      {"sunken grey", kEffectSunkenGrey, {{{9, 19}, kReliefGrey}, {{10, 20}, kText}}},
      {"sunken black", kEffectSunkenBlack, {{{9, 19}, 0}, {{10, 20}, kText}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharFormat format;
    format.FontColor = kText;
    format.TextEffect = c.effect;
    auto run = MakeRun({0, 0, 74, 37}, "甲乙", format);
    Painter p;
    PaintRun(p.pc, *run, {{10, 20}, 0});
    auto texts = p.Calls(CanvasCallKind::Text);
    ASSERT_EQ(texts.size(), c.copies.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].points[0], c.copies[i].at) << i;
      EXPECT_EQ(texts[i].text_color, c.copies[i].color) << i;
      EXPECT_FALSE(texts[i].background_opaque) << i;
      EXPECT_EQ(texts[i].advances, (std::vector<int32_t>{7, 7, 7, 7})) << i;
    }
  }
}

// 80 points is 107 units high, and the raised copies step out to +2 and then +1 before the text
// itself.
TEST(PaintRun, ReliefGrowsWithTheCharacterHeight) {
  CharFormat format;
  format.FontNum = 80;  // 107 units high: two steps
  format.TextEffect = kEffectRaisedGrey;
  auto run = MakeRun({0, 0, 254, 254}, "甲", format);
  Painter p;
  PaintRun(p.pc, *run, {{10, 20}, 0});
  auto texts = p.Calls(CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].points[0], (CPoint{12, 22}));
  EXPECT_EQ(texts[1].points[0], (CPoint{11, 21}));
  EXPECT_EQ(texts[2].points[0], (CPoint{10, 20}));
}

// The text is drawn inside a path and then only stroked: the pen is the font colour and the brush
// is null, so the glyphs show as outlines.
TEST(PaintRun, HollowStrokesTheGlyphOutlines) {
  CharFormat format;
  format.FontColor = 0x000000FF;
  format.TextEffect = kEffectHollow;
  auto run = MakeRun({0, 0, 74, 37}, "甲乙", format);
  Painter p;
  PaintRun(p.pc, *run, {{10, 20}, 0});
  std::vector<CanvasCallKind> drawn;
  for (const CanvasCall& call : p.canvas.calls()) {
    if (call.kind == CanvasCallKind::BeginPath || call.kind == CanvasCallKind::Text ||
        call.kind == CanvasCallKind::EndPath || call.kind == CanvasCallKind::StrokePath ||
        call.kind == CanvasCallKind::FillPath || call.kind == CanvasCallKind::StrokeAndFillPath) {
      drawn.push_back(call.kind);
    }
  }
  EXPECT_EQ(drawn,
            (std::vector<CanvasCallKind>{CanvasCallKind::BeginPath, CanvasCallKind::Text,
                                         CanvasCallKind::EndPath, CanvasCallKind::StrokePath}));
  auto strokes = p.Calls(CanvasCallKind::StrokePath);
  EXPECT_EQ(strokes[0].pen, (PenSpec{PenStyle::Solid, 1, 0x000000FF}));
  EXPECT_EQ(strokes[0].brush.kind, BrushSpec::Kind::Null);

  // On paper the outline keeps a fifth of a millimetre: 9 dots at 1200 dpi.
  RecordingCanvasOptions printer;
  printer.dpi_x = printer.dpi_y = 1200;
  printer.printing = true;
  Painter q(printer);
  PaintRun(q.pc, *run, {{10, 20}, 0});
  // At 1200 dpi, 0.2 mm is 9.45 dots, which becomes a pen width of 9.
  EXPECT_EQ(q.Calls(CanvasCallKind::StrokePath)[0].pen.width, 9);
  EXPECT_TRUE(p.Calls(CanvasCallKind::Text)[0].in_path);
}

// Each character is drawn alone as six path layers, from offset 5 down to 0, each stroked and
// filled. All layers take the font colour as their pen. The brush is the font colour except at
// layer 0, the front, where it is white. The second character starts at x 24, which is 10 plus the
// first character's 37 tenths of a millimetre (14 units).
TEST(PaintRun, SolidExtrudesEachCharacterToAWhiteFront) {
  CharFormat format;
  format.FontColor = 0x00008000;
  format.TextEffect = kEffectSolid;
  auto run = MakeRun({0, 0, 74, 37}, "甲乙", format);
  Painter p;
  PaintRun(p.pc, *run, {{10, 20}, 0});
  auto texts = p.Calls(CanvasCallKind::Text);
  auto fills = p.Calls(CanvasCallKind::StrokeAndFillPath);
  // At least five layers behind the front face, for each character.
  ASSERT_EQ(texts.size(), 12u);
  ASSERT_EQ(fills.size(), 12u);
  for (size_t i = 0; i < texts.size(); ++i) {
    const size_t layer = 5 - i % 6;
    const int32_t x = i < 6 ? 10 : 24;
    EXPECT_TRUE(texts[i].in_path);
    EXPECT_EQ(texts[i].text, i < 6 ? Gbk("甲") : Gbk("乙"));
    EXPECT_EQ(texts[i].points[0],
              (CPoint{x + static_cast<int32_t>(layer), 20 + static_cast<int32_t>(layer)}))
        << i;
    EXPECT_EQ(fills[i].pen.color, 0x00008000u);
    EXPECT_EQ(fills[i].brush.color, layer == 0 ? 0x00FFFFFFu : 0x00008000u) << i;
  }
}

// An escapement of 900 (90 degrees) goes into the font unchanged, and the start point is not
// moved.
TEST(PaintRun, TurnedRunsCarryTheEscapement) {
  auto run = MakeRun({0, 0, 74, 37}, "甲乙");
  Painter p;
  PaintRun(p.pc, *run, {{50, 60}, 900});
  auto texts = p.Calls(CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].font.escapement, 900);
  EXPECT_EQ(texts[0].points[0], (CPoint{50, 60}));
}

}  // namespace
}  // namespace vantre::painting
