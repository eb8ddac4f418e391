// The protection dialog: no protection, read-only or form filling, and the password that lifts it.
// A new password is asked for a second time before the dialog closes.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "engine/base/document_choices.h"

class QButtonGroup;
class QLineEdit;

namespace vantre {

class ProtectionDialog : public QDialog {
 public:
  ProtectionDialog(const ProtectionChoice& choice, QWidget* parent = nullptr);

  // Asks for a new password again and answers whether the user confirmed it; by default the
  // confirmation dialog.
  void set_confirm(std::function<bool(const QString&)> confirm) { confirm_ = std::move(confirm); }
  // The choices by their ProtectionMode ids.
  QButtonGroup* mode_group() const { return modes_; }
  QLineEdit* entry() const { return entry_; }
  // "确定": confirms a password that is new, then closes.
  void TryAccept();
  // No protection drops the password.
  ProtectionChoice choice() const;

 private:
  QString initial_password_;
  QButtonGroup* modes_;
  QLineEdit* entry_;
  std::function<bool(const QString&)> confirm_;
};

}  // namespace vantre
