// Layout widths from the installed fonts, and which fonts stand in for the faces documents name.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontInfo>

#include <string>

#include "platform/font_faces.h"
#include "platform/qt_font_metrics.h"

namespace vantre {
namespace {

// Builds a key from face, height and width only, leaving every other field at its default, so the
// bold check below sets the weight on a copy; a width of 0 asks for no particular width, and the
// glyphs then keep the face's own widths.
LatinFontKey Key(const std::string& face, int32_t height, int32_t width = 0) {
  LatinFontKey key;
  key.face = face;
  key.height = height;
  key.width = width;
  return key;
}

// GBK face names.
const std::string kSong = "\xCB\xCE\xCC\xE5";             // 宋体
const std::string kNewSong = "\xD0\xC2\xCB\xCE\xCC\xE5";  // 新宋体
const std::string kHei = "\xBA\xDA\xCC\xE5";              // 黑体
const std::string kKai = "\xBF\xAC\xCC\xE5";              // 楷体
const std::string kKaiGb = "\xBF\xAC\xCC\xE5_GB2312";     // 楷体_GB2312
const std::string kFang = "\xB7\xC2\xCB\xCE";             // 仿宋
const std::string kFangGb = "\xB7\xC2\xCB\xCE_GB2312";    // 仿宋_GB2312

// All 96 slots from space (32) on must equal the half width, and AverageCharWidth must agree, for
// GBK names, English names in any case and an '@'-prefixed name alike.
TEST(QtFontMetrics, ChineseSystemFacesHaveHalfWidthAscii) {
  struct Case {
    std::string face;
    int32_t height, width, expected;
  };
  // Height 15 gives 7 and height 21 gives 10, so an odd height's half width is rounded down.
  const Case cases[] =
      {
          {kSong, 14, 0, 7},     {kSong, 15, 0, 7},
          {kNewSong, 14, 0, 7},  {kHei, 20, 0, 10},
          {kKai, 14, 0, 7},      {kKaiGb, 14, 0, 7},
          {kFang, 14, 0, 7},     {kFangGb, 21, 0, 10},
          {"SimSun", 14, 0, 7},  {"SIMHEI", 14, 0, 7},
          {"kaiti", 14, 0, 7},   {"FangSong", 14, 0, 7},
          {"NSimSun", 14, 0, 7}, {"@" + kSong, 14, 0, 7},
          {kSong, 14, 9, 9},  // a requested width is the width of every character
      };
  // One QtFontMetrics serves every case, so each key's widths must not depend on the keys asked
  // for before it.
  QtFontMetrics metrics;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face + " " + std::to_string(c.height) + "/" + std::to_string(c.width));
    std::array<int32_t, 96> widths = metrics.AsciiWidths(Key(c.face, c.height, c.width));
    for (int32_t w : widths) EXPECT_EQ(w, c.expected);
    EXPECT_EQ(metrics.AverageCharWidth(Key(c.face, c.height, c.width)), c.expected);
  }
}

TEST(QtFontMetrics, OtherFacesHaveTheirOwnWidths) {
  QtFontMetrics metrics;
  // Slot c - 32 holds the width of character c: for 'W' (87) that is slot 55.
  auto width_of = [&](const LatinFontKey& key, char c) { return metrics.AsciiWidths(key)[c - 32]; };
  LatinFontKey arial = Key("Arial", 16);
  EXPECT_LT(width_of(arial, 'i'), width_of(arial, 'W'));
  // Arial and its stand-in share their advances: 'W' is 1933 of 2048 units, 'i' 455.
  EXPECT_EQ(width_of(arial, 'W'), 15);
  EXPECT_EQ(width_of(arial, 'i'), 4);
  // Comparing the whole arrays checks all 96 advances of the two names at once.
  EXPECT_EQ(metrics.AsciiWidths(arial), metrics.AsciiWidths(Key("Liberation Sans", 16)));
  // 904 * 16 / 2048 is about 7.06, which rounds to 7.
  EXPECT_EQ(metrics.AverageCharWidth(arial), 7);
  // A fixed-pitch face is the same everywhere.
  std::array<int32_t, 96> courier = metrics.AsciiWidths(Key("Courier New", 20));
  // Every slot, space included, must be 12 at height 20.
  for (int32_t w : courier) EXPECT_EQ(w, 12);
  // A requested width scales the face so that its average is that width.
  LatinFontKey wide = Key("Arial", 16, 14);
  // Asking for 14 against the natural average of 7 doubles the scale, so 'W' goes from 15 to about
  // 30, within one pixel of rounding.
  EXPECT_EQ(metrics.AverageCharWidth(wide), 14);
  EXPECT_NEAR(width_of(wide, 'W'), 2 * 15, 1);
  // The bold face has widths of its own ('b': 1251 units against 1139).
  LatinFontKey bold = arial;
  // Weight 700 must pick the bold face: 1251 * 16 / 2048 is about 9.8, which rounds to 10, while
  // 1139 * 16 / 2048 is about 8.9, which rounds to 9.
  bold.weight = 700;
  EXPECT_EQ(width_of(bold, 'b'), 10);
  EXPECT_EQ(width_of(arial, 'b'), 9);
}

// QFontInfo reports the family that Qt actually picked for the PaintFont result, at height 20,
// weight 400 and false.
TEST(FontFaces, StandInsResolveToInstalledFamilies) {
  struct Case {
    std::string face;
    uint8_t charset;
    const char* family;
  };
  const Case cases[] = {
      {kSong, 134, "AR PL UMing CN"},
      {"SimSun", 134, "AR PL UMing CN"},
      {kHei, 134, "Noto Sans CJK SC"},
      {kKai, 134, "AR PL UKai CN"},
      {kKaiGb, 134, "AR PL UKai CN"},
      {kFang, 134, "AR PL UKai CN"},
      {"@" + kKai, 134, "AR PL UKai CN"},
      {"Times New Roman", 1, "Liberation Serif"},
      {"Arial", 1, "Liberation Sans"},
      {"Courier New", 1, "Liberation Mono"},
      // Installed faces are used themselves.
      {"DejaVu Serif", 1, "DejaVu Serif"},
  };
  const QStringList installed = QFontDatabase::families();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    QFont font = PaintFont(c.face, c.charset, 20, 400, false);
    QString resolved = QFontInfo(font).family();
    EXPECT_EQ(resolved.toStdString(), c.family);
    // Fails if the reported family is not among the installed ones.
    EXPECT_TRUE(installed.contains(resolved));
  }
}

// A face that draws its own letters has no half-width families; each other face must resolve to a
// serif Latin family, except kHei, which resolves to a sans one.
TEST(FontFaces, ChineseFacesTakeTheirLettersFromALatinFaceOfTheirKind) {
  struct Case {
    std::string face;
    const char* family;  // nullptr: the face's letters are its own
  };
  const Case cases[] = {
      {kSong, "Liberation Serif"}, {"SimSun", "Liberation Serif"}, {kHei, "Liberation Sans"},
      {kKai, "Liberation Serif"},  {kFang, "Liberation Serif"},    {"Arial", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    if (c.family == nullptr) {
      EXPECT_TRUE(HalfWidthLatinFamilies(c.face).isEmpty());
      continue;
    }
    // The request is at weight 700, so a bold request must still land on the same family.
    EXPECT_EQ(QFontInfo(HalfWidthLatinFont(c.face, 20, 700, false)).family().toStdString(),
              c.family);
  }
}

// After two calls, exactly one entry for the UMing family may remain among the substitutes.
TEST(FontFaces, SubstitutionsAreRegisteredOnce) {
  InstallFontSubstitutions();
  InstallFontSubstitutions();
  // QFont keeps the names in lower case.
  QStringList song = QFont::substitutes(QString::fromUtf8("宋体"));
  // The case-insensitive filter counts matches, since the substitutes are kept in lower case.
  EXPECT_EQ(song.filter(QStringLiteral("AR PL UMing CN"), Qt::CaseInsensitive).size(), 1);
  EXPECT_TRUE(QFont::substitutes(QStringLiteral("KaiTi_GB2312"))
                  .contains(QStringLiteral("AR PL UKai CN"), Qt::CaseInsensitive));
  EXPECT_TRUE(QFont::substitutes(QStringLiteral("Arial"))
                  .contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive));
}

// The alias file gives every program that asks fontconfig the same stand-ins.
TEST(FontFaces, AliasFileMapsFacesForFontconfig) {
  // Loads the system fonts into a fresh fontconfig configuration and parses the alias file into
  // it; with FcTrue, a file that cannot be read makes the assertion fail.
  FcConfig* config = FcInitLoadConfigAndFonts();
  ASSERT_NE(config, nullptr);
  ASSERT_TRUE(
      FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(VANTRE_FONT_ALIASES), FcTrue));
  struct Case {
    const char* face;  // UTF-8, as fontconfig takes names
    const char* family;
  };
  const Case cases[] = {
      {"宋体", "AR PL UMing CN"},
      {"新宋体", "AR PL UMing CN"},
      {"SimSun", "AR PL UMing CN"},
      {"黑体", "Noto Sans CJK SC"},
      {"楷体_GB2312", "AR PL UKai CN"},
      {"KaiTi", "AR PL UKai CN"},
      {"仿宋", "AR PL UKai CN"},
      {"FangSong_GB2312", "AR PL UKai CN"},
      {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(c.face));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    ASSERT_NE(match, nullptr);
    FcChar8* family = nullptr;
    ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
    EXPECT_STREQ(reinterpret_cast<const char*>(family), c.family);
    // The match and the request are freed before the next face, and the configuration is freed
    // after the loop.
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
}

}  // namespace
}  // namespace vantre
