// Makes the seals known to archive readers, so that documents, clipboard data and undo records
// holding them can be read.
#pragma once

namespace vantre {

// Registers CSeal and CRectSeal. Safe to call more than once.
void RegisterSealClasses();

}  // namespace vantre
