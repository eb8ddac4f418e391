// Menus as data (menu_model.h) shown as Qt pop-up menus: the view's context menus and the sheet-tab
// strip's. Items carry the enabled and ticked states the routing gave them.
#pragma once

#include <QPoint>

#include "engine/view_core/menu_model.h"

class QMenu;
class QWidget;

namespace vantre {

// Adds `menu`'s entries (GBK texts) to `target`; each item's QAction carries its command id.
void AddToQMenu(QMenu& target, const Menu& menu);
// Shows `menu` at `globalPos` and answers the chosen item's command id, 0 when none was chosen.
int ShowQMenu(QWidget* parent, const Menu& menu, QPoint globalPos);

}  // namespace vantre
