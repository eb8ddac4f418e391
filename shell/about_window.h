// "关于": a small modal window with what the program is, its version and the project's address; a
// click anywhere or any key closes it.
#pragma once

#include <QDialog>
#include <QString>

namespace vantre {

// The version the build was made as ("0.1").
QString EditorVersion();

class AboutWindow : public QDialog {
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// Shows the window modally over `parent`.
void ShowAboutWindow(QWidget* parent);

}  // namespace vantre
