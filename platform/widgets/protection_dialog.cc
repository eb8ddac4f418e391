/*
 * Offers three protection modes in a radio group whose button ids are the ProtectionMode values,
 * with a masked password entry enabled only while a protecting mode is checked. OK runs TryAccept,
 * which asks the replaceable confirm_ hook to repeat a password that differs from the one the
 * dialog opened with. choice() then reads the checked id back as the mode and, for protecting
 * modes only, the password as GBK.
 */
#include "platform/widgets/protection_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/widgets/dialog_buttons.h"
#include "platform/widgets/qt_text.h"
#include "platform/widgets/set_password_dialog.h"

namespace vantre {

ProtectionDialog::ProtectionDialog(const ProtectionChoice& choice, QWidget* parent)
    : QDialog(parent), initial_password_(FromGbk(choice.password)) {
  setWindowTitle(QStringLiteral("保护文档"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("保护方式"), this);
  auto* groupLayout = new QVBoxLayout(group);
  modes_ = new QButtonGroup(this);
  const std::pair<ProtectionMode, const char*> modes[] = {{kNoProtection, "&N.无保护"},
                                                          {kReadOnlyProtection, "&R.只读保护"},
                                                          {kFormFillProtection, "&F.填表式保护"}};
  for (const auto& [mode, caption] : modes) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), group);
    modes_->addButton(button, mode);
    groupLayout->addWidget(button);
  }
  layout->addWidget(group);
  entry_ = AddMaskedBox(this, layout, QStringLiteral("&P.密码:"));
  // Any mode other than the two protecting ones is shown as no protection, so button(mode) finds a
  // button.
  const int mode = choice.mode == kReadOnlyProtection || choice.mode == kFormFillProtection
                       ? choice.mode
                       : kNoProtection;
  modes_->button(mode)->setChecked(true);
  if (mode != kNoProtection) entry_->setText(initial_password_);
  const auto follow = [this] { entry_->setEnabled(modes_->checkedId() != kNoProtection); };
  connect(modes_, &QButtonGroup::idToggled, this, follow);
  // Run once by hand so the entry's enabled state matches the initial mode before any toggle
  // happens.
  follow();
  QDialogButtonBox* buttons = OkCancelButtons(this);
  connect(buttons, &QDialogButtonBox::accepted, this, &ProtectionDialog::TryAccept);
  layout->addWidget(buttons);
  confirm_ = [this](const QString& first) {
    ConfirmPasswordDialog confirmation(first, this);
    return confirmation.exec() == QDialog::Accepted;
  };
}

void ProtectionDialog::TryAccept() {
  const QString password = entry_->text();
  // Confirmation is skipped for no protection, an empty password or the unchanged initial
  // password; a refused confirmation keeps the dialog open with the entry selected.
  if (modes_->checkedId() != kNoProtection && !password.isEmpty() &&
      password != initial_password_ && !confirm_(password)) {
    entry_->selectAll();
    entry_->setFocus();
    return;
  }
  accept();
}

ProtectionChoice ProtectionDialog::choice() const {
  ProtectionChoice choice;
  choice.mode = modes_->checkedId();
  if (choice.mode != kNoProtection) choice.password = ToGbk(entry_->text());
  return choice;
}

}  // namespace vantre
