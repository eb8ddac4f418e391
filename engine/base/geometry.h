// Points, sizes and rectangles in document units (0.1 mm) or device pixels. Rectangles follow the
// drawing convention: right and bottom are exclusive, and an empty rectangle has no area.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vantre {

// No stored coordinate lies further than this from the origin (about 13 km in 0.1 mm): sums, zoom
// and device conversion of coordinates inside it cannot overflow 32 bits, and anything beyond it
// can only come from a damaged file.
inline constexpr int32_t kMaxDocumentCoordinate = 1 << 27;

// Coordinates computed from absurd stored settings are clipped to what a stored rectangle may hold.
inline constexpr int32_t ClampToDocument(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, -kMaxDocumentCoordinate, kMaxDocumentCoordinate));
}

struct CPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr CSize Size() const { return {Width(), Height()}; }
  constexpr CPoint TopLeft() const { return {left, top}; }
  constexpr CPoint Center() const { return {left + Width() / 2, top + Height() / 2}; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(CPoint p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr CRect Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
  }
  constexpr CRect Offset(int32_t dx, int32_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  constexpr CRect Inflated(int32_t dx, int32_t dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }
  // Whether the two rectangles share area (both taken normalised).
  constexpr bool Intersects(const CRect& other) const {
    CRect a = Normalized();
    CRect b = other.Normalized();
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
  }
  constexpr CRect United(const CRect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace vantre
