/*
 * Asks for seal passwords before a seal is used or one of its passwords changed, all through the
 * shared Ui() prompts under one GBK title. ChangePassword serves both the use and the edit
 * password by way of a store callback. SealMayBeUsed recurses into a non-seal object's children,
 * and ObjectsCleared and AllObjectsCleared apply it to lists, passing over null entries.
 */
#include "engine/seals/seal_use.h"

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/objects/basic_obj.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"

namespace vantre {

const std::string& SealPasswordTitle() {
  // Converted to GBK once, on the first call, because the prompts take GBK text.
  static const std::string title = Utf8ToGbk("印章密码");
  return title;
}

bool AskSealEditPassword(const std::string& expected, uint32_t mark) {
  return Ui().AskSealPassword(SealPasswordTitle(), expected, mark);
}

namespace {

// Asks for `current` when there is one, then for the new password in an empty dialog; `store`
// takes the result.
template <typename Store>
bool ChangePassword(const std::string& current, const PasswordStorableCheck& storable,
                    Store store) {
  // An empty current password counts as none, so only a seal that already has one is asked for it
  // first.
  if (!current.empty() && !Ui().AskPassword(SealPasswordTitle(), current)) return false;
  const NewPassword answer = Ui().AskNewPassword(SealPasswordTitle(), {}, storable);
  switch (answer.choice) {
    case NewPassword::Choice::Cancelled: return false;
    // Clearing stores an empty string, which this file reads everywhere as having no password.
    case NewPassword::Choice::Cleared: store(std::string()); return true;
    case NewPassword::Choice::Set: store(answer.text); return true;
  }
  // Reached only for a choice value outside the three handled ones.
  return false;
}

}  // namespace

bool IsSeal(const CBasicObj* object) {
  return DynamicCast<CSeal>(object) || DynamicCast<CRectSeal>(object);
}

bool ChangeSealPassword(CBasicObj& seal, const PasswordStorableCheck& storable) {
  if (!IsSeal(&seal)) return false;
  return ChangePassword(seal.GetPassword(), storable,
                        [&seal](const std::string& text) { seal.SetPassword(text); });
}

bool ChangeSealEditPassword(CBasicObj& seal, const PasswordStorableCheck& storable) {
  auto* round = DynamicCast<CSeal>(&seal);
  if (!round) return false;
  return ChangePassword(round->GetEditPassword(), storable,
                        [round](const std::string& text) { round->SetEditPassword(text); });
}

bool SealMayBeUsed(const CBasicObj& object, bool lookInside) {
  if (IsSeal(&object)) {
    const std::string password = object.GetPassword();
    // A seal's own children are not searched: its password alone decides.
    return password.empty() || Ui().AskPassword(SealPasswordTitle(), password);
  }
  if (!lookInside) return true;
  for (const auto& child : object.children()) {
    if (!SealMayBeUsed(*child, true)) return false;
  }
  return true;
}

std::vector<CBasicObj*> ObjectsCleared(const std::vector<CBasicObj*>& objects, bool lookInside) {
  std::vector<CBasicObj*> cleared;
  for (CBasicObj* object : objects) {
    // Null entries are dropped, and a refused object is dropped while the remaining ones are still
    // asked.
    if (object && SealMayBeUsed(*object, lookInside)) cleared.push_back(object);
  }
  return cleared;
}

bool AllObjectsCleared(const std::vector<const CBasicObj*>& objects) {
  for (const CBasicObj* object : objects) {
    if (object && !SealMayBeUsed(*object)) return false;
  }
  return true;
}

}  // namespace vantre
