// Makes the drawing objects known to archive readers, so that documents, clipboard data and undo
// records holding them can be read.
#pragma once

namespace vantre {

// Registers CLine, CArrowLine, CPolyLine, CDrawRect, CRectangle, CDataRectangle, CCircle,
// COutCirPoly and CGroupObj. Safe to call more than once.
void RegisterShapeClasses();

}  // namespace vantre
