// The table dialogs: "定制表格" (rows, columns and their sizes of a new table; millimetres shown,
// tenths of a millimetre exchanged) and "分解表元" (the rows and columns a cell is cut into).
#pragma once

#include <QDialog>

#include "engine/base/table_choices.h"

class QDialogButtonBox;
class QDoubleSpinBox;
class QSpinBox;

namespace vantre {

class TableDialog : public QDialog {
 public:
  explicit TableDialog(const TableChoice& choice, QWidget* parent = nullptr);
  TableChoice choice() const;

  QSpinBox* rows() const { return rows_; }
  QSpinBox* columns() const { return columns_; }
  QDoubleSpinBox* row_height() const { return row_height_; }
  QDoubleSpinBox* column_width() const { return column_width_; }

 private:
  QSpinBox* rows_;
  QSpinBox* columns_;
  QDoubleSpinBox* row_height_;
  QDoubleSpinBox* column_width_;
};

class CellSplitDialog : public QDialog {
 public:
  // The counts are offered from 1 up to the choice's limits; a cell that cannot be cut at all
  // offers nothing to change and no OK.
  explicit CellSplitDialog(const CellSplitChoice& choice, QWidget* parent = nullptr);
  CellSplitChoice choice() const;

  QSpinBox* rows() const { return rows_; }
  QSpinBox* columns() const { return columns_; }
  QDialogButtonBox* buttons() const { return buttons_; }

 private:
  CellSplitChoice initial_;
  QSpinBox* rows_;
  QSpinBox* columns_;
  QDialogButtonBox* buttons_;
};

}  // namespace vantre
