/*
 * Builds the dialog for making a chart: two radio buttons choose whether series run by rows or by
 * columns, and a drop-down lists the chart types from GBK names. choice() reads both widgets back
 * into a ChartChoice, with the type as the drop-down's index and the method as a flag that is true
 * for rows.
 */
#include "platform/widgets/chart_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"

namespace vantre {

namespace {

// These values are also the button ids in the group, and choice() compares the checked id with
// kByRows.
enum Method { kByRows = 0, kByColumns = 1 };

}  // namespace

ChartDialog::ChartDialog(const std::vector<std::string>& kinds, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("创建图表"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("创建方法"), this);
  auto* groupLayout = new QVBoxLayout(group);
  methods_ = new QButtonGroup(this);
  const std::pair<Method, const char*> methods[] = {{kByRows, "按行"}, {kByColumns, "按列"}};
  for (const auto& [method, caption] : methods) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), group);
    methods_->addButton(button, method);
    groupLayout->addWidget(button);
  }
  // By rows is the starting selection.
  methods_->button(kByRows)->setChecked(true);
  layout->addWidget(group);
  auto* form = new QFormLayout;
  kinds_ = new QComboBox(this);
  for (const std::string& kind : kinds) kinds_->addItem(FromGbk(kind));
  // If `kinds` is empty, there is no item 0, so the index stays -1 and choice() reports -1.
  kinds_->setCurrentIndex(0);
  form->addRow(QStringLiteral("图表类型"), kinds_);
  layout->addLayout(form);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

ChartChoice ChartDialog::choice() const {
  return ChartChoice{kinds_->currentIndex(), methods_->checkedId() == kByRows};
}

}  // namespace vantre
