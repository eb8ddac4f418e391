// The round seal: a ring, an optional five-pointed star, a line of text set along an arc above the
// centre and another below it, and up to two straight lines near the bottom, all in one colour.
// Its parts are objects of their own classes, owned by the seal, with rectangles relative to the
// seal's top-left corner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/basic_obj.h"
#include "engine/seals/seal_layout.h"
#include "engine/text/rotate_char.h"

namespace vantre {

class CDrawRect;
class CTextFrame;
class TextHost;

// The size of a new round seal (39 mm) and the numbers of its arcs.
constexpr int32_t kRoundSealSide = 390;
constexpr int32_t kSealArcRadius = 150;
constexpr int32_t kSealArcStep = 200;
// The shape kinds and line style of the ring and star.
constexpr int32_t kSealRingStyle = 101;

class CSeal : public CBasicObj {
  VANTRE_DECLARE_CLASS(CSeal)

 public:
  using Chars = std::vector<std::unique_ptr<CRotateChar>>;

  CSeal();
  explicit CSeal(const CRect& rect);
  ~CSeal() override;

  // Base record, both arcs, ring, star, the four arc numbers, the first bottom text, the edit
  // password and the mark; then, by schema, the wrap block, the second bottom text, the object name
  // and the use password.
  void Serialize(CArchive& ar) override;

  // Ring, star and the upper text `text` in red, laid out, and a new mark.
  void BuildDefaultLook(const std::string& text);

  // No handle responds: the seal moves but is neither resized nor turned with the mouse.
  int HitTest(CPoint, int32_t, bool) const override { return kHandleNone; }
  void MoveHandleTo(int, CPoint, ObjectView*) override {}

  // A copy that holds copies of every part. It never asks for a password: undo snapshots are clones
  // too. Whoever lets a seal leave the document asks first (seal_use.h).
  std::unique_ptr<CBasicObj> Clone() const override;
  // The base settings, the mark, both passwords, the arc numbers and copies of the parts.
  void CopyFrom(const CBasicObj& other) override;

  // The use password, asked before the seal is copied.
  void SetPassword(const std::string& text) override { use_password_ = text; }
  std::string GetPassword() const override { return use_password_; }
  void SetEditPassword(const std::string& text) { edit_password_ = text; }
  const std::string& GetEditPassword() const { return edit_password_; }
  uint32_t seal_mark() const { return seal_mark_; }
  void set_seal_mark(uint32_t mark) { seal_mark_ = mark; }

  // The parts, drawn in this order: ring, star, bottom texts, upper then lower characters.
  void Draw(PaintContext& pc) const override;

  // --- Parts ----------------------------------------------------------------------------------
  CDrawRect* outer_circle() const { return outer_circle_.get(); }
  CDrawRect* star() const { return star_.get(); }
  const Chars& upper_chars() const { return upper_chars_; }
  const Chars& lower_chars() const { return lower_chars_; }
  CTextFrame* bottom_text(int which) const;
  // A new red star in the middle (line style none), or none.
  void ShowStar(bool shown);
  // Replaces the characters of an arc by `text` with the class defaults in red and lays it out.
  void SetArcText(SealArc arc, const std::string& text);
  std::string GetArcText(SealArc arc) const { return JoinChars(arc); }
  // A non-empty text makes the box when missing (at its initial place), sets it centred in red;
  // an empty text deletes it.
  void SetBottomText(int which, const std::string& text);

  int32_t upper_radius() const { return upper_radius_; }
  int32_t upper_step() const { return upper_step_; }
  int32_t lower_radius() const { return lower_radius_; }
  int32_t lower_step() const { return lower_step_; }
  int32_t upper_start() const { return upper_start_; }
  void SetArcNumbers(SealArc arc, int32_t radius, int32_t step);
  void set_upper_start(int32_t degrees) { upper_start_ = degrees; }

  // --- Arc formats: setters reach every character of the arc, then re-lay the seal; getters
  // answer from its first character, or the defaults of an empty arc ----------------------------
  void SetArcWeight(SealArc arc, int32_t value);
  int32_t GetArcWeight(SealArc arc) const;
  void SetArcItalic(SealArc arc, int32_t value);
  int32_t GetArcItalic(SealArc arc) const;
  void SetArcColor(SealArc arc, COLORREF value);
  COLORREF GetArcColor(SealArc arc) const;
  void SetArcFaceName(SealArc arc, const std::string& face);
  std::string GetArcFaceName(SealArc arc) const;
  void SetArcUnderline(SealArc arc, int32_t value);
  int32_t GetArcUnderline(SealArc arc) const;
  void SetArcStrikeOut(SealArc arc, int32_t value);
  int32_t GetArcStrikeOut(SealArc arc) const;
  void SetArcWidthScale(SealArc arc, int32_t value);
  int32_t GetArcWidthScale(SealArc arc) const;
  void SetArcSizeCode(SealArc arc, int32_t value);
  int32_t GetArcSizeCode(SealArc arc) const;
  // In 0.01 mm.
  int32_t GetArcFontHeight(SealArc arc) const;

  // --- Bottom text formats (getters answer the defaults when the box is missing) ---------------
  void SetBottomWeight(int which, int32_t value);
  int32_t GetBottomWeight(int which) const;
  void SetBottomItalic(int which, int32_t value);
  int32_t GetBottomItalic(int which) const;
  void SetBottomFaceName(int which, const std::string& face);
  std::string GetBottomFaceName(int which) const;
  void SetBottomWidthScale(int which, int32_t value);
  int32_t GetBottomWidthScale(int which) const;
  void SetBottomColor(int which, COLORREF value);
  // Also makes the box as high as its font plus 5 mm.
  void SetBottomSizeCode(int which, int32_t value);
  int32_t GetBottomSizeCode(int which) const;
  // Puts the box's top at `top` and its bottom its font height plus 5 mm lower.
  void SetBottomTop(int which, int32_t top);

  // The ring's colour, given to the ring, the star and every text.
  void SetSealColor(COLORREF colour);
  // Makes the seal 2r across (and the ring with it) when it has a ring.
  void SetOuterRadius(int32_t radius);
  // Makes the star 2r across about the centre when there is one.
  void SetStarRadius(int32_t radius);

  // Re-measures the characters, centres the star, stretches the bottom texts across the seal and
  // lays out the arcs: along circles on a square seal, the upper text along the ellipse otherwise.
  // The bottom texts are laid out with `host` when there is one, else when next shown.
  void RelayoutSeal(TextHost* host = nullptr);
  // Lays out the bottom texts' rows.
  void LayOutTexts(TextHost& host);

 private:
  Chars& ArcChars(SealArc arc) { return arc == SealArc::Upper ? upper_chars_ : lower_chars_; }
  const Chars& ArcChars(SealArc arc) const {
    return arc == SealArc::Upper ? upper_chars_ : lower_chars_;
  }
  std::string JoinChars(SealArc arc) const;
  std::unique_ptr<CTextFrame>& BottomSlot(int which) {
    return which == 2 ? bottom_text2_ : bottom_text1_;
  }
  void LayOutArc(SealArc arc);
  template <typename Apply>
  void ForArc(SealArc arc, Apply apply);
  void AdoptParts();

  std::unique_ptr<CDrawRect> outer_circle_;
  std::unique_ptr<CDrawRect> star_;
  Chars upper_chars_;
  int32_t upper_radius_ = kSealArcRadius;
  int32_t upper_step_ = kSealArcStep;
  int32_t upper_start_ = 0;
  Chars lower_chars_;
  int32_t lower_radius_ = kSealArcRadius;
  int32_t lower_step_ = kSealArcStep;
  std::unique_ptr<CTextFrame> bottom_text1_;
  std::unique_ptr<CTextFrame> bottom_text2_;
  // Both passwords are kept as typed because the file holds them so; nothing shows or logs them.
  std::string edit_password_;
  uint32_t seal_mark_ = 0;
  std::string use_password_;
};

}  // namespace vantre
