/*
 * Holds two small dialogs. Each seeds its boxes from a choice struct, and choice() rebuilds a
 * struct from the boxes after the dialog closes. TableDialog asks for a new table's row and column
 * counts and its cell sizes. CellSplitDialog asks how many rows and columns to cut a cell into,
 * limited by the maxima in the choice it was given.
 */
#include "platform/widgets/table_dialogs.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/millimetre_box.h"

namespace vantre {

namespace {

// A table reaches at most 3000 mm in either direction (cells beyond lie outside any table), so the
// counts stop where even the smallest cells would pass it.
constexpr int kMostRows = 2500;
constexpr int kMostColumns = 1000;
// The smallest cell, in millimetres.
constexpr double kLeastCellMillimetres = 1.2;

// Clamps the seed into range so that an out-of-range value shows a valid count: 0 shows 1, and
// 3000 rows shows 2500.
QSpinBox* CountBox(QWidget* parent, int value, int most) {
  auto* box = new QSpinBox(parent);
  box->setRange(1, most);
  box->setValue(std::clamp(value, 1, most));
  return box;
}

}  // namespace

// Row and column counts are bounded by the constants above, and the cell sizes by
// kLeastCellMillimetres.
TableDialog::TableDialog(const TableChoice& choice, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("定制表格"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  rows_ = CountBox(this, choice.rows, kMostRows);
  columns_ = CountBox(this, choice.columns, kMostColumns);
  row_height_ = MillimetreBox(this, choice.row_height, kLeastCellMillimetres);
  column_width_ = MillimetreBox(this, choice.column_width, kLeastCellMillimetres);
  form->addRow(QStringLiteral("行数"), rows_);
  form->addRow(QStringLiteral("列数"), columns_);
  form->addRow(QStringLiteral("行高"), row_height_);
  form->addRow(QStringLiteral("列宽"), column_width_);
  layout->addLayout(form);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// Units converts the millimetre boxes back into the struct's units.
TableChoice TableDialog::choice() const {
  return TableChoice{rows_->value(), columns_->value(), Units(row_height_), Units(column_width_)};
}

CellSplitDialog::CellSplitDialog(const CellSplitChoice& choice, QWidget* parent)
    : QDialog(parent), initial_(choice) {
  setWindowTitle(QStringLiteral("分解表元"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // max keeps the range from inverting when the caller gives a maximum below 1.
  rows_ = CountBox(this, choice.rows, std::max(1, choice.max_rows));
  columns_ = CountBox(this, choice.columns, std::max(1, choice.max_columns));
  form->addRow(QStringLiteral("行数"), rows_);
  form->addRow(QStringLiteral("列数"), columns_);
  layout->addLayout(form);
  buttons_ = OkCancelButtons(this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons_);
  // Splitting needs room in at least one direction. With max_rows 1 and max_columns 3 the dialog
  // is usable; with both at 1, the counts and every accept-role button are disabled.
  const bool cuttable = choice.max_rows > 1 || choice.max_columns > 1;
  rows_->setEnabled(cuttable);
  columns_->setEnabled(cuttable);
  for (QAbstractButton* button : buttons_->buttons()) {
    if (buttons_->buttonRole(button) == QDialogButtonBox::AcceptRole) button->setEnabled(cuttable);
  }
}

// Starts from the initial choice, so fields this dialog does not show, such as the maxima, pass
// through unchanged.
CellSplitChoice CellSplitDialog::choice() const {
  CellSplitChoice c = initial_;
  c.rows = rows_->value();
  c.columns = columns_->value();
  return c;
}

}  // namespace vantre
