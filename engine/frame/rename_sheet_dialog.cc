/*
 * Checks and asks for a new sheet name. CheckSheetName tests, in order, for emptiness, characters
 * unfit for a path, and a clash with another sheet, stopping at the first problem found.
 * SheetNameProblemMessage turns a refusal into GBK text. RenameSheetDialog, through Ask, collects
 * the trimmed name in GBK.
 */
#include "engine/frame/rename_sheet_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/base/gbk.h"
#include "engine/model/vexa_data.h"
#include "platform/widgets/qt_text.h"

namespace vantre {

namespace {

// Steps GBK characters, so that a trail byte that looks like "\" is not taken for one.
bool HasUnsafeCharacters(const std::string& name) {
  // ".." is refused anywhere in the name, including inside "a..b".
  if (name.find("..") != std::string::npos) return true;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // A lead byte in the last position has no trail byte, so it falls through and is checked as a
    // single byte.
    if (IsGbkLeadByte(c) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    // Refuses control bytes 0x00 to 0x1F, DEL, and both slash kinds outside double-byte
    // characters.
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return true;
  }
  return false;
}

}  // namespace

SheetNameProblem CheckSheetName(const CVexaData& doc, int index, const std::string& name) {
  if (name.empty()) return SheetNameProblem::Empty;
  if (HasUnsafeCharacters(name)) return SheetNameProblem::UnsafeCharacters;
  for (int i = 0; i < doc.SheetCount(); ++i) {
    // The sheet's own index is skipped, so renaming a sheet to the name it already has passes.
    if (i != index && SheetNamesMatch(doc.SheetAt(i)->SheetName, name))
      return SheetNameProblem::Duplicate;
  }
  return SheetNameProblem::None;
}

std::string SheetNameProblemMessage(SheetNameProblem problem) {
  switch (problem) {
    case SheetNameProblem::UnsafeCharacters:
      return Utf8ToGbk("工作表名称不能包含“/”、“\\”、“..”或控制字符！");
    case SheetNameProblem::Duplicate: return Utf8ToGbk("已有同名的工作表，请换一个名称！");
    case SheetNameProblem::None:
    // These fall through to an empty text; an empty name gets no message here.
    case SheetNameProblem::Empty: break;
  }
  return {};
}

RenameSheetDialog::RenameSheetDialog(const std::string& name, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("VEXA_IDD_RNAMEWFORM"));
  setWindowTitle(QStringLiteral("重命名工作表"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("工作表名称:"), this));
  entry_ = new QLineEdit(FromGbk(name), this);
  entry_->selectAll();
  layout->addWidget(entry_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// The text is trimmed before conversion, so a name made only of spaces comes back empty and
// CheckSheetName reports Empty.
std::string RenameSheetDialog::name() const { return ToGbk(entry_->text().trimmed()); }

std::optional<std::string> RenameSheetDialog::Ask(const std::string& name, QWidget* parent) {
  RenameSheetDialog dialog(name, parent);
  // Any result other than Accepted, closing the window included, counts as Cancel.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.name();
}

}  // namespace vantre
