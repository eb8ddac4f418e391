// What the round seal's dialog shows and changes. The engine implements it over a seal; the dialog
// reads from it to fill its controls and calls a setter on every change, which the seal takes at
// once, so the user sees the seal change while the dialog is open. Texts are GBK; lengths are in
// 0.1 mm.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/color.h"

namespace vantre {

class SealDialogModel {
 public:
  // The arc texts: 0 above the centre, 1 below.
  static constexpr int kArcs = 2;
  // The bottom lines: 1 and 2.
  static constexpr int kBottoms = 2;

  virtual ~SealDialogModel() = default;

  virtual std::string ArcText(int arc) const = 0;
  virtual void SetArcText(int arc, const std::string& text) = 0;
  virtual std::string ArcFace(int arc) const = 0;
  virtual void SetArcFace(int arc, const std::string& face) = 0;
  virtual int32_t ArcSizeCode(int arc) const = 0;
  virtual void SetArcSizeCode(int arc, int32_t code) = 0;
  virtual bool ArcBold(int arc) const = 0;
  virtual void SetArcBold(int arc, bool bold) = 0;
  // Percent, 30 to 300.
  virtual int32_t ArcWidthScale(int arc) const = 0;
  virtual void SetArcWidthScale(int arc, int32_t percent) = 0;
  // Whole degrees between neighbouring characters, 0 to 360.
  virtual int32_t ArcSpacing(int arc) const = 0;
  virtual void SetArcSpacing(int arc, int32_t degrees) = 0;
  virtual int32_t ArcRadius(int arc) const = 0;
  virtual void SetArcRadius(int arc, int32_t radius) = 0;

  virtual bool HasRing() const = 0;
  virtual int32_t RingRadius() const = 0;
  virtual void SetRingRadius(int32_t radius) = 0;
  virtual int32_t RingLineStyle() const = 0;
  virtual void SetRingLineStyle(int32_t style) = 0;
  virtual bool HasStar() const = 0;
  virtual void ShowStar(bool shown) = 0;
  virtual int32_t StarRadius() const = 0;
  virtual void SetStarRadius(int32_t radius) = 0;
  virtual COLORREF SealColour() const = 0;
  virtual void SetSealColour(COLORREF colour) = 0;
  // Asks for the current edit password, then the new one; the dialog never sees either.
  virtual void ChangeEditPassword() = 0;

  virtual std::string BottomText(int which) const = 0;
  virtual void SetBottomText(int which, const std::string& text) = 0;
  virtual std::string BottomFace(int which) const = 0;
  virtual void SetBottomFace(int which, const std::string& face) = 0;
  virtual int32_t BottomSizeCode(int which) const = 0;
  virtual void SetBottomSizeCode(int which, int32_t code) = 0;
  virtual bool BottomBold(int which) const = 0;
  virtual void SetBottomBold(int which, bool bold) = 0;
  virtual int32_t BottomTop(int which) const = 0;
  virtual void SetBottomTop(int which, int32_t top) = 0;
  // Tall characters: width scale 80 instead of 100.
  virtual bool BottomTall(int which) const = 0;
  virtual void SetBottomTall(int which, bool tall) = 0;

  virtual uint32_t Mark() const = 0;
};

}  // namespace vantre
