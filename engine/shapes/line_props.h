// The outline every drawing object keeps: style, colour and width, stored as three DWORDs, and the
// line accessors of the page-object interface over them.
#pragma once

#include <cstdint>

#include "engine/base/color.h"
#include "engine/objects/line_paint.h"

namespace vantre {

class CArchive;

struct LineProps {
  int32_t style = kLineSolid;
  COLORREF color = 0;
  int32_t width = 2;  // 0.1 mm

  // DWORD style, DWORD colour, DWORD width.
  void Serialize(CArchive& ar);
  // A style chosen through the line accessor brings its width: the heavy solid styles their own
  // weight, every other style the thin default.
  void SetStyle(int32_t value);
  friend bool operator==(const LineProps&, const LineProps&) = default;
};

// A page-object class with an outline: the line accessors read and write `line_`.
template <typename Base>
class WithLine : public Base {
 public:
  using Base::Base;

  void SetLineStyle(int32_t style) override { line_.SetStyle(style); }
  int32_t GetLineStyle() const override { return line_.style; }
  void SetLineColor(COLORREF color) override { line_.color = color; }
  COLORREF GetLineColor() const override { return line_.color; }
  void SetLineWidth(int32_t width) override { line_.width = width; }
  int32_t GetLineWidth() const override { return line_.width; }

  const LineProps& line() const { return line_; }

 protected:
  LineProps line_;
};

}  // namespace vantre
