#include "engine/view/text_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QMimeData>
#include <QStringDecoder>
#include <algorithm>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

QString FormattedTextMime() { return QString::fromLatin1(kFormattedTextMimeType); }

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string OutsidePlainTextToGbk(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    return Utf16LeToGbk(bytes.substr(2));
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return Utf8ToGbk(bytes.substr(3));
  if (IsAscii(bytes)) return std::string(bytes);
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!decoder.hasError()) return Utf8ToGbk(bytes);
  return std::string(bytes);
}

void PutTextOnClipboard(QClipboard& clipboard, std::span<const uint8_t> formatted, std::string_view plainGbk) {
  auto* mime = new QMimeData;
  if (!formatted.empty()) {
    mime->setData(FormattedTextMime(), QByteArray(reinterpret_cast<const char*>(formatted.data()),
                                                  static_cast<qsizetype>(formatted.size())));
  }
  std::string utf8 = GbkToUtf8(plainGbk);
  std::replace(utf8.begin(), utf8.end(), '\r', '\n');
  mime->setData(QStringLiteral("text/plain"), QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())));
  clipboard.setMimeData(mime);
}

ClipboardText ReadTextFromClipboard(const QClipboard& clipboard) {
  ClipboardText text;
  const QMimeData* mime = clipboard.mimeData();
  if (!mime) return text;
  if (mime->hasFormat(FormattedTextMime())) {
    const QByteArray data = mime->data(FormattedTextMime());
    text.formatted.assign(reinterpret_cast<const uint8_t*>(data.constData()),
                          reinterpret_cast<const uint8_t*>(data.constData()) + data.size());
  }
  if (mime->hasText()) {
    const QByteArray raw = mime->data(QStringLiteral("text/plain"));
    if (!raw.isEmpty()) {
      text.plain = OutsidePlainTextToGbk(std::string_view(raw.constData(), static_cast<size_t>(raw.size())));
    } else {
      const QByteArray utf8 = mime->text().toUtf8();
      text.plain = Utf8ToGbk(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    }
  }
  return text;
}

bool ClipboardHasText(const QClipboard& clipboard) {
  const QMimeData* mime = clipboard.mimeData();
  return mime && (mime->hasFormat(FormattedTextMime()) || mime->hasText());
}

}  // namespace vantre
