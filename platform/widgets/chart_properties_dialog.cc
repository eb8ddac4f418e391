/*
 * Builds the chart properties dialog with one tab, chosen by choice.pie: four radio buttons for
 * how pie slices are labelled, or axis texts and grid and value check boxes for other charts. The
 * widgets of the tab that is not built stay null. choice() copies the incoming choice and
 * overwrites only the fields of the built tab, so the other kind's fields pass through unchanged.
 */
#include "platform/widgets/chart_properties_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"

namespace vantre {

ChartPropertiesDialog::ChartPropertiesDialog(const ChartPropertiesChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice) {
  setWindowTitle(QStringLiteral("图表属性"));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  if (choice.pie) {
    auto* modes = new QVBoxLayout(page);
    label_modes_ = new QButtonGroup(this);
    const char* const captions[] = {"不显示", "显示数据", "显示百分比", "显示数值和百分比"};
    // Mode numbers 0 to 3 are the button ids, in the order of the captions.
    for (int mode = 0; mode < 4; ++mode) {
      auto* button = new QRadioButton(QString::fromUtf8(captions[mode]), page);
      label_modes_->addButton(button, mode);
      modes->addWidget(button);
    }
    // A mode outside 0 to 3 has no button, so none is checked.
    if (QAbstractButton* current = label_modes_->button(choice.pie_label_mode))
      current->setChecked(true);
    tabs->addTab(page, QStringLiteral("饼图"));
  } else {
    auto* form = new QFormLayout(page);
    category_labels_ = new QLineEdit(FromGbk(choice.category_labels), page);
    value_labels_ = new QLineEdit(FromGbk(choice.value_labels), page);
    grid_ = new QCheckBox(QStringLiteral("显示网格线"), page);
    grid_->setChecked(choice.show_grid);
    values_ = new QCheckBox(QStringLiteral("显示数据标志"), page);
    values_->setChecked(choice.show_values);
    form->addRow(QStringLiteral("X轴刻度数据"), category_labels_);
    form->addRow(QStringLiteral("Y轴刻度数据"), value_labels_);
    form->addRow(grid_);
    form->addRow(values_);
    tabs->addTab(page, QStringLiteral("刻度数据"));
  }
  layout->addWidget(tabs);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

ChartPropertiesChoice ChartPropertiesDialog::choice() const {
  ChartPropertiesChoice chosen = choice_;
  if (chosen.pie) {
    // checkedId() is -1 when no button is checked, and the incoming mode is then kept.
    if (label_modes_->checkedId() >= 0) chosen.pie_label_mode = label_modes_->checkedId();
  } else {
    // The texts go back to GBK, since they came in through FromGbk.
    chosen.category_labels = ToGbk(category_labels_->text());
    chosen.value_labels = ToGbk(value_labels_->text());
    chosen.show_grid = grid_->isChecked();
    chosen.show_values = values_->isChecked();
  }
  return chosen;
}

}  // namespace vantre
