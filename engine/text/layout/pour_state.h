// Whether a pour is running anywhere in the process. A pour replaces the rows of a text object,
// the caret's row among them, so while it runs the format getters of text objects answer from the
// first row instead of from the caret.
#pragma once

namespace vantre {

bool PourInProgress();

// Marks a pour for its lifetime; pours nest when a body frame passes rows on to the next frame.
class PourScope {
 public:
  PourScope();
  ~PourScope();
  PourScope(const PourScope&) = delete;
  PourScope& operator=(const PourScope&) = delete;
};

}  // namespace vantre
