// The password prompt: the caller gives a title and the password it expects; OK closes only when
// the entry matches it byte for byte, otherwise the user is told and may try again.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QVBoxLayout;

namespace vantre {

class PasswordDialog : public QDialog {
 public:
  // `title` and `expected` are GBK. `onWrong` shows the wrong-password message; by default a
  // message box with the error icon.
  PasswordDialog(std::string_view title, std::string expected, QWidget* parent = nullptr);

  void set_on_wrong(std::function<void()> onWrong) { on_wrong_ = std::move(onWrong); }
  QLineEdit* entry() const { return entry_; }
  // A labelled read-only line above the buttons (the seal prompt shows the seal's mark there).
  void AddReadOnlyLine(const QString& label, const QString& value);
  // The OK button: accepts when the entry matches, otherwise reports and keeps the dialog open.
  void TryAccept();

 private:
  std::string expected_;
  QLineEdit* entry_;
  QVBoxLayout* layout_;
  std::function<void()> on_wrong_;
};

}  // namespace vantre
