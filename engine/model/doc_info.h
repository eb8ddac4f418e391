// Document information (title, author, ...) and the revision-tracking switch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/persistent.h"

namespace vantre {

class CDocInfo : public CPersistent {
  VANTRE_DECLARE_CLASS(CDocInfo)

 public:
  void Serialize(CArchive& ar) override;
  // A new information object as the document makes it: Author and Company from the settings
  // "Owner" and "CompanyName", LastModifiedBy = Author.
  static std::unique_ptr<CDocInfo> MakeFromSettings();

  std::string Title, Author, Company, Keywords, Remark, Category, LastModifiedBy;
  float Version = 1.0f;
  int32_t TrackRevisions = 0;
  std::string InfoText2;  // revision styles
  std::string reviser;    // author of new revisions; not stored
  // Kept only so that files round-trip.
  std::string InfoText;
  std::vector<std::unique_ptr<CPersistent>> InfoList;
};

}  // namespace vantre
