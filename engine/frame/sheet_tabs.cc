/*
 * Implements the sheet strip. SetSheets is the only way the shown tab changes without a report.
 * Chosen passes a user's pick to the frame, then goes back to the shown sheet's tab when the frame
 * did not call SetSheets in return.
 */
#include "engine/frame/sheet_tabs.h"

#include <QContextMenuEvent>
#include <QSignalBlocker>

namespace vantre {

SheetTabs::SheetTabs(QWidget* parent) : QTabBar(parent) {
  setShape(QTabBar::RoundedSouth);
  setUsesScrollButtons(true);
  setExpanding(false);
  setDrawBase(false);
  setElideMode(Qt::ElideNone);
  // With no focus, clicking a tab leaves keyboard input with the sheet view.
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QTabBar::currentChanged, this, [this](int index) { Chosen(index); });
}

void SheetTabs::SetSheets(const QStringList& names, int current) {
  // The blocker keeps the tab changes below from reaching Chosen, so rebuilding the strip never
  // reports a choice back to the frame.
  QSignalBlocker block(this);
  while (count() > names.size()) removeTab(count() - 1);
  for (int i = 0; i < names.size(); ++i) {
    if (i < count()) {
      if (tabText(i) != names[i]) setTabText(i, names[i]);
    } else {
      addTab(names[i]);
    }
  }
  shown_ = current;
  setCurrentIndex(current);
}

QStringList SheetTabs::names() const {
  QStringList list;
  for (int i = 0; i < count(); ++i) list.push_back(tabText(i));
  return list;
}

void SheetTabs::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (on_context_menu_) on_context_menu_(tabAt(event->pos()), event->globalPos());
}

void SheetTabs::Chosen(int index) {
  // -1 arrives when the last tab goes, and choosing the tab already shown asks nothing of the
  // frame.
  if (index < 0 || index == shown_) return;
  if (on_chosen_) on_chosen_(index);
  // The frame resets the strip when it showed the sheet; when it refused, go back.
  if (currentIndex() != shown_) {
    QSignalBlocker block(this);
    setCurrentIndex(shown_);
  }
}

}  // namespace vantre
