// "图表属性": the page "刻度数据" of a category chart's plot (the axis texts, the grid, the values
// above the elements) or the page "饼图" of a pie (how the slices are labelled).
#pragma once

#include <QDialog>

#include "engine/base/document_choices.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace vantre {

class ChartPropertiesDialog : public QDialog {
 public:
  explicit ChartPropertiesDialog(const ChartPropertiesChoice& choice, QWidget* parent = nullptr);

  QLineEdit* category_labels() const { return category_labels_; }
  QLineEdit* value_labels() const { return value_labels_; }
  QCheckBox* grid() const { return grid_; }
  QCheckBox* values() const { return values_; }
  QButtonGroup* label_modes() const { return label_modes_; }
  ChartPropertiesChoice choice() const;

 private:
  ChartPropertiesChoice choice_;
  QLineEdit* category_labels_ = nullptr;
  QLineEdit* value_labels_ = nullptr;
  QCheckBox* grid_ = nullptr;
  QCheckBox* values_ = nullptr;
  QButtonGroup* label_modes_ = nullptr;
};

}  // namespace vantre
