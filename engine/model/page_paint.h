// The parts of a page's picture that belong to the sheet rather than to any object: the page frame
// shown on screen, the printed background and the watermark. CTablePage::Draw puts them together
// with the layers of objects and the body text.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace vantre {

class CTablePage;
class CWorkForm;
struct PaintContext;

// The border of the current page on screen.
constexpr COLORREF kCurrentPageBorder = 0x00A00000;
constexpr COLORREF kMarginMarkColor = 0x00C0C0C0;
// Length of each arm of the margin marks, 0.1 mm.
constexpr int32_t kMarginMarkArm = 60;

// The page of `sheet` in device units, its top-left corner at the canvas origin.
CRect PageDeviceRect(const PaintContext& pc, const CWorkForm& sheet);

// On screen: the page filled with its background colour (white when backgrounds are hidden) inside
// a black one-pixel border, or a two-pixel blue one for the current page; the background picture,
// the watermark, and L-shaped marks at the corners of the printable area when the sheet shows them.
void PaintPageFrame(PaintContext& pc, const CWorkForm& sheet);

// Printing with the background option: the background colour, the background picture, the
// watermark.
void PaintPrintedBackground(PaintContext& pc, const CWorkForm& sheet);

// The sheet's watermark centred on the page, drawn transparently in its colour; turned by 45
// degrees unless it is set to run horizontally.
void PaintWatermark(PaintContext& pc, const CWorkForm& sheet);

}  // namespace vantre
