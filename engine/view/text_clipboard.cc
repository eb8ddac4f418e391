/*
 * Moves text between the system clipboard and the engine. Writing builds one QMimeData with the
 * optional formatted bytes and a UTF-8 plain form converted from GBK. Reading fills a
 * ClipboardText with whichever forms are offered, and the presence check accepts either form.
 */
#include "engine/view/text_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>

#include "engine/base/gbk.h"
#include "engine/io/plain_text.h"

namespace vantre {
namespace {

QString FormattedTextMime() { return QString::fromLatin1(kFormattedTextMimeType); }

}  // namespace

void PutTextOnClipboard(QClipboard& clipboard, std::span<const uint8_t> formatted,
                        std::string_view plainGbk) {
  // QClipboard::setMimeData takes ownership of this object, so it is not deleted here.
  auto* mime = new QMimeData;
  // When there are no formatted bytes, that form is left out and only plain text is offered.
  if (!formatted.empty()) {
    mime->setData(FormattedTextMime(), QByteArray(reinterpret_cast<const char*>(formatted.data()),
                                                  static_cast<qsizetype>(formatted.size())));
  }
  std::string utf8 = GbkToUtf8(plainGbk);
  // Paragraph ends turn into line feeds: "a\rb" goes out as "a\nb", and "\r\n" would become
  // "\n\n".
  std::replace(utf8.begin(), utf8.end(), '\r', '\n');
  mime->setData(QStringLiteral("text/plain"),
                QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())));
  clipboard.setMimeData(mime);
}

ClipboardText ReadTextFromClipboard(const QClipboard& clipboard) {
  ClipboardText text;
  const QMimeData* mime = clipboard.mimeData();
  // With no clipboard data, both forms stay empty.
  if (!mime) return text;
  if (mime->hasFormat(FormattedTextMime())) {
    const QByteArray data = mime->data(FormattedTextMime());
    text.formatted.assign(reinterpret_cast<const uint8_t*>(data.constData()),
                          reinterpret_cast<const uint8_t*>(data.constData()) + data.size());
  }
  if (mime->hasText()) {
    const QByteArray raw = mime->data(QStringLiteral("text/plain"));
    // The raw bytes are decoded by their form, the same way as a text file. If they are empty
    // although text is reported, Qt's own text is converted from UTF-8 to GBK instead.
    if (!raw.isEmpty()) {
      text.plain = DecodeOutsideText(std::span<const uint8_t>(
          reinterpret_cast<const uint8_t*>(raw.constData()), static_cast<size_t>(raw.size())));
    } else {
      const QByteArray utf8 = mime->text().toUtf8();
      text.plain = Utf8ToGbk(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    }
  }
  return text;
}

bool ClipboardHasText(const QClipboard& clipboard) {
  const QMimeData* mime = clipboard.mimeData();
  // True when either form is offered, even if its data turns out empty.
  return mime && (mime->hasFormat(FormattedTextMime()) || mime->hasText());
}

}  // namespace vantre
