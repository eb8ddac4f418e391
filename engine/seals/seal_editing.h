// A round seal as its dialog sees it: every change goes to the seal at once, which is laid out
// again, repainted and marks the document modified.
#pragma once

#include <string>

#include "engine/base/seal_dialog_model.h"
#include "engine/base/ui_services.h"

namespace vantre {

class CSeal;
class ObjectView;
class TextHost;

class SealEditing : public SealDialogModel {
 public:
  // `view` and `host` may be null; `storable` checks new passwords.
  SealEditing(CSeal& seal, ObjectView* view, TextHost* host, PasswordStorableCheck storable);

  std::string ArcText(int arc) const override;
  void SetArcText(int arc, const std::string& text) override;
  std::string ArcFace(int arc) const override;
  void SetArcFace(int arc, const std::string& face) override;
  int32_t ArcSizeCode(int arc) const override;
  void SetArcSizeCode(int arc, int32_t code) override;
  bool ArcBold(int arc) const override;
  void SetArcBold(int arc, bool bold) override;
  int32_t ArcWidthScale(int arc) const override;
  void SetArcWidthScale(int arc, int32_t percent) override;
  int32_t ArcSpacing(int arc) const override;
  void SetArcSpacing(int arc, int32_t degrees) override;
  int32_t ArcRadius(int arc) const override;
  void SetArcRadius(int arc, int32_t radius) override;

  bool HasRing() const override;
  int32_t RingRadius() const override;
  void SetRingRadius(int32_t radius) override;
  int32_t RingLineStyle() const override;
  void SetRingLineStyle(int32_t style) override;
  bool HasStar() const override;
  void ShowStar(bool shown) override;
  int32_t StarRadius() const override;
  void SetStarRadius(int32_t radius) override;
  COLORREF SealColour() const override;
  void SetSealColour(COLORREF colour) override;
  void ChangeEditPassword() override;

  std::string BottomText(int which) const override;
  void SetBottomText(int which, const std::string& text) override;
  std::string BottomFace(int which) const override;
  void SetBottomFace(int which, const std::string& face) override;
  int32_t BottomSizeCode(int which) const override;
  void SetBottomSizeCode(int which, int32_t code) override;
  bool BottomBold(int which) const override;
  void SetBottomBold(int which, bool bold) override;
  int32_t BottomTop(int which) const override;
  void SetBottomTop(int which, int32_t top) override;
  bool BottomTall(int which) const override;
  void SetBottomTall(int which, bool tall) override;

  uint32_t Mark() const override;

 private:
  // After a change: the seal laid out again when asked, repainted, the document modified.
  void Changed(bool relayout);

  CSeal& seal_;
  ObjectView* view_;
  TextHost* host_;
  PasswordStorableCheck storable_;
};

// "&E.编辑印章...": the edit password when the seal has one (with its mark), then the dialog.
// `askPassword` false skips the password, for a seal just inserted.
void EditSeal(CSeal& seal, ObjectView* view, TextHost* host, const PasswordStorableCheck& storable,
              bool askPassword = true);

}  // namespace vantre
