/*
 * A fixed-size modal dialog showing the program's name, its build version and a clickable link.
 * Any mouse press or key press closes it as accepted.
 */
#include "shell/about_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vantre {

namespace {

// Fixed width and height for the window, applied through setFixedSize so it cannot be resized.
constexpr int kWidth = 476;
constexpr int kHeight = 297;
constexpr char kAddress[] = "https://vantre.example.org/";

}  // namespace

// The version text is fixed at build time by the VANTRE_VERSION macro.
QString EditorVersion() { return QStringLiteral(VANTRE_VERSION); }

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(QStringLiteral("关于 Vantre编辑器"));
  setFixedSize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 32, 32, 32);
  auto* title = new QLabel(QStringLiteral("Vantre编辑器"));
  title->setObjectName(QStringLiteral("about-title"));
  QFont big = title->font();
  // The title is eight points larger than the label's default font, and bold.
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  title->setFont(big);
  auto* description = new QLabel(
      QStringLiteral("编写文书、表格与公文的桌面编辑器。\n版本 %1").arg(EditorVersion()));
  description->setObjectName(QStringLiteral("about-description"));
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromUtf8(kAddress)));
  link->setObjectName(QStringLiteral("about-link"));
  // The link opens in the system browser without any handler in this class.
  link->setOpenExternalLinks(true);
  layout->addWidget(title);
  layout->addWidget(description);
  layout->addStretch(1);
  layout->addWidget(link);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // Accepting the event keeps it from reaching the parent; accept() then closes the dialog.
  event->accept();
  accept();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  accept();
}

void ShowAboutWindow(QWidget* parent) {
  // The window lives on the stack and exec() blocks until it is closed, so no ownership passes to
  // `parent`.
  AboutWindow window(parent);
  window.exec();
}

}  // namespace vantre
