/*
 * Creates and persists document information: one Serialize both writes and reads the fields in a
 * single fixed order, and each later layout number adds fields at the end.
 */
#include "engine/model/doc_info.h"

#include "engine/base/app_settings.h"
#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CDocInfo, void, 2002);

std::unique_ptr<CDocInfo> CDocInfo::MakeFromSettings() {
  auto info = std::make_unique<CDocInfo>();
  info->Author = Settings().GetString("Settings", "Owner", "");
  info->Company = Settings().GetString("Settings", "CompanyName", "");
  info->LastModifiedBy = info->Author;
  return info;
}

void CDocInfo::Serialize(CArchive& ar) {
  // Saving always writes layout 2002. Loading accepts 2000 to 2002, reads InfoList and
  // TrackRevisions only from 2001 on and InfoText2 only from 2002, so older files leave those
  // fields untouched.
  int schema = ar.IsLoading() ? ar.GetObjectSchema() : 2002;
  if (ar.IsLoading() && (schema < 2000 || schema > 2002)) {
    throw ArchiveError(ArchiveCause::BadFormat, "unknown document information layout");
  }
  ar.Float(Version);
  ar.Text(Remark);
  ar.Text(Keywords);
  ar.Text(Category);
  ar.Text(LastModifiedBy);
  ar.Text(Company);
  ar.Text(Author);
  ar.Text(InfoText);
  ar.Text(Title);
  if (schema > 2000) {
    ar.SerializeArray(InfoList);
    ar.DWord(TrackRevisions);
  }
  if (schema > 2001) ar.Text(InfoText2);
}

}  // namespace vantre
