/*
 * Draws bitmap pictures into a device rectangle centred, tiled or stretched, and stores them. The
 * natural size in 0.1 mm is worked out from the bitmap's pixels at a resolution: 96 pixels per
 * inch after loading or replacing the bitmap, and the canvas's resolution each time it is drawn on
 * screen. Tiling turns small tiles into one bigger tile and draws only the tiles inside the clip.
 * CFrameImage adds an outline and a name, and reads each of its older stored layouts.
 */
#include "engine/pictures/image.h"

#include <algorithm>
#include <utility>

#include "engine/base/muldiv.h"
#include "engine/objects/line_paint.h"
#include "engine/objects/paint_context.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CImage, CBasicObj, 2000);
VANTRE_IMPLEMENT_CLASS(CFrameImage, CImage, 2004);

namespace {

// The dots per inch a picture's natural size is reckoned in before it is first shown on screen.
constexpr int kScreenDpi = 96;

// A tiny tile would be drawn thousands of times: below this many device units a side, copies of
// the bitmap are joined into one larger tile first.
constexpr int32_t kSmallestTile = 32;
// ... when the joined tile stays this small (pixels).
constexpr int64_t kMaxJoinedTilePixels = int64_t{1} << 20;

// Builds an image of across × down copies: each output row y repeats source row y % height across
// times. For example, a 10×8 image with across = down = 4 becomes 40×32.
RasterImage JoinCopies(const RasterImage& image, int32_t across, int32_t down) {
  RasterImage joined;
  joined.width = image.width * across;
  joined.height = image.height * down;
  joined.pixels.resize(static_cast<size_t>(joined.width) * joined.height);
  for (int32_t y = 0; y < joined.height; ++y) {
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(y % image.height) * image.width;
    uint32_t* dst = joined.pixels.data() + static_cast<size_t>(y) * joined.width;
    for (int32_t k = 0; k < across; ++k) std::copy(src, src + image.width, dst + k * image.width);
  }
  return joined;
}

// The caller has already clipped to `area`, so tiles that run past its edges are cut.
void DrawTiles(Canvas& canvas, const CRect& area, const RasterImage& image, int32_t tile_w,
               int32_t tile_h) {
  // Only the tiles that meet the clip area are drawn.
  const CRect clip = canvas.ClipBox();
  const CRect visible{std::max(area.left, clip.left), std::max(area.top, clip.top),
                      std::min(area.right, clip.right), std::min(area.bottom, clip.bottom)};
  if (visible.IsEmpty()) return;
  // Integer division finds the tile holding the visible corner. With area.left 100, tile_w 30 and
  // visible.left 170, first_col is 2 and drawing starts at x 160.
  const int32_t first_col = (visible.left - area.left) / tile_w;
  const int32_t first_row = (visible.top - area.top) / tile_h;
  // The loop counters are 64-bit so that stepping past the last tile cannot overflow.
  for (int64_t y = area.top + int64_t{first_row} * tile_h; y < visible.bottom; y += tile_h) {
    for (int64_t x = area.left + int64_t{first_col} * tile_w; x < visible.right; x += tile_w) {
      const CRect tile{static_cast<int32_t>(x), static_cast<int32_t>(y),
                       static_cast<int32_t>(x + tile_w), static_cast<int32_t>(y + tile_h)};
      canvas.DrawImage(tile, image);
    }
  }
}

}  // namespace

int32_t PixelsToNaturalSize(int32_t pixels, int dpi) {
  // There are 254 tenths of a millimetre per inch, so 96 pixels at 96 dpi gives 254. A dpi of zero
  // or less counts as 96.
  return MulDiv(pixels, 254, dpi > 0 ? dpi : kScreenDpi);
}

// --- CImage -------------------------------------------------------------------------------------

void CImage::Serialize(CArchive& ar) {
  CBasicObj::Serialize(ar);
  picture_.Serialize(ar);
  ar.DWord(picture_mode_);
  if (ar.IsLoading()) ComputeNaturalSize(kScreenDpi);
}

std::unique_ptr<CBasicObj> CImage::Clone() const {
  auto copy = std::make_unique<CImage>();
  CopyBaseInto(*copy);
  CopyImageInto(*copy);
  return copy;
}

void CImage::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  // Image fields are copied only from another image and never from itself; the base fields are
  // copied either way.
  if (const auto* image = DynamicCast<CImage>(&other); image && image != this) {
    image->CopyImageInto(*this);
  }
}

void CImage::CopyImageInto(CImage& target) const {
  target.picture_mode_ = picture_mode_;
  target.picture_ = picture_;
  target.natural_width_ = natural_width_;
  target.natural_height_ = natural_height_;
  target.kept_value_ = kept_value_;
}

void CImage::SetPicture(ObjectView* view, CDibmap picture) {
  picture_ = std::move(picture);
  ComputeNaturalSize(kScreenDpi);
  Invalidate(view);
}

// Const because drawing calls it; it only changes the mutable natural-size fields.
void CImage::ComputeNaturalSize(int dpi) const {
  natural_width_ = PixelsToNaturalSize(picture_.Width(), dpi);
  natural_height_ = PixelsToNaturalSize(picture_.Height(), dpi);
}

void CImage::Draw(PaintContext& pc) const {
  DrawPictureInto(pc, pc.ToDevice(rect_).Normalized());
  CBasicObj::Draw(pc);
}

void CImage::DrawPictureInto(PaintContext& pc, const CRect& area) const {
  // On screen the natural size follows the screen's resolution.
  if (!pc.ForPrint()) ComputeNaturalSize(pc.canvas.DpiX());
  const RasterImage* image = picture_.Pixels();
  if (!image || area.IsEmpty()) return;
  Canvas& canvas = pc.canvas;
  const int32_t tile_w = pc.ToDeviceX(natural_width_);
  const int32_t tile_h = pc.ToDeviceY(natural_height_);
  switch (picture_mode_) {
    case kPictureCentred: {
      if (tile_w <= 0 || tile_h <= 0) return;
      // The middle of the bitmap sits on the middle of the object; whatever is larger is cut.
      const CPoint c = area.Center();
      // The right edge is derived from the left edge, so the rectangle is exactly tile_w wide even
      // when tile_w is odd: width 7 around x 10 spans 7 to 14.
      const CRect at{c.x - tile_w / 2, c.y - tile_h / 2, c.x - tile_w / 2 + tile_w,
                     c.y - tile_h / 2 + tile_h};
      canvas.Save();
      canvas.IntersectClip(area);
      canvas.DrawImage(at, *image);
      canvas.Restore();
      return;
    }
    case kPictureTiled: {
      // A picture without size would never fill anything: nothing is drawn.
      if (tile_w <= 0 || tile_h <= 0) return;
      canvas.Save();
      canvas.IntersectClip(area);
      // Rounds up to reach kSmallestTile: a tile 10 units wide gives across 4, so the joined tile
      // is 40 units.
      const int32_t across = tile_w < kSmallestTile ? (kSmallestTile + tile_w - 1) / tile_w : 1;
      const int32_t down = tile_h < kSmallestTile ? (kSmallestTile + tile_h - 1) / tile_h : 1;
      // Joining is skipped when the joined bitmap would pass kMaxJoinedTilePixels; the small tiles
      // are then drawn one by one.
      if ((across > 1 || down > 1) &&
          int64_t{image->width} * image->height * across * down <= kMaxJoinedTilePixels) {
        DrawTiles(canvas, area, JoinCopies(*image, across, down), tile_w * across, tile_h * down);
      } else {
        DrawTiles(canvas, area, *image, tile_w, tile_h);
      }
      canvas.Restore();
      return;
    }
    // Stretched, and any unknown mode, fills the whole area.
    default: canvas.DrawImage(area, *image); return;
  }
}

// --- CFrameImage --------------------------------------------------------------------------------

namespace {
// Each older layout ends where the next one added fields.
constexpr int kFrameImageWithKeptValue = 2001;
constexpr int kFrameImageWithWrap = 2002;
constexpr int kFrameImageWithName = 2003;
constexpr int kFrameImageWithImageValue = 2004;
}  // namespace

void CFrameImage::Serialize(CArchive& ar) {
  // The layout comes from the archive when loading and from the class when storing. A layout
  // outside 2000–2004 throws before any field is read.
  int schema = ar.IsLoading() ? ar.GetObjectSchema() : GetClassInfo().schema;
  if (schema < 2000 || schema > kFrameImageWithImageValue)
    throw ArchiveError(ArchiveCause::BadFormat, "unknown picture frame layout");
  CImage::Serialize(ar);
  ar.DWord(line_style_);
  ar.DWord(line_color_);
  ar.DWord(line_width_);
  if (schema >= kFrameImageWithKeptValue) ar.DWord(frame_kept_value_);
  if (schema >= kFrameImageWithWrap) SerializeWrapBlock(ar);
  if (schema >= kFrameImageWithName) SerializeObjectName(ar);
  if (schema >= kFrameImageWithImageValue) {
    // Goes through a local because the kept value is private to CImage and DWord reads or writes
    // through a reference.
    int32_t value = kept_value();
    ar.DWord(value);
    set_kept_value(value);
  }
}

std::unique_ptr<CBasicObj> CFrameImage::Clone() const {
  auto copy = std::make_unique<CFrameImage>();
  CopyBaseInto(*copy);
  // CopyFrom repeats the base copy and adds the image fields, the name and the line fields.
  copy->CopyFrom(*this);
  return copy;
}

void CFrameImage::CopyFrom(const CBasicObj& other) {
  CImage::CopyFrom(other);
  const auto* frame = DynamicCast<CFrameImage>(&other);
  // The name and line fields come only from another picture frame, never from itself.
  if (!frame || frame == this) return;
  SetObjectName(frame->GetObjectName());
  line_style_ = frame->line_style_;
  line_color_ = frame->line_color_;
  line_width_ = frame->line_width_;
  frame_kept_value_ = frame->frame_kept_value_;
}

void CFrameImage::Draw(PaintContext& pc) const {
  // Objects marked not to print are left off paper entirely, with no tracker either.
  if (pc.ForPrint() && GetNoPrint() != 0) return;
  const CRect area = pc.ToDevice(rect_).Normalized();
  DrawPictureInto(pc, area);
  // The outline is drawn after the picture so that it lies on top.
  DrawFrameOutline(pc, area, line_style_, line_width_, line_color_);
  CBasicObj::Draw(pc);
}

void DrawFrameOutline(PaintContext& pc, const CRect& device_rect, int32_t style, int32_t width,
                      COLORREF color) {
  if (style == kLineNone) return;
  const std::optional<PenSpec> pen = LinePen(pc, style, width, pc.PrintColor(color));
  // No outline is drawn when LinePen gives no pen for this style and width.
  if (!pen) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  canvas.SetPen(*pen);
  // A null brush keeps the rectangle from covering the picture inside it.
  canvas.SetBrush({BrushSpec::Kind::Null, 0, Hatch::Horizontal});
  canvas.SetBackground(false, 0);
  canvas.DrawRectangle(device_rect);
  canvas.Restore();
}

}  // namespace vantre
