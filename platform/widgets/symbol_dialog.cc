/*
 * Implements the symbol picker. SymbolGrid paints the cells of one symbol set, tracks the hovered
 * and chosen cells, and reports a choice and a double-click through two callbacks. SymbolDialog
 * passes the tab index to the grid as the set, updates the large preview on each choice and
 * accepts on a double-click. The "其它" tab never becomes a set: it launches an outside character
 * map, and the tab bar snaps back to the grid's set. Symbols come from SymbolAt as GBK text and
 * are converted for display.
 */
#include "platform/widgets/symbol_dialog.h"

#include <qdrawutil.h>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>

#include "engine/base/symbol_sets.h"
#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

constexpr int kCellSize = 19;
constexpr int kCellGap = 1;
constexpr int kEdge = 2;  // the sunken edge around the field
constexpr int kGlyphPixels = 14;
constexpr int kPreviewPixels = 36;
const QColor kHoverFrame(0x00, 0x00, 0xA0);  // dark blue
constexpr int kOthersTab = 3;                // "其它": the character map, no set of its own
constexpr char kNoCharacterMap[] = "你的操作系统没有安装字符映射表,不能插入其它符号!";
// The desktops' character map programs, tried in this order.
constexpr const char* kCharacterMaps[] = {"gucharmap", "gnome-characters", "kcharselect"};

// Looks up each program on the path and starts the first that launches, detached so that it
// outlives the dialog. Answers false when none is found or none starts.
bool StartCharacterMap() {
  for (const char* program : kCharacterMaps) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return true;
  }
  return false;
}

// Counts the filled cells in a set. An index outside SymbolSets() counts as empty, so the arrow
// keys then do nothing.
int FilledCells(int set) {
  const std::vector<SymbolSet>& sets = SymbolSets();
  return set >= 0 && set < static_cast<int>(sets.size()) ? static_cast<int>(sets[set].cells.size())
                                                         : 0;
}

}  // namespace

// cell_ is set in the initializer list before sizeHint() is read for the fixed size. Mouse
// tracking delivers move events without a pressed button, which the hover frame needs.
SymbolGrid::SymbolGrid(QWidget* parent) : QWidget(parent), cell_(kCellSize) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
  QFont glyphs = font();
  glyphs.setPixelSize(kGlyphPixels);
  setFont(glyphs);
}

// Each cell takes cell_ plus one gap; the last gap is dropped and the edge is added on both sides.
// With 19-pixel cells, a run of 10 cells is 10 * 20 - 1 + 4 = 203 pixels.
QSize SymbolGrid::sizeHint() const {
  return {kSymbolColumns * (cell_ + kCellGap) - kCellGap + 2 * kEdge,
          kSymbolRows * (cell_ + kCellGap) - kCellGap + 2 * kEdge};
}

// Changing the set drops the hover and the choice, since a cell index means a different symbol in
// another set; reselecting the current set keeps them.
void SymbolGrid::SetSet(int set) {
  if (set == set_) return;
  set_ = set;
  hovered_ = -1;
  chosen_ = -1;
  update();
}

// Cells are numbered row by row. With a 20-pixel pitch, column 1 has its centre at x = 2 + 20 + 9
// = 31.
QPoint SymbolGrid::CellCentre(int cell) const {
  const int pitch = cell_ + kCellGap;
  return {kEdge + (cell % kSymbolColumns) * pitch + cell_ / 2,
          kEdge + (cell / kSymbolColumns) * pitch + cell_ / 2};
}

// Coordinates are shifted by the edge first, so SymbolCellAt works on the white field alone.
int SymbolGrid::CellAt(QPoint point) const {
  const std::optional<int> cell =
      SymbolCellAt(point.x() - kEdge, point.y() - kEdge, cell_, kCellGap);
  return cell ? *cell : -1;
}

// Cells without a symbol are ignored, so the previous choice survives a click on an empty cell.
void SymbolGrid::Choose(int cell) {
  if (!SymbolAt(set_, cell)) return;
  chosen_ = cell;
  update();
  if (on_chosen_) on_chosen_();
}

void SymbolGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), true, kEdge);
  painter.fillRect(rect().adjusted(kEdge, kEdge, -kEdge, -kEdge), Qt::white);
  for (int cell = 0; cell < kSymbolCells; ++cell) {
    const std::optional<std::string> symbol = SymbolAt(set_, cell);
    // Drawing stops at the first cell with no symbol, so only the unbroken run of filled cells
    // from cell 0 is drawn.
    if (!symbol) break;
    const QPoint centre = CellCentre(cell);
    const QRect box(centre.x() - cell_ / 2, centre.y() - cell_ / 2, cell_, cell_);
    painter.setPen(Qt::black);
    if (cell == chosen_) {
      painter.fillRect(box, palette().highlight());
      painter.setPen(palette().highlightedText().color());
    }
    painter.drawText(box, Qt::AlignCenter, FromGbk(*symbol));
    if (cell == hovered_) {
      painter.setPen(kHoverFrame);
      painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
  }
}

// Repaints only when the hovered cell changes; an empty cell counts as no cell.
void SymbolGrid::mouseMoveEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  const int hovered = SymbolAt(set_, cell) ? cell : -1;
  if (hovered == hovered_) return;
  hovered_ = hovered;
  update();
}

void SymbolGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Choose(CellAt(event->position().toPoint()));
}

// Chooses the cell before calling on_activated_, so the dialog answers this cell when it accepts.
void SymbolGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !SymbolAt(set_, cell)) return;
  Choose(cell);
  if (on_activated_) on_activated_();
}

void SymbolGrid::leaveEvent(QEvent*) {
  if (hovered_ < 0) return;
  hovered_ = -1;
  update();
}

// The arrow keys move the choice over the filled cells.
void SymbolGrid::keyPressEvent(QKeyEvent* event) {
  // With no choice yet, any arrow chooses cell 0. Otherwise the choice moves by one cell or one
  // row, and a move outside the filled cells is ignored. Right at the end of a row goes to the
  // first cell of the next row.
  int step = 0;
  switch (event->key()) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -kSymbolColumns; break;
    case Qt::Key_Down: step = kSymbolColumns; break;
    // Other keys go to QWidget, which ignores them so that they reach the dialog.
    default: QWidget::keyPressEvent(event); return;
  }
  const int next = chosen_ < 0 ? 0 : chosen_ + step;
  if (next >= 0 && next < FilledCells(set_)) Choose(next);
}

SymbolDialog::SymbolDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("符号"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  grid_ = new SymbolGrid(this);
  column->addWidget(grid_);
  tabs_ = new QTabBar(this);
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  for (const SymbolSet& set : SymbolSets())
    tabs_->addTab(QString::fromUtf8(set.name.data(), static_cast<int>(set.name.size())));
  tabs_->addTab(QStringLiteral("其它"));
  column->addWidget(tabs_);
  row->addLayout(column);
  preview_ = new QLabel(this);
  QFont big = preview_->font();
  big.setPixelSize(kPreviewPixels);
  preview_->setFont(big);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  preview_->setFixedSize(kPreviewPixels * 2, kPreviewPixels * 2);
  row->addWidget(preview_, 0, Qt::AlignTop);
  layout->addLayout(row);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The preview follows each choice and is cleared when no symbol is found.
  grid_->set_on_chosen([this] {
    const std::optional<std::string> symbol = chosen();
    preview_->setText(symbol ? FromGbk(*symbol) : QString());
  });
  grid_->set_on_activated([this] { accept(); });
  connect(tabs_, &QTabBar::currentChanged, this, &SymbolDialog::OnTab);
  start_map_ = StartCharacterMap;
  on_message_ = [this](const QString& text) {
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
  };
}

// A click on "其它" opens the character map and leaves the grid on its set.
void SymbolDialog::OnTab(int index) {
  if (index != kOthersTab) {
    grid_->SetSet(index);
    // SetSet has just dropped the grid's choice, so the preview is cleared to match.
    preview_->clear();
    return;
  }
  {
    // Blocking signals keeps the reset of the current tab from calling OnTab again.
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(grid_->set());
  }
  if (!start_map_()) on_message_(QString::fromUtf8(kNoCharacterMap));
}

// Reads through to the grid, so the answer is the last cell chosen in the current set.
std::optional<std::string> SymbolDialog::chosen() const {
  return SymbolAt(grid_->set(), grid_->chosen());
}

}  // namespace vantre
