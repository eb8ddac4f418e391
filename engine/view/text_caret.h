// The blinking of the view's own caret. The caret is drawn by the view; this only keeps the phase:
// on at once after every move or edit, then alternating every half of the desktop's flash time (a
// flash time of 0 means a caret that does not blink).
#pragma once

#include <QTimer>
#include <functional>

namespace vantre {

class CaretBlink {
 public:
  // `repaint` is called whenever the phase changes.
  explicit CaretBlink(std::function<void()> repaint);

  // Shows the caret now and blinks from here.
  void Restart();
  // Hides the caret until the next Restart.
  void Stop();
  bool on() const { return on_; }
  bool running() const { return running_; }

 private:
  QTimer timer_;
  std::function<void()> repaint_;
  bool on_ = false;
  bool running_ = false;
};

}  // namespace vantre
