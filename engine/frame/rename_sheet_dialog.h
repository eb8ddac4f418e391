// Renaming a sheet: the dialog VEXA_IDD_RNAMEWFORM preset with the current name, and the rule a
// new name must pass. A sheet name becomes part of its data file's path, so it may not climb out
// of the document's ".files" folder, and two sheets may not share a name (lookups by name ignore
// letter case, so neither may names differing only in case).
#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace vantre {

class CVexaData;

enum class SheetNameProblem { None, Empty, UnsafeCharacters, Duplicate };

// Checks `name` (GBK) as the new name of the sheet at `index`.
SheetNameProblem CheckSheetName(const CVexaData& doc, int index, const std::string& name);
// The message telling the user why a name was refused (GBK); empty for None and Empty.
std::string SheetNameProblemMessage(SheetNameProblem problem);

class RenameSheetDialog : public QDialog {
 public:
  // `name` is GBK.
  explicit RenameSheetDialog(const std::string& name, QWidget* parent = nullptr);

  // The entered name (GBK).
  std::string name() const;
  QLineEdit* entry() const { return entry_; }

  // Shows the dialog; the entered name after OK, nothing after Cancel.
  static std::optional<std::string> Ask(const std::string& name, QWidget* parent);

 private:
  QLineEdit* entry_;
};

}  // namespace vantre
