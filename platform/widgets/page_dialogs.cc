/*
 * Implements the page setup, page number and watermark dialogs. Lengths go through MillimetreBox
 * and Units, so the choices hold tenths of a millimetre while the boxes show millimetres.
 * PageSetupDialog keeps the paper list, the width and height boxes and the orientation in step
 * through three slots. The shared flag following_ guards these slots so that a value set by one of
 * them does not set off another. Its two colours live in members that the colour buttons write
 * through pointers. WatermarkDialog records in answer_ whether it closed through OK or through 删除;
 * both accept the dialog.
 */
#include "platform/widgets/page_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/millimetre_box.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

QColor ToQColor(COLORREF c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

void ShowColour(QPushButton* button, COLORREF colour) {
  button->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(colour).name()));
}

// A button that shows a colour and lets the user pick another.
QPushButton* ColourButton(QWidget* parent, const QString& caption, COLORREF* colour) {
  auto* button = new QPushButton(caption, parent);
  ShowColour(button, *colour);
  // The lambda keeps a raw pointer to the caller's colour, so that member must outlive the button;
  // here both belong to the same dialog. With parent as the context, the connection ends when
  // parent is destroyed.
  QObject::connect(button, &QPushButton::clicked, parent, [button, colour, parent] {
    const QColor chosen = QColorDialog::getColor(ToQColor(*colour), parent);
    // Cancelling the picker leaves both the stored colour and the button unchanged.
    if (!chosen.isValid()) return;
    *colour = Rgb(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                  static_cast<uint8_t>(chosen.blue()));
    ShowColour(button, *colour);
  });
  return button;
}

// "大型", "标准", "小型" by their stored sizes.
constexpr std::array<std::pair<const char*, int16_t>, 3> kWatermarkSizes = {
    {{"大型", kWatermarkLarge}, {"标准", kWatermarkStandard}, {"小型", kWatermarkSmall}}};

}  // namespace

// --- Page setup ---------------------------------------------------------------------------------

PageSetupDialog::PageSetupDialog(const PageSetupChoice& choice, QWidget* parent)
    : QDialog(parent),
      initial_(choice),
      back_color_(choice.back_color),
      line_color_(choice.ruled_line_color) {
  setWindowTitle(QStringLiteral("页面设置"));
  auto* layout = new QVBoxLayout(this);

  auto* paperGroup = new QGroupBox(QStringLiteral("纸张"), this);
  auto* paperForm = new QFormLayout(paperGroup);
  paper_ = new QComboBox(paperGroup);
  // Combo indexes match PaperSizes(). The custom entry is appended last and is found elsewhere as
  // count() - 1.
  for (const PaperSize& p : PaperSizes()) paper_->addItem(QString::fromUtf8(p.name));
  paper_->addItem(QString::fromUtf8(kCustomPaperName));
  paperForm->addRow(QStringLiteral("纸张大小:"), paper_);
  // Width and height cannot go below 1 mm; every other length starts at 0.
  width_ = MillimetreBox(paperGroup, choice.width, 1.0);
  height_ = MillimetreBox(paperGroup, choice.height, 1.0);
  paperForm->addRow(QStringLiteral("宽度:"), width_);
  paperForm->addRow(QStringLiteral("高度:"), height_);
  portrait_ = new QRadioButton(QStringLiteral("&V.纵向"), paperGroup);
  landscape_ = new QRadioButton(QStringLiteral("&H.横向"), paperGroup);
  (IsLandscape(choice.orientation) ? landscape_ : portrait_)->setChecked(true);
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(portrait_);
  orientation->addWidget(landscape_);
  paperForm->addRow(QStringLiteral("方向:"), orientation);
  layout->addWidget(paperGroup);

  auto* backGroup = new QGroupBox(QStringLiteral("页面背景"), this);
  auto* backForm = new QFormLayout(backGroup);
  backForm->addRow(QStringLiteral("背景颜色:"),
                   ColourButton(backGroup, QStringLiteral("颜色..."), &back_color_));
  picture_mode_ = new QComboBox(backGroup);
  for (const char* mode : {"无", "居中", "平铺", "拉伸"})
    picture_mode_->addItem(QString::fromUtf8(mode));
  // The four modes are stored by index, so a stored value outside 0..3 is clamped into that range.
  picture_mode_->setCurrentIndex(std::clamp(choice.picture_mode, 0, 3));
  backForm->addRow(QStringLiteral("背景图片:"), picture_mode_);
  auto* pictureRow = new QHBoxLayout;
  // The path goes through std::string as UTF-8, unlike the GBK text fields of the watermark
  // dialog.
  picture_path_ = new QLineEdit(QString::fromStdString(choice.picture_path), backGroup);
  auto* browse = new QPushButton(QStringLiteral("浏览..."), backGroup);
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("图片文件 (*.jpg *.jpeg *.bmp *.png *.gif)"));
    if (path.isEmpty()) return;
    picture_path_->setText(path);
    // Picking a file while the mode is 无 switches it to 居中 so the picture shows; any other mode is
    // kept.
    if (picture_mode_->currentIndex() == 0) picture_mode_->setCurrentIndex(1);
  });
  pictureRow->addWidget(picture_path_);
  pictureRow->addWidget(browse);
  backForm->addRow(QStringLiteral("图片文件:"), pictureRow);
  layout->addWidget(backGroup);

  auto* marginGroup = new QGroupBox(QStringLiteral("页边距"), this);
  auto* marginForm = new QFormLayout(marginGroup);
  header_ = MillimetreBox(marginGroup, choice.header);
  footer_ = MillimetreBox(marginGroup, choice.footer);
  marginForm->addRow(QStringLiteral("页眉:"), header_);
  marginForm->addRow(QStringLiteral("页脚:"), footer_);
  // Order left, top, right, bottom matches the margins_ indexes read in choice().
  const std::array<std::pair<const char*, int32_t>, 4> margins = {
      {{"左:", choice.left}, {"上:", choice.top}, {"右:", choice.right}, {"下:", choice.bottom}}};
  for (size_t i = 0; i < margins.size(); ++i) {
    margins_[i] = MillimetreBox(marginGroup, margins[i].second);
    marginForm->addRow(QString::fromUtf8(margins[i].first), margins_[i]);
  }
  layout->addWidget(marginGroup);

  auto* columnGroup = new QGroupBox(QStringLiteral("分栏"), this);
  auto* columnForm = new QFormLayout(columnGroup);
  columns_ = new QSpinBox(columnGroup);
  columns_->setRange(1, kMaxPageColumns);
  // A stored column count outside 1..kMaxPageColumns is clamped into it.
  columns_->setValue(std::clamp(choice.columns, 1, kMaxPageColumns));
  spacing_ = MillimetreBox(columnGroup, choice.column_spacing);
  columnForm->addRow(QStringLiteral("栏数:"), columns_);
  columnForm->addRow(QStringLiteral("栏间距:"), spacing_);
  ruled_lines_ = new QCheckBox(QStringLiteral("绘制行线"), columnGroup);
  ruled_lines_->setChecked(choice.ruled_lines);
  auto* lines = new QHBoxLayout;
  lines->addWidget(ruled_lines_);
  lines->addWidget(ColourButton(columnGroup, QStringLiteral("行线颜色..."), &line_color_));
  columnForm->addRow(lines);
  layout->addWidget(columnGroup);

  // The paper is selected before the slots are connected. Otherwise PaperChosen would overwrite
  // the stored width and height with the listed size. A size that matches no listed paper selects
  // the custom entry.
  const std::optional<size_t> known = PaperIndexOf(choice.width, choice.height);
  paper_->setCurrentIndex(known ? static_cast<int>(*known) : paper_->count() - 1);
  connect(paper_, &QComboBox::currentIndexChanged, this, &PageSetupDialog::PaperChosen);
  connect(width_, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::SizeTyped);
  connect(height_, &QDoubleSpinBox::valueChanged, this, &PageSetupDialog::SizeTyped);
  connect(landscape_, &QRadioButton::toggled, this, &PageSetupDialog::OrientationChosen);

  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void PageSetupDialog::PaperChosen(int index) {
  // Ignored while another slot is adjusting, and for the custom entry, whose index is past
  // PaperSizes(); choosing custom therefore keeps the sizes already shown.
  if (following_ || index < 0 || index >= static_cast<int>(PaperSizes().size())) return;
  const PaperSize& p = PaperSizes()[index];
  // Listed sizes are upright, so landscape swaps them: a paper listed as 2100 by 2970 units shows
  // as 297.0 wide and 210.0 high.
  const bool across = landscape_->isChecked();
  // following_ keeps the two setValue calls from reaching SizeTyped. After the first box changed,
  // SizeTyped would reselect the paper from a half-updated size.
  following_ = true;
  width_->setValue((across ? p.height : p.width) / kUnitsPerMillimetre);
  height_->setValue((across ? p.width : p.height) / kUnitsPerMillimetre);
  following_ = false;
}

void PageSetupDialog::SizeTyped() {
  if (following_) return;
  // The boxes are compared in tenths of a millimetre; a size that matches no listed paper selects
  // the custom entry.
  const std::optional<size_t> known = PaperIndexOf(Units(width_), Units(height_));
  // following_ stops the index change from reaching PaperChosen, which would overwrite the sizes
  // just typed.
  following_ = true;
  paper_->setCurrentIndex(known ? static_cast<int>(*known) : paper_->count() - 1);
  following_ = false;
}

void PageSetupDialog::OrientationChosen(bool landscape) {
  // The sizes are those of the page as turned: turning it swaps them when they do not already
  // match the orientation.
  const double w = width_->value(), h = height_->value();
  // 210 by 297 with landscape chosen becomes 297 by 210. A square page is never swapped, and
  // following_ keeps the swap from reselecting the paper halfway through.
  if ((landscape && w < h) || (!landscape && w > h)) {
    following_ = true;
    width_->setValue(h);
    height_->setValue(w);
    following_ = false;
  }
}

PageSetupChoice PageSetupDialog::choice() const {
  PageSetupChoice c = initial_;
  c.width = Units(width_);
  c.height = Units(height_);
  c.orientation = landscape_->isChecked() ? kLandscape : kPortrait;
  c.left = Units(margins_[0]);
  c.top = Units(margins_[1]);
  c.right = Units(margins_[2]);
  c.bottom = Units(margins_[3]);
  c.header = Units(header_);
  c.footer = Units(footer_);
  c.columns = columns_->value();
  c.column_spacing = Units(spacing_);
  c.back_color = back_color_;
  // The combo index is stored as the picture mode, in the order 无, 居中, 平铺, 拉伸.
  c.picture_mode = picture_mode_->currentIndex();
  c.picture_path = picture_path_->text().toStdString();
  c.ruled_lines = ruled_lines_->isChecked();
  c.ruled_line_color = line_color_;
  return c;
}

// --- Page numbers -------------------------------------------------------------------------------

PageNumberDialog::PageNumberDialog(const PageNumberChoice& choice, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("页号"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  format_ = new QComboBox(this);
  for (const char* name : PageNumberFormatNames()) format_->addItem(QString::fromUtf8(name));
  // Out-of-range stored values are clamped into 0 to one less than the count constant.
  format_->setCurrentIndex(std::clamp(choice.format, 0, kPageNumberFormatCount - 1));
  position_ = new QComboBox(this);
  for (const char* name : PageNumberPositionNames()) position_->addItem(QString::fromUtf8(name));
  position_->setCurrentIndex(std::clamp(choice.position, 0, kPageNumberPositionCount - 1));
  first_ = new QSpinBox(this);
  first_->setRange(0, kMaxFirstPageNumber);
  first_->setValue(std::clamp(choice.first_number, 0, kMaxFirstPageNumber));
  form->addRow(QStringLiteral("格式:"), format_);
  form->addRow(QStringLiteral("位置:"), position_);
  form->addRow(QStringLiteral("起始页号:"), first_);
  layout->addLayout(form);
  number_first_ = new QCheckBox(QStringLiteral("&N.首页显示页号"), this);
  number_first_->setChecked(choice.number_first_page);
  total_ = new QCheckBox(QStringLiteral("&T.显示总页数"), this);
  total_->setChecked(choice.show_total);
  layout->addWidget(number_first_);
  layout->addWidget(total_);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

PageNumberChoice PageNumberDialog::choice() const {
  // Aggregate initialisation, so the values must follow the member order of PageNumberChoice:
  // format, position, first number, then the two flags.
  return {format_->currentIndex(), position_->currentIndex(), first_->value(),
          number_first_->isChecked(), total_->isChecked()};
}

// --- Watermark ----------------------------------------------------------------------------------

WatermarkDialog::WatermarkDialog(const WatermarkChoice& choice, QWidget* parent)
    : QDialog(parent), initial_(choice) {
  setWindowTitle(QStringLiteral("水印"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  text_ = new QComboBox(this);
  text_->setEditable(true);
  for (const char* text : WatermarkTexts()) text_->addItem(QString::fromUtf8(text));
  text_->setEditText(FromGbk(choice.text));
  // Editable, and the stored font is shown even when the font list does not have it.
  font_ = new QFontComboBox(this);
  font_->setEditable(true);
  font_->setEditText(FromGbk(choice.font));
  size_ = new QComboBox(this);
  // Falls back to the second entry, 标准, when the stored size matches none of kWatermarkSizes.
  int sizeIndex = 1;
  for (size_t i = 0; i < kWatermarkSizes.size(); ++i) {
    size_->addItem(QString::fromUtf8(kWatermarkSizes[i].first));
    if (kWatermarkSizes[i].second == choice.size) sizeIndex = static_cast<int>(i);
  }
  size_->setCurrentIndex(sizeIndex);
  form->addRow(QStringLiteral("文字:"), text_);
  form->addRow(QStringLiteral("字体:"), font_);
  form->addRow(QStringLiteral("尺寸:"), size_);
  layout->addLayout(form);
  // Only horizontal_ is kept as a member; 倾斜 is read back as horizontal_ being unchecked.
  auto* slanted = new QRadioButton(QStringLiteral("&L.倾斜"), this);
  horizontal_ = new QRadioButton(QStringLiteral("&H.水平"), this);
  (choice.horizontal ? horizontal_ : slanted)->setChecked(true);
  auto* output = new QHBoxLayout;
  output->addWidget(slanted);
  output->addWidget(horizontal_);
  layout->addLayout(output);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  // An action-role button does not emit accepted, so 删除 gets its own handler below.
  QPushButton* remove = buttons->addButton(QStringLiteral("删除"), QDialogButtonBox::ActionRole);
  // OK and 删除 both close with QDialog::Accepted, and answer_ is what tells them apart.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    answer_ = WatermarkAnswer::Ok;
    accept();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    answer_ = WatermarkAnswer::Delete;
    accept();
  });
  layout->addWidget(buttons);
}

WatermarkChoice WatermarkDialog::choice() const {
  // Starting from initial_ keeps members that have no field.
  WatermarkChoice c = initial_;
  c.text = ToGbk(text_->currentText());
  c.font = ToGbk(font_->currentText());
  // The clamp keeps the index inside kWatermarkSizes, which has three entries; a current index of
  // -1 reads the first.
  c.size = kWatermarkSizes[std::clamp(size_->currentIndex(), 0, 2)].second;
  c.horizontal = horizontal_->isChecked();
  return c;
}

}  // namespace vantre
