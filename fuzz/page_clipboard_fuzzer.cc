// Page clipboard data ("TablePage"): any bytes either read as one page, which then joins a sheet as
// a pasted page does and writes back to bytes that read again to the same bytes, or read as
// nothing, without crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/page_setup.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/view_core/page_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  std::unique_ptr<CTablePage> page = DecodePage(std::span<const uint8_t>(data, size));
  if (!page) return 0;
  const std::vector<uint8_t> written = EncodePage(*page);
  if (written.empty()) return 0;
  std::unique_ptr<CTablePage> again = DecodePage(written);
  if (!again || EncodePage(*again) != written) __builtin_trap();

  CWorkForm sheet;
  sheet.NewPage();
  CTablePage* pasted = sheet.InsertPage(1, std::move(page));
  RenewPages(sheet, nullptr);
  RecordingCanvas canvas;
  PaintContext pc(canvas);
  pc.zoom = 50;
  pasted->Draw(pc);
  return 0;
}
