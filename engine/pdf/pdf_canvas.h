// The engine's Canvas writing a PDF page: text stays text in embedded font subsets (placed at the
// advances the engine gives, so the page matches the layout), shapes stay vectors, pictures are
// images shared by every page that shows them. Coordinates are device units at the document's
// resolution, y downwards from the page's top-left, as on every other canvas.
//
// Dashes and hatches keep the sizes they have on a screen at 96 dpi, scaled to the paper, so a
// dotted line looks dotted and a hatch keeps its density at any resolution. Paper shows no
// feedback: inverted and highlighted rectangles draw nothing, and shapes drawn with the inverting
// raster operations look as they would over white paper.
//
// Use:
//   PdfDocument pdf;                         // 1200 dpi by default
//   Canvas& page = pdf.NewPage(210, 297);    // millimetres; valid until the next NewPage
//   … draw …
//   std::string bytes = pdf.Finish();
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/paint/canvas.h"
#include "engine/pdf/pdf_fonts.h"

namespace vantre {

class PdfDocument;

class PdfCanvas : public Canvas {
 public:
  // A page of `width_pt` by `height_pt` points drawn at `dpi` device units per inch.
  PdfCanvas(PdfDocument& document, int dpi, double width_pt, double height_pt);
  ~PdfCanvas() override;
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  int DpiX() const override { return dpi_; }
  int DpiY() const override { return dpi_; }
  bool IsPrinting() const override { return true; }

  void SetViewportOrigin(CPoint origin) override { state_.origin = origin; }
  CPoint ViewportOrigin() const override { return state_.origin; }
  void Save() override;
  void Restore() override;
  void IntersectClip(const CRect& rect) override;
  CRect ClipBox() const override;

  void SetPen(const PenSpec& pen) override { state_.pen = pen; }
  void SetBrush(const BrushSpec& brush) override { state_.brush = brush; }
  void SetFont(const FontSpec& font) override;
  void SetTextColor(COLORREF color) override { state_.text_color = color; }
  void SetBackground(bool opaque, COLORREF color) override;
  void SetRasterOp(RasterOp op) override { state_.raster_op = op; }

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
  TextMetrics GetTextMetrics() const override;
  int32_t TextWidth(std::string_view gbk) const override;

  void BeginPath() override;
  void EndPath() override;
  void StrokePath() override;
  void FillPath() override;
  void StrokeAndFillPath() override;

  void DrawImage(const CRect& dest, const RasterImage& image) override;

  // The page's content stream so far (the closing operators are added by TakeContent).
  const std::string& content() const { return content_; }
  // Ends the page: its content stream and the glyphs it used.
  std::string TakeContent();
  std::vector<pdf::GlyphUse> TakeGlyphUses();

 private:
  struct ResolvedFont;
  struct State {
    CPoint origin;
    CRect clip;
    PenSpec pen;
    BrushSpec brush{BrushSpec::Kind::Solid, 0xFFFFFF, Hatch::Horizontal};
    FontSpec font;
    COLORREF text_color = 0;
    bool background_opaque = true;
    COLORREF background_color = 0xFFFFFF;
    RasterOp raster_op = RasterOp::Copy;
    size_t saved_graphics = 0;  // "q" operators open when this state was saved
  };
  // What the content stream has set in the PDF graphics state, to write only what changes.
  struct Emitted {
    int64_t fill = 0;  // colour, or -1 - pattern index
    COLORREF stroke = 0;
    double line_width = 1;
    int dash = 0;  // PenStyle of the dash pattern; 0 solid
    int cap = 0;
    int join = 0;
    int64_t font = -1;
    double font_size = 0;
    double horizontal_scale = 100;
    int render = 0;
  };

  const ResolvedFont& Font() const;
  // The characters of `gbk` as offset and length.
  using Characters = std::vector<std::pair<size_t, size_t>>;
  std::vector<double> CharacterAdvances(std::string_view gbk, const Characters& chars,
                                        const std::vector<int32_t>* advances) const;
  // The glyph of one character in `chain` as font << 32 | glyph (font UINT32_MAX when no font has
  // it), through the chain's cache by character code; `latin` as FontSet::Glyph takes it. Records
  // the glyph as used on this page when `use`.
  uint64_t CodeGlyph(pdf::FaceChain& chain, std::string_view character, bool latin, bool use) const;
  void TextPaintState(const ResolvedFont& font);
  void TextBody(CPoint origin, std::string_view gbk, const std::vector<int32_t>* advances,
                bool outline, std::string& lines);

  COLORREF OnPaper(COLORREF color) const;
  void SetFillColor(COLORREF color);
  void SetFillPattern(Hatch hatch, COLORREF color);
  void SetStrokeColor(COLORREF color);
  void SetLineWidth(double width);
  void SetDash(PenStyle style);
  void SetCapJoin(int cap, int join);
  void SetupPen(const PenSpec& pen, COLORREF color, bool styled);

  // Shapes: the path is built in `path_`, then painted (or added to an open path).
  void Point(double x, double y, const char* op);
  void RectPath(double x, double y, double w, double h);
  void EllipsePath(double cx, double cy, double rx, double ry);
  void ArcPath(double cx, double cy, double rx, double ry, double from, double span,
               bool move_to_start);
  void Paint(bool fill, bool stroke, bool even_odd);
  void PaintPath(const std::string& path, bool fill, bool stroke, bool even_odd);
  struct Outline {
    double x, y, w, h;
  };
  Outline OutlineRect(const CRect& rect) const;
  void ArcShape(const CRect& bounds, CPoint start, CPoint end, bool pie);

  PdfDocument& document_;
  int dpi_;
  double unit_;  // one pixel at 96 dpi in device units
  CRect page_;
  State state_;
  std::vector<State> saved_;
  Emitted emitted_;
  std::vector<Emitted> graphics_stack_;
  std::string content_;
  std::string path_;
  std::optional<std::string> open_path_;    // between BeginPath and EndPath
  std::optional<std::string> closed_path_;  // after EndPath, until stroked or filled
  std::string path_text_;                   // text added to the open or closed path
  bool path_has_text_ = false;
  mutable std::vector<std::unique_ptr<ResolvedFont>> fonts_;
  mutable const ResolvedFont* current_font_ = nullptr;
  // Distinguishes this page's canvas in the chains' record of the glyphs used.
  uint32_t id_;
  mutable std::vector<pdf::GlyphUse> glyph_uses_;
};

// A PDF file being written: its pages and the fonts, pictures and hatches they share.
class PdfDocument {
 public:
  explicit PdfDocument(int dpi = 1200);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Ends the page drawn so far and starts one of `width_mm` by `height_mm`; the canvas stays valid
  // until the next NewPage or Finish.
  PdfCanvas& NewPage(double width_mm, double height_mm);
  // The whole file. Content streams and font subsets are compressed in parallel.
  std::string Finish();
  int page_count() const { return static_cast<int>(pages_.size()) + (canvas_ ? 1 : 0); }
  int dpi() const { return dpi_; }
  // Streams are Flate-compressed unless turned off (tests read the operators).
  void set_compress(bool compress) { compress_ = compress; }

  // Shared resources, named as content streams refer to them.
  pdf::FontSet& fonts() { return fonts_; }
  std::string ImageName(const RasterImage& image);
  std::string HatchName(Hatch hatch, COLORREF color);
  // The Unicode code point of a GBK character (one or two bytes).
  uint32_t UnicodeOf(std::string_view gbk_character);
  // A number no other canvas of this document has had.
  uint32_t NewCanvasId() { return ++canvas_ids_; }

 private:
  struct Page {
    double width_pt = 0;
    double height_pt = 0;
    std::string content;  // compressed once `packed`
    bool packed = false;
  };
  struct Image {
    std::string dict;
    std::string data;  // compressed
    std::string mask;  // compressed alpha, empty when opaque
    int32_t width = 0;
    int32_t height = 0;
  };
  void EndPage();
  void PackPages(size_t from);

  int dpi_;
  bool compress_ = true;
  pdf::FontSet fonts_;
  std::unique_ptr<PdfCanvas> canvas_;
  double canvas_width_pt_ = 0;
  double canvas_height_pt_ = 0;
  std::vector<Page> pages_;
  size_t packed_pages_ = 0;
  std::vector<Image> images_;
  std::unordered_map<uint64_t, size_t> image_index_;
  std::vector<std::pair<Hatch, COLORREF>> hatches_;
  std::vector<uint32_t> unicode_;  // GBK double-byte code -> code point + 1; 0 unknown yet
  uint32_t canvas_ids_ = 0;
};

}  // namespace vantre
