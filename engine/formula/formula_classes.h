// Makes the value format classes and the formula class known to archive readers.
#pragma once

namespace vantre {

// Registers CCell_Attrib, its six format classes and CExpression. Safe to call more than once.
void RegisterFormulaClasses();

}  // namespace vantre
