/*
 * Builds the seal editor as a live view of a SealDialogModel. Each control is seeded from the
 * model's getter, then wired so every user edit calls the matching setter at once, converting text
 * to GBK and millimetres to tenths on the way. The upper and lower arc texts share MakeArcGroup
 * (arc 0 and 1), and the two bottom lines share MakeBottomGroup (1 and 2); both also record the
 * controls the header exposes for tests. The lower part of the form is built whole but hidden
 * until SetFull(true), so its controls exist from construction.
 */
#include "platform/widgets/seal_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "engine/base/seal_dialog_model.h"
#include "engine/text/font_size.h"
#include "platform/font_faces.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// The line styles of the ring: the drawing styles, then the compound rings.
struct RingStyle {
  const char* name;
  int32_t style;
};
// Each entry pairs the caption shown in the line-style box with the number the model stores. The
// box keeps that number as item data, so the order here is only the display order.
constexpr RingStyle kRingStyles[] = {
    {"PS_NULL", 5},           {"PS_SOLID", 0},
    {"PS_DASH", 1},           {"PS_DOT", 2},
    {"PS_DASHDOT", 3},        {"PS_DASHDOTDOT", 4},
    {"PS_2PIXEL_SOLID", 100}, {"PS_3PIXEL_SOLID", 101},
    {"PS_DOUBLE_THIN", 102},  {"PS_DOUBLE_FAT", 103},
    {"PS_T_FAT_B_THIN", 104}, {"PS_T_THIN_B_FAT", 105},
};

// Limits for the arc controls: characters per arc text, the width scale in percent, and the
// spacing in degrees.
constexpr int kMaxArcText = 100;
constexpr int kMinScale = 30;
constexpr int kMaxScale = 300;
constexpr int kMaxSpacing = 360;
// Lengths are shown in millimetres and kept in 0.1 mm.
constexpr double kMaxMillimetres = 1000.0;

// The box shows tenths of a millimetre as millimetres with one decimal, so a stored 125 appears as
// 12.5.
QDoubleSpinBox* MillimetreBox(int32_t tenths, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(0.0, kMaxMillimetres);
  box->setDecimals(1);
  box->setValue(tenths / 10.0);
  return box;
}

// Rounds to the nearest tenth rather than truncating: 12.3 * 10 may come out just under 123 in
// floating point, and truncation would then store 122.
int32_t Tenths(double millimetres) { return static_cast<int32_t>(millimetres * 10.0 + 0.5); }

// Editable so that a face not in the offered list can still be typed; the seal's current face is
// shown even when the list lacks it.
QComboBox* FaceBox(const std::string& face, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->addItems(ChoosableFaceNames());
  box->setEditText(FromGbk(face));
  return box;
}

}  // namespace

// Throughout, each control gets its initial value before its signal is connected, so filling the
// form never writes back into the model.
SealDialog::SealDialog(SealDialogModel& seal, QWidget* parent) : QDialog(parent), seal_(seal) {
  setWindowTitle(QStringLiteral("定制印章"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(MakeArcGroup(0, QStringLiteral("上绕文字")));

  auto* shape = new QGroupBox(QStringLiteral("外形"), this);
  auto* form = new QFormLayout(shape);
  // When the seal has no ring, the radius box is disabled rather than hidden; its value still
  // tracks the model.
  auto* ring = MillimetreBox(seal_.RingRadius(), shape);
  ring->setEnabled(seal_.HasRing());
  connect(ring, &QDoubleSpinBox::valueChanged, this,
          [this](double mm) { seal_.SetRingRadius(Tenths(mm)); });
  form->addRow(QStringLiteral("外圆 半径:"), ring);
  // Items are added before the connect below, so the setCurrentIndex made while filling does not
  // reach the model. If the seal's style matches no entry, the box stays on the first one and the
  // model keeps its own value.
  auto* style = new QComboBox(shape);
  for (const RingStyle& s : kRingStyles) {
    style->addItem(QString::fromLatin1(s.name), s.style);
    if (s.style == seal_.RingLineStyle()) style->setCurrentIndex(style->count() - 1);
  }
  // The style number is read from the item data, not the index, since the list is not ordered by
  // number.
  connect(style, &QComboBox::currentIndexChanged, this,
          [this, style](int) { seal_.SetRingLineStyle(style->currentData().toInt()); });
  form->addRow(QStringLiteral("线型:"), style);
  auto* star = MillimetreBox(seal_.StarRadius(), shape);
  connect(star, &QDoubleSpinBox::valueChanged, this,
          [this](double mm) { seal_.SetStarRadius(Tenths(mm)); });
  form->addRow(QStringLiteral("五角星 半径:"), star);
  star_ = new QCheckBox(QStringLiteral("&D.显示五角星"), shape);
  star_->setChecked(seal_.HasStar());
  connect(star_, &QCheckBox::toggled, this, [this](bool on) { seal_.ShowStar(on); });
  form->addRow(star_);
  // QColorDialog::getColor returns an invalid colour when the user cancels, which leaves the seal
  // colour unchanged.
  auto* colour = new QPushButton(QStringLiteral("印章颜色:"), shape);
  connect(colour, &QPushButton::clicked, this, [this] {
    const COLORREF c = seal_.SealColour();
    const QColor chosen = QColorDialog::getColor(QColor(RedOf(c), GreenOf(c), BlueOf(c)), this);
    if (chosen.isValid())
      seal_.SetSealColour(Rgb(static_cast<uint8_t>(chosen.red()),
                              static_cast<uint8_t>(chosen.green()),
                              static_cast<uint8_t>(chosen.blue())));
  });
  form->addRow(colour);
  auto* password = new QPushButton(QStringLiteral("设置印章密码"), shape);
  connect(password, &QPushButton::clicked, this, [this] { seal_.ChangeEditPassword(); });
  form->addRow(password);
  top->addWidget(shape);
  layout->addLayout(top);

  // The lower half lives in one widget so that SetFull can show or hide it all at once.
  extra_ = new QWidget(this);
  auto* extra = new QGridLayout(extra_);
  extra->setContentsMargins(0, 0, 0, 0);
  extra->addWidget(MakeArcGroup(1, QStringLiteral("下绕文字")), 0, 0);
  extra->addWidget(MakeBottomGroup(1, QStringLiteral("底额文字1")), 0, 1);
  extra->addWidget(MakeBottomGroup(2, QStringLiteral("底额文字2")), 1, 1);
  auto* markRow = new QHBoxLayout;
  // The mark is only shown; nothing here writes it back.
  mark_ = new QLineEdit(QString::number(seal_.Mark()), extra_);
  mark_->setReadOnly(true);
  markRow->addWidget(new QLabel(QStringLiteral("本印章防伪标识为:"), extra_));
  markRow->addWidget(mark_);
  extra->addLayout(markRow, 1, 0);
  layout->addWidget(extra_);

  auto* buttons = new QHBoxLayout;
  more_ = new QPushButton(QStringLiteral("其它>>"), this);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  ok->setDefault(true);
  buttons->addWidget(more_);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(more_, &QPushButton::clicked, this, [this] { SetFull(!full_); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Opens in the narrow form; this call also sets the button text to match full_.
  SetFull(false);
}

void SealDialog::SetFull(bool full) {
  full_ = full;
  extra_->setVisible(full);
  more_->setText(full ? QStringLiteral("<<其它") : QStringLiteral("其它>>"));
  // adjustSize lets the window shrink back after the extra part is hidden, not just grow when it
  // is shown.
  adjustSize();
}

// Editable so that a size not offered can be typed; the text is parsed by ParseFontSize each time
// it changes.
QComboBox* SealDialog::MakeSizeBox(int32_t code, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  for (const FontSizeChoice& size : OfferedFontSizes()) box->addItem(FromGbk(size.text));
  // A code that has a name shows the name; otherwise the raw number is shown, e.g. an unnamed code
  // of 0 shows "0".
  const std::string_view named = FontNumName(code);
  box->setEditText(named.empty() ? QString::number(code) : FromGbk(named));
  return box;
}

// `arc` indexes the arc_* arrays, so it must be 0 or 1; the constructor passes 0 for the upper
// text and 1 for the lower.
QGroupBox* SealDialog::MakeArcGroup(int arc, const QString& title) {
  auto* group = new QGroupBox(title, this);
  auto* form = new QFormLayout(group);
  arc_text_[arc] = new QLineEdit(FromGbk(seal_.ArcText(arc)), group);
  arc_text_[arc]->setMaxLength(kMaxArcText);
  // textEdited fires only on user typing, not on setText, so text set from code does not reach the
  // model.
  connect(arc_text_[arc], &QLineEdit::textEdited, this,
          [this, arc](const QString& text) { seal_.SetArcText(arc, ToGbk(text)); });
  form->addRow(QStringLiteral("文字:"), arc_text_[arc]);
  auto* face = FaceBox(seal_.ArcFace(arc), group);
  connect(face, &QComboBox::currentTextChanged, this,
          [this, arc](const QString& text) { seal_.SetArcFace(arc, ToGbk(text)); });
  form->addRow(QStringLiteral("字体:"), face);
  // The handler below runs on every keystroke as well as on a pick, so it often sees partial
  // input.
  arc_size_[arc] = MakeSizeBox(seal_.ArcSizeCode(arc), group);
  connect(arc_size_[arc], &QComboBox::currentTextChanged, this, [this, arc](const QString& text) {
    // A size that cannot be read (or 0 points) leaves the characters as they are.
    if (const std::optional<int32_t> code = ParseFontSize(ToGbk(text)); code && *code != 0)
      seal_.SetArcSizeCode(arc, *code);
  });
  form->addRow(QStringLiteral("字号:"), arc_size_[arc]);
  auto* bold = new QCheckBox(QStringLiteral("加粗"), group);
  bold->setChecked(seal_.ArcBold(arc));
  connect(bold, &QCheckBox::toggled, this, [this, arc](bool on) { seal_.SetArcBold(arc, on); });
  form->addRow(bold);
  auto* scale = new QSpinBox(group);
  scale->setRange(kMinScale, kMaxScale);
  scale->setSuffix(QStringLiteral("%"));
  // A model value outside 30..300 is shown clamped (a stored 20 shows 30), but the model keeps 20
  // until the user moves the box.
  scale->setValue(std::clamp(seal_.ArcWidthScale(arc), kMinScale, kMaxScale));
  connect(scale, &QSpinBox::valueChanged, this,
          [this, arc](int percent) { seal_.SetArcWidthScale(arc, percent); });
  form->addRow(QStringLiteral("字型:"), scale);
  arc_spacing_[arc] = new QSpinBox(group);
  arc_spacing_[arc]->setRange(0, kMaxSpacing);
  arc_spacing_[arc]->setSuffix(QStringLiteral("度"));
  // Spacing is clamped the same way: a stored 400 shows as 360 without changing the model.
  arc_spacing_[arc]->setValue(std::clamp(seal_.ArcSpacing(arc), 0, kMaxSpacing));
  connect(arc_spacing_[arc], &QSpinBox::valueChanged, this,
          [this, arc](int degrees) { seal_.SetArcSpacing(arc, degrees); });
  form->addRow(QStringLiteral("间距:"), arc_spacing_[arc]);
  auto* radius = MillimetreBox(seal_.ArcRadius(arc), group);
  connect(radius, &QDoubleSpinBox::valueChanged, this,
          [this, arc](double mm) { seal_.SetArcRadius(arc, Tenths(mm)); });
  form->addRow(QStringLiteral("环绕半径:"), radius);
  return group;
}

// `which` is 1 or 2 and is passed to the model as is; only the bottom_text_ array is indexed from
// 0.
QGroupBox* SealDialog::MakeBottomGroup(int which, const QString& title) {
  auto* group = new QGroupBox(title, this);
  auto* form = new QFormLayout(group);
  // Binding a reference to the slot stores the new line edit straight into bottom_text_.
  QLineEdit*& text = bottom_text_[which - 1];
  text = new QLineEdit(FromGbk(seal_.BottomText(which)), group);
  connect(text, &QLineEdit::textEdited, this,
          [this, which](const QString& t) { seal_.SetBottomText(which, ToGbk(t)); });
  form->addRow(QStringLiteral("文字:"), text);
  auto* face = FaceBox(seal_.BottomFace(which), group);
  connect(face, &QComboBox::currentTextChanged, this,
          [this, which](const QString& t) { seal_.SetBottomFace(which, ToGbk(t)); });
  form->addRow(QStringLiteral("字体:"), face);
  auto* size = MakeSizeBox(seal_.BottomSizeCode(which), group);
  // As with the arc sizes, unreadable text or a size of 0 leaves the line's size unchanged.
  connect(size, &QComboBox::currentTextChanged, this, [this, which](const QString& t) {
    if (const std::optional<int32_t> code = ParseFontSize(ToGbk(t)); code && *code != 0)
      seal_.SetBottomSizeCode(which, *code);
  });
  form->addRow(QStringLiteral("字号:"), size);
  auto* bold = new QCheckBox(QStringLiteral("加粗"), group);
  bold->setChecked(seal_.BottomBold(which));
  connect(bold, &QCheckBox::toggled, this,
          [this, which](bool on) { seal_.SetBottomBold(which, on); });
  form->addRow(bold);
  auto* top = MillimetreBox(seal_.BottomTop(which), group);
  connect(top, &QDoubleSpinBox::valueChanged, this,
          [this, which](double mm) { seal_.SetBottomTop(which, Tenths(mm)); });
  form->addRow(QStringLiteral("位置:"), top);
  auto* tall = new QCheckBox(QStringLiteral("长型"), group);
  tall->setChecked(seal_.BottomTall(which));
  connect(tall, &QCheckBox::toggled, this,
          [this, which](bool on) { seal_.SetBottomTall(which, on); });
  form->addRow(tall);
  return group;
}

}  // namespace vantre
