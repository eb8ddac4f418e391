// Feeds arbitrary bytes to the header and footer reader as a stream of object cells, then does with
// every header or footer read what a sheet does with one: installs it, places it, numbers the pages
// around it, draws a page on screen and in print, and copies it. What reads must write back to the
// same bytes when read again, and a copy must store what the original stores.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/document_classes.h"
#include "engine/model/page_head_foot.h"
#include "engine/model/page_numbers.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/storage/archive.h"

namespace {

std::vector<uint8_t> Write(const vantre::CBasicObj& object) {
  vantre::CArchive ar;
  ar.WriteOwnedObject(&object);
  return ar.TakeBytes();
}

void Exercise(std::unique_ptr<vantre::CPageHeadFoot> frame) {
  using namespace vantre;
  const std::vector<uint8_t> written = Write(*frame);
  {
    CArchive ar(written);
    std::unique_ptr<CBasicObj> again = ar.ReadOwned<CBasicObj>();
    if (!again || Write(*again) != written) __builtin_trap();
  }
  if (Write(*frame->Clone()) != written) __builtin_trap();

  CWorkForm sheet;
  sheet.NewPage();
  sheet.NewPage();
  sheet.PageNumFormat = 5;
  sheet.PageNumPos = 4;
  sheet.ShowTotalPages = 1;
  sheet.PageNumBelowFooter = 1;
  const bool header = frame->is_header();
  if (header) {
    sheet.SetHeader(std::move(frame));
  } else {
    sheet.SetFooter(std::move(frame));
  }
  PlaceHeadFoots(sheet, nullptr);
  RenumberPages(sheet, nullptr);
  RecordingCanvas canvas;
  for (bool printing : {false, true}) {
    PaintContext pc(canvas);
    pc.zoom = printing ? 250 : 37;
    pc.printing = printing;
    sheet.PageAt(1)->Draw(pc);
    canvas.Clear();
  }
  const CBasicObj* placed = header ? sheet.Header.get() : sheet.Footer.get();
  sheet.PageAt(0)->HitTest(placed->GetRect().TopLeft(), false, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  RegisterDocumentClasses();
  std::vector<std::unique_ptr<CBasicObj>> objects;
  try {
    CArchive ar(std::span<const uint8_t>(data, size));
    while (ar.Remaining() > 0 && objects.size() < 16) objects.push_back(ar.ReadOwned<CBasicObj>());
  } catch (const ArchiveError&) {
    return 0;
  }
  for (auto& object : objects) {
    if (auto* frame = DynamicCast<CPageHeadFoot>(object.get())) {
      object.release();
      Exercise(std::unique_ptr<CPageHeadFoot>(frame));
    }
  }
  return 0;
}
