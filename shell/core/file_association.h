// The ".qwd" file association in the freedesktop form: a desktop entry that opens documents with
// the editor and a shared-mime-info package declaring application/x-vantre-qwd, both under the
// user's XDG data folder. Files are written only when their content changes, so a start with
// nothing new touches nothing; VANTRE_NO_FILE_ASSOCIATION=1 turns the whole registration off (tests
// set it).
#pragma once

#include <string>

namespace vantre {

struct FileAssociationResult {
  bool desktop_changed = false;
  bool mime_changed = false;
  bool failed =
      false;  // a file could not be written (ignored by the start-up, like a registry error)
};

// Whether the environment turns the registration off.
bool FileAssociationDisabled();

// The two files' contents for the editor at `executable` (an absolute UTF-8 path).
std::string DesktopEntryText(const std::string& executable);
std::string MimePackageText();

// Writes `<dataHome>/applications/vantre.desktop` and `<dataHome>/mime/packages/vantre-qwd.xml`
// where they differ from what is wanted.
FileAssociationResult WriteFileAssociation(const std::string& dataHome,
                                           const std::string& executable);

}  // namespace vantre
