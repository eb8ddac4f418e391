// A ruler beside the view: a millimetre scale whose zero follows the current page's corner and
// whose spacing follows the zoom. It repaints only when what it shows changed, since the view asks
// it to refresh on every scroll step.
#pragma once

#include <QWidget>

namespace vantre {

// What a ruler shows, along its own axis.
struct RulerScale {
  int origin = 0;  // ruler pixel where the page's 0 mm lies
  int zoom = 100;  // percent
  int dpi = 96;
  int visible_from = 0;  // the page's range in sight, 0.1 mm
  int visible_to = 0;
  friend bool operator==(const RulerScale&, const RulerScale&) = default;
};

class RulerBar : public QWidget {
 public:
  // The thickness of a ruler, in pixels.
  static constexpr int kThickness = 20;

  RulerBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  Qt::Orientation orientation() const { return orientation_; }
  const RulerScale& scale() const { return scale_; }
  // Takes the new scale; answers whether it differed (and so a repaint was asked for).
  bool SetScale(const RulerScale& scale);
  // 0 scale, 1 row and column labels, 2 table header.
  int mode() const { return mode_; }
  void set_mode(int mode);
  // Repaints asked for since creation; what tests watch to see refreshes skipped.
  int repaint_requests() const { return repaint_requests_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RequestRepaint();

  Qt::Orientation orientation_;
  RulerScale scale_;
  int mode_ = 0;
  int repaint_requests_ = 0;
};

}  // namespace vantre
