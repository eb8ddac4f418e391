// A group of page objects moved, sized and copied as one. The group owns its children; their
// rectangles are relative to the group's top-left corner.
#pragma once

#include <memory>
#include <vector>

#include "engine/objects/basic_obj.h"

namespace vantre {

class CGroupObj : public CBasicObj {
  VANTRE_DECLARE_CLASS(CGroupObj)

 public:
  CGroupObj() = default;

  // Base record, ARRAY children, then (2001) the wrap block and (2002) FLOAT scale. Children of the
  // older records were stored in page coordinates and are moved to the group's after reading. A
  // child that is a page, or one that is not owned by the stream, makes the record unreadable.
  void Serialize(CArchive& ar) override;

  // Appends `child` without changing its rectangle: unlocks it, makes the group its parent and
  // widens the group to the union of the children's bounding rectangles (the first child's alone
  // when the group was empty).
  void AddChild(std::unique_ptr<CBasicObj> child) override;
  // AddChild for every object, then moves every child by minus the group's top-left corner so that
  // their rectangles become relative to the group, and marks the document modified.
  void AddChildren(ObjectView* view, std::vector<std::unique_ptr<CBasicObj>> objects);

  float scale() const { return scale_; }

  // A new size scales the children with the group.
  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  using CBasicObj::SetRect;
  // The rectangle together with every child's drawing.
  CRect GetBoundRect() const override;
  bool ReshapesBeyondRect() const override { return true; }
  // A 1 x 1 query hits what hits a child; a larger one the group's bounds.
  bool Intersects(const CRect& rect) const override;

  void Draw(PaintContext& pc) const override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

 private:
  void CopyChildrenFrom(const CGroupObj& other);

  float scale_ = 100.0f;
};

}  // namespace vantre
