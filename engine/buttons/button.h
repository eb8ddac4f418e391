// A push button on a page: its caption is ordinary rich text; switched on (Lock not 0) it is a
// control that can be pressed, switched off a text box whose caption is edited.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/buttons/button_outline.h"
#include "engine/text/text_obj.h"

namespace vantre {

// The rounded shape's handle for its corner ellipse.
constexpr int kHandleButtonCorner = 9;
// The system's colours of a button's face and edges.
constexpr COLORREF kButtonFace = 0xF0F0F0;
constexpr COLORREF kButtonHighlight = 0xFFFFFF;
constexpr COLORREF kButtonDarkShadow = 0x696969;
constexpr COLORREF kButtonLight = 0xE3E3E3;
constexpr COLORREF kButtonShadow = 0xA0A0A0;

class TButton : public CTextObj {
  VANTRE_DECLARE_CLASS(TButton)

 public:
  TButton();
  explicit TButton(const CRect& rect);

  // The text-object record and the instruction; then (2001) the wrap block and (2002) the shape
  // and corner. Reading a record newer than 2000 also sets NoFill 0.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The text object's state, Lock, the instruction, shape and corner.
  void CopyFrom(const CBasicObj& other) override;

  bool IsButton() const override { return true; }
  void SetInstruction(ObjectView* view, const std::string& text) override;
  std::string GetInstruction() const override { return instruction_; }
  int32_t shape() const { return shape_; }
  void set_shape(int32_t shape) { shape_ = shape; }
  CSize corner() const { return {corner_width_, corner_height_}; }
  void set_corner(CSize corner) {
    corner_width_ = corner.cx;
    corner_height_ = corner.cy;
  }
  bool pressed() const { return pressed_; }
  void set_pressed(bool pressed) { pressed_ = pressed; }
  // Switched on: a control rather than a text box.
  bool IsSwitchedOn() const { return GetLock() != 0; }

  // The outline in device units relative to the top-left, at the zoom of `pc`.
  std::vector<CPoint> DeviceOutline(const PaintContext& pc) const;
  // Whether `point` (in the units of the button's page) lies inside its outline: a press there
  // presses a switched-on button, a press beside it in the rectangle does nothing.
  bool OutlineHolds(CPoint point) const;

  // Handle 9, the corner of a rounded button, besides the usual ones.
  int GetHandleCount() const override { return 11; }
  bool GetHandle(int n, CPoint& point) const override;
  CursorShape GetHandleCursor(int handle) const override;
  // Handle 9 sets the corner (not when switched on); the others as for any object.
  void MoveHandleTo(int handle, CPoint point, ObjectView* view) override;
  std::vector<CPoint> ResizeFeedback(int handle, CPoint point) const override;

  // Not printed when marked so; the face in the outline, the edge, the caption, the tracker.
  void Draw(PaintContext& pc) const override;
  // The band along the outline: colour A on the top-left edges, B on the bottom-right ones,
  // exchanged when pressed; depth 2 first paints a band in the 3-D light and shadow colours.
  void DrawEdge(PaintContext& pc, const std::vector<CPoint>& outline, bool pressed,
                int depth) const;

 private:
  std::string instruction_;
  int32_t shape_ = kButtonRectangle;
  int32_t corner_width_ = 50;
  int32_t corner_height_ = 50;
  bool pressed_ = false;
};

}  // namespace vantre
