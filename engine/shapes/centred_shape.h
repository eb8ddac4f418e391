// Shapes defined by a centre and a radius: the circle with its arcs, pies and chords, and the
// regular polygon. The rectangle follows from centre and radius; setting a rectangle takes its
// middle and half its width.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/filled_obj.h"
#include "engine/shapes/line_props.h"

namespace vantre {

class CCentredShape : public WithLine<CFilledObj> {
 public:
  CPoint centre() const { return {centre_x_, centre_y_}; }
  int32_t radius() const { return radius_; }
  void SetCentre(CPoint centre, int32_t radius);

  // Normalises, then centre = the middle, radius = half the width (the height is ignored).
  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  using CBasicObj::SetRect;
  // The edge setters move the square so that the edge takes the value, keeping its size.
  void SetLeft(int32_t v) override;
  void SetTop(int32_t v) override;
  void SetRight(int32_t v) override;
  void SetBottom(int32_t v) override;
  void OffsetBy(int32_t dx, int32_t dy) override;
  // The square of centre +- radius.
  CRect GetRect() const override;
  CRect GetBoundRect() const override { return GetRect(); }
  CSize GetSize() const override { return GetRect().Size(); }
  // 2, 4, 6, 8: the left, bottom, right and top points of the circle; 11 the centre.
  bool GetHandle(int n, CPoint& point) const override;
  // 11 moves the centre, 10 turns a rotatable shape, any other handle sets the radius to the
  // distance from the centre (at least 1).
  void MoveHandleTo(int handle, CPoint point, ObjectView* view) override;
  void CopyFrom(const CBasicObj& other) override;
  // "圆心:(%.1f, %.1f), 半径:%.1f 毫米".
  std::string GetPositionText() const override;

 protected:
  CCentredShape() = default;
  // DWORD centre x, DWORD centre y, DWORD radius.
  void SerializeCentre(CArchive& ar);
  void RestoreCentredFrom(const CBasicObj& snapshot);
  // The centre and radius `handle` dragged to `point` would give.
  void ShapeWithHandleAt(int handle, CPoint point, CPoint& centre, int32_t& radius) const;

  int32_t centre_x_ = 0;
  int32_t centre_y_ = 0;
  int32_t radius_ = 0;
};

enum ArcType : int32_t { kArcOnly = 0, kArcPie = 1, kArcChord = 2 };

class CCircle : public CCentredShape {
  VANTRE_DECLARE_CLASS(CCircle)

 public:
  CCircle() = default;

  // Fill base record, centre, radius, style, colour, width, then (2001) the wrap block, (2002) the
  // start and end angles and the arc type, and (2003) the object name.
  void Serialize(CArchive& ar) override;

  void SetArc(int32_t start, int32_t end, int32_t type) {
    start_angle_ = start;
    end_angle_ = end;
    arc_type_ = type;
  }
  // Not a full circle: the start is not 0, or the end lies more than 2 degrees from 360 (and
  // above 2).
  bool IsArcSegment() const;

  // A 1 x 1 query: near the line of an unfilled circle, inside a filled one. A larger query only
  // when it holds the whole square.
  bool Intersects(const CRect& rect) const override;
  std::vector<CPoint> ResizeFeedback(int handle, CPoint point) const override;
  void Draw(PaintContext& pc) const override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

 private:
  void DrawArcSegment(PaintContext& pc, const CRect& square, const LineProps& line) const;

  int32_t start_angle_ = 0;
  int32_t end_angle_ = 360;
  int32_t arc_type_ = kArcOnly;
};

class COutCirPoly : public CCentredShape {
  VANTRE_DECLARE_CLASS(COutCirPoly)

 public:
  COutCirPoly() = default;

  // Fill base record, WORD sides, FLOAT angle, centre, radius, style, colour, width, then (2001)
  // the wrap block and (2002) the object name.
  void Serialize(CArchive& ar) override;

  int32_t sides() const { return sides_; }
  void SetSides(int32_t sides) { sides_ = sides; }
  float angle() const { return angle_; }
  // The corners in document units; none for a number of sides outside 3 to 1024.
  std::vector<CPoint> Corners() const;

  bool IsRotatable() const override { return true; }
  void SetAngle(int32_t tenths) override { angle_ = static_cast<float>(tenths / 10.0); }
  int32_t GetAngle() const override;
  // Also 10, the rotation handle on the circle in the direction of the angle.
  bool GetHandle(int n, CPoint& point) const override;
  // Whether the query rectangle meets the polygon.
  bool Intersects(const CRect& rect) const override;
  std::vector<CPoint> ResizeFeedback(int handle, CPoint point) const override;
  void Draw(PaintContext& pc) const override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void RestoreFrom(const CBasicObj& snapshot) override;

 private:
  int32_t sides_ = 4;
  float angle_ = 0.0f;  // degrees, counter-clockwise from the positive x axis
};

}  // namespace vantre
