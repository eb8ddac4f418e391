/*
 * Lets the engine draw pages into Qt images and writes those pictures as BMP files. Each target
 * owns an ImageCanvas over a fresh image; the engine draws through canvas(), then TakeImage ends
 * the painter and hands over the pixels.
 */
#include "platform/image_target.h"

#include <QImage>

#include "platform/atomic_file_device.h"
#include "platform/qt_canvas.h"

namespace vantre {

namespace {

class ImageTarget : public RasterTarget {
 public:
  ImageTarget(int32_t width, int32_t height, int dpi, COLORREF background)
      : canvas_(width, height, dpi, background) {}
  Canvas& canvas() override { return canvas_; }
  RasterImage TakeImage() override { return canvas_.TakeImage(); }

 private:
  ImageCanvas canvas_;
};

}  // namespace

RasterTargetFactory ImageTargetFactory(COLORREF background) {
  return [background](int32_t width, int32_t height, int dpi) -> std::unique_ptr<RasterTarget> {
    return std::make_unique<ImageTarget>(width, height, dpi, background);
  };
}

bool WriteBmpFile(const RasterImage& picture, int dpi, bool mirror, const std::string& path) {
  QImage image(picture.width, picture.height, QImage::Format_RGB888);
  for (int y = 0; y < picture.height; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t argb = picture.At(x, y);
      // Each ARGB pixel is split into the R, G, B byte order of Format_RGB888; alpha is dropped.
      line[3 * x] = static_cast<uchar>(argb >> 16);
      line[3 * x + 1] = static_cast<uchar>(argb >> 8);
      line[3 * x + 2] = static_cast<uchar>(argb);
    }
  }
  if (mirror) image = image.mirrored(true, false);
  // A metre is 1/0.0254 inches: 96 dpi gives 3779.53, rounded to 3780.
  const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  AtomicFileDevice file(path);
  if (!file.Open()) return false;
  if (!image.save(&file, "BMP")) return false;
  // Only a successful commit puts the new file at `path`.
  return file.Commit();
}

}  // namespace vantre
