/*
 * Implements the font, paragraph and date-and-time dialogs. Each constructor turns the stored
 * choice into widget states: GBK text becomes QString, tenths of a millimetre become one-decimal
 * millimetre values, and flags become combo indexes and check boxes. Each choice() or chosen()
 * reads the widgets back the same way. FontDialog keeps its colour in colour_, which set_colour
 * pushes into the button's style sheet and the preview. Its OK goes through TryAccept, so a size
 * that does not parse keeps the dialog open. ParagraphDialog starts choice() from initial_, so
 * with_margins and, without it, the stored margins come back unchanged.
 */
#include "platform/widgets/format_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/text/font_size.h"
#include "platform/font_faces.h"
#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// The width scales of "字型"; the last is "自定义(%)" with its own percentage.
struct ScaleChoice {
  const char* text;
  int percent;
};
// Button ids are these indexes, and the constructor checks the first entry whose percent equals
// the stored scale. A stored 0 matches the custom entry's 0, which is the button chosen by default
// anyway.
constexpr ScaleChoice kScales[] = {{"标准", 100}, {"长型", 75}, {"扁型", 133}, {"自定义(%)", 0}};
// Index of the custom entry in kScales; the same number is the grid row of its spin box.
constexpr int kCustomScale = 3;
constexpr int kMinScale = 30;
constexpr int kMaxScale = 300;
constexpr double kMaxSpacingMillimetres = 50;

// "常规", "倾斜", "加粗", "加粗 倾斜": bit 0 italic, bit 1 bold.
constexpr const char* kStyles[] = {"常规", "倾斜", "加粗", "加粗 倾斜"};

// A length field in millimetres with one decimal; its text is always read with a decimal point.
QDoubleSpinBox* MillimetreBox(double max, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setLocale(QLocale::c());
  box->setDecimals(1);
  box->setRange(0, max);
  box->setSingleStep(0.5);
  return box;
}

void SetTenths(QDoubleSpinBox* box, int32_t tenths) {
  // Converts through the engine's text form of the length rather than dividing here, so the box
  // starts from the value that text gives.
  box->setValue(QString::fromStdString(TenthsAsMillimetreText(tenths)).toDouble());
}

int32_t Tenths(const QDoubleSpinBox* box) {
  // Parses the text shown without prefix or suffix, with the box's maximum as the limit; text the
  // parser rejects counts as 0.
  return MillimetreTextAsTenths(box->cleanText().toStdString(), box->maximum()).value_or(0);
}

// Takes the red, green and blue parts of the COLORREF; the QColor is fully opaque.
QColor ToQColor(COLORREF c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

QGroupBox* RadioGroup(const QString& title, std::initializer_list<const char*> texts,
                      QButtonGroup*& group, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  // The group is created into the caller's pointer and owned by the group box. Ids run 0, 1, 2 in
  // the order of texts, which is how stored alignment numbers map to buttons.
  group = new QButtonGroup(box);
  int id = 0;
  for (const char* text : texts) {
    auto* button = new QRadioButton(QString::fromUtf8(text), box);
    group->addButton(button, id++);
    layout->addWidget(button);
  }
  return box;
}

void Check(QButtonGroup* group, int id) {
  // An id without a button, such as an out-of-range stored value, leaves the group with nothing
  // checked.
  if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

}  // namespace

// --- Font
// ------------------------------------------------------------------------------------------------

FontDialog::FontDialog(const FontChoice& c, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("字体"));
  auto* outer = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QStringLiteral("字体"));
  outer->addWidget(tabs);
  auto* grid = new QGridLayout(page);

  face_ = new QComboBox(page);
  face_->setEditable(true);
  // The edit text shows the stored face even when ChoosableFaceNames does not list it.
  face_->addItems(ChoosableFaceNames());
  face_->setEditText(FromGbk(c.face));
  auto* faceLabel = new QLabel(QStringLiteral("&F.字体"), page);
  faceLabel->setBuddy(face_);

  style_ = new QComboBox(page);
  for (const char* text : kStyles) style_->addItem(QString::fromUtf8(text));
  // Italic sets bit 0 and bold bit 1, matching the order of kStyles: bold and italic give index 3,
  // "加粗 倾斜".
  style_->setCurrentIndex((c.italic ? 1 : 0) | (c.bold ? 2 : 0));
  auto* styleLabel = new QLabel(QStringLiteral("&O.效果"), page);
  styleLabel->setBuddy(style_);

  size_ = new QComboBox(page);
  size_->setEditable(true);
  for (const FontSizeChoice& size : OfferedFontSizes()) size_->addItem(FromGbk(size.text));
  const std::string_view named = FontNumName(c.size);
  // A size that FontNumName names is shown by that name and any other by its number; choice()
  // hands whatever text the box holds to ParseFontSize.
  size_->setEditText(named.empty() ? QString::number(c.size) : FromGbk(named));
  auto* sizeLabel = new QLabel(QStringLiteral("&S.字号"), page);
  sizeLabel->setBuddy(size_);

  grid->addWidget(faceLabel, 0, 0);
  grid->addWidget(styleLabel, 0, 1);
  grid->addWidget(sizeLabel, 0, 2);
  grid->addWidget(face_, 1, 0);
  grid->addWidget(style_, 1, 1);
  grid->addWidget(size_, 1, 2);

  auto* effects = new QGroupBox(QStringLiteral("效果"), page);
  auto* effectsLayout = new QGridLayout(effects);
  strikeout_ = new QCheckBox(QStringLiteral("&K.删除线"), effects);
  underline_ = new QCheckBox(QStringLiteral("&U.下划线"), effects);
  superscript_ = new QCheckBox(QStringLiteral("&E.上标"), effects);
  subscript_ = new QCheckBox(QStringLiteral("&B.下标"), effects);
  strikeout_->setChecked(c.strikeout);
  underline_->setChecked(c.underline);
  // Script 1 checks superscript and 2 subscript; any other value leaves both clear, and choice()
  // writes back 1, 2 or 0.
  superscript_->setChecked(c.script == 1);
  subscript_->setChecked(c.script == 2);
  // A run is either superscript or subscript.
  connect(superscript_, &QCheckBox::toggled, this, [this](bool on) {
    // Only a box turning on clears its partner. Clearing the partner fires its handler with false,
    // which does nothing, so the pair cannot loop, and both may be off.
    if (on) subscript_->setChecked(false);
  });
  connect(subscript_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) superscript_->setChecked(false);
  });
  effectsLayout->addWidget(strikeout_, 0, 0);
  effectsLayout->addWidget(underline_, 0, 1);
  effectsLayout->addWidget(superscript_, 1, 0);
  effectsLayout->addWidget(subscript_, 1, 1);
  auto* colourLabel = new QLabel(QStringLiteral("&C.颜色:"), effects);
  colour_button_ = new QPushButton(effects);
  colourLabel->setBuddy(colour_button_);
  effectsLayout->addWidget(colourLabel, 2, 0);
  effectsLayout->addWidget(colour_button_, 2, 1);
  connect(colour_button_, &QPushButton::clicked, this, [this] {
    // The picker starts at the current colour. Cancelling gives an invalid colour, and colour_ is
    // then left as it was.
    const QColor chosen = QColorDialog::getColor(ToQColor(colour_), this);
    if (chosen.isValid())
      set_colour(Rgb(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                     static_cast<uint8_t>(chosen.blue())));
  });
  grid->addWidget(effects, 2, 0, 1, 2);

  auto* shape = new QGroupBox(QStringLiteral("字型"), page);
  auto* shapeLayout = new QGridLayout(shape);
  scale_group_ = new QButtonGroup(shape);
  custom_scale_ = new QSpinBox(shape);
  custom_scale_->setRange(kMinScale, kMaxScale);
  // The spin box keeps a value in 30..300 even while a preset is checked, so a stored 20 shows as
  // 30.
  custom_scale_->setValue(std::clamp(c.char_scale, kMinScale, kMaxScale));
  // Defaults to the custom button and is replaced by a matching preset. A stored 75 checks "长型";
  // 120 stays custom with 120 in the spin box.
  int scaleId = kCustomScale;
  for (int i = 0; i < static_cast<int>(std::size(kScales)); ++i) {
    auto* button = new QRadioButton(QString::fromUtf8(kScales[i].text), shape);
    scale_group_->addButton(button, i);
    shapeLayout->addWidget(button, i, 0);
    if (kScales[i].percent == c.char_scale) scaleId = i;
  }
  shapeLayout->addWidget(custom_scale_, kCustomScale, 1);
  Check(scale_group_, scaleId);
  custom_scale_->setEnabled(scaleId == kCustomScale);
  // Only the custom button's toggles matter. Switching to a preset fires a toggle of the custom id
  // with false, which disables the spin box.
  connect(scale_group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (id == kCustomScale) custom_scale_->setEnabled(on);
  });
  grid->addWidget(shape, 2, 2);

  spacing_ = MillimetreBox(kMaxSpacingMillimetres, page);
  SetTenths(spacing_, c.char_margin);
  auto* spacingLabel = new QLabel(QStringLiteral("&G.字间距:"), page);
  spacingLabel->setBuddy(spacing_);
  grid->addWidget(spacingLabel, 3, 0);
  grid->addWidget(spacing_, 3, 1);

  preview_ = new QLabel(QStringLiteral("预览 AaBbCc"), page);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  preview_->setMinimumHeight(48);
  grid->addWidget(preview_, 4, 0, 1, 3);

  // Runs after preview_ exists, so the redraw inside set_colour reaches the label.
  set_colour(c.colour);
  // These connections are made only after every field has its starting value, so filling the
  // fields causes no redraws; the one explicit UpdatePreview below draws the start state. Script,
  // scale and spacing are not connected and do not show in the preview.
  for (QComboBox* box : {face_, style_, size_}) {
    connect(box, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
  }
  for (QCheckBox* box : {strikeout_, underline_}) {
    connect(box, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
  }
  UpdatePreview();

  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &FontDialog::TryAccept);
  outer->addWidget(buttons);
}

void FontDialog::set_colour(COLORREF colour) {
  colour_ = colour;
  colour_button_->setStyleSheet(
      QStringLiteral("background-color: %1;").arg(ToQColor(colour).name()));
  UpdatePreview();
}

void FontDialog::UpdatePreview() {
  // preview_ starts null, and this return makes UpdatePreview a no-op if it runs before the label
  // exists.
  if (!preview_) return;
  // Face, weight and italic come from the fields while the other arguments are fixed, so a change
  // of size redraws the preview without changing it.
  QFont font = PaintFont(ToGbk(face_->currentText()), 134, 24,
                         style_->currentIndex() & 2 ? 700 : 400, (style_->currentIndex() & 1) != 0);
  font.setUnderline(underline_->isChecked());
  font.setStrikeOut(strikeout_->isChecked());
  preview_->setFont(font);
  QPalette palette = preview_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(colour_));
  preview_->setPalette(palette);
}

std::optional<FontChoice> FontDialog::choice() const {
  // If the GBK size text does not parse, the whole choice is absent; TryAccept relies on this to
  // refuse OK.
  const std::optional<int32_t> size = ParseFontSize(ToGbk(size_->currentText()));
  if (!size) return std::nullopt;
  FontChoice c;
  c.face = ToGbk(face_->currentText().trimmed());
  c.size = *size;
  c.colour = colour_;
  c.underline = underline_->isChecked();
  c.strikeout = strikeout_->isChecked();
  c.italic = (style_->currentIndex() & 1) != 0;
  c.bold = (style_->currentIndex() & 2) != 0;
  c.script = superscript_->isChecked() ? 1 : subscript_->isChecked() ? 2 : 0;
  // checkedId() is -1 when no button is checked. That case takes the spin box value like the
  // custom button, so kScales is not indexed with -1.
  const int scale = scale_group_->checkedId();
  c.char_scale =
      scale == kCustomScale || scale < 0 ? custom_scale_->value() : kScales[scale].percent;
  c.char_margin = Tenths(spacing_);
  return c;
}

void FontDialog::TryAccept() {
  // Builds the whole choice only to learn whether the size parses.
  if (choice()) {
    accept();
    return;
  }
  QMessageBox::critical(this, windowTitle(), QString::fromUtf8(kInvalidFontSizeMessage));
  // Focus goes back to the size field so it can be corrected at once.
  size_->setFocus();
}

// --- Paragraph
// -------------------------------------------------------------------------------------------

ParagraphDialog::ParagraphDialog(const ParagraphChoice& c, QWidget* parent)
    : QDialog(parent), initial_(c) {
  setWindowTitle(QStringLiteral("段落"));
  auto* outer = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout();
  // Ids follow the listed order: alignment 0 is 居左 and 4 is 全匀齐; vertical 0 is 居上 and 2 is 居下.
  groups->addWidget(RadioGroup(QStringLiteral(" 水平对齐"),
                               {"&L.居左", "&H.居中", "&R.居右", "&J.匀齐", "&F.全匀齐"},
                               alignment_, this));
  groups->addWidget(
      RadioGroup(QStringLiteral(" 垂直对齐"), {"&T.居上", "&V.居中", "&B.居下"}, vertical_, this));
  outer->addLayout(groups);
  Check(alignment_, c.alignment);
  Check(vertical_, c.vertical_alignment);

  auto* form = new QFormLayout();
  line_space_ = MillimetreBox(kMaxLineSpaceMillimetres, this);
  SetTenths(line_space_, c.line_space);
  form->addRow(QStringLiteral("&G.行间距:"), line_space_);
  auto* indentRow = new QHBoxLayout();
  indent_ = MillimetreBox(kMaxIndentMillimetres, this);
  indent_unit_ = new QComboBox(this);
  indent_unit_->addItem(QStringLiteral("格"));
  indent_unit_->addItem(QStringLiteral("毫米"));
  indentRow->addWidget(indent_);
  indentRow->addWidget(indent_unit_);
  form->addRow(QStringLiteral("&I.首行缩进:"), indentRow);
  outer->addLayout(form);
  const IndentField indent = ShowIndent(c.first_line_indent);
  // The unit must be set before the value: SetIndentUnit sets the decimals and range that setValue
  // clamps and rounds to. In the other order, a 2.5 mm indent could be rounded as whole
  // characters, or cut to the character maximum.
  SetIndentUnit(indent.unit);
  indent_->setValue(indent.value);
  // A unit change asks IndentForUnit for the indent in the new unit instead of keeping the number.
  // SetIndentUnit blocks the combo's signals, so its own setCurrentIndex does not run this handler
  // again.
  connect(indent_unit_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const IndentUnit unit = index == 1 ? IndentUnit::kMillimetres : IndentUnit::kCharacters;
    SetIndentUnit(unit);
    indent_->setValue(IndentForUnit(unit));
  });

  if (c.with_margins) {
    auto* box = new QGroupBox(QStringLiteral(" 内间距(单位:毫米)"), this);
    auto* grid = new QFormLayout(box);
    const char* labels[4] = {"&Z.左边", "&S.上边", "&Y.右边", "&X.下边"};
    const int32_t values[4] = {c.left_margin, c.top_margin, c.right_margin, c.bottom_margin};
    // Side order is left, top, right, bottom, matching margins_ and the reads in choice().
    for (int side = 0; side < 4; ++side) {
      margins_[side] = MillimetreBox(kMaxMarginMillimetres, box);
      SetTenths(margins_[side], values[side]);
      grid->addRow(QString::fromUtf8(labels[side]), margins_[side]);
    }
    outer->addWidget(box);
  }

  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  outer->addWidget(buttons);
}

void ParagraphDialog::SetIndentUnit(IndentUnit unit) {
  const bool mm = unit == IndentUnit::kMillimetres;
  {
    // The block lasts only for this scope. It keeps a programmatic index change from running the
    // unit-change handler, which would replace the indent value.
    const QSignalBlocker block(indent_unit_);
    indent_unit_->setCurrentIndex(mm ? 1 : 0);
  }
  // Characters are whole numbers and millimetres take one decimal; the step is 1 in both units.
  indent_->setDecimals(mm ? 1 : 0);
  indent_->setRange(0, mm ? kMaxIndentMillimetres : kMaxIndentCharacters);
  indent_->setSingleStep(1);
}

ParagraphChoice ParagraphDialog::choice() const {
  ParagraphChoice c = initial_;
  // A group with nothing checked gives -1, which is stored as 0.
  c.alignment = std::max(0, alignment_->checkedId());
  c.vertical_alignment = std::max(0, vertical_->checkedId());
  c.line_space = Tenths(line_space_);
  const IndentUnit unit =
      indent_unit_->currentIndex() == 1 ? IndentUnit::kMillimetres : IndentUnit::kCharacters;
  c.first_line_indent = StoreIndent({indent_->cleanText().toDouble(), unit});
  // The margin boxes exist only when with_margins was set at construction; otherwise the margins
  // copied from initial_ stand.
  if (c.with_margins) {
    c.left_margin = Tenths(margins_[0]);
    c.top_margin = Tenths(margins_[1]);
    c.right_margin = Tenths(margins_[2]);
    c.bottom_margin = Tenths(margins_[3]);
  }
  return c;
}

// --- Date and time
// ---------------------------------------------------------------------------------------

DateTimeDialog::DateTimeDialog(const std::vector<std::string>& forms, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("日期和时间"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("&A.有效格式:"), this);
  list_ = new QListWidget(this);
  for (const std::string& form : forms) list_->addItem(FromGbk(form));
  // An empty list leaves no current row, so chosen() answers nothing.
  if (list_->count() > 0) list_->setCurrentRow(0);
  label->setBuddy(list_);
  layout->addWidget(label);
  layout->addWidget(list_);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // Double-clicking a row accepts with that row current, the same as selecting it and pressing OK.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  layout->addWidget(buttons);
}

std::optional<size_t> DateTimeDialog::chosen() const {
  const int row = list_->currentRow();
  // currentRow() is -1 when there is no current row.
  if (row < 0) return std::nullopt;
  return static_cast<size_t>(row);
}

}  // namespace vantre
