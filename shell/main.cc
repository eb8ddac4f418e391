// vantre, the editor "Vantre编辑器": one document in a main window. The command-line words are
// joined into the path of the document to open.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"
#include "platform/font_faces.h"
#include "platform/widgets/qt_ui_services.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"

namespace {

// True when any of the three variables is set to a non-empty value; a variable set to the empty
// string counts as unset.
bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
  // The check comes before QApplication exists, so a session without a display ends with a
  // readable message on stderr and status 1.
  if (!HasDisplay()) {
    std::fputs(
        "vantre: the editor needs a graphical session, and none was found ($DISPLAY and "
        "$WAYLAND_DISPLAY are\n"
        "empty). Start it from a desktop session, or on a virtual display:\n"
        "  xvfb-run -a vantre [document]\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  vantre::InstallQtTranslations(app);
  vantre::InstallFontSubstitutions();
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);

  vantre::MainWindow window(vantre::ShellPathsFromEnvironment());
  vantre::QtUiServices ui(&window, QStringLiteral("Vantre编辑器"));
  // From here on the UI services point at the window; both exit paths reset them to null before
  // `ui` and `window` are destroyed.
  vantre::SetUi(&ui);
  if (!window.Start(words)) {
    QMessageBox::critical(nullptr, QStringLiteral("Vantre编辑器"),
                          QStringLiteral("办公组件不可用，程序无法启动。"));
    vantre::SetUi(nullptr);
    return 1;
  }
  // Shutdown runs after the event loop ends, while the window still exists, so the layout it saves
  // comes from live widgets.
  const int status = app.exec();
  window.Shutdown();
  vantre::SetUi(nullptr);
  return status;
}
