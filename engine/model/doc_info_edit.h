// "文件信息": the document's information edited through its dialog.
#pragma once

#include "engine/base/document_choices.h"

namespace vantre {

class CDocInfo;
class CVexaData;

// The dialog's values for `info`: its texts, and its version rounded to the tenth the dialog shows
// and kept within what the dialog can show, which is also the lowest version it may choose.
DocumentInfoChoice DocumentInfoChoiceOf(const CDocInfo& info);
// Copies the dialog's answer back. The version only rises and stays within the dialog's range; a
// version the user left as shown keeps its stored value exactly. Answers whether anything changed.
bool ApplyDocumentInfoChoice(const DocumentInfoChoice& choice, CDocInfo& info);

// Shows the dialog for the document's first information object (made from the settings when there
// is none). OK copies the values back and, when they changed, marks the document modified, so that
// closing asks before the new information is lost. Answers whether the user chose OK.
bool EditDocumentInfo(CVexaData& document);

}  // namespace vantre
