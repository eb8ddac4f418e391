// The square seal: a text frame with the look of a stamp, whose text is edited only after its
// password was given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/text_frame.h"

namespace vantre {

// The size of a new square seal (0.1 mm) and its text's size code.
constexpr int32_t kSquareSealWidth = 200;
constexpr int32_t kSquareSealHeight = 230;
constexpr int32_t kSquareSealSizeCode = 24;
// The border of a new square seal: thick outer and thin inner line.
constexpr int32_t kSquareSealBorderStyle = 104;

class CRectSeal : public CTextFrame {
  VANTRE_DECLARE_CLASS(CRectSeal)

 public:
  CRectSeal() = default;
  // A seal at `rect` with a new mark.
  explicit CRectSeal(const CRect& rect);

  // Schema 2000 starts with the frame record without its wrap block, 2001 and 2002 with the whole
  // frame record; then the password, the mark and (2002) the use password.
  void Serialize(CArchive& ar) override;
  // A copy with the frame's text and settings, both passwords and the mark; never asks (see CSeal).
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& other) override;

  // The text "方型印章" and the stamp's look: 24 points, red, centred, no top margin, all four
  // sides in red with the thick-and-thin line.
  void ApplyStampLook(const std::string& text);

  // No handle answers unless the text is being edited.
  int HitTest(CPoint point, int32_t tolerance, bool selected) const override;
  // The frame becomes edit-active only while the seal is open (see Open).
  void SetEditActive(ObjectView* view, bool active) override;

  // The password asked before the text is edited, and before the seal is copied.
  void SetPassword(const std::string& text) override { password_ = text; }
  std::string GetPassword() const override { return password_; }
  const std::string& use_password() const { return use_password_; }
  uint32_t seal_mark() const { return seal_mark_; }
  void set_seal_mark(uint32_t mark) { seal_mark_ = mark; }

  // Asks for the password when there is one (showing the mark); true when the text may now be
  // edited. Leaving editing closes the seal again.
  bool Open();
  bool is_open() const { return open_; }

 private:
  // Kept as typed because the file holds them so; nothing shows or logs them.
  std::string password_;
  uint32_t seal_mark_ = 0;
  std::string use_password_;
  bool open_ = false;
};

}  // namespace vantre
