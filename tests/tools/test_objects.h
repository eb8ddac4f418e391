// Page objects with the behaviour the tool tests need beyond a plain filled object.
#pragma once

#include <vector>

#include "engine/objects/filled_obj.h"

namespace vantre::testing {

// A box with the rotation handle, keeping its angle.
class RotatableBox : public CFilledObj {
 public:
  explicit RotatableBox(const CRect& rect) : CFilledObj(rect) {}
  bool IsRotatable() const override { return true; }
  void SetAngle(int32_t tenths) override { angle_ = tenths; }
  int32_t GetAngle() const override { return angle_; }

 private:
  int32_t angle_ = 0;
};

// A box that records the clicks passed to it, and optionally keeps presses for itself as an
// editable object does.
class ClickableBox : public CFilledObj {
 public:
  explicit ClickableBox(const CRect& rect, bool takesPresses = false)
      : CFilledObj(rect), takes_presses_(takesPresses) {}
  bool OnLButtonDown(ObjectView*, unsigned, CPoint point) override {
    presses.push_back(point);
    return takes_presses_;
  }
  bool OnLButtonDblClk(ObjectView*, unsigned, CPoint point) override {
    double_clicks.push_back(point);
    return true;
  }

  std::vector<CPoint> presses;
  std::vector<CPoint> double_clicks;

 private:
  bool takes_presses_;
};

}  // namespace vantre::testing
