// The protection dialog on a sheet's view, for the control's operation that answers its outcome.
#pragma once

#include "engine/model/protection_change.h"

namespace vantre {

class SheetController;

// Asks for the password and shows the dialog (protection_change.h); the commands' states follow a
// change.
ProtectionOutcome ProtectDocumentOn(SheetController& view);

}  // namespace vantre
