// Feeds arbitrary bytes to the readers of the seals, buttons and shaped text boxes as a stream of
// object cells, then puts every object read through what the view, the tools and the seal dialog do
// with one: drawing on screen and in print at two zooms, handles, hit tests, bounds, a re-layout, a
// copy (which must store what the original stores) and the arc and bottom setters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "engine/buttons/button.h"
#include "engine/buttons/draw_obj.h"
#include "engine/model/document_classes.h"
#include "engine/objects/basic_obj.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"
#include "engine/storage/archive.h"

namespace {

std::vector<uint8_t> Write(const vantre::CBasicObj& object) {
  vantre::CArchive ar;
  ar.WriteOwnedObject(&object);
  return ar.TakeBytes();
}

void Draw(vantre::CBasicObj& object) {
  using namespace vantre;
  RecordingCanvas canvas;
  for (bool printing : {false, true}) {
    for (int zoom : {37, 250}) {
      PaintContext pc(canvas);
      pc.zoom = zoom;
      pc.printing = printing;
      object.Draw(pc);
      object.DrawTracker(pc, false);
      canvas.Clear();
    }
  }
}

void Exercise(vantre::CBasicObj& object) {
  using namespace vantre;
  Draw(object);
  const CRect bound = object.GetBoundRect();
  for (int n = 0; n <= 12; ++n) {
    CPoint p;
    if (object.GetHandle(n, p)) object.HitTest(p, 8, true);
  }
  object.Intersects({bound.left, bound.top, bound.left + 1, bound.top + 1});
  const bool isSeal = object.IsKindOf(CSeal::kClass) || object.IsKindOf(CRectSeal::kClass);
  if (isSeal) {
    std::unique_ptr<CBasicObj> copy = object.Clone();
    if (!copy || Write(*copy) != Write(object)) std::abort();
  }
  if (auto* button = DynamicCast<TButton>(&object)) {
    CPoint corner;
    button->set_shape(kButtonRounded);
    if (button->GetHandle(kHandleButtonCorner, corner)) {
      button->ResizeFeedback(kHandleButtonCorner, {corner.x - 5, corner.y - 5});
      button->MoveHandleTo(kHandleButtonCorner, {bound.left, bound.top}, nullptr);
    }
    button->set_pressed(true);
    Draw(*button);
  }
  if (auto* seal = DynamicCast<CSeal>(&object)) {
    // What the dialog does with a seal read from anywhere: lay it out again, restyle its arcs.
    seal->RelayoutSeal();
    seal->SetArcSizeCode(SealArc::Upper, 12);
    seal->SetArcWidthScale(SealArc::Lower, 80);
    seal->SetBottomSizeCode(1, -9);
    seal->SetStarRadius(100);
    Draw(*seal);
    std::unique_ptr<CBasicObj> copy = seal->Clone();
    if (!copy || Write(*copy) != Write(*seal)) std::abort();
  }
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
    if (object) Exercise(*object);
  }
  return 0;
}
