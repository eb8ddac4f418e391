// Makes the text classes (and the page-object bases they build on) known to archive readers.
#pragma once

namespace vantre {

// Registers CBasicObj, CFilledObj, the text objects, rows, runs, attribute classes, revision
// records, frames and rotated texts. Safe to call more than once.
void RegisterTextClasses();

}  // namespace vantre
