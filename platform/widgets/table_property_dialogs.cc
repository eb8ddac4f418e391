/*
 * Builds the formula, sort, cell-property and table-property dialogs, each from a choice struct
 * passed by reference. Each constructor fills its widgets from the choice. It hands EndWithButtons
 * a lambda that copies the widgets back into the same struct only when OK is pressed. The struct
 * must therefore outlive the dialog, and Cancel leaves it as it was. Lengths travel as tenths of a
 * millimetre and are shown in millimetres through MillimetreBox and Tenths. List positions map to
 * stored indices through Choices, with out-of-range indices clamped.
 */
#include "platform/widgets/table_property_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// Captions in this file are written as UTF-8 literals, so each goes through fromUtf8.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A length in 0.1 mm shown in millimetres.
QDoubleSpinBox* MillimetreBox(int32_t tenths, double most, QWidget* parent) {
  // The same `most` bounds both ends, so the box also accepts negative lengths down to -most
  // millimetres.
  auto* box = new QDoubleSpinBox(parent);
  box->setDecimals(1);
  box->setRange(-most, most);
  // For example, 125 tenths shows as 12.5.
  box->setValue(tenths / 10.0);
  return box;
}
// Adding 0.5 before truncating rounds positive values to the nearest tenth. A shown 0.3 mm is
// 2.999… after multiplying, and it still yields 3 rather than 2.
int32_t Tenths(const QDoubleSpinBox* box) { return static_cast<int32_t>(box->value() * 10 + 0.5); }

// Builds a combo box from UTF-8 captions with `current` preselected.
QComboBox* Choices(std::initializer_list<const char*> items, int current, QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const char* item : items) box->addItem(U(item));
  // An out-of-range stored index still selects something: for example, 7 with three items selects
  // index 2, and -1 selects 0.
  box->setCurrentIndex(std::clamp(current, 0, box->count() - 1));
  return box;
}

// Only the accepted signal runs `onOk`, and it runs before accept(). Whoever reads the choice
// after exec() therefore already sees the copied values.
void EndWithButtons(QDialog* dialog, QVBoxLayout* layout, std::function<void()> onOk) {
  QDialogButtonBox* buttons = OkCancelButtons(dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, onOk] {
    onOk();
    dialog->accept();
  });
  layout->addWidget(buttons);
}

}  // namespace

// Shows the choice's label and formula (both GBK) in a line edit. Operator buttons and a function
// list insert text at the caret.
CellFormulaDialog::CellFormulaDialog(CellFormulaChoice& choice, QWidget* parent) : QDialog(parent) {
  setWindowTitle(U("表元公式输入"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(FromGbk(choice.label), this));
  auto* formula = new QLineEdit(FromGbk(choice.formula), this);
  row->addWidget(formula, 1);
  layout->addLayout(row);
  // The operator buttons put their ASCII character at the caret.
  auto* keys = new QHBoxLayout;
  // Each pair maps a full-width caption to the ASCII character that actually goes into the
  // formula.
  const std::pair<const char*, char> operators[] = {
      {"＋", '+'}, {"－", '-'}, {"×", '*'},  {"÷", '/'},  {"：", ':'}, {"＠", '@'},
      {"，", ','}, {"（", '('}, {"）", ')'}, {"［", '['}, {"］", ']'}};
  for (const auto& [caption, character] : operators) {
    auto* button = new QPushButton(U(caption), this);
    // Without this, a push button in a dialog may become the default, and Return in the formula
    // field would press an operator instead of OK.
    button->setAutoDefault(false);
    const QChar inserted = QChar::fromLatin1(character);
    connect(button, &QPushButton::clicked, formula, [formula, inserted] {
      formula->insert(QString(inserted));
      // Focus returns to the line edit so typing can go on at the caret after the insert.
      formula->setFocus();
    });
    keys->addWidget(button);
  }
  layout->addLayout(keys);
  auto* functions = new QListWidget(this);
  // The common functions; double-clicking a name puts it at the caret.
  for (const char* name : {"SUM",     "AVERAGE", "MAX",   "MIN",   "PRODUCT", "ABS",   "INT",
                           "IF",      "MOD",     "SQRT",  "POWER", "YEAR",    "MONTH", "DAY",
                           "CURDATE", "LEFT",    "RIGHT", "MID",   "LEN",     "UPPER", "LOWER"}) {
    functions->addItem(U(name));
  }
  // The function name is inserted bare; the brackets are left to the user or the bracket buttons.
  connect(functions, &QListWidget::itemDoubleClicked, formula, [formula](QListWidgetItem* item) {
    formula->insert(item->text());
    formula->setFocus();
  });
  layout->addWidget(functions);
  auto* hideZero = new QCheckBox(U("隐藏公式零值"), this);
  hideZero->setChecked(choice.hide_zero);
  layout->addWidget(hideZero);
  // The formula is trimmed before it is stored, so leading or trailing spaces never reach the
  // choice.
  EndWithButtons(this, layout, [&choice, formula, hideZero] {
    choice.formula = ToGbk(formula->text().trimmed());
    choice.hide_zero = hideZero->isChecked();
  });
}

// Offers three sort keys, each with an ascending or descending order. Further options set the
// title row, case sensitivity, numeric or text comparison, and row or column direction.
SortDialog::SortDialog(SortChoice& choice, QWidget* parent) : QDialog(parent) {
  setWindowTitle(U("排序"));
  auto* layout = new QVBoxLayout(this);
  auto* byColumns = new QCheckBox(U("按列排序"), this);
  byColumns->setChecked(choice.by_columns);
  // There are three fixed key slots; they index choice.keys and choice.descending in step.
  const char* captions[3] = {"主要关键字", "次要关键字", "第三关键字"};
  QComboBox* keys[3];
  QComboBox* orders[3];
  auto* grid = new QGridLayout;
  for (int k = 0; k < 3; ++k) {
    grid->addWidget(new QLabel(U(captions[k]), this), k, 0);
    keys[k] = new QComboBox(this);
    orders[k] = Choices({"递增", "递减"}, choice.descending[k] ? 1 : 0, this);
    grid->addWidget(keys[k], k, 1);
    grid->addWidget(orders[k], k, 2);
  }
  // Refills the three key boxes with a leading "无" entry followed by the names for the current
  // direction. Index 0 therefore means no key, and stored key k appears at index k+1.
  auto fillKeys = [&choice, keys](bool columns) {
    const auto& names = columns ? choice.row_names : choice.column_names;
    for (int k = 0; k < 3; ++k) {
      keys[k]->clear();
      keys[k]->addItem(U("无"));
      for (const std::string& name : names) keys[k]->addItem(FromGbk(name));
      // A stored key of -1 selects "无". A key of 4 with only three names clamps to the last name.
      keys[k]->setCurrentIndex(std::clamp(choice.keys[k] + 1, 0, keys[k]->count() - 1));
    }
  };
  fillKeys(choice.by_columns);
  // Toggling the direction rebuilds the key lists from the stored keys, not from what is currently
  // selected.
  connect(byColumns, &QCheckBox::toggled, this, fillKeys);
  layout->addLayout(grid);
  auto* title = Choices({"有标题行", "没有标题行"}, choice.title_row ? 0 : 1, this);
  layout->addWidget(title);
  auto* caseSensitive = new QCheckBox(U("区分大小写"), this);
  caseSensitive->setChecked(choice.case_sensitive);
  auto* kind = Choices({"数字", "字符"}, choice.numeric ? 0 : 1, this);
  auto* options = new QGroupBox(U("选项"), this);
  auto* optionLayout = new QVBoxLayout(options);
  optionLayout->addWidget(caseSensitive);
  optionLayout->addWidget(kind);
  optionLayout->addWidget(byColumns);
  layout->addWidget(options);
  // Undoes the +1 shift, so "无" is stored as -1 and the first name as 0.
  EndWithButtons(this, layout, [=, &choice] {
    for (int k = 0; k < 3; ++k) {
      choice.keys[k] = keys[k]->currentIndex() - 1;
      choice.descending[k] = orders[k]->currentIndex() == 1;
    }
    choice.title_row = title->currentIndex() == 0;
    choice.case_sensitive = caseSensitive->isChecked();
    choice.numeric = kind->currentIndex() == 0;
    choice.by_columns = byColumns->isChecked();
  });
}

// A tabbed sheet whose tab order matches kPageOfTab below, so the tab in front at OK can be
// reported as c.front.
CellPropertiesDialog::CellPropertiesDialog(CellPropertiesChoice& c, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(U("表元属性"));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  layout->addWidget(pages_);

  // "数字": the category list and the options the category shows.
  auto* number = new QWidget;
  auto* numberLayout = new QFormLayout(number);
  auto* category = new QListWidget(number);
  for (const char* name : {"常规", "数值", "货币", "会计专用", "百分比", "特殊", "文本"})
    category->addItem(U(name));
  // Stored categories start at 100. For example, 102 selects row 2 ("货币"), and anything outside
  // 100–106 clamps to the nearest end.
  category->setCurrentRow(std::clamp(c.value.category - 100, 0, 6));
  numberLayout->addRow(U("&S.分类:"), category);
  auto* decimals = new QSpinBox(number);
  // The range includes -1, so that stored value can be shown and kept.
  decimals->setRange(-1, 15);
  decimals->setValue(c.value.decimals);
  numberLayout->addRow(U("&D.小数点位数:"), decimals);
  auto* thousands = new QCheckBox(U("&M.使用千分位分隔"), number);
  thousands->setChecked(c.value.thousands);
  numberLayout->addRow(thousands);
  auto* symbol = Choices({"无", "￥", "＄", "US＄", "\\", "￡"}, c.value.symbol, number);
  numberLayout->addRow(U("&M.货币符号:"), symbol);
  auto* negative =
      Choices({"-2000.20", "-2000.20", "(-2000.20)", "(-2000.20)"}, c.value.negative_style, number);
  // Items 1 and 3 share their text with items 0 and 2 and differ only in being drawn red.
  negative->setItemData(1, QColor(Qt::red), Qt::ForegroundRole);
  negative->setItemData(3, QColor(Qt::red), Qt::ForegroundRole);
  numberLayout->addRow(U("&N.负数样式"), negative);
  auto* special = Choices({"中文大写数字", "中文小写数字", "小写金额转为大写金额"},
                          c.value.special_kind, number);
  numberLayout->addRow(U("&T.类型"), special);
  auto* description = new QLabel(number);
  description->setWordWrap(true);
  numberLayout->addRow(description);
  // Shows the row's description and enables only the options that category uses. Decimals apply to
  // rows 1–4, thousands only to 1, the symbol to 2–3, the negative style to 1–2, and the special
  // kind to 5. Disabled widgets are still read back on OK.
  auto showCategory = [=](int row) {
    static const char* kDescriptions[] = {"说明：常规表元不包含任何数字格式。",
                                          "说明：数值格式可以使数值按特定的格式输出。",
                                          "说明：货币格式可以使数值按货币形式输出。",
                                          "说明：会计专用格式可以使数值按会计的格式输出。",
                                          "说明：百分比格式将数值乘以100后,再加上百分号(%)输出。",
                                          "",
                                          "说明：把数字作为文本处理。"};
    description->setText(U(kDescriptions[std::clamp(row, 0, 6)]));
    decimals->setEnabled(row >= 1 && row <= 4);
    thousands->setEnabled(row == 1);
    symbol->setEnabled(row == 2 || row == 3);
    negative->setEnabled(row == 1 || row == 2);
    special->setEnabled(row == 5);
  };
  // Called once by hand because currentRowChanged fired before the connection existed.
  showCategory(category->currentRow());
  connect(category, &QListWidget::currentRowChanged, number, showCategory);
  pages_->addTab(number, U("数字"));

  auto* font = new QWidget;
  auto* fontLayout = new QFormLayout(font);
  auto* face = new QLineEdit(FromGbk(c.font.face), font);
  fontLayout->addRow(U("&F.字体"), face);
  auto* bold = new QCheckBox(U("加粗"), font);
  bold->setChecked(c.font.bold);
  auto* italic = new QCheckBox(U("倾斜"), font);
  italic->setChecked(c.font.italic);
  auto* underline = new QCheckBox(U("&U.下划线"), font);
  underline->setChecked(c.font.underline);
  auto* strike = new QCheckBox(U("&K.删除线"), font);
  strike->setChecked(c.font.strikeout);
  for (QCheckBox* box : {bold, italic, underline, strike}) fontLayout->addRow(box);
  pages_->addTab(font, U("字体"));

  auto* fill = new QWidget;
  auto* fillLayout = new QFormLayout(fill);
  auto* noFill = new QCheckBox(U("无填充"), fill);
  noFill->setChecked(c.fill.no_fill);
  fillLayout->addRow(noFill);
  // The colour is shown as six hex digits padded with zeros; for example, 0xff shows as "0000ff".
  auto* colour = new QLineEdit(QString::number(c.fill.colour, 16).rightJustified(6, '0'), fill);
  fillLayout->addRow(U("&Y.颜色:"), colour);
  pages_->addTab(fill, U("填充"));

  auto* align = new QWidget;
  auto* alignLayout = new QFormLayout(align);
  auto* horizontal = Choices({"&L.居左", "&H.居中", "&R.居右", "&J.匀齐", "&F.全匀齐"},
                             c.paragraph.alignment, align);
  alignLayout->addRow(U("水平对齐"), horizontal);
  auto* vertical =
      Choices({"&T.居上", "&V.居中", "&B.居下"}, c.paragraph.vertical_alignment, align);
  alignLayout->addRow(U("垂直对齐"), vertical);
  // Line space and margins are tenths of a millimetre, limited to ±100 mm in the box.
  auto* lineSpace = MillimetreBox(c.paragraph.line_space, 100, align);
  alignLayout->addRow(U("&G.行间距:"), lineSpace);
  auto* left = MillimetreBox(c.paragraph.left_margin, 100, align);
  auto* top = MillimetreBox(c.paragraph.top_margin, 100, align);
  auto* right = MillimetreBox(c.paragraph.right_margin, 100, align);
  auto* bottom = MillimetreBox(0, 100, align);
  alignLayout->addRow(U("内间距(单位:毫米) 左"), left);
  alignLayout->addRow(U("上"), top);
  alignLayout->addRow(U("右"), right);
  alignLayout->addRow(U("下"), bottom);
  pages_->addTab(align, U("对齐"));

  auto* other = new QWidget;
  auto* otherLayout = new QVBoxLayout(other);
  auto* lock = new QCheckBox(U("&P.保护"), other);
  lock->setChecked(c.locked);
  auto* noPrint = new QCheckBox(U("&R.不打印"), other);
  noPrint->setChecked(c.no_print);
  auto* enterDown = new QCheckBox(U("光标在最后一行，按回车将跳到下一个表元。"), other);
  enterDown->setChecked(c.enter_moves_down);
  for (QCheckBox* box : {lock, noPrint, enterDown}) otherLayout->addWidget(box);
  pages_->addTab(other, U("其它"));

  EndWithButtons(this, layout, [=, this, &c] {
    // Maps a tab index to the choice's page constant. The tab order above must stay in step with
    // this table.
    static constexpr int kPageOfTab[] = {
        CellPropertiesChoice::kNumber, CellPropertiesChoice::kFont, CellPropertiesChoice::kFill,
        CellPropertiesChoice::kAlignment, CellPropertiesChoice::kOther};
    // Clamping keeps the lookup inside the five-entry table even when no tab is current (-1).
    c.front = kPageOfTab[std::clamp(pages_->currentIndex(), 0, 4)];
    // Restores the 100 offset removed when the row was selected.
    c.value.category = 100 + category->currentRow();
    c.value.decimals = decimals->value();
    c.value.thousands = thousands->isChecked();
    c.value.symbol = symbol->currentIndex();
    c.value.negative_style = negative->currentIndex();
    c.value.special_kind = special->currentIndex();
    c.font.face = ToGbk(face->text());
    c.font.bold = bold->isChecked();
    c.font.italic = italic->isChecked();
    c.font.underline = underline->isChecked();
    c.font.strikeout = strike->isChecked();
    c.fill.no_fill = noFill->isChecked();
    bool ok = false;
    // Read as hex; text that does not parse leaves the stored colour unchanged.
    const uint32_t rgb = colour->text().toUInt(&ok, 16);
    if (ok) c.fill.colour = rgb;
    c.paragraph.alignment = horizontal->currentIndex();
    c.paragraph.vertical_alignment = vertical->currentIndex();
    c.paragraph.line_space = Tenths(lineSpace);
    c.paragraph.left_margin = Tenths(left);
    c.paragraph.top_margin = Tenths(top);
    c.paragraph.right_margin = Tenths(right);
    c.locked = lock->isChecked();
    c.no_print = noPrint->isChecked();
    c.enter_moves_down = enterDown->isChecked();
  });
}

// Has three tabs: position and name, border and fill, and protection and print mode. c.front is
// the plain tab index 0–2.
TablePropertiesDialog::TablePropertiesDialog(TablePropertiesChoice& c, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(U("表格属性"));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  layout->addWidget(pages_);

  auto* position = new QWidget;
  auto* positionLayout = new QFormLayout(position);
  // Position is bounded at ±10000 mm, much wider than the cell margins.
  auto* left = MillimetreBox(c.left, 10000, position);
  auto* top = MillimetreBox(c.top, 10000, position);
  positionLayout->addRow(U("左边"), left);
  positionLayout->addRow(U("顶边"), top);
  // Width and height are shown as millimetre labels only and are never written back.
  positionLayout->addRow(U("宽度"), new QLabel(QString::number(c.width / 10.0), position));
  positionLayout->addRow(U("高度"), new QLabel(QString::number(c.height / 10.0), position));
  auto* name = new QLineEdit(FromGbk(c.object_name), position);
  positionLayout->addRow(U("对象名称"), name);
  pages_->addTab(position, U("位置"));

  auto* look = new QWidget;
  auto* lookLayout = new QFormLayout(look);
  auto* style = new QSpinBox(look);
  // Stored line styles outside 0–200 are clamped by the spin box and written back clamped.
  style->setRange(0, 200);
  style->setValue(c.border_style);
  lookLayout->addRow(U("&S.线型:"), style);
  auto* colour = new QLineEdit(QString::number(c.border_colour, 16).rightJustified(6, '0'), look);
  lookLayout->addRow(U("&C.颜色:"), colour);
  QCheckBox* sides[4];
  const char* sideNames[4] = {"左边", "顶边", "右边", "底边"};
  for (int i = 0; i < 4; ++i) {
    sides[i] = new QCheckBox(U(sideNames[i]), look);
    sides[i]->setChecked(c.border_visible[static_cast<size_t>(i)]);
    lookLayout->addRow(sides[i]);
  }
  auto* noFill = new QCheckBox(U("无填充"), look);
  noFill->setChecked(c.fill.no_fill);
  lookLayout->addRow(noFill);
  auto* fillColour = new QLineEdit(QString::number(c.fill.colour, 16).rightJustified(6, '0'), look);
  lookLayout->addRow(U("&Y.颜色:"), fillColour);
  pages_->addTab(look, U("外观"));

  auto* other = new QWidget;
  auto* otherLayout = new QVBoxLayout(other);
  auto* lock = new QCheckBox(U("&P.保护"), other);
  lock->setChecked(c.locked);
  otherLayout->addWidget(lock);
  auto* modes = new QButtonGroup(other);
  const char* modeNames[3] = {"打印", "&R.不打印", "&C.套打"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(U(modeNames[i]), other);
    modes->addButton(button, i);
    otherLayout->addWidget(button);
  }
  // An out-of-range stored mode selects the nearest of the three buttons. button() returns null
  // for an unknown id, hence the check.
  if (QAbstractButton* mode = modes->button(std::clamp(c.print_mode, 0, 2))) mode->setChecked(true);
  auto* note = new QLabel(
      U("套打说明:只打印需要打印的表元内容,不打印表元线和表框线,即利用打印机填写表格。"), other);
  note->setWordWrap(true);
  otherLayout->addWidget(note);
  otherLayout->addWidget(new QLabel(U("表格名称:") + FromGbk(c.table_name), other));
  pages_->addTab(other, U("其它"));

  EndWithButtons(this, layout, [=, this, &c] {
    c.front = std::clamp(pages_->currentIndex(), 0, 2);
    c.left = Tenths(left);
    c.top = Tenths(top);
    c.object_name = ToGbk(name->text());
    c.border_style = style->value();
    bool ok = false;
    // `ok` is reset by each toUInt call, so reusing it for the fill colour below is independent of
    // this result.
    if (const uint32_t rgb = colour->text().toUInt(&ok, 16); ok) c.border_colour = rgb;
    for (int i = 0; i < 4; ++i) c.border_visible[static_cast<size_t>(i)] = sides[i]->isChecked();
    c.fill.no_fill = noFill->isChecked();
    if (const uint32_t rgb = fillColour->text().toUInt(&ok, 16); ok) c.fill.colour = rgb;
    c.locked = lock->isChecked();
    // checkedId() is -1 when no button is checked, which is stored as mode 0.
    c.print_mode = modes->checkedId() < 0 ? 0 : modes->checkedId();
  });
}

}  // namespace vantre
