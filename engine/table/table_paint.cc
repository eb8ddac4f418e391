/*
 * Paints tables and their cells on screen and for print. Table drawing fills the table, gathers
 * the cells that meet the clip box in row order, fills them, draws each cell's own content, then
 * the inner lines, a frame around a single selected cell, and finally the border. A cell draws its
 * drop-down button, its check box or radio mark, its text, its clipped children and its comment
 * triangle. DrawnLine and CellLinePen turn line styles into pens; without a view, weighted styles
 * become plain solid lines. Print modes can suppress the table entirely or print only its
 * contents.
 */
#include "engine/table/table_paint.h"

#include <algorithm>
#include <vector>

#include "engine/objects/fill_paint.h"
#include "engine/objects/line_paint.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/table/table_frame.h"
#include "engine/text/paint/text_paint.h"

namespace vantre {
namespace {

constexpr COLORREF kPostilMark = 0x000000FF;
constexpr COLORREF kControlEdge = 0x00808080;
// Side of the comment triangle, device units.
constexpr int32_t kPostilMarkSide = 6;
// Print mode (NoPrinte) values of tables.
constexpr int32_t kPrintNothing = 1;
constexpr int32_t kPrintContentOnly = 2;

// One cell line from `from` to `to` (device units).
void DrawCellLine(PaintContext& pc, int32_t style, int32_t width, COLORREF colour, bool guide,
                  CPoint from, CPoint to) {
  // When the style yields no pen, a table selected on screen still gets a 1-pixel guide line, so
  // its cell edges stay visible.
  std::optional<PenSpec> pen = CellLinePen(pc, style, width, pc.PrintColor(colour));
  if (!pen && guide) pen = PenSpec{PenStyle::Solid, 1, kCellGuideColour};
  if (!pen) return;
  pc.canvas.SetPen(*pen);
  pc.canvas.DrawLine(from, to);
}

void DrawControlMark(PaintContext& pc, const CTableCell& cell, const CRect& box) {
  // The mark is at least 4 device units on a side and centred in the cell box.
  const int32_t side = std::max(4, pc.ToDeviceX(kCellControlSide));
  const CPoint c{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  // Building the right and bottom from left + side keeps the square exactly side wide, even when
  // side is odd.
  const CRect square{c.x - side / 2, c.y - side / 2, c.x - side / 2 + side, c.y - side / 2 + side};
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetPen({PenStyle::Solid, 1, kControlEdge});
  canvas.SetBrush({BrushSpec::Kind::Solid, 0x00FFFFFF, Hatch::Horizontal});
  if (cell.controlKind == kCellCheckBox) {
    canvas.DrawRectangle(square);
    if (cell.checkState) {
      // The check is a three-point polyline drawn with a pen side/8 wide, and never narrower than
      // 1.
      canvas.SetPen({PenStyle::Solid, std::max(1, side / 8), 0});
      canvas.DrawPolyline({{square.left + side / 5, c.y},
                           {c.x - side / 10, square.bottom - side / 4},
                           {square.right - side / 5, square.top + side / 5}});
    }
  } else {
    canvas.DrawEllipse(square);
    if (cell.checkState) {
      // For example, a side of 12 gives an inset of 4, which leaves a filled dot 4 across.
      const int32_t inset = side / 3;
      canvas.SetPen({PenStyle::Null, 0, 0});
      canvas.SetBrush({BrushSpec::Kind::Solid, 0, Hatch::Horizontal});
      canvas.DrawEllipse(
          {square.left + inset, square.top + inset, square.right - inset, square.bottom - inset});
    }
  }
  // Restore keeps the pen and brush changes from reaching the text painted next.
  canvas.Restore();
}

}  // namespace

std::pair<int32_t, int32_t> DrawnLine(const PaintContext& pc, int32_t style, int32_t width) {
  if (!pc.view && (style == kLineDoubleWeight || style == kLineTripleWeight)) {
    return {kLineSolid, style == kLineDoubleWeight ? 2 : 3};
  }
  return {style, width};
}

std::optional<PenSpec> CellLinePen(const PaintContext& pc, int32_t style, int32_t width,
                                   COLORREF colour) {
  const auto [drawn, drawnWidth] =
      DrawnLine(pc, IsCompoundLineStyle(style) ? kLineSolid : style, width);
  return LinePen(pc, drawn, drawnWidth, colour);
}

void CTableCell::Draw(PaintContext& pc) const {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  EnterBox(pc, *this);
  const CRect box = BoxDeviceRect(pc, *this);
  // The drop-down button appears only on screen, and only for a cell with a quick menu.
  if (!pc.ForPrint() && !box_format().QuickMenu.empty()) PaintDropDownButton(pc, box);
  if (controlKind == kCellCheckBox || controlKind == kCellRadioButton)
    DrawControlMark(pc, *this, box);
  PaintTextContent(pc, *this);
  // Each child draws inside its own save; on screen it is clipped to the cell box, while for print
  // it is not.
  for (const auto& child : children()) {
    canvas.Save();
    if (!pc.ForPrint()) canvas.IntersectClip(box);
    child->Draw(pc);
    canvas.Restore();
  }
  // The comment triangle sits in the top-right corner, on screen only, and is sized in device
  // units so zoom does not change it.
  if (!Postil.empty() && !pc.ForPrint()) {
    canvas.SetPen({PenStyle::Null, 0, 0});
    canvas.SetBrush({BrushSpec::Kind::Solid, kPostilMark, Hatch::Horizontal});
    canvas.DrawPolygon({{box.right - kPostilMarkSide, box.top},
                        {box.right, box.top},
                        {box.right, box.top + kPostilMarkSide}});
  }
  canvas.Restore();
}

void CTableFrame::Draw(PaintContext& pc) const {
  // Print mode kPrintNothing skips the table when printing; kPrintContentOnly prints cell contents
  // without fills, lines or border. On screen, neither has an effect.
  if (pc.ForPrint() && GetNoPrint() == kPrintNothing) return;
  const bool contentOnly = pc.ForPrint() && GetNoPrint() == kPrintContentOnly;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  EnterBox(pc, *this);
  const CRect box = BoxDeviceRect(pc, *this);
  if (!contentOnly) PaintFill(pc, *this, box, FillShape::Rectangle);

  // Cells outside the clip box are skipped for fills, contents and lines alike.
  const CRect visible = canvas.ClipBox();
  std::vector<const CTableCell*> shown;
  for (const auto& rc : rows_) {
    for (const CTableCell* cell : rc->cells) {
      if (pc.ToDevice(cell->GetRect()).Intersects(visible)) shown.push_back(cell);
    }
  }
  if (!contentOnly) {
    // All fills come before any cell content, and lines come after all contents, so the lines lie
    // on top of fills and text.
    for (const CTableCell* cell : shown)
      PaintFill(pc, *cell, pc.ToDevice(cell->GetRect()), FillShape::Rectangle);
  }
  for (const CTableCell* cell : shown) cell->Draw(pc);

  if (!contentOnly) {
    // Lines on the outer edges are the border's; inner ones belong to the cell left of or above
    // them.
    const bool guide = pc.SelectedOnScreen(*this);
    const int32_t width = GetRect().Width(), height = GetRect().Height();
    canvas.Save();
    canvas.SetBackground(false, 0);
    for (const CTableCell* cell : shown) {
      const CRect d = pc.ToDevice(cell->GetRect());
      if (cell->GetRight() < width) {
        DrawCellLine(pc, cell->rightLineStyle, cell->rightLineWidth, cell->rightLineColour, guide,
                     {d.right, d.top}, {d.right, d.bottom});
      }
      if (cell->GetBottom() < height) {
        DrawCellLine(pc, cell->bottomLineStyle, cell->bottomLineWidth, cell->bottomLineColour,
                     guide, {d.left, d.bottom}, {d.right, d.bottom});
      }
    }
    canvas.Restore();
  }

  // Only a single selected cell gets this 2-unit frame, and only on screen.
  if (selectedCells.size() == 1 && !pc.ForPrint()) {
    const CRect d = pc.ToDevice(selectedCells.front()->GetRect());
    canvas.Save();
    canvas.SetBrush({});
    canvas.SetPen({PenStyle::Solid, 2, 0});
    canvas.DrawRectangle({d.left + 1, d.top + 1, d.right, d.bottom});
    canvas.Restore();
  }

  if (!contentOnly) {
    // The four visibility flags become the rectangle's sides: left, top, right, bottom.
    const CRect sides{borderVisible[0], borderVisible[1], borderVisible[2], borderVisible[3]};
    const COLORREF colour = pc.PrintColor(static_cast<COLORREF>(borderColour));
    const auto [style, width] = DrawnLine(pc, borderStyle, borderWidth);
    PaintBorderSides(pc, box, sides, style, width, colour);
  }
  canvas.Restore();
  // The base Draw runs after Restore, so it paints over the finished table.
  CBasicObj::Draw(pc);
}

}  // namespace vantre
