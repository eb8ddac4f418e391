/*
 * Builds a modal password prompt whose OK button runs TryAccept instead of accepting outright, so
 * the dialog closes with Accepted only when the typed text, converted to GBK, equals the expected
 * bytes. A wrong entry calls the replaceable on_wrong_ hook and leaves the dialog open with the
 * entry selected for another try. AddReadOnlyLine depends on the button box being the layout's
 * last item, which the constructor arranges.
 */
#include "platform/widgets/password_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/base/gbk.h"
#include "engine/base/secret_compare.h"
#include "platform/widgets/qt_text.h"

namespace vantre {

PasswordDialog::PasswordDialog(std::string_view title, std::string expected, QWidget* parent)
    : QDialog(parent), expected_(std::move(expected)) {
  // An empty title falls back to "密码"; any other title is GBK and is converted for Qt.
  setWindowTitle(title.empty() ? QStringLiteral("密码") : FromGbk(title));
  auto* layout = new QVBoxLayout(this);
  layout_ = layout;
  auto* label = new QLabel(QStringLiteral("&P.请输入密码:"), this);
  entry_ = new QLineEdit(this);
  entry_->setEchoMode(QLineEdit::Password);
  entry_->setMaxLength(20);
  label->setBuddy(entry_);
  layout->addWidget(label);
  layout->addWidget(entry_);
  layout->addWidget(new QLabel(QStringLiteral("注意:密码有大小写之分。"), this));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &PasswordDialog::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Set once the widgets exist; set_on_wrong may replace it, and an empty function makes a wrong
  // entry silent.
  on_wrong_ = [this] { QMessageBox::critical(this, windowTitle(), QStringLiteral("密码错误!")); };
}

void PasswordDialog::AddReadOnlyLine(const QString& label, const QString& value) {
  auto* line = new QLineEdit(value, this);
  line->setReadOnly(true);
  // Above the button row, the layout's last item.
  layout_->insertWidget(layout_->count() - 1, new QLabel(label, this));
  layout_->insertWidget(layout_->count() - 1, line);
}

void PasswordDialog::TryAccept() {
  // The stored password is GBK bytes; compare the entry in the same form.
  if (SecretsEqual(ToGbk(entry_->text()), expected_)) {
    accept();
    return;
  }
  if (on_wrong_) on_wrong_();
  entry_->selectAll();
  entry_->setFocus();
}

}  // namespace vantre
