/*
 * Returns a single Qt style sheet covering the main window, the menu bar and its menus, toolbars
 * and their buttons, and two widgets picked out by object name. The two rules with
 * "#FullScreenButton" and "#SplashWindow" match only widgets whose objectName is exactly that
 * text, so renaming either widget silently drops its look.
 */
#include <QString>

#include "shell/main_window.h"

namespace vantre {

// A quiet office look: light toolbars and menus, the document area framed in grey.
QString EditorStyleSheet() {
  // The raw string literal keeps the selectors and braces unescaped, and QStringLiteral builds the
  // QString at compile time, so each call returns the same text with no conversion at run time.
  return QStringLiteral(R"(
QMainWindow { background: #eef1f5; }
QMenuBar { background: #f6f7f9; border-bottom: 1px solid #c9ced6; }
QMenuBar::item { padding: 3px 8px; background: transparent; }
QMenuBar::item:selected { background: #d6e4f5; }
QMenu { background: #ffffff; border: 1px solid #a9b3c1; }
QMenu::item { padding: 4px 24px 4px 20px; }
QMenu::item:selected { background: #d6e4f5; color: #000000; }
QMenu::item:disabled { color: #9aa3ad; }
QToolBar { background: #f6f7f9; border-bottom: 1px solid #c9ced6; spacing: 2px; padding: 1px; }
QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 2px; }
QToolButton:hover { border-color: #8fb3e0; background: #e3edf9; }
QToolButton:pressed { background: #c7dbf3; }
QToolButton:checked { border-color: #7a9cc6; background: #d3e2f4; }
QPushButton#FullScreenButton { background: #fff8d8; border: 1px solid #b8a860; padding: 4px 10px; }
QLabel#SplashWindow { background: #2f5d8c; color: #ffffff; font-size: 24px; border: 1px solid #1f3d5c; }
)");
}

}  // namespace vantre
