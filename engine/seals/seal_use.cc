#include "engine/seals/seal_use.h"

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/objects/basic_obj.h"
#include "engine/seals/rect_seal.h"
#include "engine/seals/seal.h"

namespace vantre {

const std::string& SealPasswordTitle() {
  static const std::string title = Utf8ToGbk("印章密码");
  return title;
}

bool AskSealEditPassword(const std::string& expected, uint32_t mark) {
  return Ui().AskSealPassword(SealPasswordTitle(), expected, mark);
}

bool SealMayBeUsed(const CBasicObj& object) {
  const bool isSeal = DynamicCast<CSeal>(&object) || DynamicCast<CRectSeal>(&object);
  if (isSeal) {
    const std::string password = object.GetPassword();
    return password.empty() || Ui().AskPassword(SealPasswordTitle(), password);
  }
  for (const auto& child : object.children()) {
    if (!SealMayBeUsed(*child)) return false;
  }
  return true;
}

std::vector<CBasicObj*> ObjectsCleared(const std::vector<CBasicObj*>& objects) {
  std::vector<CBasicObj*> cleared;
  for (CBasicObj* object : objects) {
    if (object && SealMayBeUsed(*object)) cleared.push_back(object);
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
