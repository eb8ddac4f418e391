// A QGuiApplication for the commands that need fonts, pictures or PDF writing; without a display
// the offscreen platform serves.
#pragma once

#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "platform/font_faces.h"

namespace vantre::cli {

// Fonts, pictures and PDF writing need a QGuiApplication; without a display the offscreen platform
// serves. One that already runs (a test, a benchmark) is used as it is.
class GuiSession {
 public:
  GuiSession() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previous_handler_ = qInstallMessageHandler(QuietMessages);
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    InstallFontSubstitutions();
  }
  ~GuiSession() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(previous_handler_);
  }
  GuiSession(const GuiSession&) = delete;
  GuiSession& operator=(const GuiSession&) = delete;

 private:
  // Qt's notes about the session it runs in (no runtime directory, no display) are not the user's
  // business; its errors are.
  static void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "vantre-cli: %s\n", qPrintable(message));
  }

  QtMessageHandler previous_handler_ = nullptr;
  char name_[11] = "vantre-cli";
  int argc_ = 1;
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace vantre::cli
