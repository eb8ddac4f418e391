// The clipboard forms of text: "Vexa FormatText" (the text tool's runs as archive bytes, carried in
// QMimeData as application/x-vexa-formattext) and plain text (UTF-8 text/plain). Both come back as
// outside input: the formatted bytes are checked by the reader that decodes them, the plain text is
// decoded by its form as a text file is (DecodeOutsideText) and handed on as GBK.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view_controller/sheet_window.h"

class QClipboard;

namespace vantre {

inline constexpr char kFormattedTextMimeType[] = "application/x-vexa-formattext";

// Puts both forms on the clipboard; `plainGbk` uses "\r" for a paragraph end and goes out as UTF-8
// with the platform's line ends ("\n").
void PutTextOnClipboard(QClipboard& clipboard, std::span<const uint8_t> formatted,
                        std::string_view plainGbk);

ClipboardText ReadTextFromClipboard(const QClipboard& clipboard);
bool ClipboardHasText(const QClipboard& clipboard);

}  // namespace vantre
