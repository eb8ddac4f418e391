// "快速输入菜单数据": the quick-input menu types and their entries. Every change goes to the file
// at once, so "确定" and "关闭" both just close; a change the file refuses or cannot take is told
// and the lists show what the file holds.
#pragma once

#include <QDialog>

#include "engine/base/quick_input_menus.h"

class QListWidget;
class QPushButton;

namespace vantre {

class QuickInputMenuDialog : public QDialog {
 public:
  QuickInputMenuDialog(QuickInputMenus& menus, QWidget* parent = nullptr);

  QListWidget* types() const { return types_; }
  QListWidget* entries() const { return entries_; }

  void AddType();
  void EditEntries();
  void DeleteType();

 private:
  // Fills the type list from the file and selects row `selected` (-1 for none).
  void ReloadTypes(int selected);
  void ShowEntries();
  // Tells the user why a change did not happen; true when it did.
  bool Report(QuickInputMenus::Change change);

  QuickInputMenus& menus_;
  QListWidget* types_;
  QListWidget* entries_;
};

}  // namespace vantre
