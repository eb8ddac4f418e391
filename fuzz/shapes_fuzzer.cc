// Feeds arbitrary bytes to the readers of the drawing objects as a stream of object cells, then
// puts every object read through what the view and the tools do with one: drawing on screen and in
// print at two zooms, handles, hit tests, bounds and a copy, which must store what the original
// stores.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "engine/model/document_classes.h"
#include "engine/objects/basic_obj.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/shapes/centred_shape.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/line.h"
#include "engine/shapes/poly_line.h"
#include "engine/shapes/rectangle.h"
#include "engine/storage/archive.h"

namespace {

std::vector<uint8_t> Write(const vantre::CBasicObj& object) {
  vantre::CArchive ar;
  ar.WriteOwnedObject(&object);
  return ar.TakeBytes();
}

bool IsShapeClass(const vantre::CBasicObj& object) {
  using namespace vantre;
  for (const ClassInfo* c : {&CLine::kClass, &CPolyLine::kClass, &CDrawRect::kClass,
                             &CRectangle::kClass, &CCircle::kClass, &COutCirPoly::kClass}) {
    if (object.IsKindOf(*c)) return true;
  }
  return false;
}

void Exercise(vantre::CBasicObj& object) {
  using namespace vantre;
  RecordingCanvas canvas;
  for (bool printing : {false, true}) {
    for (int zoom : {37, 250}) {
      PaintContext pc(canvas);
      pc.zoom = zoom;
      pc.printing = printing;
      pc.print_in_black = printing;
      object.Draw(pc);
      object.DrawTracker(pc, false);
      canvas.Clear();
    }
  }
  const CRect bound = object.GetBoundRect();
  const int handles = std::min(object.GetHandleCount(), 64);
  for (int n = 0; n <= handles + 1; ++n) {
    CPoint p;
    if (object.GetHandle(n, p)) object.HitTest(p, 8, true);
    object.ResizeFeedback(n, {bound.right, bound.bottom});
  }
  object.Intersects({bound.left, bound.top, bound.left + 1, bound.top + 1});
  object.Intersects(bound);
  object.MoveFeedback(10, -10);
  object.GetPositionText();
  // A drawing object's copy stores exactly what the original stores (a group's children may be of
  // any class, whose copies keep what their own classes keep).
  if (IsShapeClass(object) && !object.IsKindOf(CGroupObj::kClass)) {
    std::unique_ptr<CBasicObj> copy = object.Clone();
    if (!copy || Write(*copy) != Write(object)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  RegisterDocumentClasses();
  std::vector<std::unique_ptr<CBasicObj>> objects;
  std::vector<size_t> starts;
  try {
    CArchive ar(std::span<const uint8_t>(data, size));
    while (ar.Remaining() > 0 && objects.size() < 64) {
      starts.push_back(ar.Position());
      objects.push_back(ar.ReadOwned<CBasicObj>());
    }
  } catch (const ArchiveError&) {
    return 0;
  }
  for (auto& object : objects) {
    if (object) Exercise(*object);
  }
  return 0;
}
