// Base of page objects with an interior: no fill, a colour, a hatch or a picture.
#pragma once

#include "engine/objects/basic_obj.h"

namespace vantre {

// Hatch styles 0-5; 99 means no hatch.
constexpr int32_t kNoPattern = 99;

class CFilledObj : public CBasicObj {
  VANTRE_DECLARE_CLASS(CFilledObj)

 public:
  CFilledObj() = default;
  explicit CFilledObj(const CRect& rect) : CBasicObj(rect) {}

  // Base record, then NoFill; the rest only for a filled object, so an unfilled object's colour and
  // pattern are not kept.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

  // Removes the fill picture.
  void SetFillColor(COLORREF color) override;
  bool HasFill() const override { return no_fill_ == 0; }
  COLORREF GetFillColor() const override { return fill_color_; }
  // Clears NoFill and sizes the picture to the object.
  void SetFillPicture(std::unique_ptr<CBasicObj> picture) override;
  const CBasicObj* GetFillPicture() const override { return fill_picture_.get(); }
  void SetFillPattern(int32_t pattern) override { fill_pattern_ = pattern; }
  int32_t GetFillPattern() const override { return fill_pattern_; }
  void SetHatchColor(COLORREF color) override { hatch_color_ = color; }
  COLORREF GetHatchColor() const override { return hatch_color_; }
  void SetNoFill(int32_t noFill) override { no_fill_ = noFill; }
  int32_t GetNoFill() const override { return no_fill_; }

 protected:
  // Copies the fill settings (and a clone of the picture) into `target`.
  void CopyFillInto(CFilledObj& target) const;

 private:
  int32_t no_fill_ = 1;
  std::unique_ptr<CBasicObj> fill_picture_;
  COLORREF fill_color_ = kNoColor;
  int32_t fill_pattern_ = kNoPattern;
  COLORREF hatch_color_ = 0;
};

}  // namespace vantre
