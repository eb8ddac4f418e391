// The format dialogs behind UiServices: "字体" (the font page), "段落" (with or without the inner
// margins) and "日期和时间". Each starts from the values it is given; choice() answers what the
// fields hold, read back as the engine stores it.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/format_choices.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vantre {

class FontDialog : public QDialog {
 public:
  FontDialog(const FontChoice& choice, QWidget* parent = nullptr);
  // The fields' values; nothing while the size field holds no size.
  std::optional<FontChoice> choice() const;
  // OK: closes with a valid size, else says "设置的字号不合法！" and stays open.
  void TryAccept();

  QComboBox* face_box() const { return face_; }
  QComboBox* style_box() const { return style_; }
  QComboBox* size_box() const { return size_; }
  QCheckBox* strikeout_box() const { return strikeout_; }
  QCheckBox* underline_box() const { return underline_; }
  QCheckBox* superscript_box() const { return superscript_; }
  QCheckBox* subscript_box() const { return subscript_; }
  QSpinBox* custom_scale_box() const { return custom_scale_; }
  QButtonGroup* scale_group() const { return scale_group_; }
  QDoubleSpinBox* spacing_box() const { return spacing_; }
  void set_colour(COLORREF colour);

 private:
  void UpdatePreview();

  QComboBox* face_;
  QComboBox* style_;
  QComboBox* size_;
  QCheckBox* strikeout_;
  QCheckBox* underline_;
  QCheckBox* superscript_;
  QCheckBox* subscript_;
  QPushButton* colour_button_;
  QButtonGroup* scale_group_;
  QSpinBox* custom_scale_;
  QDoubleSpinBox* spacing_;
  QLabel* preview_ = nullptr;
  COLORREF colour_ = 0;
};

class ParagraphDialog : public QDialog {
 public:
  ParagraphDialog(const ParagraphChoice& choice, QWidget* parent = nullptr);
  ParagraphChoice choice() const;

  QButtonGroup* alignment_group() const { return alignment_; }
  QButtonGroup* vertical_group() const { return vertical_; }
  QDoubleSpinBox* line_space_box() const { return line_space_; }
  QDoubleSpinBox* indent_box() const { return indent_; }
  QComboBox* indent_unit_box() const { return indent_unit_; }
  // Left, top, right, bottom; null without margins.
  QDoubleSpinBox* margin_box(int side) const { return margins_[side]; }

 private:
  void SetIndentUnit(IndentUnit unit);

  ParagraphChoice initial_;
  QButtonGroup* alignment_;
  QButtonGroup* vertical_;
  QDoubleSpinBox* line_space_;
  QDoubleSpinBox* indent_;
  QComboBox* indent_unit_;
  QDoubleSpinBox* margins_[4] = {};
};

class DateTimeDialog : public QDialog {
 public:
  // `forms` are GBK; the first is selected.
  DateTimeDialog(const std::vector<std::string>& forms, QWidget* parent = nullptr);
  // The row chosen; nothing without a selected row.
  std::optional<size_t> chosen() const;
  QListWidget* list() const { return list_; }

 private:
  QListWidget* list_;
};

}  // namespace vantre
