// The clipboard form of a page ("TablePage"): the page written with the archive's object tagging,
// carried in QMimeData as application/x-vexa-tablepage. What comes back from the clipboard is
// outside input and is read as such.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QClipboard;

namespace vantre {

class CTablePage;

inline constexpr char kPageMimeType[] = "application/x-vexa-tablepage";

// Empty when the page cannot be written; nothing is copied then.
std::vector<uint8_t> EncodePage(const CTablePage& page);
// The one page written by EncodePage; null for anything else (a damaged stream, another object,
// bytes after the page).
std::unique_ptr<CTablePage> DecodePage(std::span<const uint8_t> bytes);
// The message (GBK) shown when the clipboard's page cannot be read.
std::string UnreadablePageMessage();

// The system clipboard (page_clipboard_qt.cc; the rest needs no Qt).
void PutPageOnClipboard(QClipboard& clipboard, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ClipboardPageBytes(const QClipboard& clipboard);

}  // namespace vantre
