/*
 * Paints the parts of a page that come from the sheet, and CTablePage::Draw stacks a whole page
 * from them. On screen the frame is drawn first: fill, border, background picture, watermark and
 * margin marks, all clipped to the page. In print, the background and watermark are drawn only
 * when the background option is on. Then come the header, footer and page-number frame, the
 * objects below the text, the body-text columns and the objects above the text. Each painter
 * brackets its work with Save and Restore, so its pen, brush, font and clip do not carry over to
 * the next step.
 */
#include "engine/model/page_paint.h"

#include <algorithm>
#include <string>

#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/objects/basic_obj.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/pictures/image.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_obj.h"

namespace vantre {
namespace {

// A background of the "none" colour counts as white.
COLORREF PageColor(COLORREF color) { return color == kNoColor ? 0x00FFFFFF : color; }

// Decides the watermark font's charset: a face name made only of ASCII bytes gets the first
// charset value, and any byte of 0x80 or above gets the second.
bool IsPlainAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void PaintBackPicture(PaintContext& pc, const CWorkForm& sheet) {
  if (sheet.BackPicture) sheet.BackPicture->Draw(pc);
}

// A tiled or stretched background picture covers the whole page: the colour under it is white.
COLORREF ColorUnderPicture(const CWorkForm& sheet) {
  // Only a centred picture can leave part of the page uncovered, so only then does the sheet's own
  // colour show beneath it.
  const auto* picture = DynamicCast<CImage>(sheet.BackPicture.get());
  if (picture && picture->picture_mode() != kPictureCentred) return 0x00FFFFFF;
  return PageColor(sheet.BackColor);
}

void PaintMarginMarks(PaintContext& pc, const CWorkForm& sheet) {
  // No marks are drawn when the sheet hides them, or when every margin is zero, because the
  // printable area then is the page edge itself.
  if (!sheet.ShowPagerMargin) return;
  if (sheet.PageLeftMargin == 0 && sheet.PageTopMargin == 0 && sheet.PageRightMargin == 0 &&
      sheet.PageBottomMargin == 0) {
    return;
  }
  const CRect area = sheet.PrintableRect();
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetPen({PenStyle::Solid, 1, kMarginMarkColor});
  // Each mark runs from the corner outwards along both edges, into the margin.
  const struct {
    CPoint corner;
    int32_t dx, dy;
  } corners[] = {{{area.left, area.top}, -1, -1},
                 {{area.right, area.top}, 1, -1},
                 {{area.left, area.bottom}, -1, 1},
                 {{area.right, area.bottom}, 1, 1}};
  for (const auto& c : corners) {
    const CPoint corner = pc.ToDevice(c.corner);
    // Arms are added in sheet units before conversion, so they scale with the zoom: a corner at
    // (200,300) with arm 60 gets lines from (140,300) and from (200,240) to the corner.
    canvas.DrawLine(pc.ToDevice(CPoint{c.corner.x + c.dx * kMarginMarkArm, c.corner.y}), corner);
    canvas.DrawLine(pc.ToDevice(CPoint{c.corner.x, c.corner.y + c.dy * kMarginMarkArm}), corner);
  }
  canvas.Restore();
}

}  // namespace

CRect PageDeviceRect(const PaintContext& pc, const CWorkForm& sheet) {
  return {0, 0, pc.ToDeviceX(sheet.PageWidth), pc.ToDeviceY(sheet.PageHeight)};
}

void PaintPageFrame(PaintContext& pc, const CWorkForm& sheet) {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  // With backgrounds hidden the page is plain white, and the background picture is skipped as
  // well.
  const COLORREF fill = pc.show_background ? ColorUnderPicture(sheet) : 0x00FFFFFF;
  canvas.SetBrush({BrushSpec::Kind::Solid, fill, Hatch::Horizontal});
  canvas.SetPen(pc.is_current_page ? PenSpec{PenStyle::Solid, 2, kCurrentPageBorder}
                                   : PenSpec{PenStyle::Solid, 1, 0});
  canvas.DrawRectangle(PageDeviceRect(pc, sheet));
  // What follows stays on the page, whatever its size.
  canvas.IntersectClip(PageDeviceRect(pc, sheet));
  if (pc.show_background) PaintBackPicture(pc, sheet);
  PaintWatermark(pc, sheet);
  PaintMarginMarks(pc, sheet);
  canvas.Restore();
}

void PaintPrintedBackground(PaintContext& pc, const CWorkForm& sheet) {
  const COLORREF fill = ColorUnderPicture(sheet);
  // Paper is white already; a white rectangle would only weigh down the print job.
  if (fill != 0x00FFFFFF) pc.canvas.FillRect(PageDeviceRect(pc, sheet), fill);
  PaintBackPicture(pc, sheet);
  PaintWatermark(pc, sheet);
}

void PaintWatermark(PaintContext& pc, const CWorkForm& sheet) {
  const Watermark& mark = sheet.watermark;
  if (mark.String.empty()) return;
  FontSpec font;
  font.face = mark.FontName;
  font.charset = IsPlainAscii(mark.FontName) ? 1 : 134;
  // FontSize is divided by ten, rounding halves up (245 gives 25). The result is converted to
  // device pixels, kept within 1..16384 and stored negated.
  font.height = -std::clamp(pc.ToDeviceY((mark.FontSize + 5) / 10), 1, 16384);
  const bool slanted = mark.HorDraw == 0;
  if (slanted) font.escapement = 450;

  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetFont(font);
  canvas.SetBackground(false, 0);
  canvas.SetTextColor(mark.Color);
  const CPoint center = PageDeviceRect(pc, sheet).Center();
  const int32_t width = canvas.TextWidth(mark.String);
  const int32_t height = canvas.GetTextMetrics().height;
  CPoint origin;
  if (slanted) {
    // The text climbs at 45 degrees: its start moves left and down by half its width projected on
    // each axis, and back along the turned vertical by half its height.
    const int32_t half = static_cast<int32_t>(static_cast<int64_t>(width) * 1414 / 2000 / 2);
    const int32_t drop = static_cast<int32_t>(static_cast<int64_t>(height) * 1414 / 2000 / 2);
    origin = {center.x - half - drop, center.y + half - drop};
  } else {
    // A horizontal watermark is simply centred by half its width and height.
    origin = {center.x - width / 2, center.y - height / 2};
  }
  canvas.DrawText(origin, mark.String);
  canvas.Restore();
}

// --- The page
// --------------------------------------------------------------------------------------

void CTablePage::Draw(PaintContext& pc) const {
  Canvas& canvas = pc.canvas;
  canvas.Save();
  if (sheet_) {
    // The frame is for the screen only; in print the paper supplies the page.
    if (!pc.ForPrint()) PaintPageFrame(pc, *sheet_);
    // The clip applies in both modes, so objects reaching past the page edge are cut off.
    canvas.IntersectClip(PageDeviceRect(pc, *sheet_));
    if (pc.ForPrint() && pc.print_background) PaintPrintedBackground(pc, *sheet_);
  }
  // With selected_only set, an object shows only if a view exists and selects it; without a view
  // nothing is drawn.
  auto shown = [&](const CBasicObj& object) {
    return object.IsVisible(pc) && (!pc.selected_only || (pc.view && pc.view->IsSelected(&object)));
  };

  // Header, footer and page number belong to no selection, so printing the selected objects leaves
  // them out.
  if (!pc.selected_only) {
    if (sheet_ && sheet_->Footer) sheet_->Footer->Draw(pc);
    if (sheet_ && sheet_->Header) sheet_->Header->Draw(pc);
    if (page_number_frame_) page_number_frame_->Draw(pc);
  }
  // The drawing order is the stacking order: objects below the text, then the text columns, then
  // objects above the text.
  for (const auto& object : objects_) {
    if (!object->IsAboveText() && shown(*object)) object->Draw(pc);
  }
  for (const auto& column : text_flow_) column->Draw(pc);
  for (const auto& object : objects_) {
    if (object->IsAboveText() && shown(*object)) object->Draw(pc);
  }
  canvas.Restore();
}

}  // namespace vantre
