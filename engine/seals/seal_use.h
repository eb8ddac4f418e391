// The passwords that guard a seal's use. A seal with a password leaves its document or sheet only
// after the password was typed: copied as an object, with its sheet, with its page, or taken into
// a group. Every path that lets a seal out asks here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"

namespace vantre {

class CBasicObj;

// "印章密码" and the prompt of the use password, GBK.
const std::string& SealPasswordTitle();

// The edit prompt, which shows the seal's mark: true when `expected` was typed.
bool AskSealEditPassword(const std::string& expected, uint32_t mark);

// Whether `object` is a round or square seal.
bool IsSeal(const CBasicObj* object);

// Changes the password `GetPassword` answers (a round seal's use password, a square seal's
// password). The current one is asked for first when there is one; the setting dialog then opens
// empty, so that the password is never shown. False when anything was cancelled or refused.
bool ChangeSealPassword(CBasicObj& seal, const PasswordStorableCheck& storable);
// The same for a round seal's edit password.
bool ChangeSealEditPassword(CBasicObj& seal, const PasswordStorableCheck& storable);

// Whether `object` and every seal it holds (a group's members) may be used: each seal with a
// password asks for it. False at the first prompt cancelled.
bool SealMayBeUsed(const CBasicObj& object, bool lookInside = true);

// The objects of `objects` that may be used, in order; a seal whose prompt is cancelled is left
// out, the others are asked one after another.
// With `lookInside` false only the seals among `objects` themselves are asked (grouping takes
// objects in, it lets nothing out).
std::vector<CBasicObj*> ObjectsCleared(const std::vector<CBasicObj*>& objects,
                                       bool lookInside = true);

// Whether every object of `objects` may be used; asks until the first refusal. For copies that
// take everything or nothing (a sheet, a page).
bool AllObjectsCleared(const std::vector<const CBasicObj*>& objects);

}  // namespace vantre
