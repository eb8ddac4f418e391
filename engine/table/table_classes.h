// Makes the table model known to archive readers, together with the value formats and formulas.
#pragma once

namespace vantre {

// Registers CTableFrame, CTableCell and CTableRC and everything of RegisterFormulaClasses. Safe to
// call more than once.
void RegisterTableClasses();

}  // namespace vantre
