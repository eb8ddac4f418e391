/*
 * Builds, stores, copies, draws and lays out a round seal made of parts it owns: a ring, a star,
 * character objects along an upper and a lower arc, and up to two bottom text boxes. Each part's
 * rectangle is relative to the seal's top-left, so Draw shifts the viewport there and layout uses
 * only the seal's size. Format setters change the parts and then call RelayoutSeal, which
 * re-measures the characters, recentres the star, widens the bottom boxes and places the arcs.
 * AdoptParts runs whenever parts are made, read or copied, so each part has the seal as its
 * parent.
 */
#include "engine/seals/seal.h"

#include "engine/objects/paint_context.h"
#include "engine/seals/seal_mark.h"
#include "engine/seals/seal_text.h"
#include "engine/shapes/draw_rect.h"
#include "engine/shapes/shape_paint.h"
#include "engine/shapes/shape_record.h"
#include "engine/text/char_format.h"
#include "engine/text/font_size.h"
#include "engine/text/rotate_char.h"
#include "engine/text/row_format.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_host.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CSeal, CBasicObj, 2004);

namespace {

// These are the schemas at which each optional record block first appears; the class itself is
// declared with 2004.
constexpr int kOldestSealSchema = 2000;
constexpr int kFirstWithWrap = 2001;
constexpr int kFirstWithSecondBottom = 2002;
constexpr int kFirstWithName = 2003;
constexpr int kFirstWithUsePassword = 2004;

// Where new bottom texts start: so far above the seal's bottom edge.
constexpr int32_t kBottom1Rise = 130;
// On a seal 390 high, the first box therefore spans 260 to 390 and the second 290 to 390.
constexpr int32_t kBottom2Rise = 100;
// A bottom text box is as high as its font plus this (0.1 mm).
constexpr int32_t kBottomBoxExtra = 50;

// What the getters of an empty arc or a missing bottom box answer.
constexpr int32_t kEmptyWeight = 400;
constexpr int32_t kEmptyWidthScale = 100;
constexpr int32_t kEmptyUnderline = -1;
constexpr int32_t kEmptySizeCode = -9;

// The star fills the middle half of the seal in each direction and uses only the seal's width and
// height, since its rectangle is relative. For example, a 390 by 390 seal gives {97, 97, 292,
// 292}. It is filled red and has no outline.
std::unique_ptr<CDrawRect> MakeStar(const CRect& seal) {
  const int32_t w = seal.Width(), h = seal.Height();
  auto star = std::make_unique<CDrawRect>(kShapeFivePointedStar,
                                          CRect{w / 4, h / 4, w / 2 + w / 4, h / 2 + h / 4});
  star->SetFillColor(kSealRed);
  star->SetNoFill(0);
  star->SetLineStyle(kNoLineStyle);
  return star;
}

// An empty part stays empty. Otherwise the clone is cast back to T, so Clone must return an object
// of the part's own class.
template <typename T>
std::unique_ptr<T> CloneAs(const std::unique_ptr<T>& part) {
  if (!part) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(part->Clone().release()));
}

// Reads into a temporary and rejects any null entry before replacing `chars`. A bad record
// therefore throws with the seal's arrays untouched, and AdoptParts, Draw and layout can
// dereference every character without checking.
void ReadChars(CArchive& ar, CSeal::Chars& chars) {
  CSeal::Chars read;
  ar.SerializeArray(read);
  for (const auto& c : read) {
    if (!c) throw ArchiveError(ArchiveCause::BadFormat, "a seal character that is missing");
  }
  chars = std::move(read);
}

int32_t BottomBoxHeight(const CTextFrame& box) {
  // For example, a font height of 420 gives 42 + 50 = 92.
  return box.GetFontHeight() / 10 + kBottomBoxExtra;
}

}  // namespace

CSeal::CSeal() = default;
CSeal::CSeal(const CRect& rect) : CBasicObj(rect) {}
CSeal::~CSeal() = default;

void CSeal::Serialize(CArchive& ar) {
  // Fields up to the mark appear in every schema and must stay in this order. Each later block is
  // read or written only from the schema that added it.
  const int schema = RecordSchema(ar, kClass, kOldestSealSchema);
  CBasicObj::Serialize(ar);
  if (ar.IsLoading()) {
    ReadChars(ar, upper_chars_);
    ReadChars(ar, lower_chars_);
  } else {
    ar.WriteArray(upper_chars_);
    ar.WriteArray(lower_chars_);
  }
  ar.Object(outer_circle_);
  ar.Object(star_);
  ar.DWord(upper_radius_);
  ar.DWord(upper_step_);
  ar.DWord(lower_radius_);
  ar.DWord(lower_step_);
  ar.Object(bottom_text1_);
  ar.Text(edit_password_);
  ar.DWord(seal_mark_);
  if (schema >= kFirstWithWrap) SerializeWrapBlock(ar);
  if (schema >= kFirstWithSecondBottom) ar.Object(bottom_text2_);
  if (schema >= kFirstWithName) SerializeObjectName(ar);
  if (schema >= kFirstWithUsePassword) ar.Text(use_password_);
  // upper_start_ is not in the record, so a loaded seal starts its ellipse text at 0. The parts
  // just read then get this seal as their parent.
  if (ar.IsLoading()) {
    upper_start_ = 0;
    AdoptParts();
  }
}

void CSeal::AdoptParts() {
  for (CBasicObj* part :
       {static_cast<CBasicObj*>(outer_circle_.get()), static_cast<CBasicObj*>(star_.get()),
        static_cast<CBasicObj*>(bottom_text1_.get()),
        static_cast<CBasicObj*>(bottom_text2_.get())}) {
    if (part) part->SetParent(this);
  }
  for (const auto& c : upper_chars_) c->SetParent(this);
  for (const auto& c : lower_chars_) c->SetParent(this);
}

void CSeal::BuildDefaultLook(const std::string& text) {
  // The ring fills the seal's own rectangle in relative coordinates, wherever the seal sits.
  const CRect own{0, 0, rect_.Width(), rect_.Height()};
  outer_circle_ = std::make_unique<CDrawRect>(kShapeEllipse, own);
  outer_circle_->SetLineColor(kSealRed);
  outer_circle_->SetLineStyle(kSealRingStyle);
  star_ = MakeStar(rect_);
  AdoptParts();
  // An empty text leaves the arcs and the mark as they were; only a non-empty text draws a new
  // mark.
  if (!text.empty()) {
    SetArcText(SealArc::Upper, text);
    seal_mark_ = DrawSealMark();
  }
}

std::unique_ptr<CBasicObj> CSeal::Clone() const {
  auto copy = std::make_unique<CSeal>();
  CopyBaseInto(*copy);
  return copy;
}

void CSeal::CopyFrom(const CBasicObj& other) {
  CBasicObj::CopyFrom(other);
  const auto* seal = DynamicCast<CSeal>(&other);
  // For a CSeal source, the old parts are dropped and replaced by clones of the source's parts,
  // which are then adopted.
  if (!seal || seal == this) return;
  seal_mark_ = seal->seal_mark_;
  edit_password_ = seal->edit_password_;
  use_password_ = seal->use_password_;
  // A copy that kept the numbers of a new seal would move its characters at the next re-layout.
  upper_radius_ = seal->upper_radius_;
  upper_step_ = seal->upper_step_;
  lower_radius_ = seal->lower_radius_;
  lower_step_ = seal->lower_step_;
  upper_start_ = seal->upper_start_;
  outer_circle_ = CloneAs(seal->outer_circle_);
  star_ = CloneAs(seal->star_);
  bottom_text1_ = CloneAs(seal->bottom_text1_);
  bottom_text2_ = CloneAs(seal->bottom_text2_);
  upper_chars_.clear();
  lower_chars_.clear();
  for (const auto& c : seal->upper_chars_) upper_chars_.push_back(CloneAs(c));
  for (const auto& c : seal->lower_chars_) lower_chars_.push_back(CloneAs(c));
  AdoptParts();
}

void CSeal::Draw(PaintContext& pc) const {
  if (!IsDrawn(pc, *this)) return;
  Canvas& canvas = pc.canvas;
  canvas.Save();
  const CPoint origin = canvas.ViewportOrigin();
  const CPoint own = pc.ToDevice(rect_.TopLeft());
  // The viewport origin moves by the seal's top-left in device units, so parts drawn with relative
  // rectangles land on the seal. Restore puts the origin back before the base draw.
  canvas.SetViewportOrigin({origin.x + own.x, origin.y + own.y});
  canvas.SetBackground(false, 0);
  canvas.SetBrush(BrushSpec{});
  if (outer_circle_) outer_circle_->Draw(pc);
  if (star_) star_->Draw(pc);
  if (bottom_text1_) bottom_text1_->Draw(pc);
  if (bottom_text2_) bottom_text2_->Draw(pc);
  // Characters are drawn last, over the star and the bottom texts.
  for (const auto& c : upper_chars_) c->Draw(pc);
  for (const auto& c : lower_chars_) c->Draw(pc);
  canvas.Restore();
  CBasicObj::Draw(pc);
}

CTextFrame* CSeal::bottom_text(int which) const {
  // Any number other than 2 selects the first box.
  return which == 2 ? bottom_text2_.get() : bottom_text1_.get();
}

void CSeal::ShowStar(bool shown) {
  // Hiding deletes the star. Showing always makes a fresh one, so any earlier star's size and
  // colour are lost.
  if (!shown) {
    star_.reset();
    return;
  }
  // A new star is red whatever the seal's colour, as a new seal's is.
  star_ = MakeStar(rect_);
  star_->SetParent(this);
}

std::string CSeal::JoinChars(SealArc arc) const { return JoinSealChars(ArcChars(arc)); }

void CSeal::SetArcText(SealArc arc, const std::string& text) {
  // Creates one character per piece returned by SplitSealChars, each red and parented, and then
  // lays out only this arc.
  Chars& chars = ArcChars(arc);
  chars.clear();
  for (const std::string& character : SplitSealChars(text)) {
    chars.push_back(MakeSealChar(character, kSealRed));
    chars.back()->SetParent(this);
  }
  LayOutArc(arc);
}

void CSeal::LayOutArc(SealArc arc) {
  // The centre comes from the seal's size, not its position; for example, 390 by 390 gives (195,
  // 195).
  const CPoint centre{rect_.Width() / 2, rect_.Height() / 2};
  if (arc == SealArc::Upper) {
    ArcLayout(upper_chars_, centre, upper_radius_, upper_step_, arc);
  } else {
    ArcLayout(lower_chars_, centre, lower_radius_, lower_step_, arc);
  }
}

void CSeal::SetArcNumbers(SealArc arc, int32_t radius, int32_t step) {
  (arc == SealArc::Upper ? upper_radius_ : lower_radius_) = radius;
  (arc == SealArc::Upper ? upper_step_ : lower_step_) = step;
  // A full re-layout is used rather than LayOutArc, so on a non-square seal the upper text takes
  // the ellipse path.
  RelayoutSeal();
}

void CSeal::SetBottomText(int which, const std::string& text) {
  std::unique_ptr<CTextFrame>& box = BottomSlot(which);
  if (text.empty()) {
    box.reset();
    return;
  }
  // A missing box is made to span the full width from h - rise to the bottom edge. An existing box
  // keeps its place, and only its text is set, in its default format recoloured red.
  if (!box) {
    const int32_t w = rect_.Width(), h = rect_.Height();
    const int32_t rise = which == 2 ? kBottom2Rise : kBottom1Rise;
    box = std::make_unique<CTextFrame>(CRect{0, h - rise, w, h});
    box->SetParent(this);
    box->mutable_default_row_format().Alignment = kAlignCenter;
  }
  CharFormat format = box->default_char_format();
  format.FontColor = kSealRed;
  SetFrameText(*box, text, format);
}

// --- Arc formats
// ----------------------------------------------------------------------------------

template <typename Apply>
void CSeal::ForArc(SealArc arc, Apply apply) {
  // Each character is changed first; RelayoutSeal then re-measures them all, since face, size,
  // weight or scale can change their extent.
  for (const auto& c : ArcChars(arc)) apply(*c);
  RelayoutSeal();
}

void CSeal::SetArcWeight(SealArc arc, int32_t v) {
  ForArc(arc, [v](CRotateChar& c) { c.SetWeight(nullptr, v); });
}
int32_t CSeal::GetArcWeight(SealArc arc) const {
  // Arc getters read the first character only, so an arc with mixed formats reports its first
  // character's. An empty arc answers the fixed defaults, for example weight 400.
  return ArcChars(arc).empty() ? kEmptyWeight : ArcChars(arc).front()->GetWeight();
}
void CSeal::SetArcItalic(SealArc arc, int32_t v) {
  ForArc(arc, [v](CRotateChar& c) { c.SetItalic(nullptr, v); });
}
int32_t CSeal::GetArcItalic(SealArc arc) const {
  return ArcChars(arc).empty() ? 0 : ArcChars(arc).front()->GetItalic();
}
void CSeal::SetArcColor(SealArc arc, COLORREF v) {
  ForArc(arc, [v](CRotateChar& c) { c.SetFontColor(nullptr, v); });
}
COLORREF CSeal::GetArcColor(SealArc arc) const {
  return ArcChars(arc).empty() ? 0 : ArcChars(arc).front()->GetFontColor();
}
void CSeal::SetArcFaceName(SealArc arc, const std::string& face) {
  ForArc(arc, [&face](CRotateChar& c) { c.SetFontName(nullptr, face); });
}
std::string CSeal::GetArcFaceName(SealArc arc) const {
  return ArcChars(arc).empty() ? std::string(kDefaultFaceName)
                               : ArcChars(arc).front()->GetFontName();
}
void CSeal::SetArcUnderline(SealArc arc, int32_t v) {
  ForArc(arc, [v](CRotateChar& c) { c.SetUnderLine(nullptr, v); });
}
int32_t CSeal::GetArcUnderline(SealArc arc) const {
  return ArcChars(arc).empty() ? kEmptyUnderline : ArcChars(arc).front()->GetUnderLine();
}
void CSeal::SetArcStrikeOut(SealArc arc, int32_t v) {
  ForArc(arc, [v](CRotateChar& c) { c.SetDeleteLine(nullptr, v); });
}
int32_t CSeal::GetArcStrikeOut(SealArc arc) const {
  return ArcChars(arc).empty() ? 0 : ArcChars(arc).front()->GetDeleteLine();
}
void CSeal::SetArcWidthScale(SealArc arc, int32_t v) {
  ForArc(arc, [v](CRotateChar& c) { c.SetCharScale(nullptr, v); });
}
int32_t CSeal::GetArcWidthScale(SealArc arc) const {
  return ArcChars(arc).empty() ? kEmptyWidthScale : ArcChars(arc).front()->GetCharScale();
}
void CSeal::SetArcSizeCode(SealArc arc, int32_t v) {
  ForArc(arc, [v](CRotateChar& c) { c.SetFontNum(nullptr, v); });
}
int32_t CSeal::GetArcSizeCode(SealArc arc) const {
  return ArcChars(arc).empty() ? kEmptySizeCode : ArcChars(arc).front()->GetFontNum();
}
int32_t CSeal::GetArcFontHeight(SealArc arc) const {
  // An empty arc converts the default size code into a height instead of answering a fixed number.
  return ArcChars(arc).empty() ? FontNumToHeight(kEmptySizeCode)
                               : ArcChars(arc).front()->GetFontHeight();
}

// --- Bottom formats
// -------------------------------------------------------------------------------

void CSeal::SetBottomWeight(int which, int32_t v) {
  // Bottom setters do nothing when the chosen box is missing.
  if (CTextFrame* box = bottom_text(which)) box->SetWeight(nullptr, v);
}
int32_t CSeal::GetBottomWeight(int which) const {
  const CTextFrame* box = bottom_text(which);
  return box ? box->GetWeight() : kEmptyWeight;
}
void CSeal::SetBottomItalic(int which, int32_t v) {
  if (CTextFrame* box = bottom_text(which)) box->SetItalic(nullptr, v);
}
int32_t CSeal::GetBottomItalic(int which) const {
  const CTextFrame* box = bottom_text(which);
  return box ? box->GetItalic() : 0;
}
void CSeal::SetBottomFaceName(int which, const std::string& face) {
  if (CTextFrame* box = bottom_text(which)) box->SetFontName(nullptr, face);
}
std::string CSeal::GetBottomFaceName(int which) const {
  const CTextFrame* box = bottom_text(which);
  return box ? box->GetFontName() : std::string(kDefaultFaceName);
}
void CSeal::SetBottomWidthScale(int which, int32_t v) {
  if (CTextFrame* box = bottom_text(which)) box->SetCharScale(nullptr, v);
}
int32_t CSeal::GetBottomWidthScale(int which) const {
  const CTextFrame* box = bottom_text(which);
  return box ? box->GetCharScale() : kEmptyWidthScale;
}
void CSeal::SetBottomColor(int which, COLORREF v) {
  if (CTextFrame* box = bottom_text(which)) box->SetFontColor(nullptr, v);
}
void CSeal::SetBottomSizeCode(int which, int32_t v) {
  CTextFrame* box = bottom_text(which);
  if (!box) return;
  box->SetFontNum(nullptr, v);
  // The top stays where it is and the bottom follows the new font. For example, a font height of
  // 420 puts the bottom 92 below the top.
  box->SetBottom(box->GetTop() + BottomBoxHeight(*box));
}
int32_t CSeal::GetBottomSizeCode(int which) const {
  const CTextFrame* box = bottom_text(which);
  return box ? box->GetFontNum() : kEmptySizeCode;
}
void CSeal::SetBottomTop(int which, int32_t top) {
  CTextFrame* box = bottom_text(which);
  if (!box) return;
  box->SetRect(box->GetLeft(), top, box->GetRight(), top + BottomBoxHeight(*box));
}

// --- Whole seal
// -----------------------------------------------------------------------------------

void CSeal::SetSealColor(COLORREF colour) {
  // Recolours every present part without a re-layout; missing bottom boxes are skipped inside
  // SetBottomColor.
  if (outer_circle_) outer_circle_->SetLineColor(colour);
  if (star_) star_->SetFillColor(colour);
  for (const auto& c : lower_chars_) c->SetFontColor(nullptr, colour);
  for (const auto& c : upper_chars_) c->SetFontColor(nullptr, colour);
  SetBottomColor(1, colour);
  SetBottomColor(2, colour);
}

void CSeal::SetOuterRadius(int32_t radius) {
  if (!outer_circle_) return;
  // Keeps the top-left and makes the seal a 2r square; for example, radius 195 gives 390 by 390. A
  // seal without a ring is left unchanged.
  rect_ = {rect_.left, rect_.top, rect_.left + 2 * radius, rect_.top + 2 * radius};
  outer_circle_->SetRect(0, 0, 2 * radius, 2 * radius);
  RelayoutSeal();
}

void CSeal::SetStarRadius(int32_t radius) {
  if (!star_) return;
  const int32_t cx = rect_.Width() / 2, cy = rect_.Height() / 2;
  // For example, radius 100 on a 390 seal gives {95, 95, 295, 295}.
  star_->SetRect(cx - radius, cy - radius, cx + radius, cy + radius);
  RelayoutSeal();
}

void CSeal::RelayoutSeal(TextHost* host) {
  // Characters are re-measured first, so the arc layout below uses their current sizes.
  for (const auto& c : upper_chars_) FitCharToFont(*c);
  for (const auto& c : lower_chars_) FitCharToFont(*c);
  const CPoint centre{rect_.Width() / 2, rect_.Height() / 2};
  if (star_) star_->SetRect(CentredAt(star_->GetRect(), centre));
  for (CTextFrame* box : {bottom_text1_.get(), bottom_text2_.get()}) {
    if (!box) continue;
    // Each box keeps its top and bottom but spans the seal's width. The flag marks its rows to be
    // laid out again.
    box->SetRect(0, box->GetTop(), rect_.Width(), box->GetBottom());
    box->needs_first_layout = true;
  }
  // Only a square seal places both arcs on circles. Otherwise only the upper characters follow the
  // ellipse from upper_start_, and the lower ones keep their places.
  if (rect_.Width() == rect_.Height()) {
    LayOutArc(SealArc::Upper);
    LayOutArc(SealArc::Lower);
  } else {
    EllipseLayout(upper_chars_, rect_.Size(), upper_radius_, upper_step_, upper_start_);
  }
  if (host) LayOutTexts(*host);
}

void CSeal::LayOutTexts(TextHost& host) {
  for (CTextFrame* box : {bottom_text1_.get(), bottom_text2_.get()}) {
    if (box) box->ReflowFrom(host, 0, false);
  }
}

}  // namespace vantre
