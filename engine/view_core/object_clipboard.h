// The clipboard form of page objects ("Vexa Object"): the objects written with the archive's object
// tagging, a count first, carried in QMimeData as application/x-vexa-object. What comes back from
// the clipboard is outside input and is read as such.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QClipboard;

namespace vantre {

class CBasicObj;

inline constexpr char kObjectMimeType[] = "application/x-vexa-object";

// Empty when an object cannot be written (the archive refuses it); nothing is copied then.
std::vector<uint8_t> EncodeObjects(const std::vector<CBasicObj*>& objects);

struct DecodedObjects {
  bool ok = false;
  std::vector<std::unique_ptr<CBasicObj>> objects;
};
// Reads objects written by EncodeObjects. Anything that is not a list of free page objects (a
// damaged stream, a page, a body-text column, bytes after the last object) fails as a whole.
DecodedObjects DecodeObjects(std::span<const uint8_t> bytes);

// The message (GBK) shown when the clipboard's objects cannot be read.
std::string UnreadableObjectsMessage();

// The system clipboard (object_clipboard_qt.cc; the rest needs no Qt).
void PutObjectsOnClipboard(QClipboard& clipboard, const std::vector<CBasicObj*>& objects);
bool ClipboardHasObjects(const QClipboard& clipboard);
// The bytes of the object format; empty when the clipboard has none.
std::vector<uint8_t> ClipboardObjectBytes(const QClipboard& clipboard);

}  // namespace vantre
