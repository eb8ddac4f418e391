/*
 * Implements the base behaviour of page objects: a rectangle, resize handles at the corners and
 * edge middles plus a rotate handle, hit-testing, moving and resizing through an ObjectView,
 * invalidation and tracker drawing, and ownership of child objects. Seldom-used state (lock,
 * no-print, wrap type and margins, object name, children, selected children) lives in a RareParts
 * block that Rare() creates on first write. Readers go through Parts() or children(), which answer
 * shared defaults while the block is absent, and serialization and copying create the block only
 * when a value needs it. Edits through MoveBy and MoveHandleTo check the lock and view protection,
 * repaint the area before and after, and lay out the page text again for wrapping objects.
 */
#include "engine/objects/basic_obj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CBasicObj, void, 2000);

CBasicObj::~CBasicObj() {
  // Children go from the last to the first, as their owner created them.
  if (rare_) {
    while (!rare_->children.empty()) rare_->children.pop_back();
  }
}

CBasicObj::RareParts& CBasicObj::Rare() {
  // The block is created on first write, so objects that never set a rare value carry none.
  if (!rare_) rare_ = std::make_unique<RareParts>();
  return *rare_;
}

const CBasicObj::RareParts& CBasicObj::Parts() const {
  // This is a shared read-only default, so readers never allocate; all writes must go through
  // Rare().
  static const RareParts kDefaults;
  return rare_ ? *rare_ : kDefaults;
}

const std::vector<std::unique_ptr<CBasicObj>>& CBasicObj::children() const {
  static const std::vector<std::unique_ptr<CBasicObj>> kNone;
  return rare_ ? rare_->children : kNone;
}

void CBasicObj::SetObjectName(const std::string& name) {
  // An empty name on an object without the block is dropped rather than allocating one. With a
  // block, any name is stored, the empty one included.
  if (rare_ || !name.empty()) Rare().object_name = name;
}

void CBasicObj::Serialize(CArchive& ar) {
  ar.Rect(rect_);
  // Storing writes the values from Parts() without creating the block. Reading always creates it,
  // because the lock and no-print values are read straight into it.
  if (ar.IsStoring()) {
    const RareParts& p = Parts();
    int32_t lock = p.lock, noPrint = p.no_print;
    ar.DWord(lock);
    ar.DWord(noPrint);
    return;
  }
  RareParts& p = Rare();
  ar.DWord(p.lock);
  ar.DWord(p.no_print);
}

void CBasicObj::SerializeRectOnly(CArchive& ar) { ar.Rect(rect_); }

void CBasicObj::SerializeWrapBlock(CArchive& ar) {
  // Storing and reading share one path: the current values or the defaults go through the archive.
  // Only on reading is the block then created and filled.
  const RareParts& now = Parts();
  int32_t type = now.round_type;
  int32_t left = now.left_round_margin, top = now.top_round_margin;
  int32_t right = now.right_round_margin, bottom = now.bottom_round_margin;
  ar.WordAsInt(type);
  ar.DWord(left);
  ar.DWord(top);
  ar.DWord(right);
  ar.DWord(bottom);
  if (ar.IsStoring()) return;
  RareParts& p = Rare();
  p.round_type = type;
  p.left_round_margin = left;
  p.top_round_margin = top;
  p.right_round_margin = right;
  p.bottom_round_margin = bottom;
}

void CBasicObj::SerializeObjectName(CArchive& ar) {
  // On reading, the name is kept only if a block already exists or the name is non-empty.
  std::string name = rare_ ? rare_->object_name : std::string();
  ar.Text(name);
  if (!ar.IsStoring() && (rare_ || !name.empty())) Rare().object_name = std::move(name);
}

void CBasicObj::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect_ = {left, top, right, bottom};
}

bool CBasicObj::GetHandle(int n, CPoint& point) const {
  CRect r = GetRect();
  // Middle handles sit at the integer centre: a left of 100 and a width of 51 give cx 125.
  int32_t cx = r.left + r.Width() / 2;
  int32_t cy = r.top + r.Height() / 2;
  switch (n) {
    case kHandleTopLeft: point = {r.left, r.top}; return true;
    case kHandleLeft: point = {r.left, cy}; return true;
    case kHandleBottomLeft: point = {r.left, r.bottom}; return true;
    case kHandleBottom: point = {cx, r.bottom}; return true;
    case kHandleBottomRight: point = {r.right, r.bottom}; return true;
    case kHandleRight: point = {r.right, cy}; return true;
    case kHandleTopRight: point = {r.right, r.top}; return true;
    case kHandleTop: point = {cx, r.top}; return true;
    case kHandleRotate: {
      if (!IsRotatable()) return false;
      // On a circle of 3/4 of the half width around the centre, in the direction of the angle.
      double radius = std::abs(r.Width()) / 2.0 * 0.75;
      double angle = GetAngle() / 10.0 * std::numbers::pi / 180.0;
      CPoint c = GetCenter();
      point = {c.x + static_cast<int32_t>(std::lround(radius * std::cos(angle))),
               c.y - static_cast<int32_t>(std::lround(radius * std::sin(angle)))};
      return true;
    }
    default: return false;
  }
}

void CBasicObj::MoveBy(ObjectView* view, int32_t dx, int32_t dy) {
  // A locked object, or a read-only protected view, leaves the object untouched. Without a view
  // the object still moves, but nothing is repainted or marked modified.
  if (GetLock() != 0 || (view && view->IsReadOnlyProtected())) return;
  // The area is invalidated before and after the move, so both the old and the new area are
  // repainted.
  Invalidate(view);
  OffsetBy(dx, dy);
  Invalidate(view);
  if (view) {
    // A nonzero wrap type means the object pushes text aside, so the page text is laid out again.
    if (round_type() != 0 && page()) view->RelayoutText(page());
    view->SetModified();
  }
}

// Gives the angle of the point seen from the centre, with y flipped for the screen, truncated to
// whole degrees in −180 … 180. A point straight above the centre gives 90, and 45.9 becomes 45.
int32_t DegreesAround(CPoint centre, CPoint point) {
  double degrees =
      std::atan2(static_cast<double>(centre.y - point.y), static_cast<double>(point.x - centre.x)) *
      180.0 / std::numbers::pi;
  return static_cast<int32_t>(degrees);
}

CRect CBasicObj::RectWithHandleAt(int handle, CPoint point) const {
  CRect r = GetRect();
  switch (handle) {
    case kHandleTopLeft:
      r.left = point.x;
      r.top = point.y;
      break;
    case kHandleLeft: r.left = point.x; break;
    case kHandleBottomLeft:
      r.left = point.x;
      r.bottom = point.y;
      break;
    case kHandleBottom: r.bottom = point.y; break;
    case kHandleBottomRight:
      r.right = point.x;
      r.bottom = point.y;
      break;
    case kHandleRight: r.right = point.x; break;
    case kHandleTopRight:
      r.right = point.x;
      r.top = point.y;
      break;
    case kHandleTop: r.top = point.y; break;
    case kHandleRotate: break;
    // Any other handle, such as a move handle, shifts the rectangle so its top-left lands on the
    // point and keeps its size.
    default: r = r.Offset(point.x - r.left, point.y - r.top); break;
  }
  return r;
}

void CBasicObj::MoveHandleTo(int handle, CPoint point, ObjectView* view) {
  if (GetLock() != 0 || (view && view->IsReadOnlyProtected())) return;
  // For a rotatable object inside a parent, the parent's area is repainted rather than the
  // object's own.
  const CBasicObj* area = (IsRotatable() && parent_) ? parent_ : this;
  area->Invalidate(view);
  if (handle == kHandleRotate) {
    // The angle is stored in tenths of a degree, the unit GetHandle divides by.
    SetAngle(DegreesAround(GetCenter(), point) * 10);
  } else {
    SetRect(RectWithHandleAt(handle, point));
  }
  area->Invalidate(view);
  if (view) {
    if (round_type() != 0 && page()) view->RelayoutText(page());
    view->SetModified();
  }
}

int CBasicObj::HitTest(CPoint point, int32_t tolerance, bool selected) const {
  // Handles are numbered from 1. The first handle within tolerance on both axes wins, so on a tiny
  // rectangle overlapping handles resolve to the lower number.
  if (!selected) return kHandleNone;
  const int count = GetHandleCount();
  for (int n = 1; n <= count; ++n) {
    CPoint h;
    if (!GetHandle(n, h)) continue;
    // 64-bit differences: a damaged rectangle must not overflow the comparison.
    int64_t dx = static_cast<int64_t>(point.x) - h.x;
    int64_t dy = static_cast<int64_t>(point.y) - h.y;
    if (dx >= -tolerance && dx <= tolerance && dy >= -tolerance && dy <= tolerance) return n;
  }
  return kHandleNone;
}

CursorShape CBasicObj::GetHandleCursor(int handle) const {
  switch (handle) {
    case kHandleTopLeft:
    case kHandleBottomRight: return CursorShape::SizeNwSe;
    case kHandleLeft:
    case kHandleRight: return CursorShape::SizeWe;
    case kHandleBottomLeft:
    case kHandleTopRight: return CursorShape::SizeNeSw;
    case kHandleBottom:
    case kHandleTop: return CursorShape::SizeNs;
    case kHandleRotate: return CursorShape::Rotate;
    case kHandleMove:
    case kHandleMoveFrame: return CursorShape::MoveObject;
    default: return CursorShape::Arrow;
  }
}

namespace {

std::vector<CPoint> RectOutline(const CRect& r) {
  return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

}  // namespace

std::vector<CPoint> CBasicObj::MoveFeedback(int32_t dx, int32_t dy) const {
  return RectOutline(GetRect().Offset(dx, dy));
}

std::vector<CPoint> CBasicObj::ResizeFeedback(int handle, CPoint point) const {
  if (handle != kHandleRotate) return RectOutline(RectWithHandleAt(handle, point));
  // The outline turned to the angle the pointer shows, in steps of 5 degrees so that the usual
  // angles are easy to hit.
  CRect r = GetRect();
  CPoint c = GetCenter();
  int32_t degrees = DegreesAround(c, point);
  // The angle is rounded to the nearest multiple of 5: 43 becomes 45 and 42 becomes 40.
  int32_t snapped = static_cast<int32_t>(std::lround(degrees / 5.0)) * 5;
  double a = snapped * std::numbers::pi / 180.0;
  double cs = std::cos(a), sn = std::sin(a);
  std::vector<CPoint> outline;
  for (CPoint p : RectOutline(r)) {
    double x = p.x - c.x, y = p.y - c.y;
    // Counter-clockwise on screen, where y grows downward.
    outline.push_back({c.x + static_cast<int32_t>(std::lround(x * cs + y * sn)),
                       c.y + static_cast<int32_t>(std::lround(-x * sn + y * cs))});
  }
  return outline;
}

void CBasicObj::NormalizeRect(ObjectView*, const CRect&) {
  // Both arguments are ignored here; only the rectangle is replaced by its normalized form.
  CRect n = GetRect().Normalized();
  SetRect(n);
}

std::unique_ptr<CBasicObj> CBasicObj::Clone() const {
  // The copy has no parent, page or children, since CopyBaseInto copies only the rectangle, the
  // rare values, the above-text flag and the name.
  auto copy = std::make_unique<CBasicObj>();
  CopyBaseInto(*copy);
  return copy;
}

void CBasicObj::CopyBaseInto(CBasicObj& target) const {
  target.CopyFrom(*this);
  // The name is copied here and not in CopyFrom, so CopyFrom alone leaves the target's name as it
  // was.
  if (rare_ || target.rare_) target.Rare().object_name = rare_ ? rare_->object_name : std::string();
}

void CBasicObj::CopyFrom(const CBasicObj& other) {
  rect_ = other.rect_;
  // The block is made only when either side has one, so two plain objects stay without it.
  if (rare_ || other.rare_) {
    const RareParts& from = other.Parts();
    RareParts& to = Rare();
    to.lock = from.lock;
    to.no_print = from.no_print;
    to.round_type = from.round_type;
    to.left_round_margin = from.left_round_margin;
    to.top_round_margin = from.top_round_margin;
    to.right_round_margin = from.right_round_margin;
    to.bottom_round_margin = from.bottom_round_margin;
  }
  above_text_ = other.above_text_;
}

void CBasicObj::RestoreFrom(const CBasicObj& snapshot) {
  // Like CopyBaseInto, restoring also takes the snapshot's name.
  CopyFrom(snapshot);
  if (rare_ || snapshot.rare_)
    Rare().object_name = snapshot.rare_ ? snapshot.rare_->object_name : std::string();
}

std::string CBasicObj::GetPositionText() const {
  CRect r = GetRect();
  char buffer[160];
  // "左上角:(%.1f,%.1f), 宽度: %.1f, 高度: %.1f 毫米" in GBK.
  std::snprintf(
      buffer, sizeof buffer,
      "\xD7\xF3\xC9\xCF\xBD\xC7:(%.1f,%.1f), \xBF\xED\xB6\xC8: %.1f, \xB8\xDF\xB6\xC8: %.1f "
      "\xBA\xC1\xC3\xD7",
      r.left * 0.1, r.top * 0.1, r.Width() * 0.1, r.Height() * 0.1);
  return buffer;
}

void CBasicObj::InvalidateArea(ObjectView* view, const CRect& rect) const {
  // Nothing is repainted without a view, or when the object is on no page.
  if (!view || !page()) return;
  CRect area = rect.Normalized();
  // A selected object's handles reach beyond it: 5 mm all round.
  if (view->IsSelected(this)) area = area.Inflated(50, 50);
  view->InvalidatePageRect(page(), area);
}

void CBasicObj::Invalidate(ObjectView* view, bool withMargin) const {
  CRect r = GetBoundRect();
  // Without the margin, exactly the bounding rectangle is repainted, with no extra room for the
  // handles of a selected object.
  if (!withMargin) {
    if (view && page()) view->InvalidatePageRect(page(), r.Normalized());
    return;
  }
  InvalidateArea(view, r);
}

void CBasicObj::Draw(PaintContext& pc) const {
  // Handles are drawn only on screen and only for a selected object; printing never draws them.
  if (!pc.ForPrint() && pc.view && pc.view->IsSelected(this)) DrawTracker(pc, false);
}

void CBasicObj::DrawTracker(PaintContext& pc, bool small) const {
  // Handles are squares of 2 × half + 1 device pixels: 7 normally and 5 when small. The +1 makes
  // the right and bottom edges inclusive.
  const int32_t half = small ? 2 : 3;
  for (int n = 1; n <= GetHandleCount(); ++n) {
    CPoint p;
    if (!GetHandle(n, p)) continue;
    CPoint d = pc.ToDevice(p);
    if (n == kHandleRotate) {
      // Save and Restore keep the caller's pen and brush around the filled circle of radius 4
      // pixels.
      pc.canvas.Save();
      pc.canvas.SetPen({PenStyle::Solid, 1, 0});
      pc.canvas.SetBrush({BrushSpec::Kind::Solid, 0x00FF00, Hatch::Horizontal});
      pc.canvas.DrawEllipse({d.x - 4, d.y - 4, d.x + 4, d.y + 4});
      pc.canvas.Restore();
      continue;
    }
    pc.canvas.InvertRect({d.x - half, d.y - half, d.x + half + 1, d.y + half + 1});
  }
}

bool CBasicObj::IsVisible(const PaintContext& pc) const {
  CRect d = pc.ToDevice(GetBoundRect().Normalized());
  // A zero width or height is widened by one pixel so the intersection still sees the object. Four
  // more pixels on each side take in the handles.
  if (d.right == d.left) ++d.right;
  if (d.bottom == d.top) ++d.bottom;
  return d.Inflated(4, 4).Intersects(pc.canvas.ClipBox());
}

void CBasicObj::SetEditActive(ObjectView*, bool active) { edit_active_ = active ? 1 : 0; }

void CBasicObj::LeaveEditing(ObjectView* view) {
  Deactivate(view);
  if (view && view->IsSelected(this)) Invalidate(view);
}

std::string CBasicObj::GetFontName() const { return "\xCB\xCE\xCC\xE5"; /* 宋体 */ }

void CBasicObj::SetLock(int32_t value) {
  // -2 clears the lock even when it is 2; any other value is ignored while the lock is 2. Setting
  // 0 on an object without a block allocates nothing.
  if (value == -2) {
    if (rare_) rare_->lock = 0;
  } else if (Parts().lock != 2) {
    if (rare_ || value != 0) Rare().lock = value;
  }
}

void CBasicObj::AddChild(std::unique_ptr<CBasicObj> child) {
  if (!child) return;
  std::vector<std::unique_ptr<CBasicObj>>& children = Rare().children;
  for (const auto& c : children) {
    if (c.get() == child.get()) {
      child.release();  // already ours: keep the one owner
      return;
    }
  }
  CRect r = child->GetRect();
  CRect mine = GetRect();
  // A child lying beyond the parent's height or width is moved back to top 0 or left 0. In a
  // parent 500 high, a child with top 600 moves up by 600.
  if (r.top > mine.Height()) r = r.Offset(0, -r.top);
  if (r.left > mine.Width()) r = r.Offset(-r.left, 0);
  if (r != child->GetRect()) child->SetRect(r);
  // From here the parent owns the child, and the child points back to it.
  child->SetParent(this);
  children.push_back(std::move(child));
}

CBasicObj* CBasicObj::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return rare_->children[static_cast<size_t>(index)].get();
}

int CBasicObj::RemoveChild(ObjectView* view, CBasicObj* child, bool destroy,
                           std::unique_ptr<CBasicObj>* removed) {
  if (!rare_) return -1;
  std::vector<std::unique_ptr<CBasicObj>>& children = rare_->children;
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i].get() != child) continue;
    child->Invalidate(view);
    std::unique_ptr<CBasicObj> taken = std::move(children[i]);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    std::erase(rare_->selected_children, child);
    // The child is also dropped from the selected children. It is destroyed when destroy is true
    // or removed is null; otherwise removed takes it with its parent cleared. The answer is the
    // child's former index, or -1 when it was not a child.
    if (!destroy && removed) {
      taken->SetParent(nullptr);
      *removed = std::move(taken);
    }
    return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::unique_ptr<CBasicObj>> CBasicObj::RemoveAllChildren() {
  if (!rare_) return {};
  rare_->selected_children.clear();
  std::vector<std::unique_ptr<CBasicObj>> taken = std::move(rare_->children);
  // A moved-from vector is only in a valid state, so clearing makes it surely empty.
  rare_->children.clear();
  for (auto& child : taken) child->SetParent(nullptr);
  return taken;
}

const CBasicObj* CBasicObj::TopLevel() const {
  const CBasicObj* obj = this;
  while (obj->GetParent()) obj = obj->GetParent();
  return obj;
}

}  // namespace vantre
