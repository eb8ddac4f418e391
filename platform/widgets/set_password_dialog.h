// The password-setting dialog: the user types a new password twice, or clears it. Entries the store
// would not keep are refused before the dialog closes.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/ui_services.h"

class QLineEdit;
class QVBoxLayout;

namespace vantre {

// A password box (masked, at most 20 characters) under its caption, added to `layout`.
QLineEdit* AddMaskedBox(QDialog* dialog, QVBoxLayout* layout, const QString& caption);

// Asks for the password a second time; OK closes only when both entries agree.
class ConfirmPasswordDialog : public QDialog {
 public:
  ConfirmPasswordDialog(QString first, QWidget* parent = nullptr);

  // Shows the mismatch message; by default a message box with the information icon.
  void set_on_mismatch(std::function<void()> onMismatch) { on_mismatch_ = std::move(onMismatch); }
  QLineEdit* entry() const { return entry_; }
  void TryAccept();

 private:
  QString first_;
  QLineEdit* entry_;
  std::function<void()> on_mismatch_;
};

class SetPasswordDialog : public QDialog {
 public:
  // `title` and `current` are GBK; an empty title keeps the form's own.
  SetPasswordDialog(std::string_view title, std::string_view current,
                    PasswordStorableCheck storable, QWidget* parent = nullptr);

  // Shows a message (the text and its icon); by default a message box.
  void set_on_message(std::function<void(const QString&, QMessageBox::Icon)> onMessage) {
    on_message_ = std::move(onMessage);
  }
  // Asks for the entry again and answers whether the user confirmed it; by default the
  // confirmation dialog.
  void set_confirm(std::function<bool(const QString&)> confirm) { confirm_ = std::move(confirm); }

  QLineEdit* entry() const { return entry_; }
  // "确定": checks the entry, confirms it and checks it survives storing; otherwise stays open.
  void TryAccept();
  // "清除密码": closes with OK and the password removed.
  void ClearPassword();
  // Meaningful once the dialog has closed.
  NewPassword answer() const;

 private:
  QLineEdit* entry_;
  PasswordStorableCheck storable_;
  bool cleared_ = false;
  std::function<void(const QString&, QMessageBox::Icon)> on_message_;
  std::function<bool(const QString&)> confirm_;
};

}  // namespace vantre
