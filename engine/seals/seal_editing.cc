/*
 * Connects a seal to its editing dialog. SealEditing holds the seal, an optional view and text
 * host, and the storable check. Arcs are chosen by an int: 1 means lower and any other value
 * upper. Most setters invalidate the seal's old area, change the seal through CSeal, then call
 * Changed, which invalidates again, optionally re-lays the seal with the host and marks the view
 * modified. EditSeal asks for the edit password when told to and one is set, then hands a
 * SealEditing on its stack to the dialog.
 */
#include "engine/seals/seal_editing.h"

#include <utility>

#include "engine/objects/object_view.h"
#include "engine/seals/seal.h"
#include "engine/seals/seal_text.h"
#include "engine/seals/seal_use.h"
#include "engine/shapes/draw_rect.h"
#include "engine/text/text_frame.h"

namespace vantre {
namespace {

// These are the weights and width scales that the dialog's on/off choices map to; tall means 80.
constexpr int32_t kBold = 700;
constexpr int32_t kNormal = 400;
constexpr int32_t kTallScale = 80;
constexpr int32_t kPlainScale = 100;
// A seal without a star shows this radius for the star (15 mm).
constexpr int32_t kNoStarRadius = 150;

SealArc ArcOf(int arc) { return arc == 1 ? SealArc::Lower : SealArc::Upper; }

}  // namespace

SealEditing::SealEditing(CSeal& seal, ObjectView* view, TextHost* host,
                         PasswordStorableCheck storable)
    : seal_(seal), view_(view), host_(host), storable_(std::move(storable)) {}

void SealEditing::Changed(bool relayout) {
  // The area is invalidated both before and after the optional re-layout, since re-layout can move
  // parts out of the old area.
  seal_.Invalidate(view_);
  if (relayout) seal_.RelayoutSeal(host_);
  seal_.Invalidate(view_);
  if (view_) view_->SetModified();
}

std::string SealEditing::ArcText(int arc) const { return seal_.GetArcText(ArcOf(arc)); }
void SealEditing::SetArcText(int arc, const std::string& text) {
  seal_.Invalidate(view_);
  seal_.SetArcText(ArcOf(arc), text);
  Changed(false);
}
std::string SealEditing::ArcFace(int arc) const { return seal_.GetArcFaceName(ArcOf(arc)); }
void SealEditing::SetArcFace(int arc, const std::string& face) {
  seal_.Invalidate(view_);
  seal_.SetArcFaceName(ArcOf(arc), face);
  Changed(false);
}
int32_t SealEditing::ArcSizeCode(int arc) const { return seal_.GetArcSizeCode(ArcOf(arc)); }
void SealEditing::SetArcSizeCode(int arc, int32_t code) {
  seal_.Invalidate(view_);
  seal_.SetArcSizeCode(ArcOf(arc), code);
  Changed(false);
}
// Any weight other than 400 reads as bold, for example 600, whereas BottomTall needs exactly 80.
bool SealEditing::ArcBold(int arc) const { return seal_.GetArcWeight(ArcOf(arc)) != kNormal; }
void SealEditing::SetArcBold(int arc, bool bold) {
  seal_.Invalidate(view_);
  seal_.SetArcWeight(ArcOf(arc), bold ? kBold : kNormal);
  Changed(false);
}
int32_t SealEditing::ArcWidthScale(int arc) const { return seal_.GetArcWidthScale(ArcOf(arc)); }
void SealEditing::SetArcWidthScale(int arc, int32_t percent) {
  seal_.Invalidate(view_);
  seal_.SetArcWidthScale(ArcOf(arc), percent);
  Changed(false);
}
int32_t SealEditing::ArcSpacing(int arc) const {
  // Spacing is the step divided by ten; a step of 200 shows as 20.
  return (arc == 1 ? seal_.lower_step() : seal_.upper_step()) / 10;
}
void SealEditing::SetArcSpacing(int arc, int32_t degrees) {
  seal_.Invalidate(view_);
  // The radius is kept, and the spacing is stored back in step units, so 20 becomes 200.
  seal_.SetArcNumbers(ArcOf(arc), ArcRadius(arc), degrees * 10);
  Changed(true);
}
int32_t SealEditing::ArcRadius(int arc) const {
  return arc == 1 ? seal_.lower_radius() : seal_.upper_radius();
}
void SealEditing::SetArcRadius(int arc, int32_t radius) {
  seal_.Invalidate(view_);
  // The step is rebuilt from ArcSpacing, so a step of 205 is written back as 200.
  seal_.SetArcNumbers(ArcOf(arc), radius, ArcSpacing(arc) * 10);
  Changed(true);
}

bool SealEditing::HasRing() const { return seal_.outer_circle() != nullptr; }
// This is half the seal's width, answered even when the seal has no ring.
int32_t SealEditing::RingRadius() const { return seal_.GetRect().Width() / 2; }
void SealEditing::SetRingRadius(int32_t radius) {
  seal_.Invalidate(view_);
  seal_.SetOuterRadius(radius);
  Changed(true);
}
int32_t SealEditing::RingLineStyle() const {
  return seal_.outer_circle() ? seal_.outer_circle()->GetLineStyle() : kSealRingStyle;
}
void SealEditing::SetRingLineStyle(int32_t style) {
  // Without a ring the style does not change, yet the view is still marked modified.
  if (CDrawRect* ring = seal_.outer_circle()) ring->SetLineStyle(style);
  Changed(false);
}
bool SealEditing::HasStar() const { return seal_.star() != nullptr; }
void SealEditing::ShowStar(bool shown) {
  seal_.ShowStar(shown);
  Changed(false);
}
int32_t SealEditing::StarRadius() const {
  return seal_.star() ? seal_.star()->GetRect().Width() / 2 : kNoStarRadius;
}
void SealEditing::SetStarRadius(int32_t radius) {
  seal_.SetStarRadius(radius);
  Changed(true);
}
COLORREF SealEditing::SealColour() const {
  // The ring's line colour stands for the seal's colour; without a ring, red is answered.
  return seal_.outer_circle() ? seal_.outer_circle()->GetLineColor() : kSealRed;
}
void SealEditing::SetSealColour(COLORREF colour) {
  seal_.SetSealColor(colour);
  Changed(false);
}
void SealEditing::ChangeEditPassword() {
  // The view is marked modified only when the change went through and there is a view.
  if (ChangeSealEditPassword(seal_, storable_) && view_) view_->SetModified();
}

std::string SealEditing::BottomText(int which) const {
  const CTextFrame* box = seal_.bottom_text(which);
  return box ? box->GetText() : std::string();
}
void SealEditing::SetBottomText(int which, const std::string& text) {
  seal_.Invalidate(view_);
  seal_.SetBottomText(which, text);
  Changed(true);
}
std::string SealEditing::BottomFace(int which) const { return seal_.GetBottomFaceName(which); }
void SealEditing::SetBottomFace(int which, const std::string& face) {
  seal_.SetBottomFaceName(which, face);
  Changed(true);
}
int32_t SealEditing::BottomSizeCode(int which) const { return seal_.GetBottomSizeCode(which); }
void SealEditing::SetBottomSizeCode(int which, int32_t code) {
  seal_.Invalidate(view_);
  seal_.SetBottomSizeCode(which, code);
  Changed(true);
}
bool SealEditing::BottomBold(int which) const { return seal_.GetBottomWeight(which) != kNormal; }
void SealEditing::SetBottomBold(int which, bool bold) {
  seal_.SetBottomWeight(which, bold ? kBold : kNormal);
  Changed(true);
}
int32_t SealEditing::BottomTop(int which) const {
  const CTextFrame* box = seal_.bottom_text(which);
  return box ? box->GetTop() : 0;
}
void SealEditing::SetBottomTop(int which, int32_t top) {
  seal_.Invalidate(view_);
  seal_.SetBottomTop(which, top);
  Changed(true);
}
bool SealEditing::BottomTall(int which) const {
  return seal_.GetBottomWidthScale(which) == kTallScale;
}
void SealEditing::SetBottomTall(int which, bool tall) {
  seal_.SetBottomWidthScale(which, tall ? kTallScale : kPlainScale);
  Changed(true);
}

uint32_t SealEditing::Mark() const { return seal_.seal_mark(); }

void EditSeal(CSeal& seal, ObjectView* view, TextHost* host, const PasswordStorableCheck& storable,
              bool askPassword) {
  // The password is asked only when requested and one is set. A refused password returns before
  // any dialog opens.
  if (askPassword && !seal.GetEditPassword().empty() &&
      !AskSealEditPassword(seal.GetEditPassword(), seal.seal_mark()))
    return;
  // The editing object refers to `seal` and to the view and host for as long as the dialog runs.
  SealEditing editing(seal, view, host, storable);
  Ui().EditSealDialog(editing);
}

}  // namespace vantre
