/*
 * Stores and copies the fill settings of objects with an interior. Serialize writes the fill
 * fields only for a filled object. Clone and RestoreFrom share CopyFillInto, which deep-copies the
 * picture and makes the target the copy's parent.
 */
#include "engine/objects/filled_obj.h"

#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CFilledObj, CBasicObj, 2000);

void CFilledObj::Serialize(CArchive& ar) {
  CBasicObj::Serialize(ar);
  ar.DWord(no_fill_);
  // An unfilled object stops here, so loading leaves its colour, pattern and hatch at their
  // defaults.
  if (no_fill_ != 0) return;
  ar.Object(fill_picture_);
  if (ar.IsLoading() && fill_picture_) fill_picture_->SetParent(this);
  ar.DWord(fill_color_);
  ar.DWord(fill_pattern_);
  ar.DWord(hatch_color_);
}

std::unique_ptr<CBasicObj> CFilledObj::Clone() const {
  auto copy = std::make_unique<CFilledObj>();
  CopyBaseInto(*copy);
  CopyFillInto(*copy);
  return copy;
}

void CFilledObj::RestoreFrom(const CBasicObj& snapshot) {
  CBasicObj::RestoreFrom(snapshot);
  // A snapshot of another class leaves this object's fill as it was.
  if (const auto* filled = DynamicCast<CFilledObj>(&snapshot)) filled->CopyFillInto(*this);
}

void CFilledObj::CopyFillInto(CFilledObj& target) const {
  target.no_fill_ = no_fill_;
  target.fill_picture_ = fill_picture_ ? fill_picture_->Clone() : nullptr;
  if (target.fill_picture_) target.fill_picture_->SetParent(&target);
  target.fill_color_ = fill_color_;
  target.fill_pattern_ = fill_pattern_;
  target.hatch_color_ = hatch_color_;
}

void CFilledObj::SetFillColor(COLORREF color) {
  fill_color_ = color;
  fill_picture_.reset();
}

void CFilledObj::SetFillPicture(std::unique_ptr<CBasicObj> picture) {
  fill_picture_ = std::move(picture);
  // A null picture removes the old one but leaves NoFill unchanged.
  if (!fill_picture_) return;
  no_fill_ = 0;
  CRect r = GetRect();
  // The picture sits at its parent's origin: an object at (100,200)-(400,350) gives the picture
  // (0,0)-(300,150).
  fill_picture_->SetRect(0, 0, r.Width(), r.Height());
  fill_picture_->SetParent(this);
}

}  // namespace vantre
