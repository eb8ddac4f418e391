/*
 * Paints a millimetre ruler from a RulerScale. SetScale and set_mode ask for a repaint only when
 * the value actually changes, and each request is counted. paintEvent maps tenths of a millimetre
 * to pixels through origin, zoom and dpi. It fills the background, paints the page's visible range
 * white, then draws ticks and labels along the bottom or right edge.
 */
#include "engine/frame/ruler_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/muldiv.h"

namespace vantre {

RulerBar::RulerBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
  // paintEvent fills the whole rectangle, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool RulerBar::SetScale(const RulerScale& scale) {
  // Compares all five fields, so any change in them causes a repaint.
  if (scale == scale_) return false;
  scale_ = scale;
  RequestRepaint();
  return true;
}

void RulerBar::set_mode(int mode) {
  if (mode == mode_) return;
  mode_ = mode;
  RequestRepaint();
}

void RulerBar::RequestRepaint() {
  ++repaint_requests_;
  update();
}

QSize RulerBar::sizeHint() const {
  return orientation_ == Qt::Horizontal ? QSize(100, kThickness) : QSize(kThickness, 100);
}

void RulerBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool horizontal = orientation_ == Qt::Horizontal;
  const int length = horizontal ? width() : height();
  const int thickness = horizontal ? height() : width();
  p.fillRect(rect(), palette().color(QPalette::Window));

  // The page's part in sight is white, like paper.
  auto toPixel = [&](int tenthsMm) {
    // 25400 is 254 tenths of a millimetre per inch times 100 percent. For example, 1000 tenths at
    // 100 % and 96 dpi lands about 378 pixels past origin.
    return scale_.origin + MulDiv(tenthsMm, scale_.zoom * scale_.dpi, 25400);
  };
  const int paperFrom = toPixel(scale_.visible_from);
  const int paperTo = toPixel(scale_.visible_to);
  // An empty or reversed visible range paints no paper.
  if (paperTo > paperFrom) {
    QRect paper = horizontal ? QRect(paperFrom, 2, paperTo - paperFrom, thickness - 4)
                             : QRect(2, paperFrom, thickness - 4, paperTo - paperFrom);
    p.fillRect(paper, Qt::white);
  }

  p.setPen(palette().color(QPalette::WindowText));
  QFont font = p.font();
  font.setPixelSize(std::max(7, thickness / 2 - 1));
  p.setFont(font);
  // One tick a millimetre while they stay apart, else one every 5 or 10 mm.
  const double pixelsPerMm = scale_.zoom * scale_.dpi / 2540.0;
  if (pixelsPerMm <= 0) return;
  // At 96 dpi and 100 %, pixelsPerMm is about 3.78, giving step 1 and a label every 10 mm. At 50 %
  // it is about 1.89, giving step 5 and a label every 50 mm.
  const int step = pixelsPerMm >= 3 ? 1 : pixelsPerMm * 5 >= 3 ? 5 : 10;
  const int labelEvery = pixelsPerMm * 10 >= 24 ? 10 : pixelsPerMm * 50 >= 24 ? 50 : 100;
  // firstMm is negative when the page's zero lies inside the ruler; marks left of or above the
  // page then count back from zero.
  const int firstMm = static_cast<int>(std::floor(-scale_.origin / pixelsPerMm));
  const int lastMm = static_cast<int>(std::ceil((length - scale_.origin) / pixelsPerMm));
  // C++ remainder truncates toward zero, so the start rounds toward zero: firstMm -7 with step 5
  // starts at -5.
  for (int mm = firstMm - firstMm % step; mm <= lastMm; mm += step) {
    const int at = toPixel(mm * 10);
    // Ticks are half the thickness every 10 mm, a third every 5 mm, and a fifth otherwise.
    const int tick = mm % 10 == 0 ? thickness / 2 : mm % 5 == 0 ? thickness / 3 : thickness / 5;
    if (horizontal) {
      p.drawLine(at, thickness - 1, at, thickness - 1 - tick);
    } else {
      p.drawLine(thickness - 1, at, thickness - 1 - tick, at);
    }
    // Zero gets no label; marks before the page show their distance without a sign.
    if (mm % labelEvery == 0 && mm != 0) {
      const QString label = QString::number(std::abs(mm));
      if (horizontal) {
        p.drawText(QRect(at + 2, 0, 40, thickness / 2 + 2), Qt::AlignLeft | Qt::AlignVCenter,
                   label);
      } else {
        p.save();
        // Vertical labels are rotated 90 degrees about a point beside the tick, so they read along
        // the ruler.
        p.translate(thickness / 2 - 1, at + 2);
        p.rotate(90);
        p.drawText(QRect(0, -thickness / 2, 40, thickness / 2), Qt::AlignLeft | Qt::AlignVCenter,
                   label);
        p.restore();
      }
    }
  }
  // The baseline runs along the inner edge, where the ticks start.
  p.drawLine(horizontal ? QLine(0, thickness - 1, length, thickness - 1)
                        : QLine(thickness - 1, 0, thickness - 1, length));
}

}  // namespace vantre
