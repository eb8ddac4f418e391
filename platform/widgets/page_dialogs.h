// The page dialogs: "页面设置" (paper, orientation, background, header and footer positions,
// margins, columns, ruled lines; millimetres shown, tenths of a millimetre exchanged), "页号" and
// "水印".
#pragma once

#include <QDialog>

#include "engine/base/page_choices.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vantre {

class PageSetupDialog : public QDialog {
 public:
  PageSetupDialog(const PageSetupChoice& choice, QWidget* parent = nullptr);
  PageSetupChoice choice() const;

  QComboBox* paper() const { return paper_; }
  QDoubleSpinBox* width() const { return width_; }
  QDoubleSpinBox* height() const { return height_; }
  QRadioButton* landscape() const { return landscape_; }

 private:
  // The paper list follows typed sizes; a paper chosen sets the sizes in the orientation chosen.
  void PaperChosen(int index);
  void SizeTyped();
  void OrientationChosen(bool landscape);

  PageSetupChoice initial_;
  COLORREF back_color_;
  COLORREF line_color_;
  QComboBox* paper_;
  QDoubleSpinBox* width_;
  QDoubleSpinBox* height_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QComboBox* picture_mode_;
  QLineEdit* picture_path_;
  QDoubleSpinBox* header_;
  QDoubleSpinBox* footer_;
  QDoubleSpinBox* margins_[4];
  QSpinBox* columns_;
  QDoubleSpinBox* spacing_;
  QCheckBox* ruled_lines_;
  bool following_ = false;
};

class PageNumberDialog : public QDialog {
 public:
  PageNumberDialog(const PageNumberChoice& choice, QWidget* parent = nullptr);
  PageNumberChoice choice() const;

 private:
  QComboBox* format_;
  QComboBox* position_;
  QSpinBox* first_;
  QCheckBox* number_first_;
  QCheckBox* total_;
};

class WatermarkDialog : public QDialog {
 public:
  WatermarkDialog(const WatermarkChoice& choice, QWidget* parent = nullptr);
  WatermarkChoice choice() const;
  WatermarkAnswer answer() const { return answer_; }

 private:
  WatermarkChoice initial_;
  QComboBox* text_;
  QComboBox* font_;
  QComboBox* size_;
  QRadioButton* horizontal_;
  WatermarkAnswer answer_ = WatermarkAnswer::Cancel;
};

}  // namespace vantre
