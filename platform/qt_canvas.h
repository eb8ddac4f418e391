// The engine's Canvas over a QPainter, with the device-context behaviour the drawing code was
// written for: integer device units, right and bottom edges excluded, lines without their last
// pixel, the styled one-pixel pens and the six hatches, text placed by the top-left of its cell
// with one advance per byte (the letters of the Chinese system faces from a Latin face, fitted into
// their half-width cells), inverting raster operations, a translucent selection highlight, paths
// made of glyph outlines.
//
// Use:
//   QtCanvas canvas(&painter, dpi, printing);  // over a painter someone else owns (a widget's)
//   ImageCanvas image(width, height, dpi);      // into a picture; TakeImage() when done
//   PrinterCanvas print(printer);               // a configured QPrinter; NewPage, Finish
// PDF files are written by the PDF writer's own canvas (engine/pdf), without Qt.
// Fonts and metrics need a QGuiApplication (the offscreen platform is enough).
//
// The canvas starts in the default state of a fresh device context: a black one-pixel solid pen, a
// white solid brush, black text on an opaque white background, copy raster operation, no font
// chosen (a 12-point 宋体), origin 0, clip = the whole device.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "engine/paint/canvas.h"

class QPrinter;

namespace vantre {

class QtCanvas : public Canvas {
 public:
  // `painter` must be active and outlive the canvas. `dpi` is the device's resolution in pixels per
  // inch; `printing` is true for printers and PDFs. The painter's transform and clip at this point
  // define the device the canvas draws on.
  QtCanvas(QPainter* painter, int dpi, bool printing);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  int DpiX() const override { return dpi_; }
  int DpiY() const override { return dpi_; }
  bool IsPrinting() const override { return printing_; }

  void SetViewportOrigin(CPoint origin) override;
  CPoint ViewportOrigin() const override { return state_.origin; }
  void Save() override;
  void Restore() override;
  void IntersectClip(const CRect& rect) override;
  CRect ClipBox() const override;

  void SetPen(const PenSpec& pen) override;
  void SetBrush(const BrushSpec& brush) override;
  void SetFont(const FontSpec& font) override;
  void SetTextColor(COLORREF color) override;
  void SetBackground(bool opaque, COLORREF color) override;
  void SetRasterOp(RasterOp op) override;

  void DrawLine(CPoint from, CPoint to) override;
  void DrawPolyline(const std::vector<CPoint>& points) override;
  void DrawRectangle(const CRect& rect) override;
  void DrawPolygon(const std::vector<CPoint>& points) override;
  void DrawEllipse(const CRect& bounds) override;
  void DrawArc(const CRect& bounds, CPoint start, CPoint end) override;
  void DrawPie(const CRect& bounds, CPoint start, CPoint end) override;
  void FillRect(const CRect& rect, COLORREF color) override;
  void InvertRect(const CRect& rect) override;
  // In the desktop's highlight colour (the application palette's), translucent.
  void HighlightRect(const CRect& rect) override;

  void DrawText(CPoint origin, std::string_view gbk,
                const std::vector<int32_t>* advances = nullptr) override;
  TextMetrics GetTextMetrics() const override;
  int32_t TextWidth(std::string_view gbk) const override;

  void BeginPath() override;
  void EndPath() override;
  void StrokePath() override;
  void FillPath() override;
  void StrokeAndFillPath() override;

  void DrawImage(const CRect& dest, const RasterImage& image) override;

  // Whether the device can combine colours with what is drawn (raster devices can; PDFs and
  // printers draw the inverting operations as plain copies and skip InvertRect).
  bool SupportsRasterOps() const { return raster_ops_; }

  // The QFont painting uses for `font` on a device of `dpi` (a face's stand-ins, the pixel size
  // from the character or cell height, the stretch for a requested width).
  static QFont MakeQFont(const FontSpec& font, int dpi);

 protected:
  // Back to the initial state over the painter's current device (after a new page, whose size may
  // differ): unwinds open Saves, origin 0, the whole device as clip, default pen, brush and
  // colours.
  void ResetDevice();

 private:
  struct ResolvedFont;
  struct GlyphGroup;
  struct State {
    CPoint origin;
    CRect clip;  // device coordinates of the canvas
    PenSpec pen{PenStyle::Solid, 1, 0};
    BrushSpec brush{BrushSpec::Kind::Solid, 0xFFFFFF, Hatch::Horizontal};
    FontSpec font;
    COLORREF text_color = 0;
    bool background_opaque = true;
    COLORREF background_color = 0xFFFFFF;
    RasterOp raster_op = RasterOp::Copy;
  };

  const ResolvedFont& Font() const;
  static void ResolveLatinLetters(ResolvedFont& resolved, int char_height, bool printing);
  void ApplyTransform();
  void ApplyClip();
  void ApplyCompositionForShapes();
  void ApplyCompositionForCopy();
  // Outlines with the pen and/or fills with the brush, or adds to the open path.
  void DrawShape(const QPainterPath& path, bool fill, bool stroke);
  void StrokeWithPen(const QPainterPath& path);
  qreal Hairline() const;
  QImage PrintedImage(const RasterImage& image);
  const QPen& Pen(const PenSpec& wanted, COLORREF color);
  const QBrush& Brush(const BrushSpec& wanted);
  void FillWithBrush(const QPainterPath& path);
  void HatchOnPaper(const QPainterPath& path);
  // The shape's bounds as the pen outlines it: right and bottom pulled in by one pixel, and in by
  // half the pen width for inside-frame pens.
  QRectF OutlineRect(const CRect& rect) const;
  QPainterPath ArcPath(const CRect& bounds, CPoint start, CPoint end, bool pie) const;
  // One advance per character of `gbk` (two-byte characters take the sum of their bytes').
  std::vector<double> CharacterAdvances(std::string_view gbk,
                                        const std::vector<int32_t>* advances) const;

  QPainter* painter_;
  int dpi_;
  bool printing_;
  bool raster_ops_;
  QTransform base_transform_;
  // Glyphs of one character in one font, shaped once: shaping each character anew dominated the
  // time of exports. Bounded, since a long session sees many fonts.
  const QList<QGlyphRun>& ShapedGlyphs(const QFont& font, const QString& fontKey,
                                       const QString& character);
  // The glyphs of `gbk` with the advances `widths`, one group per real font and horizontal scale,
  // the positions of each group on its own scale.
  std::vector<GlyphGroup> GlyphGroups(const ResolvedFont& font, std::string_view gbk,
                                      const std::vector<double>& widths);
  std::map<std::pair<QString, QString>, QList<QGlyphRun>> shaped_;
  std::optional<CRect> initial_clip_;  // the painter's clip when the canvas was made
  // The painter's pen when the canvas was made, given back at the end: texts leave theirs set, so
  // that the next text in the same colour need not set it again.
  QPen initial_pen_;
  CRect device_rect_;
  State state_;
  std::vector<State> saved_;
  // The pens and brushes made last, reused while the same ones are asked for again.
  std::array<std::optional<std::pair<PenSpec, QPen>>, 4> pens_;
  std::array<std::optional<std::pair<BrushSpec, QBrush>>, 4> brushes_;
  size_t next_pen_ = 0;
  size_t next_brush_ = 0;
  // The pictures drawn on paper, newest last.
  struct PrintedPicture {
    size_t hash;
    QImage image;
  };
  static constexpr size_t kPrintedImagesKept = 16;
  std::vector<PrintedPicture> printed_images_;
  std::optional<QPainterPath> open_path_;    // between BeginPath and EndPath
  std::optional<QPainterPath> closed_path_;  // after EndPath, until stroked or filled
  bool path_has_text_ = false;
  mutable std::vector<std::unique_ptr<ResolvedFont>> fonts_;  // recently used, most recent last
  mutable const ResolvedFont* current_font_ = nullptr;
};

namespace detail {
// Members that must exist before the QtCanvas base is built (base-from-member).
struct ImageSurface {
  ImageSurface(int width, int height, int dpi, COLORREF background);
  QImage image;
  QPainter painter;
};
struct PrinterSurface {
  explicit PrinterSurface(QPrinter& printer);
  QPrinter* printer;
  QPainter painter;
};
}  // namespace detail

// Draws into a picture of its own (32-bit RGB, filled with `background` first).
class ImageCanvas : private detail::ImageSurface, public QtCanvas {
 public:
  ImageCanvas(int width, int height, int dpi = 96, COLORREF background = 0xFFFFFF);
  // End drawing and hand over the picture; the canvas draws nothing afterwards.
  QImage TakeQImage();
  RasterImage TakeImage();
};

// Prints on a configured printer (page size, orientation, copies set beforehand), at its
// resolution. Coordinates start at the printer's paint rectangle (the printable area unless the
// printer was set to full-page).
class PrinterCanvas : private detail::PrinterSurface, public QtCanvas {
 public:
  explicit PrinterCanvas(QPrinter& printer);
  ~PrinterCanvas() override;
  bool ok() const { return painter.isActive(); }
  bool NewPage();
  bool Finish();
};

}  // namespace vantre
