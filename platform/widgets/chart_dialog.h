// "创建图表": the way a chart is made from the selected cells (series by rows, the default, or by
// columns) and its type.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/base/document_choices.h"

class QButtonGroup;
class QComboBox;

namespace vantre {

class ChartDialog : public QDialog {
 public:
  // `kinds`: the type names (GBK) of the drop-down, the first one selected.
  explicit ChartDialog(const std::vector<std::string>& kinds, QWidget* parent = nullptr);

  QButtonGroup* method_group() const { return methods_; }
  QComboBox* kind_box() const { return kinds_; }
  ChartChoice choice() const;

 private:
  QButtonGroup* methods_;
  QComboBox* kinds_;
};

}  // namespace vantre
