// The base of every object that lives on a page, and of the page itself: rectangle, layer flag,
// parent and page, text-wrap settings, protection, print mode, children and name, with the large
// virtual interface through which the view, the tools and the commands reach any object. Concrete
// classes override only the slots they need; the defaults here are the plain object's behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/objects/cursor_shape.h"
#include "engine/storage/persistent.h"

namespace vantre {

class CArchive;
class CTablePage;
class ObjectView;
struct PaintContext;

// Handle numbers around an object's rectangle; 10 is the rotation handle.
enum Handle : int {
  kHandleNone = 0,
  kHandleTopLeft = 1,
  kHandleLeft = 2,
  kHandleBottomLeft = 3,
  kHandleBottom = 4,
  kHandleBottomRight = 5,
  kHandleRight = 6,
  kHandleTopRight = 7,
  kHandleTop = 8,
  kHandleRotate = 10,
  // Grabbing one of these moves the whole object: the centre of circles and the frame of objects
  // whose inside belongs to their content.
  kHandleMove = 11,
  kHandleMoveFrame = 2000,
};

inline bool IsMoveHandle(int handle) { return handle == kHandleMove || handle == kHandleMoveFrame; }

// The direction of `point` seen from `centre`, in whole degrees counter-clockwise from the positive
// x axis (y grows downward), truncated towards zero as the rotation handle sets angles.
int32_t DegreesAround(CPoint centre, CPoint point);

// Default character size code ("五号") and its height in 0.01 mm.
constexpr int32_t kDefaultFontNum = -9;
constexpr int32_t kDefaultFontHeight = 370;

class CBasicObj : public CPersistent {
  VANTRE_DECLARE_CLASS(CBasicObj)

 public:
  CBasicObj() = default;
  explicit CBasicObj(const CRect& rect) : rect_(rect) {}
  ~CBasicObj() override;
  CBasicObj(const CBasicObj&) = delete;
  CBasicObj& operator=(const CBasicObj&) = delete;

  // The base record: RECT, Lock, NoPrinte.
  void Serialize(CArchive& ar) override;

  // --- Geometry ---------------------------------------------------------------------------------
  virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetRect(const CRect& r) { SetRect(r.left, r.top, r.right, r.bottom); }
  virtual void SetLeft(int32_t v) { SetRect(v, rect_.top, rect_.right, rect_.bottom); }
  virtual void SetTop(int32_t v) { SetRect(rect_.left, v, rect_.right, rect_.bottom); }
  virtual void SetRight(int32_t v) { SetRect(rect_.left, rect_.top, v, rect_.bottom); }
  virtual void SetBottom(int32_t v) { SetRect(rect_.left, rect_.top, rect_.right, v); }
  virtual void MoveLeftBy(int32_t d) { SetLeft(rect_.left + d); }
  virtual void MoveTopBy(int32_t d) { SetTop(rect_.top + d); }
  virtual void MoveRightBy(int32_t d) { SetRight(rect_.right + d); }
  virtual void MoveBottomBy(int32_t d) { SetBottom(rect_.bottom + d); }
  virtual void OffsetBy(int32_t dx, int32_t dy) {
    SetRect(rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy);
  }
  virtual int32_t GetLeft() const { return rect_.left; }
  virtual int32_t GetTop() const { return rect_.top; }
  virtual int32_t GetRight() const { return rect_.right; }
  virtual int32_t GetBottom() const { return rect_.bottom; }
  virtual CRect GetRect() const { return rect_; }
  // The area the object draws on; lines, groups and rotated text widen it.
  virtual CRect GetBoundRect() const { return rect_; }
  virtual CPoint GetCenter() const { return GetBoundRect().Center(); }
  // Stores the rectangle without any side effect.
  virtual void SetRectRaw(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect_ = {left, top, right, bottom};
  }
  virtual CSize GetSize() const { return rect_.Size(); }

  // --- Handles, moving and resizing ------------------------------------------------------------
  virtual int GetHandleCount() const { return 11; }
  // The document point of handle `n`; false for a handle this object does not have.
  virtual bool GetHandle(int n, CPoint& point) const;
  // Moves by (dx, dy) with invalidation and re-layout of wrapped text; ignored when locked or
  // read-only protected.
  virtual void MoveBy(ObjectView* view, int32_t dx, int32_t dy);
  // Plain offset of the rectangle.
  virtual void Offset(int32_t dx, int32_t dy) { OffsetBy(dx, dy); }
  virtual bool Intersects(const CRect& rect) const { return GetBoundRect().Intersects(rect); }
  virtual void MoveHandleTo(int handle, CPoint point, ObjectView* view);
  // The rectangle MoveHandleTo would give: handles 1-8 move their edges, 10 keeps the rectangle,
  // any other number moves the top-left corner to `point`.
  CRect RectWithHandleAt(int handle, CPoint point) const;
  // The handle of a selected object under `point`: the first valid handle, in number order, whose
  // square of +-`tolerance` (document units; the caller converts 3 pixels) holds the point. 0 when
  // none, and always 0 for an unselected object, which shows no handles.
  virtual int HitTest(CPoint point, int32_t tolerance, bool selected) const;
  virtual CursorShape GetHandleCursor(int handle) const;
  // Whether dragging `handle` moves the whole object (11 and 2000); a polyline's handles are its
  // points, numbered on past those.
  virtual bool IsMoveHandleOf(int handle) const { return IsMoveHandle(handle); }
  // Whether dragging a handle changes more than the rectangle says (a polyline's point, a group's
  // children): such a change is undone from a copy of the whole object, not by a size difference.
  virtual bool ReshapesBeyondRect() const { return false; }
  // Drag feedback as outlines in the units of the object's page, which the view draws dotted: the
  // rectangle moved by (dx, dy), and the outline the object would have with `handle` dragged to
  // `point` (for the rotation handle the rectangle turned about its centre, the angle snapped to
  // multiples of 5 degrees). Lines answer a segment of two points.
  virtual std::vector<CPoint> MoveFeedback(int32_t dx, int32_t dy) const;
  virtual std::vector<CPoint> ResizeFeedback(int handle, CPoint point) const;
  // Makes left <= right and top <= bottom after a resize.
  virtual void NormalizeRect(ObjectView* view, const CRect& previous);

  // A new object of the same class with the same settings; null for classes that cannot copy.
  virtual std::unique_ptr<CBasicObj> Clone() const;
  // Rectangle, Lock, NoPrinte, wrap settings and layer.
  virtual void CopyFrom(const CBasicObj& other);
  // Takes back every setting of `snapshot`, a clone of this object made before a change, so that an
  // undo restores the object in place (other records keep its address). The base takes what
  // CopyFrom takes and the name; classes with more settings take those too.
  virtual void RestoreFrom(const CBasicObj& snapshot);

  // "左上角:(%.1f,%.1f), 宽度: %.1f, 高度: %.1f 毫米" in GBK.
  virtual std::string GetPositionText() const;

  // --- Drawing --------------------------------------------------------------------------------
  // Draws the object; the canvas origin is at the top-left of the object's parent (its page for a
  // page object). The base draws only the tracker of a selected object on screen.
  virtual void Draw(PaintContext& pc) const;
  // The selection handles: 7 x 7 inverted squares (5 x 5 when `small`), the rotation handle a small
  // filled ellipse.
  virtual void DrawTracker(PaintContext& pc, bool small) const;
  // Whether the device rectangle (at least 1 pixel, grown by 4) meets the clip area.
  virtual bool IsVisible(const PaintContext& pc) const;
  // Pictures used as fills and page backgrounds draw themselves into `area` (device units) by
  // their own mode; other objects draw nothing there.
  virtual void DrawPictureInto(PaintContext& /*pc*/, const CRect& /*area*/) const {}

  // --- Invalidation and editing state ----------------------------------------------------------
  virtual void InvalidateArea(ObjectView* view, const CRect& rect) const;
  virtual void Invalidate(ObjectView* view, bool withMargin = true) const;
  virtual bool IsEditActive() const { return edit_active_ != 0; }
  virtual void SetEditActive(ObjectView* view, bool active);
  virtual void Activate(ObjectView* view) { SetEditActive(view, true); }
  virtual void Deactivate(ObjectView* view) { SetEditActive(view, false); }
  virtual void LeaveEditing(ObjectView* view);
  // Whether this object handles `command` (a numeric command id) in its current state.
  virtual bool UpdateCommand(int /*command*/) const { return false; }

  // --- Properties of particular kinds ----------------------------------------------------------
  virtual int TextObjectKind() const { return 0; }  // non-zero for text objects
  virtual void SetPassword(const std::string& /*text*/) {}
  virtual std::string GetPassword() const { return {}; }
  virtual void SetAngle(int32_t /*tenthsOfDegree*/) {}
  virtual int32_t GetAngle() const { return 0; }
  virtual bool IsRotatable() const { return false; }
  virtual void SetAboveText() { above_text_ = 1; }
  virtual void SetBelowText() { above_text_ = 0; }
  virtual bool IsAboveText() const { return above_text_ != 0; }
  virtual bool HasTextSelection() const { return false; }
  virtual std::string GetSelectedText() const { return {}; }
  virtual void SetParent(CBasicObj* parent) { parent_ = parent; }
  virtual CBasicObj* GetParent() const { return parent_; }
  virtual bool IsButton() const { return false; }
  virtual void SetInstruction(ObjectView* /*view*/, const std::string& /*text*/) {}
  virtual std::string GetInstruction() const { return {}; }

  // --- Mouse input passed on by the select tool (`point` in the units of the object's page) -----
  // Answer whether the object took the click for its own handling (editing its text, a button's
  // action); the tool then leaves it alone instead of starting a move.
  virtual bool OnLButtonDown(ObjectView* /*view*/, unsigned /*flags*/, CPoint /*point*/) {
    return false;
  }
  virtual bool OnLButtonDblClk(ObjectView* /*view*/, unsigned /*flags*/, CPoint /*point*/) {
    return false;
  }

  // --- Character and paragraph accessors (text, tables and charts override) --------------------
  virtual int32_t GetWeight() const { return 400; }
  virtual void SetWeight(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetCharMargin() const { return 0; }
  virtual void SetCharMargin(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual void SetCharScale(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetCharScale() const { return 100; }
  virtual std::string GetFontName() const;
  virtual void SetFontName(ObjectView* /*view*/, const std::string& /*face*/) {}
  virtual void SetSenMacro(ObjectView* /*view*/, const std::string& /*instruction*/) {}
  virtual std::string GetSenMacro() const { return {}; }
  virtual std::string GetText() const { return {}; }
  virtual int32_t GetItalic() const { return 0; }
  virtual void SetItalic(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual COLORREF GetFontColor() const { return 0; }
  virtual void SetFontColor(ObjectView* /*view*/, COLORREF /*value*/) {}
  // Height in 0.01 mm from the size code; 75 % for super- and subscript.
  virtual int32_t GetFontHeight() const { return kDefaultFontHeight; }
  virtual int32_t GetUnderLine() const { return -1; }
  virtual void SetUnderLine(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual void SetDeleteLine(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetDeleteLine() const { return 0; }
  virtual void SetSenType(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetSenType() const { return 0; }
  // Generic setter by attribute code; answers whether anything took the value.
  virtual int ApplyAttribute(ObjectView* /*view*/, int /*code*/, int32_t /*value*/) { return 0; }
  virtual int32_t GetVerAlignment() const { return -1; }
  virtual void SetVerAlignment(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetAlignment() const { return -1; }
  virtual void SetAlignment(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetLineSpace() const { return 0; }
  virtual void SetLineSpace(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetFirstLineIndent() const { return 0; }
  virtual void SetFirstLineIndent(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual void SetInnerMargins(ObjectView* /*view*/, int32_t /*left*/, int32_t /*top*/,
                               int32_t /*right*/) {}
  // (left, top, right, 0).
  virtual CRect GetInnerMargins() const { return {}; }
  virtual void SetTextEffect(ObjectView* /*view*/, int32_t /*value*/) {}
  virtual int32_t GetTextEffect() const { return 0; }
  virtual void SetSenGroundColor(ObjectView* /*view*/, COLORREF /*value*/) {}
  virtual COLORREF GetSenGroundColor() const { return 0xFFFFFF; }
  virtual void SetFontNum(ObjectView* /*view*/, int32_t /*code*/) {}
  virtual int32_t GetFontNum() const { return kDefaultFontNum; }

  // --- Fill accessors (CFilledObj implements them) ---------------------------------------------
  virtual void SetFillColor(COLORREF /*color*/) {}
  virtual bool HasFill() const { return false; }
  virtual COLORREF GetFillColor() const { return kNoColor; }
  virtual void SetFillPicture(std::unique_ptr<CBasicObj> /*picture*/) {}
  virtual const CBasicObj* GetFillPicture() const { return nullptr; }
  virtual void SetFillPattern(int32_t /*pattern*/) {}
  virtual int32_t GetFillPattern() const { return 99; }
  virtual void SetHatchColor(COLORREF /*color*/) {}
  virtual COLORREF GetHatchColor() const { return 0xFFFFFF; }
  virtual void SetNoFill(int32_t /*noFill*/) {}
  virtual int32_t GetNoFill() const { return 1; }

  // --- Line accessors (lines and shapes implement them) ----------------------------------------
  virtual void SetLineStyle(int32_t /*style*/) {}
  virtual int32_t GetLineStyle() const { return 5; }
  virtual void SetLineColor(COLORREF /*color*/) {}
  virtual COLORREF GetLineColor() const { return 0; }
  virtual void SetLineWidth(int32_t /*width*/) {}
  virtual int32_t GetLineWidth() const { return 1; }

  // --- Protection and printing -----------------------------------------------------------------
  // 0 free, 1 protected; 2 cannot be lifted by any value but the reset value -2, which clears it.
  virtual void SetLock(int32_t value);
  virtual int32_t GetLock() const { return Parts().lock; }
  virtual void SetNoPrint(int32_t mode) {
    if (rare_ || mode != 0) Rare().no_print = mode;
  }
  virtual int32_t GetNoPrint() const { return Parts().no_print; }

  // --- Names and fields ------------------------------------------------------------------------
  virtual std::string GetObjectName() const { return rare_ ? rare_->object_name : std::string(); }
  virtual void SetObjectName(const std::string& name);
  virtual bool SetFieldValue(ObjectView* /*view*/, const std::string& /*field*/,
                             const std::string& /*value*/) {
    return false;
  }
  virtual std::string GetFieldValue(const std::string& /*field*/) const { return {}; }
  // Table objects answer their table number; -1 otherwise.
  virtual int32_t GetTableNumber() const { return -1; }
  virtual void SetTableNumber(int32_t /*number*/) {}
  // Lets a table complete its cross-references once the whole document is read.
  virtual void AfterDocumentLoaded() {}
  virtual bool IsTableCell() const { return false; }

  // --- Children --------------------------------------------------------------------------------
  // Appends `child` (taking ownership) unless present; a child beyond the parent's size moves to 0.
  virtual void AddChild(std::unique_ptr<CBasicObj> child);
  virtual CBasicObj* ChildAt(int index) const;
  // Removes `child` and answers its former index or -1. Unless `destroy` is set and `removed` is
  // given, the child is handed to the caller through `removed`; otherwise it is deleted.
  virtual int RemoveChild(ObjectView* view, CBasicObj* child, bool destroy,
                          std::unique_ptr<CBasicObj>* removed = nullptr);
  // Hands every child to the caller (dropping the result deletes them).
  virtual std::vector<std::unique_ptr<CBasicObj>> RemoveAllChildren();
  int ChildCount() const { return rare_ ? static_cast<int>(rare_->children.size()) : 0; }
  const std::vector<std::unique_ptr<CBasicObj>>& children() const;
  std::vector<CBasicObj*>& selected_children() { return Rare().selected_children; }

  // --- Page placement --------------------------------------------------------------------------
  CTablePage* page() const { return Parts().page; }
  int32_t page_index() const { return Parts().page_index; }
  void SetPage(CTablePage* page, int32_t index) {
    if (!rare_ && !page && index == 0) return;
    Rare().page = page;
    Rare().page_index = index;
  }
  // The object placed directly on a page that holds this one (itself when it has no parent).
  const CBasicObj* TopLevel() const;

  // --- Text wrapping ---------------------------------------------------------------------------
  int32_t round_type() const { return Parts().round_type; }
  void set_round_type(int32_t v) {
    if (rare_ || v != 0) Rare().round_type = v;
  }
  CRect round_margins() const {
    const RareParts& p = Parts();
    return {p.left_round_margin, p.top_round_margin, p.right_round_margin, p.bottom_round_margin};
  }
  void set_round_margins(const CRect& m) {
    RareParts& p = Rare();
    p.left_round_margin = m.left;
    p.top_round_margin = m.top;
    p.right_round_margin = m.right;
    p.bottom_round_margin = m.bottom;
  }
  // The wrap block of object records: WORD RoundType and four DWORD distances.
  void SerializeWrapBlock(CArchive& ar);
  // The object-name cell of object records.
  void SerializeObjectName(CArchive& ar);

 protected:
  // Writes or reads the rectangle alone, as the text-internal classes store it.
  void SerializeRectOnly(CArchive& ar);
  std::vector<std::unique_ptr<CBasicObj>>& mutable_children() { return Rare().children; }
  // Copies the base fields into a freshly made clone.
  void CopyBaseInto(CBasicObj& target) const;

  CRect rect_;
  int32_t edit_active_ = 0;
  int32_t above_text_ = 1;

 private:
  CBasicObj* parent_ = nullptr;
  // What only objects placed on a page use: their page, wrap settings, protection and print mode,
  // children, a selection among them and a name. The runs and rows of text are objects too,
  // hundreds of thousands in a long document, and carry none of it; they read the defaults.
  struct RareParts {
    CTablePage* page = nullptr;
    int32_t page_index = 0;
    int32_t round_type = 0;
    int32_t left_round_margin = 25;
    int32_t top_round_margin = 0;
    int32_t right_round_margin = 25;
    int32_t bottom_round_margin = 0;
    int32_t lock = 0;
    int32_t no_print = 0;
    std::vector<CBasicObj*> selected_children;
    std::vector<std::unique_ptr<CBasicObj>> children;
    std::string object_name;
  };
  RareParts& Rare();
  const RareParts& Parts() const;
  std::unique_ptr<RareParts> rare_;
};

}  // namespace vantre
