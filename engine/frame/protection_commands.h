// The document's protection dialog as the frame carries it out, for the control's operation that
// answers its outcome.
#pragma once

#include "engine/model/protection_change.h"

namespace vantre {

class COFrame;

// Asks for the protection's password and shows the dialog (protection_change.h); the commands'
// states follow a change.
ProtectionOutcome ProtectDocumentOn(COFrame& frame);

}  // namespace vantre
