/*
 * A page object that holds a metafile, stores it in an archive and paints it. Drawing plays the
 * metafile clipped to the object's rectangle on the device, then draws the outline and the base
 * object over it. The metafile pointer is kept non-null: it is made in each constructor and
 * replaced by an empty metafile when an archive holds none.
 */
#include "engine/pictures/wmf_frame.h"

#include "engine/base/file_io.h"
#include "engine/objects/paint_context.h"
#include "engine/pictures/image.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CWMFFrame, CBasicObj, 2001);

CWMFFrame::CWMFFrame() : meta_file_(std::make_unique<CMetaFile>()) {}

CWMFFrame::CWMFFrame(const CRect& rect)
    : CBasicObj(rect), meta_file_(std::make_unique<CMetaFile>()) {}

void CWMFFrame::Serialize(CArchive& ar) {
  // Only the current schema is read; any other layout is refused rather than read with the wrong
  // fields.
  if (ar.IsLoading() && ar.GetObjectSchema() != static_cast<int>(kClass.schema))
    throw ArchiveError(ArchiveCause::BadFormat, "unknown metafile frame layout");
  CBasicObj::Serialize(ar);
  // Each DWord call reads or writes depending on the archive's direction, so storing and loading
  // share this order.
  ar.DWord(line_style_);
  ar.DWord(line_color_);
  ar.DWord(line_width_);
  ar.DWord(kept_flag_);
  if (ar.IsStoring()) {
    ar.WriteOwnedObject(meta_file_.get());
    return;
  }
  meta_file_ = ar.ReadOwned<CMetaFile>();
  // A frame always has a metafile, if an empty one.
  if (!meta_file_) meta_file_ = std::make_unique<CMetaFile>();
}

std::unique_ptr<CBasicObj> CWMFFrame::Clone() const {
  auto copy = std::make_unique<CWMFFrame>();
  CopyBaseInto(*copy);
  copy->CopyFrom(*this);
  return copy;
}

void CWMFFrame::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  const auto* frame = DynamicCast<CWMFFrame>(&other);
  // Copying onto itself is skipped, and so is a source that is not a metafile frame; only the base
  // fields are copied then.
  if (!frame || frame == this) return;
  kept_flag_ = frame->kept_flag_;
  *meta_file_ = *frame->meta_file_;
  line_style_ = frame->line_style_;
  line_color_ = frame->line_color_;
  line_width_ = frame->line_width_;
}

void CWMFFrame::Draw(PaintContext& pc) const {
  if (pc.ForPrint() && GetNoPrint() != 0) return;
  const CRect area = pc.ToDevice(rect_).Normalized();
  // Save and Restore pair around the clip so the outline below is not cut by it.
  pc.canvas.Save();
  pc.canvas.IntersectClip(area);
  meta_file_->Draw(pc.canvas, area);
  pc.canvas.Restore();
  DrawFrameOutline(pc, area, line_style_, line_width_, line_color_);
  CBasicObj::Draw(pc);
}

bool CWMFFrame::LoadWmfFile(const std::string& path, int& file_error) {
  // Cleared first, so a failed conversion reports 0 and the caller can tell it from an unopened
  // file.
  file_error = 0;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, file_error)) return false;
  return meta_file_->LoadWmf(bytes);
}

}  // namespace vantre
