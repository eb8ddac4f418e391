// Feeds arbitrary bytes to the document reader and paints what reads: the document is laid out
// headless and every page drawn on screen and in print, at two zooms, onto a recording canvas. No
// document may crash, hang or trip a sanitizer while it is drawn, whatever its sizes, angles,
// styles, effects and colours.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/model/headless_text_host.h"
#include "engine/model/native_file.h"
#include "engine/model/page_layout.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/paint/recording_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  if (!ReadNativeDocument(doc, std::span<const uint8_t>(data, size), {}, false).ok()) return 0;
  FixedFontMetrics metrics;
  HeadlessTextHost host(doc, metrics);
  LayoutDocument(host, doc);
  RecordingCanvas canvas;
  for (const auto& sheet : doc.sheets()) {
    for (const auto& page : sheet->pages()) {
      for (bool printing : {false, true}) {
        for (int zoom : {37, 250}) {
          PaintContext pc(canvas);
          pc.text_host = &host;
          pc.view = &host;
          pc.zoom = zoom;
          pc.printing = printing;
          pc.print_background = true;
          pc.print_in_black = printing;
          pc.is_current_page = !printing;
          page->Draw(pc);
          canvas.Clear();
        }
      }
    }
  }
  return 0;
}
