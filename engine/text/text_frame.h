// A text box with a border: rectangular, elliptical or none, drawn on chosen sides.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/text_obj.h"

namespace vantre {

// Frame kinds.
enum FrameKind : int32_t {
  kFrameRectangle = 0,
  kFrameEllipse = 1,  // 1 and 2 both draw the inscribed ellipse
  kFrameEllipse2 = 2,
  kFrameNone = 3,  // 3 and above: neither fill nor border
};

// The line style that draws nothing.
constexpr int32_t kNoLineStyle = 5;

class CTextFrame : public CTextObj {
  VANTRE_DECLARE_CLASS(CTextFrame)

 public:
  CTextFrame() = default;
  explicit CTextFrame(const CRect& rect) : CTextObj(rect) {}

  // The text-object record, side flags, border settings, frame kind and link, then the wrap block
  // in the layout that carries it.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  int32_t frame_kind() const { return frame_kind_; }
  void set_frame_kind(int32_t kind) { frame_kind_ = kind; }
  // Which sides a rectangular border draws: left, top, right, bottom (non-zero = drawn).
  CRect side_flags() const { return {left_side_, top_side_, right_side_, bottom_side_}; }
  void set_side_flags(const CRect& sides);
  int32_t border_style() const { return border_style_; }
  void set_border_style(int32_t style) { border_style_ = style; }
  COLORREF border_color() const { return border_color_; }
  void set_border_color(COLORREF color) { border_color_ = color; }
  int32_t border_width() const { return border_width_; }
  void set_border_width(int32_t width) { border_width_ = width; }
  // Reference to a linked object, meaningful only for frame kinds other than 0.
  int32_t linked_object() const { return linked_object_; }
  void set_linked_object(int32_t link) { linked_object_ = link; }

  // Not printed when NoPrinte is set; quick-menu marks on screen, then fill and border by frame
  // kind, then the rows.
  void Draw(PaintContext& pc) const override;

  // The border accessors of the page-object interface.
  void SetLineStyle(int32_t style) override { border_style_ = style; }
  int32_t GetLineStyle() const override { return border_style_; }
  void SetLineColor(COLORREF color) override { border_color_ = color; }
  COLORREF GetLineColor() const override { return border_color_; }
  void SetLineWidth(int32_t width) override { border_width_ = width; }
  int32_t GetLineWidth() const override { return border_width_; }

 protected:
  // The frame's record as the layout of `schema` has it: the text-object record, sides, border,
  // kind and link always; the wrap block only in layout 2001.
  void SerializeFrameRecord(CArchive& ar, int schema);

 private:
  int32_t linked_object_ = 0;
  int32_t frame_kind_ = kFrameRectangle;
  int32_t left_side_ = 1;
  int32_t top_side_ = 1;
  int32_t right_side_ = 1;
  int32_t bottom_side_ = 1;
  int32_t border_style_ = kNoLineStyle;
  COLORREF border_color_ = 0;
  int32_t border_width_ = 2;
};

}  // namespace vantre
