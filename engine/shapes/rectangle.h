// The plain rectangle (filled and outlined) and the chart element built on it, which shows one
// value of a chart as a bar, a three-dimensional form or a point marker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/filled_obj.h"
#include "engine/shapes/line_props.h"

namespace vantre {

class CRectangle : public WithLine<CFilledObj> {
  VANTRE_DECLARE_CLASS(CRectangle)

 public:
  CRectangle();
  explicit CRectangle(const CRect& rect);

  // Base record, style, colour, width, then (2001) the wrap block and (2002) the object name.
  void Serialize(CArchive& ar) override;
  void Draw(PaintContext& pc) const override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

 protected:
  // The filled and outlined rectangle in device units.
  void DrawPlain(PaintContext& pc, const CRect& device) const;
};

// Element kinds of chart elements.
enum DataElementKind : int32_t {
  kElementColumn = 0,
  kElementBar = 1,
  kElementCylinder = 2,
  kElementPyramid = 3,
  kElementCone = 4,
  kElementPoint = 5,
  kElementLinePoint = 6,
};

class CDataRectangle : public CRectangle {
  VANTRE_DECLARE_CLASS(CDataRectangle)

 public:
  CDataRectangle() = default;

  // Fill base record, style, colour, width, the value pair, the label, element kind, value flag
  // and, for the point kinds 5 and 6 only, the marker kind.
  void Serialize(CArchive& ar) override;
  void Draw(PaintContext& pc) const override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

  int32_t element_kind() const { return element_kind_; }
  void SetElementKind(int32_t kind) { element_kind_ = kind; }
  void SetMarkerKind(int32_t kind) { marker_kind_ = kind; }
  void SetValues(int32_t first, int32_t second) {
    value1_ = first;
    value2_ = second;
  }
  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& label() const { return label_; }
  int32_t marker_kind() const { return marker_kind_; }
  // The value pair is the element's value: the eight bytes of a double, low half first.
  double value() const;
  void SetValue(double value);
  // 1 shows the value above the element.
  int32_t value_flag() const { return value_flag_; }
  void SetValueFlag(int32_t flag) { value_flag_ = flag; }

 private:
  bool HasMarkerKind() const {
    return element_kind_ == kElementPoint || element_kind_ == kElementLinePoint;
  }
  void DrawMarker(PaintContext& pc, const CRect& device) const;

  int32_t value1_ = 0;
  int32_t value2_ = 0;
  int32_t value_flag_ = 1;
  std::string label_;
  int32_t element_kind_ = kElementBar;
  int32_t marker_kind_ = 1;
};

}  // namespace vantre
