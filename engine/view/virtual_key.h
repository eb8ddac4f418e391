// Qt key events as the control's events and the view's key handling number them: Windows
// virtual-key codes (engine/base/virtual_key.h) and the key-message flags (scan code, repeat, Alt).
#pragma once

#include "engine/base/virtual_key.h"

class QKeyEvent;

namespace vantre {

// The virtual-key code of a Qt key event; 0 for keys that have none.
int VirtualKeyOf(const QKeyEvent& event);
// Bits 0-7 the scan code, bit 13 Alt held, bit 14 an auto-repeated key (the key was down before).
unsigned KeyFlagsOf(const QKeyEvent& event);

}  // namespace vantre
