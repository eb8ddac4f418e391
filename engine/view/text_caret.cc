/*
 * Keeps the caret's blink phase with a QTimer and calls the repaint callback whenever the phase
 * changes.
 */
#include "engine/view/text_caret.h"

#include <QApplication>

namespace vantre {

CaretBlink::CaretBlink(std::function<void()> repaint) : repaint_(std::move(repaint)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    on_ = !on_;
    repaint_();
  });
}

void CaretBlink::Restart() {
  running_ = true;
  on_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (flash > 0) {
    // With a flash time of 1000 ms the phase flips every 500 ms, so one on-and-off cycle takes the
    // whole flash time.
    timer_.start(flash / 2);
  } else {
    timer_.stop();
  }
  repaint_();
}

void CaretBlink::Stop() {
  const bool was = on_;
  running_ = false;
  on_ = false;
  timer_.stop();
  // A caret that was already off needs no redraw.
  if (was) repaint_();
}

}  // namespace vantre
