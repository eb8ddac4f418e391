// Painting text objects: rows of runs clipped to their box, ruled row lines, frame borders, and the
// rotated texts. The Draw slots of the text classes are built from these.
#pragma once

#include <cstdint>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace vantre {

class CBasicObj;
class CTextObj;
class CTextRow;
class CTextFrame;
class TextMeasure;
struct PaintContext;

// The canvas origin moves to the box's top-left corner (its rectangle is relative to the current
// origin) until the matching Restore.
void EnterBox(PaintContext& pc, const CBasicObj& box);

// The box in device units relative to its own top-left corner.
CRect BoxDeviceRect(const PaintContext& pc, const CBasicObj& box);

// Paints `row`'s runs from the last to the first; the canvas origin is at the row's text object.
void PaintRow(PaintContext& pc, const CTextRow& row, TextMeasure& measure);

// The rows of `text` clipped to its box (a body frame: as high as the larger of the box and its
// last row), then the ruled lines when RowLines is set. The canvas origin is at the box.
void PaintTextContent(PaintContext& pc, const CTextObj& text);

// The ruled lines under the rows: below every row that ends inside the box, then on down to the
// box bottom at the pitch of the default character height plus the default line space.
void PaintRowLines(PaintContext& pc, const CTextObj& text);

// The border of a rectangular frame (kind 0) on its flagged sides, in `color`. The canvas origin
// is at the box.
void PaintFrameBorder(PaintContext& pc, const CTextFrame& frame, COLORREF color);

// Lines along the flagged sides (left, top, right, bottom non-zero) of `box` (device units) in a
// line style, compound styles as nested strokes from the edge inwards.
void PaintBorderSides(PaintContext& pc, const CRect& box, const CRect& sides, int32_t style,
                      int32_t width, COLORREF color);

// The drop-down button of a box with a choice list, at the right of `box` (device units).
void PaintDropDownButton(PaintContext& pc, const CRect& box);

// The quick-input outline (when the border is style 5) and the drop-down button of a frame with a
// quick menu. The canvas origin is at the box.
void PaintQuickMenuButton(PaintContext& pc, const CTextFrame& frame);

// A document point of a rotated row's box turned by `angle` tenths of a degree counter-clockwise
// around `center`.
CPoint RotatePoint(CPoint point, CPoint center, int32_t angle);

}  // namespace vantre
