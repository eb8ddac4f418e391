// The engine's drawing surface: a device context in the manner the drawing code was written for.
// Coordinates are device units of the target (screen pixels, printer dots, PDF points at the
// canvas's resolution) relative to the viewport origin. Texts are GBK. Implementations: Qt (widget,
// image, PDF, printer) in platform/, and a recording canvas for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/paint/raster_image.h"

namespace vantre {

// A logical font. Height is in device units: negative means the character height (without internal
// leading), positive the cell height, as fonts are requested everywhere in the engine.
struct FontSpec {
  std::string face;  // GBK, exactly as stored in the document
  int32_t height = 0;
  int32_t width = 0;       // average character width; 0 = the face's natural width
  int32_t escapement = 0;  // rotation, tenths of a degree counter-clockwise
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  uint8_t charset = 1;  // 134 for GB2312 faces, 1 for the default set
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextMetrics {
  int32_t height = 0;  // ascent + descent
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t internal_leading = 0;
  int32_t average_char_width = 0;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null, InsideFrame };
struct PenSpec {
  PenStyle style = PenStyle::Solid;
  int32_t width = 1;  // device units; 0 draws one device unit wide
  COLORREF color = 0;
  friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

// The six hatches of fills: horizontal, vertical, forward diagonal, backward diagonal, cross,
// diagonal cross.
enum class Hatch {
  Horizontal = 0,
  Vertical = 1,
  ForwardDiagonal = 2,
  BackwardDiagonal = 3,
  Cross = 4,
  DiagonalCross = 5
};
struct BrushSpec {
  enum class Kind { Null, Solid, Hatched } kind = Kind::Null;
  COLORREF color = 0;
  Hatch hatch = Hatch::Horizontal;
  friend bool operator==(const BrushSpec&, const BrushSpec&) = default;
};

// How pens and brushes combine with what is already drawn; the trackers and drag outlines use the
// inverting modes so that drawing twice restores the picture.
enum class RasterOp { Copy, Xor, NotXor, Invert };

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Pixels per inch of the device (the zoom conversions use it).
  virtual int DpiX() const = 0;
  virtual int DpiY() const = 0;
  // Printing or making a PDF, as opposed to showing on screen or in a picture.
  virtual bool IsPrinting() const = 0;

  virtual void SetViewportOrigin(CPoint origin) = 0;
  virtual CPoint ViewportOrigin() const = 0;
  // Saves and restores origin, clip, pen, brush, font, colours and raster operation.
  virtual void Save() = 0;
  virtual void Restore() = 0;
  // Narrows the clip area to `rect` (relative to the origin).
  virtual void IntersectClip(const CRect& rect) = 0;
  // The clip area's bounds relative to the origin.
  virtual CRect ClipBox() const = 0;

  virtual void SetPen(const PenSpec& pen) = 0;
  virtual void SetBrush(const BrushSpec& brush) = 0;
  virtual void SetFont(const FontSpec& font) = 0;
  virtual void SetTextColor(COLORREF color) = 0;
  // Opaque text backgrounds are painted in the background colour; transparent ones are not.
  virtual void SetBackground(bool opaque, COLORREF color) = 0;
  virtual void SetRasterOp(RasterOp op) = 0;

  virtual void DrawLine(CPoint from, CPoint to) = 0;
  virtual void DrawPolyline(const std::vector<CPoint>& points) = 0;
  // Outlined with the pen and filled with the brush.
  virtual void DrawRectangle(const CRect& rect) = 0;
  virtual void DrawPolygon(const std::vector<CPoint>& points) = 0;
  virtual void DrawEllipse(const CRect& bounds) = 0;
  // Arc of the ellipse in `bounds` counter-clockwise from the ray towards `start` to the ray
  // towards `end`; a pie closes it to the centre and fills it.
  virtual void DrawArc(const CRect& bounds, CPoint start, CPoint end) = 0;
  virtual void DrawPie(const CRect& bounds, CPoint start, CPoint end) = 0;
  virtual void FillRect(const CRect& rect, COLORREF color) = 0;
  // Inverts the colours inside `rect`.
  virtual void InvertRect(const CRect& rect) = 0;
  // Shows `rect` as selected text: the device's selection highlight laid over what is drawn, so the
  // text stays readable. The device chooses the colour; paper (printers, PDFs) shows nothing.
  virtual void HighlightRect(const CRect& rect) = 0;

  // Text at `origin` (the top-left of the character cell) in the current font. When `advances` is
  // given it holds one advance per byte of `gbk` (a double-byte character's advance is split over
  // its two bytes), as the original text output took them.
  virtual void DrawText(CPoint origin, std::string_view gbk,
                        const std::vector<int32_t>* advances = nullptr) = 0;
  virtual TextMetrics GetTextMetrics() const = 0;
  // Width of `gbk` in the current font.
  virtual int32_t TextWidth(std::string_view gbk) const = 0;

  // Paths: between BeginPath and EndPath, text adds its glyph outlines and lines and shapes their
  // outlines; then the path is stroked with the pen and/or filled with the brush.
  virtual void BeginPath() = 0;
  virtual void EndPath() = 0;
  virtual void StrokePath() = 0;
  virtual void FillPath() = 0;
  virtual void StrokeAndFillPath() = 0;

  virtual void DrawImage(const CRect& dest, const RasterImage& image) = 0;
};

}  // namespace vantre
