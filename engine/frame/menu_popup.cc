/*
 * Turns menu data into Qt menus. AddToQMenu walks the entries and calls itself for each popup, so
 * popups nest to any depth, and it stores each item's command id in its QAction. ShowQMenu builds
 * a short-lived QMenu, runs it modally and reads the id back from the chosen action.
 */
#include "engine/frame/menu_popup.h"

#include <QAction>
#include <QMenu>

#include "platform/widgets/qt_text.h"

namespace vantre {

void AddToQMenu(QMenu& target, const Menu& menu) {
  for (const MenuEntry& entry : menu) {
    switch (entry.kind) {
      case MenuEntry::Kind::Separator: target.addSeparator(); break;
      case MenuEntry::Kind::Popup: {
        QMenu* sub = target.addMenu(FromGbk(entry.text));
        sub->setEnabled(entry.enabled);
        AddToQMenu(*sub, entry.items);
        break;
      }
      case MenuEntry::Kind::Item: {
        QAction* action = target.addAction(FromGbk(entry.text));
        action->setData(entry.id);
        action->setEnabled(entry.enabled);
        // An item is made checkable only when it is ticked, so an unticked item shows no check box
        // at all.
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        break;
      }
    }
  }
}

int ShowQMenu(QWidget* parent, const Menu& menu, QPoint globalPos) {
  QMenu qmenu(parent);
  AddToQMenu(qmenu, menu);
  QAction* chosen = qmenu.exec(globalPos);
  // A dismissed menu gives 0, the same answer as choosing nothing.
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace vantre
