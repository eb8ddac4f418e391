/*
 * Converts between Qt strings and the engine's GBK text by way of UTF-8. It also rewrites the
 * engine's pipe-separated file filter, read as description and pattern pairs, into Qt's
 * ";;"-joined form.
 */
#include "platform/widgets/qt_text.h"

#include <QStringList>

#include "engine/base/gbk.h"

namespace vantre {

QString FromGbk(std::string_view gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

std::string ToGbk(const QString& text) { return Utf8ToGbk(text.toStdString()); }

QString QtFileFilter(std::string_view gbkFilter) {
  const QStringList parts = FromGbk(gbkFilter).split(QLatin1Char('|'));
  QStringList filters;
  // A trailing part without a partner is dropped, and patterns separated by semicolons become
  // space-separated for Qt.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString& pattern = parts[i + 1];
    if (description.isEmpty() && pattern.isEmpty()) break;  // the "||" that ends the list
    QString patterns = pattern;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << (description.contains(QLatin1Char('(')) ? description
                                                       : description + " (" + patterns + ")");
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace vantre
