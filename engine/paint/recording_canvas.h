// A canvas that draws nothing and remembers every call, for tests of drawing code: each entry holds
// the call's arguments and the state it was made in (pen, brush, font, colours, raster operation,
// origin, clip). Its font metrics need no font files: a character height h gives an ascent of 0.8
// h, and every byte of text is h / 2 wide (a double-byte character h), or the font's width when one
// is requested.
//
// It starts in the state of a fresh device context, as the Qt canvas does: a black one-pixel solid
// pen, a white solid brush, black text on an opaque white background, copy raster operation, a
// 12-point 宋体 font, origin 0 and the whole device as clip.
#pragma once

#include <string>
#include <vector>

#include "engine/paint/canvas.h"
#include "engine/paint/font_metrics.h"

namespace vantre {

enum class CanvasCallKind {
  SetViewportOrigin,
  Save,
  Restore,
  IntersectClip,
  SetPen,
  SetBrush,
  SetFont,
  SetTextColor,
  SetBackground,
  SetRasterOp,
  Line,
  Polyline,
  Rectangle,
  Polygon,
  Ellipse,
  Arc,
  Pie,
  FillRect,
  InvertRect,
  HighlightRect,
  Text,
  BeginPath,
  EndPath,
  StrokePath,
  FillPath,
  StrokeAndFillPath,
  Image,
};

// The kind's name as written in descriptions ("Text", "FillRect", ...).
const char* CanvasCallKindName(CanvasCallKind kind);

struct CanvasCall {
  CanvasCallKind kind = CanvasCallKind::Save;
  // Line: from, to. Polyline, Polygon: the points. Arc, Pie: start, end. Text: the cell's top-left.
  // SetViewportOrigin: the new origin.
  std::vector<CPoint> points;
  // Rectangle, Ellipse, Arc and Pie bounds, FillRect, InvertRect, HighlightRect, IntersectClip,
  // Image destination.
  CRect rect;
  std::string text;               // Text: GBK
  std::vector<int32_t> advances;  // Text: the advances given, one per byte; empty when none were
  bool has_advances = false;
  COLORREF color = 0;  // FillRect
  CSize image_size;    // Image

  // The state the call was made in (after it, for the calls that set state).
  PenSpec pen;
  BrushSpec brush;
  FontSpec font;
  COLORREF text_color = 0;
  bool background_opaque = true;
  COLORREF background_color = 0xFFFFFF;
  RasterOp raster_op = RasterOp::Copy;
  CPoint origin;
  CRect clip;            // as ClipBox would answer, relative to the origin
  bool in_path = false;  // between BeginPath and EndPath

  // One line, e.g. `Text (10,20) "abc" advances [7,7,7] font face=... h=-14 colour=000000`.
  std::string Describe() const;
};

struct RecordingCanvasOptions {
  int dpi_x = kReferenceDpi;
  int dpi_y = kReferenceDpi;
  bool printing = false;
  CRect device{0, 0, 1 << 20, 1 << 20};  // the initial clip
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(const RecordingCanvasOptions& options = {});

  const std::vector<CanvasCall>& calls() const { return calls_; }
  // The calls of one kind, in order.
  std::vector<CanvasCall> CallsOf(CanvasCallKind kind) const;
  // Every call described, one per line.
  std::string Describe() const;
  void Clear() { calls_.clear(); }

  int DpiX() const override { return options_.dpi_x; }
  int DpiY() const override { return options_.dpi_y; }
  bool IsPrinting() const override { return options_.printing; }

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
  void HighlightRect(const CRect& rect) override;

  void DrawText(CPoint origin, std::string_view gbk,
                const std::vector<int32_t>* advances = nullptr) override;
  // Character height h = |height| (a positive cell height loses an eighth as internal leading; 0
  // asks for 12 points): ascent 0.8 h rounded, descent the rest, average width h / 2 or the width
  // asked for.
  TextMetrics GetTextMetrics() const override;
  int32_t TextWidth(std::string_view gbk) const override;

  void BeginPath() override;
  void EndPath() override;
  void StrokePath() override;
  void FillPath() override;
  void StrokeAndFillPath() override;

  void DrawImage(const CRect& dest, const RasterImage& image) override;

 private:
  struct State {
    PenSpec pen{PenStyle::Solid, 1, 0};
    BrushSpec brush{BrushSpec::Kind::Solid, 0xFFFFFF, Hatch::Horizontal};
    FontSpec font;
    COLORREF text_color = 0;
    bool background_opaque = true;
    COLORREF background_color = 0xFFFFFF;
    RasterOp raster_op = RasterOp::Copy;
    CPoint origin;
    CRect clip;  // device coordinates
  };

  CanvasCall& Record(CanvasCallKind kind);

  RecordingCanvasOptions options_;
  State state_;
  std::vector<State> saved_;
  bool in_path_ = false;
  std::vector<CanvasCall> calls_;
};

}  // namespace vantre
