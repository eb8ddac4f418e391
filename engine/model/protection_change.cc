/*
 * Shows the protection dialog for a document and writes the result back. ProtectionChoiceOf maps
 * the stored mode onto the two modes the dialog knows. ChangeProtection asks for the current
 * password first, then the dialog, and only an OK changes the mode, the password and the modified
 * flag.
 */
#include "engine/model/protection_change.h"

#include "engine/base/ui_services.h"
#include "engine/model/vexa_data.h"

namespace vantre {

ProtectionChoice ProtectionChoiceOf(const CVexaData& document) {
  ProtectionChoice choice;
  // An unprotected document gets the default choice, with no password copied.
  if (document.ProtectMode == kNoProtection) return choice;
  choice.mode =
      document.ProtectMode == kFormFillProtection ? kFormFillProtection : kReadOnlyProtection;
  choice.password = document.ProtectPassword;
  return choice;
}

ProtectionOutcome ChangeProtection(CVexaData& document) {
  // The prompt stays open on a wrong entry and answers true only for the right one.
  if (document.ProtectMode != kNoProtection && !document.ProtectPassword.empty() &&
      !Ui().AskPassword({}, document.ProtectPassword))
    return ProtectionOutcome::kRefused;
  ProtectionChoice choice = ProtectionChoiceOf(document);
  if (!Ui().AskProtection(choice)) return ProtectionOutcome::kCancelled;
  // Any mode from the dialog other than the two protections counts as no protection, and the
  // password is cleared with it.
  if (choice.mode == kReadOnlyProtection || choice.mode == kFormFillProtection) {
    document.ProtectMode = choice.mode;
    document.ProtectPassword = choice.password;
  } else {
    document.ProtectMode = kNoProtection;
    document.ProtectPassword.clear();
  }
  // Marked modified on every OK, even when the choice equals the old protection.
  document.SetModified();
  return ProtectionOutcome::kChanged;
}

}  // namespace vantre
