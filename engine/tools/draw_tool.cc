/*
 * Default mouse handlers: a left press stores its point and flags as the drag origin, every other
 * event only updates last_point_, and cancelling does nothing.
 */
#include "engine/tools/draw_tool.h"

namespace vantre {

void CDrawTool::OnLButtonDown(ToolView&, unsigned flags, CPoint device) {
  down_point_ = device;
  last_point_ = device;
  down_flags_ = flags;
}

void CDrawTool::OnLButtonDblClk(ToolView&, unsigned, CPoint device) { last_point_ = device; }

void CDrawTool::OnLButtonUp(ToolView&, unsigned, CPoint device) { last_point_ = device; }

void CDrawTool::OnMouseMove(ToolView&, unsigned, CPoint device) { last_point_ = device; }

void CDrawTool::OnRButtonDown(ToolView&, unsigned, CPoint device) { last_point_ = device; }

void CDrawTool::OnCancel(ToolView&) {}

}  // namespace vantre
