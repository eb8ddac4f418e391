#include "engine/view_core/object_clipboard.h"

#include <exception>

#include "engine/base/gbk.h"
#include "engine/model/document_classes.h"
#include "engine/model/table_page.h"
#include "engine/objects/basic_obj.h"
#include "engine/storage/archive.h"
#include "engine/text/text_obj.h"

namespace vantre {

std::vector<uint8_t> EncodeObjects(const std::vector<CBasicObj*>& objects) {
  try {
    CArchive ar;
    ar.WriteCount(static_cast<uint32_t>(objects.size()));
    for (const CBasicObj* object : objects) ar.WriteOwnedObject(object);
    return ar.TakeBytes();
  } catch (const ArchiveError&) {
    return {};
  }
}

DecodedObjects DecodeObjects(std::span<const uint8_t> bytes) {
  DecodedObjects result;
  RegisterDocumentClasses();
  try {
    CArchive ar(bytes);
    // Every object cell takes more than four bytes, so the count cannot promise more than exists.
    const uint32_t count = ar.ReadCount(4);
    for (uint32_t i = 0; i < count; ++i) {
      std::unique_ptr<CBasicObj> object = ar.ReadOwned<CBasicObj>();
      if (!object || object->IsKindOf(CTablePage::kClass)) return {};
      // A body-text column belongs to a page's chain; loose, it would join no chain.
      if (object->IsKindOf(CTextObj::kClass) && static_cast<const CTextObj&>(*object).IsBodyText())
        return {};
      result.objects.push_back(std::move(object));
    }
    if (ar.Remaining() != 0) return {};
  } catch (const std::exception&) {
    return {};
  }
  result.ok = true;
  return result;
}

std::string UnreadableObjectsMessage() { return Utf8ToGbk("剪贴板中的对象数据已损坏，不能粘贴。"); }

}  // namespace vantre
