// The table dialogs: "表元公式输入" (a cell's formula), "排序", and the property sheets "表元属性"
// and "表格属性", whose tab in front when OK is pressed is the page that applies.
#pragma once

#include <QDialog>

#include "engine/base/table_property_choices.h"

class QTabWidget;

namespace vantre {

class CellFormulaDialog : public QDialog {
 public:
  CellFormulaDialog(CellFormulaChoice& choice, QWidget* parent = nullptr);
};

class SortDialog : public QDialog {
 public:
  SortDialog(SortChoice& choice, QWidget* parent = nullptr);
};

class CellPropertiesDialog : public QDialog {
 public:
  CellPropertiesDialog(CellPropertiesChoice& choice, QWidget* parent = nullptr);
  QTabWidget* pages() const { return pages_; }

 private:
  QTabWidget* pages_;
};

class TablePropertiesDialog : public QDialog {
 public:
  TablePropertiesDialog(TablePropertiesChoice& choice, QWidget* parent = nullptr);
  QTabWidget* pages() const { return pages_; }

 private:
  QTabWidget* pages_;
};

}  // namespace vantre
