// Measuring: character advances in 0.01 mm, run widths and heights, and the width cache.
#include <gtest/gtest.h>

#include <map>

#include "engine/text/layout/text_measure.h"
#include "tests/layout/layout_fixture.h"

namespace vantre::layout_test {
namespace {

// Both the format and the stored text vary, and only the first character's advance is compared, in
// 0.01 mm.
struct WidthCase {
  const char* name;
  CharFormat format;
  std::string text;  // stored; the width of its first character is checked
  int32_t width;     // 0.01 mm
};

// Returns a default format changed by one callback, so that each table row can state its own
// variation inline.
CharFormat With(void (*change)(CharFormat&)) {
  CharFormat f;
  change(f);
  return f;
}

// CharMargin 2 adds 20 to each advance (370+20, 185+20). CharScale 50 halves it, and 0 or negative
// scales count as normal. A face starting with "@" inverts the scale (370*100/50 = 740).
// Superscript and subscript take three quarters, truncated (185*3/4 = 138, 370*3/4 = 277). The
// paragraph mark, the tab and a placeholder with no object take no room.
TEST(Measure, CharacterWidthsFollowFontScaleAndSpacing) {
  // Default size 370: 140 reference pixels, ASCII half of it, 70 px = 185 (0.01 mm).
  const std::vector<WidthCase> cases = {
      {"ascii", {}, Units("a"), 185},
      {"chinese", {}, Units("中"), 370},
      {"spacing", With([](CharFormat& f) { f.CharMargin = 2; }), Units("中"), 390},
      {"spacing ascii", With([](CharFormat& f) { f.CharMargin = 2; }), Units("a"), 205},
      {"narrow chinese", With([](CharFormat& f) { f.CharScale = 50; }), Units("中"), 185},
      {"scale zero is normal", With([](CharFormat& f) { f.CharScale = 0; }), Units("中"), 370},
      {"negative scale is normal", With([](CharFormat& f) { f.CharScale = -5; }), Units("a"), 185},
      {"vertical face inverts", With([](CharFormat& f) {
         f.FontName = "@" + Utf8ToGbk("宋体");
         f.CharScale = 50;
       }),
       Units("中"), 740},
      {"wide latin", With([](CharFormat& f) {
         f.FontName = "Arial";
         f.CharScale = 200;
       }),
       Units("a"), 370},
      {"superscript", With([](CharFormat& f) { f.SenType = 1; }), Units("a"), 138},
      {"subscript chinese", With([](CharFormat& f) { f.SenType = 2; }), Units("中"), 277},
      {"paragraph mark", {}, Mark(), 0},
      {"tab", {}, std::string("\t\0", 2), 0},
      {"placeholder without object", {}, std::string("\x16\0", 2), 0},
  };
  FixedFontMetrics metrics;
  TextMeasure measure(metrics);
  for (const WidthCase& c : cases) {
    CSentence run(CRect{}, c.text);
    run.SetFormat(c.format);
    measure.Select(run);
    // CharWidth answers for the format of the run most recently passed to Select.
    EXPECT_EQ(measure.CharWidth(UnitAt(c.text, 0)), c.width) << c.name;
  }
}

// A 30x20 object (0.1 mm) gives an advance of 300 and a height of 200 in 0.01 mm. MeasureRun keeps
// the run's left at 10 and sizes it to the object, while the object itself is moved to the origin
// with its size kept.
TEST(Measure, InlineObjectTakesItsSize) {
  FixedFontMetrics metrics;
  TextMeasure measure(metrics);
  CSentence run(CRect{10, 0, 10, 0}, std::string("\x16\0", 2));
  run.SetInlineObject(std::make_unique<CBasicObj>(CRect{300, 400, 330, 420}));
  measure.Select(run);
  EXPECT_EQ(measure.CharWidth(kObjectPlaceholder), 300);
  EXPECT_EQ(TextMeasure::RunHeight(run), 200);
  measure.MeasureRun(run);
  EXPECT_EQ(run.GetRect(), (CRect{10, 0, 40, 20}));
  EXPECT_EQ(run.inline_object()->GetRect(), (CRect{0, 0, 30, 20}));
}

// MeasureRun sums advances in 0.01 mm and rounds to 0.1 mm: (3*185+5)/10 = 56, and 3*370 gives
// 111. Height comes from the size, 370 giving 37 and 12 points (423) giving 42.
TEST(Measure, RunWidthsAndHeights) {
  FixedFontMetrics metrics;
  TextMeasure measure(metrics);
  struct Case {
    std::string text;
    CharFormat format;
    int32_t width;   // 0.1 mm
    int32_t height;  // 0.1 mm
  };
  CharFormat points12;
  points12.FontNum = 12;  // 423 (0.01 mm)
  const std::vector<Case> cases = {
      {Units("abc"), {}, 56, 37},  // (3 * 185 + 5) / 10
      {Units("中文字"), {}, 111, 37},
      {Mark() + Units("中文"), {}, 74, 37},  // the mark takes no room
      {Mark(), {}, kBareMarkWidth, 37},      // a bare mark is 1.5 mm wide
      {Units("中"), points12, 42, 42},
  };
  for (const Case& c : cases) {
    CSentence run(CRect{5, 3, 5, 3}, c.text);
    run.SetFormat(c.format);
    measure.MeasureRun(run);
    EXPECT_EQ(run.GetRect(), (CRect{5, 3, 5 + c.width, 3 + c.height})) << GbkToUtf8(run.GetText());
  }
}

// Counts the fonts it is asked to measure.
class CountingMetrics : public FixedFontMetrics {
 public:
  // The key joins face, weight and slant, so each distinct description is counted on its own.
  std::array<int32_t, 96> AsciiWidths(const LatinFontKey& font) override {
    ++tables[font.face + "/" + std::to_string(font.weight) + "/" + std::to_string(font.italic)];
    return FixedFontMetrics::AsciiWidths(font);
  }
  std::map<std::string, int> tables;
};

TEST(Measure, WidthCacheKeepsTenFontsAndReplacesInRotation) {
  CountingMetrics metrics;
  TextMeasure measure(metrics);
  auto select = [&](int n, int weight = 400, int italic = 0) {
    CSentence run(CRect{}, Units("a"));
    run.mutable_format().FontName = "Face" + std::to_string(n);
    run.mutable_format().Weight = weight;
    run.mutable_format().Italic = italic;
    measure.Select(run);
  };
  // Ten distinct fonts fill the cache, and the second pass finds all of them, so each table is
  // fetched exactly once.
  for (int n = 0; n < 10; ++n) select(n);
  for (int n = 0; n < 10; ++n) select(n);
  EXPECT_EQ(metrics.tables.size(), 10u);
  for (const auto& [font, count] : metrics.tables) EXPECT_EQ(count, 1) << font;

  // The eleventh font takes the oldest slot; the others stay.
  select(10);
  // Face10 displaced Face0, the oldest, so Face1 is still cached while Face0 has to be measured
  // again.
  select(1);
  EXPECT_EQ(metrics.tables["Face1/400/0"], 1);
  select(0);
  EXPECT_EQ(metrics.tables["Face0/400/0"], 2);

  // Weight and slant are part of the description.
  select(5, 700);
  select(5, 400, 1);
  EXPECT_EQ(metrics.tables["Face5/700/0"], 1);
  EXPECT_EQ(metrics.tables["Face5/400/1"], 1);
}

// Sizes, spacing and scale near the int32 limits must never produce a negative run width or
// character advance.
TEST(Measure, AbsurdFormatsStayBounded) {
  FixedFontMetrics metrics;
  TextMeasure measure(metrics);
  CharFormat huge;
  huge.FontNum = 2000000000;
  huge.CharMargin = 2000000000;
  huge.CharScale = 2000000000;
  CharFormat negative;
  negative.CharMargin = -2000000000;
  for (const CharFormat& f : {huge, negative}) {
    for (const std::string& text : {Units("abc"), Units("中文")}) {
      CSentence run(CRect{}, text);
      run.SetFormat(f);
      measure.MeasureRun(run);
      EXPECT_GE(run.GetRect().Width(), 0);
      measure.Select(run);
      EXPECT_GE(measure.CharWidth(UnitAt(text, 0)), 0);
    }
  }
}

}  // namespace
}  // namespace vantre::layout_test
