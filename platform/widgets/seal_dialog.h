// "定制印章": the round seal's dialog. Every change goes to the seal at once through its model, so
// the seal is seen changing; "确定" and "关闭" only close. "其它>>" shows the lower text, the
// bottom lines and the mark besides the upper text, ring, star, colour and password.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vantre {

class SealDialogModel;

class SealDialog : public QDialog {
 public:
  explicit SealDialog(SealDialogModel& seal, QWidget* parent = nullptr);

  // The narrow form shows only the upper text, ring, star, colour and password.
  bool is_full() const { return full_; }
  void SetFull(bool full);

  // The controls, for tests.
  QLineEdit* arc_text(int arc) const { return arc_text_[arc]; }
  QSpinBox* arc_spacing(int arc) const { return arc_spacing_[arc]; }
  QComboBox* arc_size(int arc) const { return arc_size_[arc]; }
  QCheckBox* star_box() const { return star_; }
  QLineEdit* bottom_text(int which) const { return bottom_text_[which - 1]; }
  QLineEdit* mark() const { return mark_; }

 private:
  QGroupBox* MakeArcGroup(int arc, const QString& title);
  QGroupBox* MakeBottomGroup(int which, const QString& title);
  QComboBox* MakeSizeBox(int32_t code, QWidget* parent);

  SealDialogModel& seal_;
  bool full_ = false;
  QLineEdit* arc_text_[2] = {};
  QSpinBox* arc_spacing_[2] = {};
  QComboBox* arc_size_[2] = {};
  QCheckBox* star_ = nullptr;
  QLineEdit* bottom_text_[2] = {};
  QLineEdit* mark_ = nullptr;
  QWidget* extra_ = nullptr;
  QPushButton* more_ = nullptr;
};

}  // namespace vantre
