// The system clipboard side of the object format.
#include <QByteArray>
#include <QClipboard>
#include <QMimeData>

#include "engine/view_core/object_clipboard.h"

namespace vantre {

void PutObjectsOnClipboard(QClipboard& clipboard, const std::vector<CBasicObj*>& objects) {
  const std::vector<uint8_t> bytes = EncodeObjects(objects);
  if (bytes.empty()) return;
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kObjectMimeType),
                QByteArray(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size())));
  clipboard.setMimeData(mime);
}

bool ClipboardHasObjects(const QClipboard& clipboard) {
  const QMimeData* mime = clipboard.mimeData();
  return mime && mime->hasFormat(QString::fromLatin1(kObjectMimeType));
}

std::vector<uint8_t> ClipboardObjectBytes(const QClipboard& clipboard) {
  const QMimeData* mime = clipboard.mimeData();
  if (!mime) return {};
  const QByteArray data = mime->data(QString::fromLatin1(kObjectMimeType));
  return {reinterpret_cast<const uint8_t*>(data.constData()),
          reinterpret_cast<const uint8_t*>(data.constData()) + data.size()};
}

}  // namespace vantre
