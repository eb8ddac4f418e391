// Everything drawing needs besides the canvas: the zoom and the mode (screen, print, preview) with
// the view's options. Document lengths become device units as v * zoom * dpi / 25400.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/muldiv.h"
#include "engine/objects/object_view.h"
#include "engine/paint/canvas.h"

namespace vantre {

class ObjectView;
class TextHost;

struct PaintContext {
  explicit PaintContext(Canvas& target) : canvas(target) {}

  Canvas& canvas;
  ObjectView* view = nullptr;  // null when drawing without a window
  // Revision colours and character widths for text; null paints revisions red and measures with
  // the fixed metrics.
  TextHost* text_host = nullptr;
  int32_t zoom = 100;     // percent
  bool printing = false;  // printing or making a PDF
  bool preview = false;   // the print preview
  bool print_in_black = false;
  bool print_background = false;  // print page backgrounds (off by default)
  bool show_background = true;    // screen: show background pictures and colours
  bool selected_only = false;     // draw only the view's selected objects
  bool is_current_page = false;   // screen: the page frame of the current page is drawn bolder

  // Print rules apply (no screen-only marks, print-in-black).
  bool ForPrint() const { return printing || preview; }
  // A colour as it reaches paper: black under print-in-black, else itself.
  COLORREF PrintColor(COLORREF color) const { return ForPrint() && print_in_black ? 0 : color; }
  // Whether `object` is drawn as selected: on screen, in a view that has it selected.
  bool SelectedOnScreen(const CBasicObj& object) const {
    return !ForPrint() && view && view->IsSelected(&object);
  }

  int32_t ToDeviceX(int32_t v) const { return MulDiv(v, zoom * canvas.DpiX(), 25400); }
  int32_t ToDeviceY(int32_t v) const { return MulDiv(v, zoom * canvas.DpiY(), 25400); }
  CPoint ToDevice(CPoint p) const { return {ToDeviceX(p.x), ToDeviceY(p.y)}; }
  CRect ToDevice(const CRect& r) const {
    return {ToDeviceX(r.left), ToDeviceY(r.top), ToDeviceX(r.right), ToDeviceY(r.bottom)};
  }
  int32_t ToDocumentX(int32_t d) const { return MulDiv(d, 25400, zoom * canvas.DpiX()); }
  int32_t ToDocumentY(int32_t d) const { return MulDiv(d, 25400, zoom * canvas.DpiY()); }
};

}  // namespace vantre
