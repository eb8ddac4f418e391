// Protecting the document, or lifting or changing its protection, through the protection dialog.
#pragma once

#include "engine/base/document_choices.h"

namespace vantre {

class CVexaData;

enum class ProtectionOutcome {
  kRefused,    // the protection's password was not given
  kCancelled,  // the dialog was cancelled; nothing changed
  kChanged,    // the dialog's choice is the document's protection now
};

// What the dialog shows for a document: its mode (any stored value other than none or form
// filling counts as read-only, as the views treat it) and password.
ProtectionChoice ProtectionChoiceOf(const CVexaData& document);

// A protected document with a password asks for it first; without it nothing changes. Then the
// dialog: OK makes its choice the protection (no protection drops the password) and marks the
// document modified.
ProtectionOutcome ChangeProtection(CVexaData& document);

}  // namespace vantre
