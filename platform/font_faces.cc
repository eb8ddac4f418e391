#include "platform/font_faces.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "engine/base/gbk.h"
#include "engine/paint/face_stand_ins.h"

namespace vantre {
namespace {

const FaceStandIns* FindStandIns(const QString& face) {
  return FindFaceStandIns(face.toStdString());
}

void AppendUnique(QStringList& list, const QString& family) {
  // The test ignores case, so "SimSun" after "simsun" is dropped and the first spelling stays.
  if (!list.contains(family, Qt::CaseInsensitive)) list.append(family);
}

QFont FontOf(const QStringList& families, int pixel_size, int weight, bool italic) {
  QFont font;
  font.setFamilies(families);
  // Sizes below 1 become 1; weight 0 or less means 400 and anything above 1000 becomes 1000, so
  // 1200 gives 1000.
  font.setPixelSize(std::max(1, pixel_size));
  font.setWeight(static_cast<QFont::Weight>(weight <= 0 ? 400 : std::min(weight, 1000)));
  font.setItalic(italic);
  font.setKerning(false);
  return font;
}

}  // namespace

QString PaintFaceName(std::string_view gbk_face) {
  // "@Face" and "Face" therefore find the same table entry and paint with the same families.
  if (!gbk_face.empty() && gbk_face.front() == '@') gbk_face.remove_prefix(1);
  return QString::fromStdString(GbkToUtf8(gbk_face)).trimmed();
}

bool IsHalfWidthChineseFace(std::string_view gbk_face) {
  const FaceStandIns* entry = FindStandIns(PaintFaceName(gbk_face));
  // Only table entries that carry a Latin family count; unknown faces are never half-width.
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
    AppendUnique(families, QString::fromUtf8(kLatinFallbackFamily));
  }
  // Chinese fallbacks always come last, whatever came before them.
  for (const char* const* family = kChineseFallbackFamilies; *family != nullptr; ++family) {
    AppendUnique(families, QString::fromUtf8(*family));
  }
  return families;
}

QFont PaintFont(std::string_view gbk_face, uint8_t charset, int pixel_size, int weight,
                bool italic) {
  return FontOf(PaintFamilies(gbk_face, charset), pixel_size, weight, italic);
}

QStringList HalfWidthLatinFamilies(std::string_view gbk_face) {
  QString face = PaintFaceName(gbk_face);
  const FaceStandIns* entry = FindStandIns(face);
  // Faces without a Latin family get an empty list, which callers must handle.
  if (entry == nullptr || entry->latin_family == nullptr) return {};
  // The face itself, when installed, has letters made for its cells.
  QStringList families{face};
  AppendUnique(families, QString::fromUtf8(entry->latin_family));
  // The entry is known here, so the charset argument changes nothing; the paint list follows,
  // de-duplicated.
  for (const QString& family : PaintFamilies(gbk_face, 1)) AppendUnique(families, family);
  return families;
}

QFont HalfWidthLatinFont(std::string_view gbk_face, int pixel_size, int weight, bool italic) {
  return FontOf(HalfWidthLatinFamilies(gbk_face), pixel_size, weight, italic);
}

double WindowsAverageCharWidth(const QFont& font) {
  QFont unstretched(font);
  // Stretch and hinting are removed so the measured widths depend only on the face and size; a
  // non-positive weighted average falls back to Qt's own.
  unstretched.setStretch(QFont::Unstretched);
  unstretched.setHintingPreference(QFont::PreferNoHinting);
  QFontMetricsF metrics(unstretched);
  double average =
      WeightedAverageCharWidth([&](char c) { return metrics.horizontalAdvance(QChar(c)); });
  return average > 0 ? average : metrics.averageCharWidth();
}

QStringList ChoosableFaceNames() {
  QStringList names;
  for (const FaceStandIns* entry = FaceStandInsBegin(); entry != FaceStandInsEnd(); ++entry) {
    for (const char* const* name = entry->names; *name != nullptr; ++name) {
      const QString face = QString::fromUtf8(*name);
      // The English and _GB2312 names of the Chinese faces are their aliases, not names to offer.
      const bool alias = entry->latin_family != nullptr && name != entry->names &&
                         (face.contains(QLatin1Char('_')) || face.front().unicode() < 0x80);
      if (!alias) AppendUnique(names, face);
    }
  }
  // Without an application the font database is not queried, so only table names are offered.
  if (!QGuiApplication::instance()) return names;
  for (const QString& family : QFontDatabase::families()) {
    // Families containing "711" and families that cannot scale are never offered.
    if (family.contains(QStringLiteral("711")) || !QFontDatabase::isScalable(family)) continue;
    AppendUnique(names, family);
  }
  return names;
}

void InstallFontSubstitutions() {
  for (const FaceStandIns* entry = FaceStandInsBegin(); entry != FaceStandInsEnd(); ++entry) {
    QStringList families;
    for (const char* const* family = entry->families; *family != nullptr; ++family) {
      families.append(QString::fromUtf8(*family));
    }
    // QFont skips substitutes it already has, so calling this again adds nothing.
    for (const char* const* name = entry->names; *name != nullptr; ++name) {
      // Every name of an entry maps to the same full family list.
      QFont::insertSubstitutions(QString::fromUtf8(*name), families);
    }
  }
}

}  // namespace vantre
