/*
 * Edits a QuickInputMenus store in place: the left list shows its menu types, the right list the
 * entries of the selected type. Each button action changes the store through menus_, reports the
 * returned Change, then rebuilds the type list with ReloadTypes, which reselects a row and
 * refreshes the entries. The lists therefore always show the store rather than being edited
 * themselves, and 确定 and 关闭 only close the dialog.
 */
#include "platform/widgets/quick_input_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// A one-line text asked in a small dialog of its own, with notes above the box.
std::optional<QString> AskLine(QWidget* parent, const QString& title, const QString& label,
                               const QStringList& notes, const QString& initial) {
  QDialog dialog(parent);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  for (const QString& note : notes) layout->addWidget(new QLabel(note, &dialog));
  auto* caption = new QLabel(label, &dialog);
  auto* edit = new QLineEdit(initial, &dialog);
  edit->setMinimumWidth(320);
  caption->setBuddy(edit);
  layout->addWidget(caption);
  layout->addWidget(edit);
  QDialogButtonBox* buttons = OkCancelButtons(&dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  // Cancelling yields nullopt, which differs from an accepted empty line.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text();
}

}  // namespace

QuickInputMenuDialog::QuickInputMenuDialog(QuickInputMenus& menus, QWidget* parent)
    : QDialog(parent), menus_(menus) {
  setWindowTitle(QStringLiteral("快速输入菜单数据"));
  auto* grid = new QGridLayout(this);
  auto* typesLabel = new QLabel(QStringLiteral("&S.菜单类型:"), this);
  auto* entriesLabel = new QLabel(QStringLiteral("&I.菜单选项:"), this);
  types_ = new QListWidget(this);
  entries_ = new QListWidget(this);
  typesLabel->setBuddy(types_);
  entriesLabel->setBuddy(entries_);
  grid->addWidget(typesLabel, 0, 0);
  grid->addWidget(entriesLabel, 0, 1);
  grid->addWidget(types_, 1, 0);
  grid->addWidget(entries_, 1, 1);
  auto* buttons = new QVBoxLayout;
  auto button = [&](const QString& text, void (QuickInputMenuDialog::*act)()) {
    auto* b = new QPushButton(text, this);
    // Off so that Enter presses only 确定, the default button, and not whichever button has focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, act);
    buttons->addWidget(b);
    return b;
  };
  button(QStringLiteral("增加菜单类型"), &QuickInputMenuDialog::AddType);
  button(QStringLiteral("编辑菜单选项"), &QuickInputMenuDialog::EditEntries);
  button(QStringLiteral("删除选中类型"), &QuickInputMenuDialog::DeleteType);
  buttons->addStretch();
  QPushButton* ok = button(QStringLiteral("确定"), &QDialog::accept);
  ok->setDefault(true);
  button(QStringLiteral("关闭"), &QDialog::reject);
  grid->addLayout(buttons, 1, 2);
  connect(types_, &QListWidget::currentRowChanged, this, [this] { ShowEntries(); });
  // -1 starts with no type selected and an empty entry list.
  ReloadTypes(-1);
}

void QuickInputMenuDialog::ReloadTypes(int selected) {
  // Signals are blocked so that clearing and refilling does not call ShowEntries for each passing
  // row; a single call follows at the end.
  types_->blockSignals(true);
  types_->clear();
  for (const std::string& type : menus_.MenuTypes()) types_->addItem(FromGbk(type));
  // A row past the end falls back to no selection: asking for row 3 with three types gives -1.
  types_->setCurrentRow(selected < types_->count() ? selected : -1);
  types_->blockSignals(false);
  ShowEntries();
}

void QuickInputMenuDialog::ShowEntries() {
  entries_->clear();
  if (types_->currentRow() < 0) return;
  // Entries are looked up by the item's text converted back to GBK, so the type name has to
  // survive that round trip.
  for (const std::string& entry : menus_.MenuEntries(ToGbk(types_->currentItem()->text())))
    entries_->addItem(FromGbk(entry));
}

// True only for Done; the other outcomes show a warning and give false, as does a value outside
// the enum.
bool QuickInputMenuDialog::Report(QuickInputMenus::Change change) {
  switch (change) {
    case QuickInputMenus::Change::Done: return true;
    case QuickInputMenus::Change::Refused:
      QMessageBox::warning(this, windowTitle(), QString::fromUtf8(kQuickInputBadNameMessage));
      return false;
    case QuickInputMenus::Change::WriteFailed:
      QMessageBox::warning(this, windowTitle(), QString::fromUtf8(kQuickInputWriteFailedMessage));
      return false;
  }
  return false;
}

void QuickInputMenuDialog::AddType() {
  std::optional<QString> name =
      AskLine(this, QStringLiteral("增加菜单选项"), QStringLiteral("&M.增加菜单选项:"), {}, {});
  // Cancelling or an empty name adds nothing.
  if (!name || name->isEmpty()) return;
  const bool added = Report(menus_.AddType(ToGbk(*name)));
  // After a successful add the last type is selected: with four types, row 3. On failure the
  // current row stays selected.
  ReloadTypes(added ? static_cast<int>(menus_.MenuTypes().size()) - 1 : types_->currentRow());
}

void QuickInputMenuDialog::EditEntries() {
  const int row = types_->currentRow();
  if (row < 0) return;
  const std::string type = ToGbk(types_->currentItem()->text());
  // The whole entry list is edited as one raw string in the pipe-separated form the notes show.
  std::optional<QString> raw =
      AskLine(this, QStringLiteral("编辑菜单选项"), {},
              {QStringLiteral("请参考如下格式编辑："), QStringLiteral("|选项1|选项2|选项3|...|")},
              FromGbk(menus_.RawEntries(type)));
  if (!raw) return;
  Report(menus_.SetRawEntries(type, ToGbk(*raw)));
  // The same row is selected again whether or not the store took the text.
  ReloadTypes(row);
}

void QuickInputMenuDialog::DeleteType() {
  const int row = types_->currentRow();
  if (row < 0) return;
  if (QMessageBox::question(this, windowTitle(), QStringLiteral("真的要删除？"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  Report(menus_.DeleteType(ToGbk(types_->currentItem()->text())));
  ReloadTypes(-1);
}

}  // namespace vantre
