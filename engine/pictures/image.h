// Bitmap pictures on pages: CImage shows its bitmap centred, tiled or stretched and also serves as
// a sheet's background picture and as the fill picture of filled objects; CFrameImage is the
// picture placed by the user, with a name and an optional outline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/basic_obj.h"
#include "engine/pictures/dibmap.h"

namespace vantre {

// How a picture fills its rectangle.
enum PictureMode : int32_t {
  kPictureCentred = 0,  // at natural size, the middle of the bitmap in the middle of the object
  kPictureTiled = 1,    // copies at natural size from the top-left corner, the last ones cropped
  kPictureStretched = 2,
};

// The value a new image keeps with itself; the engine only stores it.
constexpr int32_t kNewImageKeptValue = 0x00010101;

// The natural size of `pixels` in 0.1 mm at 100 % zoom on a device of `dpi` pixels per inch.
int32_t PixelsToNaturalSize(int32_t pixels, int dpi);

class CImage : public CBasicObj {
  VANTRE_DECLARE_CLASS(CImage)

 public:
  CImage() = default;
  explicit CImage(const CRect& rect) : CBasicObj(rect) {}

  // The base record, the bitmap's record inline (no object tag), DWORD PictureMode.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // Takes `picture` in place of the old one and computes the natural size afresh.
  void SetPicture(ObjectView* view, CDibmap picture);
  const CDibmap& picture() const { return picture_; }
  int32_t picture_mode() const { return picture_mode_; }
  void set_picture_mode(int32_t mode) { picture_mode_ = mode; }
  // 0.1 mm at 100 % zoom, as last computed (at 96 pixels per inch until first drawn on screen).
  CSize natural_size() const { return {natural_width_, natural_height_}; }
  int32_t kept_value() const { return kept_value_; }
  void set_kept_value(int32_t value) { kept_value_ = value; }

  // The picture by its mode in the object's rectangle, then the tracker of a selected object.
  void Draw(PaintContext& pc) const override;
  // The picture by its mode in `area` (device units).
  void DrawPictureInto(PaintContext& pc, const CRect& area) const override;

 protected:
  void CopyImageInto(CImage& target) const;

 private:
  void ComputeNaturalSize(int dpi) const;

  int32_t picture_mode_ = kPictureStretched;
  CDibmap picture_;
  mutable int32_t natural_width_ = 0;
  mutable int32_t natural_height_ = 0;
  int32_t kept_value_ = kNewImageKeptValue;
};

class CFrameImage : public CImage {
  VANTRE_DECLARE_CLASS(CFrameImage)

 public:
  CFrameImage() = default;
  explicit CFrameImage(const CRect& rect) : CImage(rect) {}

  // The image's record, line style, colour and width, a kept value, the wrap block, the name and
  // the image's kept value (layout 2004). The older layouts lack the fields added after them: 2000
  // ends after the line width, 2001 after the kept value, 2002 after the wrap block, 2003 after the
  // name.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // Not on paper when NoPrinte is set; the picture, then the outline unless the style is 5.
  void Draw(PaintContext& pc) const override;

  void SetLineStyle(int32_t style) override { line_style_ = style; }
  int32_t GetLineStyle() const override { return line_style_; }
  void SetLineColor(COLORREF color) override { line_color_ = color; }
  COLORREF GetLineColor() const override { return line_color_; }
  void SetLineWidth(int32_t width) override { line_width_ = width; }
  int32_t GetLineWidth() const override { return line_width_; }
  int32_t frame_kept_value() const { return frame_kept_value_; }

 private:
  int32_t line_style_ = 5;
  COLORREF line_color_ = 0;
  int32_t line_width_ = 1;
  int32_t frame_kept_value_ = 0;
};

// The outline of picture frames: a rectangle in the line's style, colour (black when printing in
// black) and width; nothing for style 5.
void DrawFrameOutline(PaintContext& pc, const CRect& device_rect, int32_t style, int32_t width,
                      COLORREF color);

}  // namespace vantre
