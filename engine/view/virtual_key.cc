/*
 * Translates Qt key events into the engine's virtual-key codes and key-message flag words.
 * VirtualKeyOf checks ranges first (keypad digits, digits, letters, function keys) and then a
 * table of single keys. KeyFlagsOf packs the scan code, Alt and auto-repeat into one word.
 */
#include "engine/view/virtual_key.h"

#include <QKeyEvent>

namespace vantre {

int VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  // The keypad digits are tested before plain digits so they get their own codes: keypad 7 gives
  // 96 + 7 = 103.
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
  // Qt numbers digits and letters by their ASCII codes, the same as these codes: '5' stays 0x35.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // '0' .. '9'
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 'A' .. 'Z'
  // F1 gives 112, F12 gives 123 and F24 gives 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Shift: return kVkShift;
    case Qt::Key_Control: return kVkControl;
    case Qt::Key_Alt: return kVkMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Space: return kVkSpace;
    case Qt::Key_PageUp: return kVkPrior;
    case Qt::Key_PageDown: return kVkNext;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    case Qt::Key_Insert: return kVkInsert;
    case Qt::Key_Delete: return kVkDelete;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // The keypad modifier separates the number pad's operators from the main keyboard's keys.
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    // A key's shifted and unshifted characters share one code: ';' and ':' both give 186.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // A key with no code gives 0, which callers treat as no key.
    default: return 0;
  }
}

unsigned KeyFlagsOf(const QKeyEvent& event) {
  // Only the low byte of the native scan code is kept: a native code of 0x11E gives 0x1E.
  unsigned flags = event.nativeScanCode() & 0xFFu;
  // Alt held on an auto-repeated key adds 0x2000 | 0x4000 = 0x6000 to the scan code.
  if (event.modifiers() & Qt::AltModifier) flags |= 1u << 13;
  if (event.isAutoRepeat()) flags |= 1u << 14;
  return flags;
}

}  // namespace vantre
