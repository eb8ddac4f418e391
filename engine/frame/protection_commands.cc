// Protecting the document: read-only or form filling, lifted only with its password.
#include "engine/frame/protection_commands.h"

#include "engine/frame/frame.h"
#include "engine/frame/frame_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

ProtectionOutcome ProtectDocumentOn(COFrame& f) {
  const ProtectionOutcome outcome = ChangeProtection(f.document());
  if (outcome == ProtectionOutcome::kChanged) f.RefreshCommandStates();
  return outcome;
}

void RegisterDocumentProtectionCommands(FrameCommandRegistry& r) {
  // Always open: it is the way out of protection.
  r.Add(cmd::kProtectDocument, [](COFrame& f, int) { ProtectDocumentOn(f); });
}

}  // namespace vantre
