// The system clipboard side of the page format.
#include <QByteArray>
#include <QClipboard>
#include <QMimeData>

#include "engine/view_core/page_clipboard.h"

namespace vantre {

void PutPageOnClipboard(QClipboard& clipboard, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return;
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kPageMimeType),
                QByteArray(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size())));
  clipboard.setMimeData(mime);
}

std::vector<uint8_t> ClipboardPageBytes(const QClipboard& clipboard) {
  const QMimeData* mime = clipboard.mimeData();
  if (!mime || !mime->hasFormat(QString::fromLatin1(kPageMimeType))) return {};
  const QByteArray data = mime->data(QString::fromLatin1(kPageMimeType));
  return {reinterpret_cast<const uint8_t*>(data.constData()),
          reinterpret_cast<const uint8_t*>(data.constData()) + data.size()};
}

}  // namespace vantre
