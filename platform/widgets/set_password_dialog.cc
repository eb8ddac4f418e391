/*
 * Builds the password dialogs. SetPasswordDialog takes a new entry and checks it is not empty. It
 * then asks for the entry again through a ConfirmPasswordDialog and asks the storable check
 * whether it can be kept, staying open after any refusal. "清除密码" closes at once with the cleared
 * flag set, and answer() turns the close into a NewPassword. The message box and the confirmation
 * step are std::function members set in the constructors, so they can be replaced before the
 * dialog runs.
 */
#include "platform/widgets/set_password_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

constexpr int kMaxPasswordLength = 20;

}  // namespace

QLineEdit* AddMaskedBox(QDialog* dialog, QVBoxLayout* layout, const QString& caption) {
  auto* label = new QLabel(caption, dialog);
  auto* entry = new QLineEdit(dialog);
  entry->setEchoMode(QLineEdit::Password);
  entry->setMaxLength(kMaxPasswordLength);
  // The buddy link lets a mnemonic in the caption, such as &P, move focus to the entry.
  label->setBuddy(entry);
  layout->addWidget(label);
  layout->addWidget(entry);
  return entry;
}

ConfirmPasswordDialog::ConfirmPasswordDialog(QString first, QWidget* parent)
    : QDialog(parent), first_(std::move(first)) {
  setWindowTitle(QStringLiteral("确认密码"));
  auto* layout = new QVBoxLayout(this);
  entry_ = AddMaskedBox(this, layout, QStringLiteral("请再输入一次密码:"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ConfirmPasswordDialog::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  on_mismatch_ = [this] {
    QMessageBox::information(this, windowTitle(),
                             QStringLiteral("新密码与确认密码不一致。请重新输入。"));
  };
}

// On a mismatch the dialog stays open, and the text is selected so the next typing replaces it.
void ConfirmPasswordDialog::TryAccept() {
  if (entry_->text() == first_) {
    accept();
    return;
  }
  if (on_mismatch_) on_mismatch_();
  entry_->selectAll();
  entry_->setFocus();
}

SetPasswordDialog::SetPasswordDialog(std::string_view title, std::string_view current,
                                     PasswordStorableCheck storable, QWidget* parent)
    : QDialog(parent), storable_(std::move(storable)) {
  setWindowTitle(title.empty() ? QStringLiteral("密码设置") : FromGbk(title));
  auto* layout = new QVBoxLayout(this);
  entry_ = AddMaskedBox(this, layout, QStringLiteral("&P.密码:"));
  entry_->setText(FromGbk(current));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* clear = buttons->addButton(QStringLiteral("清除密码"), QDialogButtonBox::ActionRole);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(clear, &QPushButton::clicked, this, &SetPasswordDialog::ClearPassword);
  connect(buttons, &QDialogButtonBox::accepted, this, &SetPasswordDialog::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  on_message_ = [this](const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, windowTitle(), text, QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
  };
  confirm_ = [this](const QString& first) {
    ConfirmPasswordDialog confirmation(first, this);
    return confirmation.exec() == QDialog::Accepted;
  };
}

// The order matters: an empty entry is refused before confirmation, and the storable check runs
// only on a confirmed entry. Cancelling the confirmation leaves the entry as typed and the dialog
// open.
void SetPasswordDialog::TryAccept() {
  const QString text = entry_->text();
  if (text.isEmpty()) {
    on_message_(QStringLiteral("密码不能为空！"), QMessageBox::Critical);
    entry_->setFocus();
    return;
  }
  if (!confirm_(text)) return;
  // An empty check skips this test. A refused entry is cleared, so the user must type and confirm
  // it again.
  if (storable_ && !storable_(ToGbk(text))) {
    on_message_(QStringLiteral("加密失败!"), QMessageBox::Critical);
    entry_->clear();
    entry_->setFocus();
    return;
  }
  // Reset so that an earlier ClearPassword on the same dialog does not turn this close into a
  // clear.
  cleared_ = false;
  accept();
}

void SetPasswordDialog::ClearPassword() {
  cleared_ = true;
  accept();
}

// A cancelled or still-open dialog answers a default-built NewPassword; a clear carries empty
// text.
NewPassword SetPasswordDialog::answer() const {
  if (result() != QDialog::Accepted) return {};
  if (cleared_) return {NewPassword::Choice::Cleared, {}};
  return {NewPassword::Choice::Set, ToGbk(entry_->text())};
}

}  // namespace vantre
