/*
 * Creates the shared millimetre spin box and reads it back: tenths of a millimetre are shown
 * divided by kUnitsPerMillimetre with one decimal, and Units multiplies back, adding 0.5 before
 * truncation.
 */
#include "platform/widgets/millimetre_box.h"

#include <QDoubleSpinBox>

namespace vantre {

namespace {

constexpr double kLargestLength = 10000.0;  // mm

}  // namespace

QDoubleSpinBox* MillimetreBox(QWidget* parent, int32_t units, double minimum) {
  auto* box = new QDoubleSpinBox(parent);
  box->setDecimals(1);
  box->setRange(minimum, kLargestLength);
  box->setSuffix(QStringLiteral(" 毫米"));
  box->setValue(units / kUnitsPerMillimetre);
  return box;
}

int32_t Units(const QDoubleSpinBox* box) {
  return static_cast<int32_t>(box->value() * kUnitsPerMillimetre + 0.5);
}

}  // namespace vantre
