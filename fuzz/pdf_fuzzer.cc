// Feeds arbitrary bytes to the document reader and exports what reads as a PDF, the way
// `vantre-cli convert` does: laid out headless, every page drawn on the PDF writer's canvas, fonts
// subset and the file assembled. No damaged document may crash, hang or trip a sanitizer on its
// way to a PDF, and what comes out is always a whole file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "cli/page_export.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/native_file.h"
#include "engine/model/page_layout.h"
#include "engine/model/vexa_data.h"
#include "engine/paint/font_metrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  CVexaData doc;
  if (!ReadNativeDocument(doc, std::span<const uint8_t>(data, size), {}, false).ok()) return 0;
  FixedFontMetrics metrics;
  HeadlessTextHost host(doc, metrics);
  LayoutDocument(host, doc);
  std::string pdf;
  if (!cli::WritePdf(doc, host, &pdf).empty()) return 0;
  if (pdf.rfind("%PDF-1.7\n", 0) != 0 || pdf.size() < 6 ||
      pdf.compare(pdf.size() - 6, 6, "%%EOF\n") != 0) {
    std::abort();
  }
  return 0;
}
