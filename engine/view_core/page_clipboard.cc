/*
 * Writes one page with its object tagging and reads exactly one back. EncodePage answers empty
 * bytes on an archive error; DecodePage runs RegisterDocumentClasses first and answers null on any
 * std::exception.
 */
#include "engine/view_core/page_clipboard.h"

#include <exception>

#include "engine/base/gbk.h"
#include "engine/model/document_classes.h"
#include "engine/model/table_page.h"
#include "engine/storage/archive.h"

namespace vantre {

std::vector<uint8_t> EncodePage(const CTablePage& page) {
  try {
    CArchive ar;
    ar.WriteOwnedObject(&page);
    return ar.TakeBytes();
  } catch (const ArchiveError&) {
    return {};
  }
}

std::unique_ptr<CTablePage> DecodePage(std::span<const uint8_t> bytes) {
  RegisterDocumentClasses();
  try {
    CArchive ar(bytes);
    std::unique_ptr<CBasicObj> object = ar.ReadOwned<CBasicObj>();
    // A second object or trailing junk fails as well.
    if (!object || !object->IsKindOf(CTablePage::kClass) || ar.Remaining() != 0) return nullptr;
    return std::unique_ptr<CTablePage>(static_cast<CTablePage*>(object.release()));
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string UnreadablePageMessage() { return Utf8ToGbk("剪贴板中的页面数据已损坏，不能粘贴。"); }

}  // namespace vantre
