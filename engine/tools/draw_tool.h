// The base of the view's mouse tools. The view hands every mouse event of the left button to its
// current tool; a tool turns them into selections, moves, resizes or new objects. The defaults do
// nothing but remember the press, so a tool overrides only the events it cares about.
#pragma once

#include "engine/base/geometry.h"

namespace vantre {

class ToolView;

// Tool kinds, numbered as the insertion commands choose them.
enum class ToolKind : int {
  Select = 0,
  Line = 1,
  Rectangle = 2,
  RoundedRectangle = 3,
  Ellipse = 4,
  Table = 6,
  TextBox = 8,
  Button = 10,
  Circle = 11,
  TextCircle = 12,
  Polyline = 13,
  Polygon = 14,
  Curve = 15,
  RegularPolygon = 16,
  CrossPolygon = 17,
  FivePointedStar = 18,
  FourPointedStar = 19,
  Cylinder = 20,
  Cube = 21,
  Cone = 22,
  Pyramid = 23,
  // The text tool is chosen by typing or clicking on text, never by an insertion command.
  Text = -1,
};

class CDrawTool {
 public:
  explicit CDrawTool(ToolKind kind) : kind_(kind) {}
  virtual ~CDrawTool() = default;
  CDrawTool(const CDrawTool&) = delete;
  CDrawTool& operator=(const CDrawTool&) = delete;

  ToolKind kind() const { return kind_; }

  // `flags` are MouseFlags; `device` is a point of the view's client area in pixels.
  virtual void OnLButtonDown(ToolView& view, unsigned flags, CPoint device);
  virtual void OnLButtonDblClk(ToolView& view, unsigned flags, CPoint device);
  virtual void OnLButtonUp(ToolView& view, unsigned flags, CPoint device);
  virtual void OnMouseMove(ToolView& view, unsigned flags, CPoint device);
  virtual void OnRButtonDown(ToolView& view, unsigned flags, CPoint device);
  // Esc or a lost capture: ends whatever drag is in progress without applying it.
  virtual void OnCancel(ToolView& view);
  // Whether a drag started by this tool is in progress.
  virtual bool IsDragging() const { return false; }

 protected:
  CPoint down_point_;  // device point of the last press
  CPoint last_point_;  // device point of the last event
  unsigned down_flags_ = 0;

 private:
  ToolKind kind_;
};

}  // namespace vantre
