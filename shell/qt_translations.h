// Qt's own texts (file dialogs, standard buttons, the edit boxes' context menus) in Chinese, like
// every other text of the editor, whatever the system's locale.
#pragma once

class QCoreApplication;

namespace vantre {

// Loads Qt's Chinese translations into `app`; call it before any window is made. False when they
// are not installed (Debian: qt6-translations-l10n): Qt's texts then stay in English.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace vantre
