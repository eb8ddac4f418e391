#include "engine/text/text_frame.h"

#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CTextFrame, CTextObj, 2001);

namespace {
// The frame layout that ends with the wrap block.
constexpr int kFrameSchemaWithWrap = 2001;
}  // namespace

void CTextFrame::Serialize(CArchive& ar) {
  // Readers choose the layout by the schema stored with the class, and that schema is the writing
  // class's own (2000 for the one-row boxes, 2001 for a frame). Writing the layout of our own
  // schema is therefore the only form every reader takes back; writing the wrap block under schema
  // 2000 would leave 18 bytes that the reader takes for the next object.
  int schema = ar.IsLoading() ? ar.GetObjectSchema() : GetClassInfo().schema;
  SerializeFrameRecord(ar, schema);
}

void CTextFrame::SerializeFrameRecord(CArchive& ar, int schema) {
  CTextObj::Serialize(ar);
  ar.DWord(left_side_);
  ar.DWord(top_side_);
  ar.DWord(right_side_);
  ar.DWord(bottom_side_);
  ar.DWord(border_style_);
  ar.DWord(border_color_);
  ar.DWord(border_width_);
  ar.DWord(frame_kind_);
  ar.DWord(linked_object_);
  // Layout 2000 ends here, and no other layout is known to carry more.
  if (schema == kFrameSchemaWithWrap) SerializeWrapBlock(ar);
}

std::unique_ptr<CBasicObj> CTextFrame::Clone() const {
  auto copy = std::make_unique<CTextFrame>();
  CopyBaseInto(*copy);
  return copy;
}

void CTextFrame::CopyFrom(const CBasicObj& other) {
  CTextObj::CopyFrom(other);
  const auto* frame = DynamicCast<CTextFrame>(&other);
  if (!frame || frame == this) return;
  linked_object_ = frame->linked_object_;
  frame_kind_ = frame->frame_kind_;
  set_side_flags(frame->side_flags());
  border_style_ = frame->border_style_;
  border_color_ = frame->border_color_;
  border_width_ = frame->border_width_;
}

void CTextFrame::set_side_flags(const CRect& sides) {
  left_side_ = sides.left;
  top_side_ = sides.top;
  right_side_ = sides.right;
  bottom_side_ = sides.bottom;
}

}  // namespace vantre
