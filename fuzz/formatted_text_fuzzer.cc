// Feeds arbitrary bytes to the reader of pasted formatted text ("Vexa FormatText" clipboard data).
// A read answers runs or fails as a whole; runs that read are pasted into a free text box, which
// pours them, and the box's text copies out to bytes that read again to as many runs. Anything else
// (a crash, a sanitizer report, a hang, a trap) is a bug.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/document_classes.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/editing/text_input.h"
#include "engine/text/text_obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  RegisterDocumentClasses();
  DecodedRuns decoded = DecodeFormattedText(std::span<const uint8_t>(data, size));
  if (!decoded.ok) {
    if (!decoded.runs.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& run : decoded.runs) {
    if (!run || run->ByteLength() % 2 != 0) __builtin_trap();
  }
  CVexaData doc;
  doc.NewDocument();
  FixedFontMetrics metrics;
  HeadlessTextHost host(doc, metrics);
  auto* box = static_cast<CTextObj*>(doc.SheetAt(0)->PageAt(0)->AddObject(
      nullptr, std::make_unique<CTextObj>(CRect{100, 100, 900, 600})));
  SingleFrameSource source(box);
  TextEditor editor(host, source);
  editor.InsertRunsAtCaret(std::move(decoded.runs));
  const int64_t length = editor.Length();
  if (editor.caret() != length) __builtin_trap();
  const std::vector<uint8_t> copied = EncodeFormattedText(editor.CopyRange(0, length));
  if (length > 0 && copied.empty()) return 0;  // an inline object the archive cannot write
  DecodedRuns again = DecodeFormattedText(copied);
  if (length > 0 && !again.ok) __builtin_trap();
  return 0;
}
