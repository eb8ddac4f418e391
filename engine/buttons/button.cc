/*
 * Stores and draws a push button whose caption is the inherited rich text, framed by an outline
 * picked by shape_. ButtonOutline turns the shape and corner size into a polygon: DeviceOutline
 * scales it for painting, OutlineHolds tests page points against it, and handle 9 reshapes a
 * rounded button's corner through CornerFromDrag. Draw paints the fill, then the edge band through
 * DrawEdge and PaintBand, then the caption.
 */
#include "engine/buttons/button.h"

#include "engine/objects/fill_paint.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_geometry.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"
#include "engine/text/paint/text_paint.h"
#include "engine/text/row_format.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(TButton, CTextObj, 2002);

namespace {

constexpr int kFirstWithWrap = 2001;
constexpr int kFirstWithShape = 2002;
constexpr int32_t kButtonLineSpace = 10;

// Draws the outline's edges that face up or left in `a`, the others in `b`, each moved `inset`
// units into the button.
void PaintBand(Canvas& canvas, const std::vector<CPoint>& outline, COLORREF a, COLORREF b,
               int inset) {
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const CPoint p = outline[i], q = outline[(i + 1) % n];
    // The outline runs either way round; an edge faces up or left when the inside lies below or
    // right of it, which the centre of the bounding box tells well enough for convex outlines.
    const int64_t ex = q.x - p.x, ey = q.y - p.y;
    // Worked case: for the outline (0,0),(w,0),(w,h),(0,h) the top edge gives (0,-w) and the
    // centre lies (w/2,h/2) from its start, so the product is negative, the normal already points
    // out, nx+ny is -w and the edge takes a. The right edge gives (h,0), sum h, and takes b; a sum
    // of exactly 0 also takes b.
    int64_t nx = ey, ny = -ex;  // one normal
    const CRect box = BoundsOf(outline);
    const int64_t cx = (box.left + box.right) / 2 - p.x, cy = (box.top + box.bottom) / 2 - p.y;
    if (nx * cx + ny * cy > 0) {  // make it point outwards
      nx = -nx;
      ny = -ny;
    }
    const bool upLeft = nx + ny < 0;
    PenSpec pen;
    pen.color = upLeft ? a : b;
    canvas.SetPen(pen);
    // Both ends shift diagonally, top-left edges down and right and the others up and left, so a
    // positive inset moves the line inwards.
    const int dx = upLeft ? inset : -inset;
    canvas.DrawLine({p.x + dx, p.y + dx}, {q.x + dx, q.y + dx});
  }
}

}  // namespace

TButton::TButton() { mutable_default_row_format().LineSpace = kButtonLineSpace; }

TButton::TButton(const CRect& rect) : CTextObj(rect) {
  mutable_default_row_format().LineSpace = kButtonLineSpace;
  SetFillColor(kButtonFace);
  // The face is what makes it look like a button, as records of buttons always have it.
  SetNoFill(0);
}

void TButton::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, 2000);
  CTextObj::Serialize(ar);
  ar.Text(instruction_);
  if (schema >= kFirstWithWrap) SerializeWrapBlock(ar);
  if (schema >= kFirstWithShape) {
    ar.DWord(shape_);
    ar.DWord(corner_width_);
    ar.DWord(corner_height_);
  }
  // Coming after CTextObj::Serialize, this overrides any fill setting that record carried. A 2000
  // record reads neither block, so shape and corner stay as the object held them, the member
  // defaults on a new one.
  if (ar.IsLoading() && schema >= kFirstWithWrap) SetNoFill(0);
}

std::unique_ptr<CBasicObj> TButton::Clone() const {
  auto copy = std::make_unique<TButton>();
  CopyBaseInto(*copy);
  return copy;
}

void TButton::CopyFrom(const CBasicObj& other) {
  CTextObj::CopyFrom(other);
  const auto* button = DynamicCast<TButton>(&other);
  // Another class gets only the text part, and copying from itself stops here. pressed_ is not
  // copied, so the target keeps its own pressed state.
  if (!button || button == this) return;
  SetLock(button->GetLock());
  instruction_ = button->instruction_;
  shape_ = button->shape_;
  corner_width_ = button->corner_width_;
  corner_height_ = button->corner_height_;
}

void TButton::SetInstruction(ObjectView* view, const std::string& text) {
  instruction_ = text;
  if (view) view->SetModified();
}

std::vector<CPoint> TButton::DeviceOutline(const PaintContext& pc) const {
  const CRect r = GetRect().Normalized();
  return ButtonOutline(shape_, {pc.ToDeviceX(r.Width()), pc.ToDeviceY(r.Height())},
                       {pc.ToDeviceX(corner_width_), pc.ToDeviceY(corner_height_)});
}

bool TButton::OutlineHolds(CPoint point) const {
  const CRect r = GetRect().Normalized();
  // Page units here, shifted to the rectangle's top-left: for rect (100,100)-(300,200) as a
  // diamond, (200,150) becomes (100,50), which lies inside.
  return InsideOutline(ButtonOutline(shape_, {r.Width(), r.Height()}, corner()),
                       {point.x - r.left, point.y - r.top});
}

bool TButton::GetHandle(int n, CPoint& point) const {
  if (n != kHandleButtonCorner) return CTextObj::GetHandle(n, point);
  if (shape_ != kButtonRounded) return false;
  point = CornerHandle(GetRect().Normalized(), corner());
  return true;
}

CursorShape TButton::GetHandleCursor(int handle) const {
  return handle == kHandleButtonCorner ? CursorShape::SizeAll : CTextObj::GetHandleCursor(handle);
}

void TButton::MoveHandleTo(int handle, CPoint point, ObjectView* view) {
  if (handle != kHandleButtonCorner) {
    CTextObj::MoveHandleTo(handle, point, view);
    return;
  }
  // Drags are ignored on other shapes, on a switched-on button and in a read-only protected view.
  if (shape_ != kButtonRounded || IsSwitchedOn() || (view && view->IsReadOnlyProtected())) return;
  set_corner(CornerFromDrag(GetRect().Normalized(), point));
  Invalidate(view);
  if (view) view->SetModified();
}

std::vector<CPoint> TButton::ResizeFeedback(int handle, CPoint point) const {
  if (handle != kHandleButtonCorner) return CTextObj::ResizeFeedback(handle, point);
  const CRect r = GetRect().Normalized();
  // Always the rounded shape, since only it offers this handle, moved by the rectangle's top-left
  // into page units.
  std::vector<CPoint> outline = ButtonOutline(kButtonRounded, r.Size(), CornerFromDrag(r, point));
  for (CPoint& p : outline) p = {p.x + r.left, p.y + r.top};
  return outline;
}

void TButton::DrawEdge(PaintContext& pc, const std::vector<CPoint>& outline, bool pressed,
                       int depth) const {
  if (outline.size() < 2) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  // Draw passes depth 1, so it paints only the outer band at inset 0.
  if (depth >= 2) {
    PaintBand(canvas, outline, pc.PrintColor(pressed ? kButtonShadow : kButtonLight),
              pc.PrintColor(pressed ? kButtonLight : kButtonShadow), 1);
  }
  const COLORREF a = pressed ? kButtonDarkShadow : kButtonHighlight;
  const COLORREF b = pressed ? kButtonHighlight : kButtonDarkShadow;
  PaintBand(canvas, outline, pc.PrintColor(a), pc.PrintColor(b), 0);
  canvas.Restore();
}

void TButton::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  EnterBox(pc, *this);
  const std::vector<CPoint> outline = DeviceOutline(pc);
  PaintFill(pc, *this, outline);
  DrawEdge(pc, outline, pressed_, 1);
  PaintTextContent(pc, *this);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

}  // namespace vantre
