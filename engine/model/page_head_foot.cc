/*
 * Implements the header and footer frame: its fixed margins, storing and loading its children,
 * copying, drawing, and where it sits on a sheet's pages. HeadFootPlacement takes its height from
 * the last laid-out row. PlaceHeadFoot therefore reflows the text at the printable width first
 * (when a host is given) and only then places the frame. PlaceHeadFoots does this for the sheet's
 * Header and Footer when they are such frames.
 */
#include "engine/model/page_head_foot.h"

#include <algorithm>

#include "engine/base/muldiv.h"
#include "engine/model/work_form.h"
#include "engine/objects/paint_context.h"
#include "engine/storage/archive.h"
#include "engine/text/paint/text_paint.h"
#include "engine/text/text_host.h"
#include "engine/text/text_row.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CPageHeadFoot, CTextFrame, 2000);

namespace {

constexpr int kHeadFootFrameLayout = 2000;
constexpr int32_t kHeadFootLeftTextMargin = 5;

// The height of the laid-out rows, 0 when there are none.
int32_t TextHeight(const CPageHeadFoot& frame) {
  if (frame.IsEmpty()) return 0;
  // The last row's bottom is relative to the frame; a negative bottom counts as 0. Example: a last
  // row ending at 240 gives 240.
  return std::max(frame.rows().back()->GetRect().bottom, 0);
}

}  // namespace

CPageHeadFoot::CPageHeadFoot() {
  mutable_box_format().LeftMargin = kHeadFootLeftTextMargin;
  mutable_box_format().TopMargin = 0;
  mutable_box_format().RightMargin = 0;
}

std::unique_ptr<CPageHeadFoot> CPageHeadFoot::Make(bool isHeader) {
  auto frame = std::make_unique<CPageHeadFoot>();
  frame->set_is_header(isHeader);
  // The side flags follow the order left, top, right, bottom.
  frame->set_side_flags(isHeader ? CRect{0, 0, 0, 1} : CRect{0, 1, 0, 0});
  return frame;
}

void CPageHeadFoot::Serialize(CArchive& ar) {
  SerializeFrameRecord(ar, kHeadFootFrameLayout);
  if (ar.IsStoring()) {
    ar.WriteArray(children());
    ar.DWord(is_header_);
    return;
  }
  // Children are read into a local list first. The existing ones are removed only after the header
  // flag has also been read. Null entries are dropped, and each kept child is given this frame as
  // its parent.
  std::vector<std::unique_ptr<CBasicObj>> children;
  ar.SerializeArray(children);
  ar.DWord(is_header_);
  RemoveAllChildren();
  for (auto& child : children) {
    if (!child) continue;
    child->SetParent(this);
    mutable_children().push_back(std::move(child));
  }
}

std::unique_ptr<CBasicObj> CPageHeadFoot::Clone() const {
  auto copy = std::make_unique<CPageHeadFoot>();
  CopyBaseInto(*copy);
  return copy;
}

void CPageHeadFoot::CopyFrom(const CBasicObj& other) {
  CTextFrame::CopyFrom(other);
  const auto* frame = DynamicCast<CPageHeadFoot>(&other);
  // A source of another class copies only the base frame state. Copying from itself returns before
  // RemoveAllChildren, which would otherwise empty the list being copied.
  if (!frame || frame == this) return;
  is_header_ = frame->is_header_;
  RemoveAllChildren();
  for (const auto& child : frame->children()) {
    auto copy = child->Clone();
    copy->SetParent(this);
    mutable_children().push_back(std::move(copy));
  }
}

void CPageHeadFoot::Draw(PaintContext& pc) const {
  CTextFrame::Draw(pc);
  Canvas& canvas = pc.canvas;
  canvas.Save();
  // Save and Restore bracket the box transform, so children draw in frame coordinates and the
  // canvas returns to the caller's state.
  EnterBox(pc, *this);
  for (const auto& child : children()) {
    if (child->IsVisible(pc)) child->Draw(pc);
  }
  if (!pc.ForPrint() && IsEditActive()) {
    canvas.SetPen({PenStyle::Dot, 1, 0});
    canvas.SetBrush({});
    canvas.DrawRectangle(BoxDeviceRect(pc, *this));
  }
  canvas.Restore();
}

CRect HeadFootPlacement(const CWorkForm& sheet, const CPageHeadFoot& frame) {
  const CRect area = sheet.PrintableRect();
  const int32_t text = TextHeight(frame);
  if (frame.is_header()) {
    const int64_t position = sheet.PageHeadMargin;
    // Example: header position 150 with text 240 high gives top -90 before clamping and bottom
    // 160; with no text, top 90 and bottom 160.
    const int64_t top = text > 0 ? position - text : position - kEmptyHeadFootHeight;
    return {area.left, ClampToDocument(top), area.right,
            ClampToDocument(position + kHeaderBelowPosition)};
  }
  // Example: page height 2970 and footer margin 150 give top 2820; the bottom is 2820 plus the
  // text height, or 2880 when there is no text.
  const int64_t top = int64_t{sheet.PageHeight} - sheet.PageFootMargin;
  return {area.left, ClampToDocument(top), area.right,
          ClampToDocument(top + (text > 0 ? text : kEmptyHeadFootHeight))};
}

void PlaceHeadFoot(const CWorkForm& sheet, CPageHeadFoot& frame, TextHost* host) {
  if (host) {
    const CRect area = sheet.PrintableRect();
    const CRect now = frame.GetRect();
    // The width is set to the printable area before reflowing so rows break at the width the frame
    // will get; top and bottom stay until placement.
    frame.SetRectRaw(area.left, now.top, area.right, now.bottom);
    frame.ReflowFrom(*host, 0, false);
  }
  // Without a host, placement uses the rows already laid out.
  const CRect r = HeadFootPlacement(sheet, frame);
  frame.SetRectRaw(r.left, r.top, r.right, r.bottom);
}

void PlaceHeadFoots(CWorkForm& sheet, TextHost* host) {
  // A null Header or Footer, or an object of another class, is skipped.
  for (CBasicObj* object : {sheet.Header.get(), sheet.Footer.get()}) {
    if (auto* frame = DynamicCast<CPageHeadFoot>(object)) PlaceHeadFoot(sheet, *frame, host);
  }
}

}  // namespace vantre
