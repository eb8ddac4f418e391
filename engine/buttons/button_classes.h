// Makes buttons and shaped text boxes known to archive readers.
#pragma once

namespace vantre {

// Registers TButton and CDrawObj. Safe to call more than once.
void RegisterButtonClasses();

}  // namespace vantre
