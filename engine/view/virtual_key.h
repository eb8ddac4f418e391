// Keys as the control's events and the view's key handling number them: Windows virtual-key codes
// (Esc 27, Delete 46, 'A' 65 ...) and the key-message flags (scan code, repeat, Alt).
#pragma once

class QKeyEvent;

namespace vantre {

enum VirtualKey : int {
  kVkBack = 8,
  kVkTab = 9,
  kVkReturn = 13,
  kVkShift = 16,
  kVkControl = 17,
  kVkMenu = 18,
  kVkEscape = 27,
  kVkSpace = 32,
  kVkPrior = 33,
  kVkNext = 34,
  kVkEnd = 35,
  kVkHome = 36,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkInsert = 45,
  kVkDelete = 46,
};

// The virtual-key code of a Qt key event; 0 for keys that have none.
int VirtualKeyOf(const QKeyEvent& event);
// Bits 0-7 the scan code, bit 13 Alt held, bit 14 an auto-repeated key (the key was down before).
unsigned KeyFlagsOf(const QKeyEvent& event);

}  // namespace vantre
