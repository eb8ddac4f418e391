// The sheet-tab strip at the frame's bottom left: one tab per sheet with its name. Choosing a tab
// asks the frame to show that sheet; the frame may refuse (a cancelled sheet password), so the
// strip always returns to the tab of the sheet actually shown. Tabs that do not fit scroll with
// the arrow buttons at the strip's end.
#pragma once

#include <QStringList>
#include <QTabBar>
#include <functional>

namespace vantre {

class SheetTabs : public QTabBar {
 public:
  explicit SheetTabs(QWidget* parent = nullptr);

  // Called with the index of the tab the user chose.
  void set_on_chosen(std::function<void(int)> onChosen) { on_chosen_ = std::move(onChosen); }
  // Called on a right click with the tab under the pointer (-1 for none) and where the menu opens.
  void set_on_context_menu(std::function<void(int, QPoint)> onMenu) {
    on_context_menu_ = std::move(onMenu);
  }
  // Shows `names` with `current` selected, without reporting a choice.
  void SetSheets(const QStringList& names, int current);
  QStringList names() const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Chosen(int index);

  std::function<void(int)> on_chosen_;
  std::function<void(int, QPoint)> on_context_menu_;
  int shown_ = -1;
};

}  // namespace vantre
