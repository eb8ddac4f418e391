#include "platform/font_faces.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

struct FaceStandIns {
  const char* names[8];  // UTF-8, the last entry followed by nullptr
  const char* families[3];
  // The Chinese system faces: the face their printable ASCII characters are drawn from.
  const char* latin_family;
};

// AR PL UMing's and UKai's glyphs are TrueType outlines, which the PDF writer embeds as fonts; the
// Noto CJK faces (CFF outlines) come second. There is no free FangSong face: UKai's brush style is
// the nearest. The stand-ins' own half-width letters are poor (UMing and UKai draw them from
// bitmaps at screen sizes, with an "l" like a "1"; Noto's are proportional letters spread over the
// cells), so the letters come from the Liberation face of the same kind, serif for the Song, Kai
// and FangSong faces, sans for the Hei faces, fitted into the half-width cells.
constexpr FaceStandIns kStandIns[] = {
    {{"宋体", "新宋体", "SimSun", "NSimSun", "宋体_GB2312", nullptr},
     {"AR PL UMing CN", "Noto Serif CJK SC", nullptr},
     "Liberation Serif"},
    {{"黑体", "SimHei", "黑体_GB2312", nullptr},
     {"Noto Sans CJK SC", "WenQuanYi Zen Hei", nullptr},
     "Liberation Sans"},
    {{"楷体", "楷体_GB2312", "KaiTi", "KaiTi_GB2312", nullptr},
     {"AR PL UKai CN", "Noto Serif CJK SC", nullptr},
     "Liberation Serif"},
    {{"仿宋", "仿宋_GB2312", "FangSong", "FangSong_GB2312", nullptr},
     {"AR PL UKai CN", "Noto Serif CJK SC", nullptr},
     "Liberation Serif"},
    {{"Times New Roman", nullptr}, {"Liberation Serif", nullptr}, nullptr},
    {{"Arial", nullptr}, {"Liberation Sans", nullptr}, nullptr},
    {{"Courier New", nullptr}, {"Liberation Mono", nullptr}, nullptr},
};

// Chinese glyphs for faces that have none of their own.
constexpr const char* kChineseFallbacks[] = {"AR PL UMing CN", "Noto Serif CJK SC",
                                             "WenQuanYi Zen Hei"};

const FaceStandIns* FindStandIns(const QString& face) {
  for (const FaceStandIns& entry : kStandIns) {
    for (const char* const* name = entry.names; *name != nullptr; ++name) {
      // Case matters only for ASCII names; the Chinese ones have no case.
      if (face.compare(QString::fromUtf8(*name), Qt::CaseInsensitive) == 0) return &entry;
    }
  }
  return nullptr;
}

void AppendUnique(QStringList& list, const QString& family) {
  if (!list.contains(family, Qt::CaseInsensitive)) list.append(family);
}

QFont FontOf(const QStringList& families, int pixel_size, int weight, bool italic) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(std::max(1, pixel_size));
  font.setWeight(static_cast<QFont::Weight>(weight <= 0 ? 400 : std::min(weight, 1000)));
  font.setItalic(italic);
  font.setKerning(false);
  return font;
}

}  // namespace

QString PaintFaceName(std::string_view gbk_face) {
  if (!gbk_face.empty() && gbk_face.front() == '@') gbk_face.remove_prefix(1);
  return QString::fromStdString(GbkToUtf8(gbk_face)).trimmed();
}

bool IsHalfWidthChineseFace(std::string_view gbk_face) {
  const FaceStandIns* entry = FindStandIns(PaintFaceName(gbk_face));
  return entry != nullptr && entry->latin_family != nullptr;
}

QStringList PaintFamilies(std::string_view gbk_face, uint8_t charset) {
  constexpr uint8_t kGb2312Charset = 134;
  QString face = PaintFaceName(gbk_face);
  QStringList families;
  if (!face.isEmpty()) families.append(face);
  if (const FaceStandIns* entry = FindStandIns(face)) {
    for (const char* const* family = entry->families; *family != nullptr; ++family) {
      AppendUnique(families, QString::fromUtf8(*family));
    }
  } else if (charset != kGb2312Charset) {
    // An unknown Latin face: the system's usual stand-in for Arial rather than whatever Qt picks.
    AppendUnique(families, QStringLiteral("Liberation Sans"));
  }
  for (const char* family : kChineseFallbacks) AppendUnique(families, QString::fromUtf8(family));
  return families;
}

QFont PaintFont(std::string_view gbk_face, uint8_t charset, int pixel_size, int weight,
                bool italic) {
  return FontOf(PaintFamilies(gbk_face, charset), pixel_size, weight, italic);
}

QStringList HalfWidthLatinFamilies(std::string_view gbk_face) {
  QString face = PaintFaceName(gbk_face);
  const FaceStandIns* entry = FindStandIns(face);
  if (entry == nullptr || entry->latin_family == nullptr) return {};
  // The face itself, when installed, has letters made for its cells.
  QStringList families{face};
  AppendUnique(families, QString::fromUtf8(entry->latin_family));
  for (const QString& family : PaintFamilies(gbk_face, 1)) AppendUnique(families, family);
  return families;
}

QFont HalfWidthLatinFont(std::string_view gbk_face, int pixel_size, int weight, bool italic) {
  return FontOf(HalfWidthLatinFamilies(gbk_face), pixel_size, weight, italic);
}

double WindowsAverageCharWidth(const QFont& font) {
  // The weights (per thousand) of the original definition of a TrueType font's average width.
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz ";
  static constexpr int kWeights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                     56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
  QFont unstretched(font);
  unstretched.setStretch(QFont::Unstretched);
  unstretched.setHintingPreference(QFont::PreferNoHinting);
  QFontMetricsF metrics(unstretched);
  double sum = 0;
  for (size_t i = 0; i < std::size(kWeights); ++i) {
    sum += kWeights[i] * metrics.horizontalAdvance(QChar(kLetters[i]));
  }
  double average = sum / 1000;
  return average > 0 ? average : metrics.averageCharWidth();
}

QStringList ChoosableFaceNames() {
  QStringList names;
  for (const FaceStandIns& entry : kStandIns) {
    for (const char* const* name = entry.names; *name != nullptr; ++name) {
      const QString face = QString::fromUtf8(*name);
      // The English and _GB2312 names of the Chinese faces are their aliases, not names to offer.
      const bool alias = entry.latin_family != nullptr && name != entry.names &&
                         (face.contains(QLatin1Char('_')) || face.front().unicode() < 0x80);
      if (!alias) AppendUnique(names, face);
    }
  }
  if (!QGuiApplication::instance()) return names;
  for (const QString& family : QFontDatabase::families()) {
    if (family.contains(QStringLiteral("711")) || !QFontDatabase::isScalable(family)) continue;
    AppendUnique(names, family);
  }
  return names;
}

void InstallFontSubstitutions() {
  for (const FaceStandIns& entry : kStandIns) {
    QStringList families;
    for (const char* const* family = entry.families; *family != nullptr; ++family) {
      families.append(QString::fromUtf8(*family));
    }
    // QFont skips substitutes it already has, so calling this again adds nothing.
    for (const char* const* name = entry.names; *name != nullptr; ++name) {
      QFont::insertSubstitutions(QString::fromUtf8(*name), families);
    }
  }
}

}  // namespace vantre
