/*
 * Stores and draws a text object inside an outline chosen by shape_: a rounded rectangle or
 * ellipse filling the object's box, or otherwise the polygon of its stored points, stroked with
 * its own line settings, with the text painted over it. Serialize writes the points as a DWORD
 * count followed by pairs of integers.
 */
#include "engine/buttons/draw_obj.h"

#include "engine/objects/fill_paint.h"
#include "engine/objects/line_paint.h"
#include "engine/objects/object_view.h"
#include "engine/objects/paint_context.h"
#include "engine/shapes/shape_geometry.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"
#include "engine/text/paint/text_paint.h"
#include "engine/text/row_format.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CDrawObj, CTextObj, 2001);

namespace {

// The rounded figure's corner ellipse: 5 mm.
constexpr int32_t kRoundCorner = 50;
// Each stored point is two DWORDs.
constexpr size_t kPointBytes = 8;

bool DrawnBySharedRoutine(int16_t shape) {
  // Only these five shape codes count; IsRotatable refuses rotation for exactly them.
  return shape == 130 || shape == 132 || shape == 134 || shape == 135 || shape == 212;
}

}  // namespace

CDrawObj::CDrawObj() {
  line_.width = 2;
  mutable_default_row_format().LineSpace = 0;
  mutable_default_row_format().Alignment = kAlignCenter;
}

CDrawObj::CDrawObj(const CRect& rect) : WithLine<CTextObj>(rect) {
  line_.width = 2;
  mutable_default_row_format().LineSpace = 0;
  mutable_default_row_format().Alignment = kAlignCenter;
}

void CDrawObj::Serialize(CArchive& ar) {
  RecordSchema(ar, kClass, 2001);
  CTextObj::Serialize(ar);
  ar.DWord(line_.style);
  ar.DWord(line_.color);
  ar.DWord(line_.width);
  ar.Word(shape_);
  ar.DWord(ver_alignment_);
  if (ar.IsLoading()) {
    // A DWORD count, not the archive's COUNT cell; checked against the bytes left before the
    // points are made.
    const uint32_t count = ar.ReadDWord();
    // Each point needs 8 bytes, so with 20 bytes left at most 2 points fit and a count of 3
    // throws. The check runs before points_ is cleared, so a failed read keeps the old points, and
    // it bounds the reserve below by the bytes present.
    if (count > ar.Remaining() / kPointBytes)
      throw ArchiveError(ArchiveCause::EndOfFile, "more CDrawObj points than bytes");
    points_.clear();
    points_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      const int32_t x = ar.ReadInt();
      points_.push_back({x, ar.ReadInt()});
    }
  } else {
    ar.WriteDWord(static_cast<uint32_t>(points_.size()));
    for (const CPoint& p : points_) {
      ar.WriteInt(p.x);
      ar.WriteInt(p.y);
    }
  }
  SerializeWrapBlock(ar);
}

std::unique_ptr<CBasicObj> CDrawObj::Clone() const {
  auto copy = std::make_unique<CDrawObj>();
  CopyBaseInto(*copy);
  return copy;
}

void CDrawObj::CopyFrom(const CBasicObj& other) {
  CTextObj::CopyFrom(other);
  const auto* shaped = DynamicCast<CDrawObj>(&other);
  if (!shaped || shaped == this) return;
  line_ = shaped->line_;
  ver_alignment_ = shaped->ver_alignment_;
  shape_ = shaped->shape_;
  points_ = shaped->points_;
}

void CDrawObj::SetVerAlignment(ObjectView* view, int32_t value) {
  ver_alignment_ = value;
  // Vertical alignment moves the rows, so the text is marked for a fresh layout before the
  // repaint.
  needs_first_layout = true;
  Invalidate(view);
  if (view) view->SetModified();
}

bool CDrawObj::IsRotatable() const { return !DrawnBySharedRoutine(shape_); }

void CDrawObj::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  EnterBox(pc, *this);
  const CRect box = BoxDeviceRect(pc, *this).Normalized();
  const LineProps line = DrawnLine(pc, line_);
  std::vector<CPoint> outline;
  switch (shape_) {
    case kDrawObjRoundRect:
      outline = RoundedRectPolygon(box, pc.ToDeviceX(kRoundCorner), pc.ToDeviceY(kRoundCorner));
      break;
    case kDrawObjEllipse:
      // The ellipse is filled and outlined here directly; outline stays empty, so the shared fill
      // and stroke below are skipped.
      PaintFill(pc, *this, box, FillShape::Ellipse);
      DrawEllipseOutline(pc, box, line.style, line.width, line.color);
      break;
    default:
      // The stored points, relative to the object's rectangle; the fixed figures are drawn from
      // theirs too.
      for (const CPoint& p : points_) outline.push_back(pc.ToDevice(p));
      break;
  }
  // With fewer than two points neither fill nor line is drawn, only the text.
  if (outline.size() >= 2) {
    PaintFill(pc, *this, outline);
    StrokePoints(pc, outline, line, true);
  }
  // After the outline, so the text lies on top of it.
  PaintTextContent(pc, *this);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

}  // namespace vantre
