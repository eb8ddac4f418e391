/*
 * Collects every object a page or a sheet would carry into a copy and hands the whole list to
 * AllObjectsCleared, whose answer is the result. Nothing on the page or sheet is changed.
 */
#include "engine/model/seal_release.h"

#include <vector>

#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/seals/seal_use.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// Only a CTextObj is scanned, adding the inline object of each run of each row; any other object
// adds nothing.
void AddCarried(const CBasicObj* text, std::vector<const CBasicObj*>& objects) {
  const auto* box = DynamicCast<CTextObj>(text);
  if (!box) return;
  for (const auto& row : box->rows()) {
    for (const auto& run : row->runs()) {
      if (const CBasicObj* carried = run->inline_object()) objects.push_back(carried);
    }
  }
}

// Page objects are added as they are, without looking inside them; only the body-text frames are
// searched for carried objects.
void AddPage(const CTablePage& page, std::vector<const CBasicObj*>& objects) {
  for (const auto& object : page.objects()) objects.push_back(object.get());
  for (const auto& frame : page.text_flow()) AddCarried(frame.get(), objects);
}

}  // namespace

bool SealsLetPageGo(const CTablePage& page) {
  std::vector<const CBasicObj*> objects;
  AddPage(page, objects);
  return AllObjectsCleared(objects);
}

bool SealsLetSheetGo(const CWorkForm& sheet) {
  std::vector<const CBasicObj*> objects;
  // Pages first, then header and footer, all into one list, so one AllObjectsCleared call decides
  // for the whole sheet.
  for (const auto& page : sheet.pages()) AddPage(*page, objects);
  AddCarried(sheet.Header.get(), objects);
  AddCarried(sheet.Footer.get(), objects);
  return AllObjectsCleared(objects);
}

}  // namespace vantre
