/*
 * Stores, copies and edits a square seal: a text frame whose text can be edited only after Open
 * accepts its password. Serialize writes the frame record and then the seal's own fields. CopyFrom
 * adds those fields to the base copy. SetEditActive lets editing start only while Open has set
 * open_.
 */
#include "engine/seals/rect_seal.h"

#include "engine/seals/seal_mark.h"
#include "engine/seals/seal_text.h"
#include "engine/seals/seal_use.h"
#include "engine/shapes/shape_record.h"
#include "engine/text/char_format.h"
#include "engine/text/row_format.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CRectSeal, CTextFrame, 2002);

namespace {
// The frame record of this schema lacks its wrap block.
constexpr int kFrameWithoutWrap = 2000;
constexpr int kFrameWithWrap = 2001;
constexpr int kFirstWithUsePassword = 2002;
}  // namespace

CRectSeal::CRectSeal(const CRect& rect) : CTextFrame(rect), seal_mark_(DrawSealMark()) {}

void CRectSeal::Serialize(CArchive& ar) {
  const int schema = RecordSchema(ar, kClass, kFrameWithoutWrap);
  // Only schema 2000 uses the frame record without its wrap block; 2001 and 2002 both use the
  // whole record.
  SerializeFrameRecord(ar, schema == kFrameWithoutWrap ? kFrameWithoutWrap : kFrameWithWrap);
  ar.Text(password_);
  ar.DWord(seal_mark_);
  // Records older than 2002 leave use_password_ as it was.
  if (schema >= kFirstWithUsePassword) ar.Text(use_password_);
}

std::unique_ptr<CBasicObj> CRectSeal::Clone() const {
  auto copy = std::make_unique<CRectSeal>();
  CopyBaseInto(*copy);
  return copy;
}

void CRectSeal::CopyFrom(const CBasicObj& other) {
  CTextFrame::CopyFrom(other);
  const auto* seal = DynamicCast<CRectSeal>(&other);
  // A source that is not a CRectSeal, or is this seal itself, gets only the frame copy. open_ is
  // never copied.
  if (!seal || seal == this) return;
  password_ = seal->password_;
  seal_mark_ = seal->seal_mark_;
  use_password_ = seal->use_password_;
}

void CRectSeal::ApplyStampLook(const std::string& text) {
  mutable_default_row_format().Alignment = kAlignCenter;
  mutable_box_format().TopMargin = 0;
  set_side_flags({1, 1, 1, 1});
  set_border_color(kSealRed);
  set_border_style(kSquareSealBorderStyle);
  CharFormat format = default_char_format();
  format.FontNum = kSquareSealSizeCode;
  format.FontColor = kSealRed;
  SetFrameText(*this, text, format);
}

int CRectSeal::HitTest(CPoint point, int32_t tolerance, bool selected) const {
  return IsEditActive() ? CTextFrame::HitTest(point, tolerance, selected) : kHandleNone;
}

void CRectSeal::SetEditActive(ObjectView* view, bool active) {
  // Leaving edit mode closes the seal, so the next edit needs Open and its password again.
  // Entering passes true only while open_ is set.
  if (!active) open_ = false;
  CTextFrame::SetEditActive(view, active && open_);
}

bool CRectSeal::Open() {
  // An empty password opens without asking. A refused one leaves open_ unchanged.
  if (!password_.empty() && !AskSealEditPassword(password_, seal_mark_)) return false;
  open_ = true;
  return true;
}

}  // namespace vantre
