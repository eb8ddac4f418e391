/*
 * Keeps a group's children in coordinates relative to the group's top-left corner. Loading older
 * records and adding objects subtract that corner, while bounds, hit tests and drawing add it
 * back. Resizing scales the children by the ratio of new to old size, and copies are deep, with
 * each child cloned and re-parented.
 */
#include "engine/shapes/group_obj.h"

#include <string_view>

#include "engine/base/muldiv.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CGroupObj, CBasicObj, 2002);

namespace {

constexpr int kFirstSchemaWithWrap = 2001;
// Schemas up to this one stored the children's rectangles in page coordinates.
constexpr int kLastSchemaInPageCoordinates = 2001;

// Maps `v` from [0, from] onto [0, to].
int32_t Scaled(int32_t v, int32_t from, int32_t to) {
  // A zero source extent leaves the value alone instead of dividing by zero; a width going from
  // 200 to 100 maps a child edge at 50 to 25.
  return from == 0 ? v : ClampToDocument(MulDiv(v, to, from));
}

// Pages belong to the document model above this library; they are known by their stored name.
bool IsPage(const CBasicObj& object) {
  // Walks the class chain up to the root, so a class derived from the page class is caught too.
  for (const ClassInfo* c = &object.GetClassInfo(); c; c = c->base) {
    if (std::string_view(c->name) == "CTablePage") return true;
  }
  return false;
}

}  // namespace

void CGroupObj::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CBasicObj::Serialize(ar);
  auto& children = mutable_children();
  if (ar.IsLoading()) {
    std::vector<std::unique_ptr<CBasicObj>> read;
    ar.SerializeArray(read);
    // Every child is checked before any is kept, so a failed read leaves the current children
    // untouched.
    for (auto& child : read) {
      // A page inside a group would be drawn and laid out as no page can be.
      if (!child || IsPage(*child)) {
        throw ArchiveError(ArchiveCause::BadClass, "a group holds no pages or empty children");
      }
    }
    children = std::move(read);
    for (auto& child : children) child->SetParent(this);
  } else {
    ar.WriteArray(children);
  }
  if (schema >= kFirstSchemaWithWrap) SerializeWrapBlock(ar);
  if (schema > kFirstSchemaWithWrap) ar.Float(scale_);
  if (ar.IsLoading() && schema <= kLastSchemaInPageCoordinates) {
    // Moving by minus the group's corner turns the older records' page coordinates into the
    // relative ones the rest of the class expects.
    for (auto& child : children) child->Offset(-rect_.left, -rect_.top);
  }
}

void CGroupObj::AddChild(std::unique_ptr<CBasicObj> child) {
  if (!child) return;
  for (const auto& c : children()) {
    // Matching by address catches a child handed in twice; releasing it keeps the vector as its
    // only owner.
    if (c.get() == child.get()) {
      child.release();  // already ours: keep the one owner
      return;
    }
  }
  const CRect bound = child->GetBoundRect();
  rect_ = children().empty() ? bound : rect_.United(bound);
  child->SetLock(-2);
  child->SetParent(this);
  mutable_children().push_back(std::move(child));
}

void CGroupObj::AddChildren(ObjectView* view, std::vector<std::unique_ptr<CBasicObj>> objects) {
  if (objects.empty()) return;
  if (children().empty()) rect_ = objects.front()->GetBoundRect();
  for (auto& object : objects) AddChild(std::move(object));
  // Every child is moved, including the ones held before this call.
  for (const auto& child : children()) child->Offset(-rect_.left, -rect_.top);
  if (view) view->SetModified();
}

void CGroupObj::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const CSize before = rect_.Size();
  const CSize after{right - left, bottom - top};
  // A move that keeps the size leaves the children alone, because their rectangles are relative to
  // the corner.
  if (before != after) {
    for (const auto& child : children()) {
      const CRect r = child->GetRect();
      child->SetRect(Scaled(r.left, before.cx, after.cx), Scaled(r.top, before.cy, after.cy),
                     Scaled(r.right, before.cx, after.cx), Scaled(r.bottom, before.cy, after.cy));
    }
  }
  rect_ = {left, top, right, bottom};
}

CRect CGroupObj::GetBoundRect() const {
  CRect bound = rect_.Normalized();
  for (const auto& child : children()) {
    // Child bounds are relative, so each one is moved by the group's corner into page coordinates
    // before the union.
    bound = bound.United(child->GetBoundRect().Normalized().Offset(rect_.left, rect_.top));
  }
  return bound;
}

bool CGroupObj::Intersects(const CRect& rect) const {
  const CRect q = rect.Normalized();
  if (q.Width() <= 1 && q.Height() <= 1) {
    // A point query is moved into the children's relative coordinates before each child is asked.
    const CRect inside = q.Offset(-rect_.left, -rect_.top);
    for (const auto& child : children()) {
      if (child->Intersects(inside)) return true;
    }
    return false;
  }
  return CBasicObj::Intersects(rect);
}

void CGroupObj::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  const CPoint origin = canvas.ViewportOrigin();
  const CPoint own = pc.ToDevice(rect_.TopLeft());
  // Shifting the viewport origin by the group's device corner draws the relative children in
  // place; Restore undoes the shift before the base draw.
  canvas.SetViewportOrigin({origin.x + own.x, origin.y + own.y});
  for (const auto& child : children()) child->Draw(pc);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

void CGroupObj::CopyChildrenFrom(const CGroupObj& other) {
  auto& mine = mutable_children();
  mine.clear();
  // The selection is emptied together with the children it was taken from.
  selected_children().clear();
  for (const auto& child : other.children()) {
    std::unique_ptr<CBasicObj> copy = child->Clone();
    // A child whose Clone returns null is left out of the copy.
    if (!copy) continue;
    copy->SetParent(this);
    mine.push_back(std::move(copy));
  }
  scale_ = other.scale_;
}

std::unique_ptr<CBasicObj> CGroupObj::Clone() const {
  auto copy = std::make_unique<CGroupObj>();
  copy->RestoreFrom(*this);
  return copy;
}

void CGroupObj::RestoreFrom(const CBasicObj& snapshot) {
  CBasicObj::RestoreFrom(snapshot);
  if (const auto* group = DynamicCast<CGroupObj>(&snapshot)) CopyChildrenFrom(*group);
}

}  // namespace vantre
