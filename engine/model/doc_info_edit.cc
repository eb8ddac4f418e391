/*
 * Moves document information between CDocInfo and the dialog's DocumentInfoChoice.
 * DocumentInfoChoiceOf fills the dialog, which runs through the UI service.
 * ApplyDocumentInfoChoice then writes back only what differs, and that decides whether the
 * document is marked modified.
 */
#include "engine/model/doc_info_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ui_services.h"
#include "engine/model/doc_info.h"
#include "engine/model/vexa_data.h"

namespace vantre {
namespace {

constexpr double kDefaultVersion = 1.0;

// The version as the dialog shows it: one decimal, within 0 … kMaxDocumentVersion. A file may hold
// any float, including ones a spin box cannot show.
double ShownVersion(float stored) {
  // A non-finite stored version shows as 1.0; any other is rounded to a tenth and clamped, so
  // 1.26f shows as 1.3 and -2 shows as 0.
  const double version = std::isfinite(stored) ? static_cast<double>(stored) : kDefaultVersion;
  return std::clamp(std::round(version * 10) / 10, 0.0, kMaxDocumentVersion);
}

}  // namespace

DocumentInfoChoice DocumentInfoChoiceOf(const CDocInfo& info) {
  DocumentInfoChoice choice;
  choice.title = info.Title;
  choice.author = info.Author;
  choice.company = info.Company;
  choice.keywords = info.Keywords;
  choice.remark = info.Remark;
  choice.last_modified_by = info.LastModifiedBy;
  choice.category = info.Category;
  choice.version = ShownVersion(info.Version);
  choice.min_version = choice.version;
  return choice;
}

bool ApplyDocumentInfoChoice(const DocumentInfoChoice& choice, CDocInfo& info) {
  bool changed = false;
  // A text is assigned only when it differs, so changed reports real changes only.
  const auto copy = [&changed](const std::string& from, std::string& to) {
    if (to == from) return;
    to = from;
    changed = true;
  };
  copy(choice.title, info.Title);
  copy(choice.author, info.Author);
  copy(choice.company, info.Company);
  copy(choice.keywords, info.Keywords);
  copy(choice.remark, info.Remark);
  copy(choice.last_modified_by, info.LastModifiedBy);
  copy(choice.category, info.Category);
  const double shown = ShownVersion(info.Version);
  // A choice within half a step of the shown version counts as untouched, so a stored 1.26 shown
  // as 1.3 keeps 1.26. A lower choice is clamped up to the shown value: entering 1.0 while 1.3
  // shows gives 1.3, which again counts as untouched, so nothing changes.
  if (std::isfinite(choice.version) &&
      std::abs(choice.version - shown) >= kDocumentVersionStep / 2) {
    const double raised =
        std::clamp(std::round(choice.version * 10) / 10, shown, kMaxDocumentVersion);
    if (std::abs(raised - shown) >= kDocumentVersionStep / 2) {
      info.Version = static_cast<float>(raised);
      changed = true;
    }
  }
  return changed;
}

bool EditDocumentInfo(CVexaData& document) {
  CDocInfo& info =
      document.doc_infos().empty() ? document.DocumentInfo() : *document.doc_infos().front();
  DocumentInfoChoice choice = DocumentInfoChoiceOf(info);
  if (!Ui().AskDocumentInfo(choice)) return false;
  if (ApplyDocumentInfoChoice(choice, info)) document.SetModified();
  return true;
}

}  // namespace vantre
