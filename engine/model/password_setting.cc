/*
 * Runs the new-password dialog and writes its answer back into the caller's string.
 */
#include "engine/model/password_setting.h"

#include "engine/base/ui_services.h"
#include "engine/model/password_scrambler.h"

namespace vantre {

bool AskAndSetPassword(std::string_view titleGbk, std::string& password) {
  // The dialog receives the survival check, so it can turn down passwords the file would lose.
  const NewPassword answer = Ui().AskNewPassword(titleGbk, password, PasswordSurvivesScrambling);
  switch (answer.choice) {
    case NewPassword::Choice::Cancelled: return false;
    case NewPassword::Choice::Cleared: password.clear(); return true;
    case NewPassword::Choice::Set: password = answer.text; return true;
  }
  // Reached only for a choice outside the three handled above.
  return false;
}

}  // namespace vantre
