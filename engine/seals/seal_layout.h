// Where the characters of a round seal's arc texts go: along a circle above or below the centre,
// or, on an oval seal, along the ellipse that fits its width and height.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace vantre {

class CRotateChar;

enum class SealArc { Upper, Lower };

// The angle (tenths of a degree, y pointing down) of character `index` of `count` on `arc` with
// `step` between neighbours: the upper arc reads from 2700 - h upwards, the lower from 900 + h
// downwards, h being half the arc's span.
int32_t ArcCharAngle(SealArc arc, int32_t step, int count, int index);

// The point at `radius` from `centre` in the direction `angle` (tenths of a degree), each offset
// truncated toward zero.
CPoint PointOnCircle(CPoint centre, int32_t radius, int32_t angle);

// Moves each character so that the centre of its box lands on its point of the arc and, when it
// can turn, turns it upright towards the rim.
void ArcLayout(const std::vector<std::unique_ptr<CRotateChar>>& chars, CPoint centre,
               int32_t radius, int32_t step, SealArc arc);

// The points of `count` characters on the ellipse with semi-axes `a` and `b` (relative to its
// centre): at the angles the upper arc of a round seal gives them with `step`, turned as a whole by
// `turnDegrees`, so that the text stands centred above the centre and reads from left to right.
std::vector<CPoint> EllipsePoints(int32_t a, int32_t b, int32_t step, int32_t turnDegrees,
                                  int count);

// The upper text of an oval seal of `size`: on the ellipse of semi-axes `radius` and
// height * radius / width, `step` apart as on a round seal, each turned upright towards the rim.
void EllipseLayout(const std::vector<std::unique_ptr<CRotateChar>>& chars, CSize size,
                   int32_t radius, int32_t step, int32_t turnDegrees);

// Moves `box` so that its integer centre lands on `target`.
CRect CentredAt(const CRect& box, CPoint target);

}  // namespace vantre
