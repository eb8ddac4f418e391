// Lengths are exchanged in tenths of a millimetre and shown in millimetres: the spin box every
// dialog uses for them.
#pragma once

#include <cstdint>

class QDoubleSpinBox;
class QWidget;

namespace vantre {

inline constexpr double kUnitsPerMillimetre = 10.0;

// A box showing `units` (0.1 mm) in millimetres with one decimal, from `minimum` mm up to the
// largest length a dialog takes.
QDoubleSpinBox* MillimetreBox(QWidget* parent, int32_t units, double minimum = 0.0);
// The box's value in tenths of a millimetre, rounded.
int32_t Units(const QDoubleSpinBox* box);

}  // namespace vantre
