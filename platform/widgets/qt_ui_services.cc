/*
 * Implements the engine's UiServices with Qt: each request builds a modal dialog on the current
 * parent_, runs exec() and maps the outcome to the engine's answer types, so cancelling yields
 * false, nullopt or a Cancel answer. Engine text is GBK and passes through FromGbk and ToGbk,
 * while chosen file paths come back as UTF-8 from toStdString. Message boxes share Ask, which
 * relabels the standard buttons. Progress is a sequence: BeginProgress creates the dialog held in
 * progress_, UpdateProgress feeds it and EndProgress destroys it.
 */
#include "platform/widgets/qt_ui_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "platform/widgets/chart_dialog.h"
#include "platform/widgets/chart_properties_dialog.h"
#include "platform/widgets/document_info_dialog.h"
#include "platform/widgets/format_dialogs.h"
#include "platform/widgets/page_dialogs.h"
#include "platform/widgets/password_dialog.h"
#include "platform/widgets/protection_dialog.h"
#include "platform/widgets/qt_text.h"
#include "platform/widgets/quick_input_dialog.h"
#include "platform/widgets/seal_dialog.h"
#include "platform/widgets/set_password_dialog.h"
#include "platform/widgets/symbol_dialog.h"
#include "platform/widgets/table_dialogs.h"
#include "platform/widgets/table_property_dialogs.h"

namespace vantre {
namespace {

// Work shorter than this shows no progress dialog.
constexpr int kProgressDelayMs = 600;

QMessageBox::Icon IconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
  }
  // Reached only for a value outside the four listed, which then gets no icon.
  return QMessageBox::NoIcon;
}

Answer Ask(QWidget* parent, const QString& caption, std::string_view text, MessageIcon icon,
           QMessageBox::StandardButtons buttons) {
  QMessageBox box(IconOf(icon), caption, FromGbk(text), buttons, parent);
  // The buttons speak the interface's language whatever the system locale is.
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Yes, "是(&Y)"},
      {QMessageBox::No, "否(&N)"},
      {QMessageBox::Cancel, "取消"},
      {QMessageBox::Ok, "确定"}};
  // Buttons not in `buttons` are not in the box, so box.button returns null and they are skipped.
  for (const auto& [button, text] : captions) {
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(text));
  }
  // Any result other than Yes, No or Ok, Cancel included, maps to Answer::Cancel.
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return Answer::Cancel;
  }
}

}  // namespace

QtUiServices::QtUiServices(QWidget* parent, QString caption)
    : parent_(parent), caption_(std::move(caption)) {}

void QtUiServices::ShowMessage(std::string_view text, MessageIcon icon) {
  Ask(parent_, caption_, text, icon, QMessageBox::Ok);
}

Answer QtUiServices::AskYesNo(std::string_view text, MessageIcon icon) {
  return Ask(parent_, caption_, text, icon, QMessageBox::Yes | QMessageBox::No);
}

Answer QtUiServices::AskYesNoCancel(std::string_view text, MessageIcon icon) {
  return Ask(parent_, caption_, text, icon,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// The dialog stays open until the right password is given or the user cancels, so Accepted means
// the entry matched.
bool QtUiServices::AskPassword(std::string_view title, std::string_view expected) {
  PasswordDialog dialog(title, std::string(expected), parent_);
  return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::AskSealPassword(std::string_view title, std::string_view expected,
                                   uint32_t mark) {
  PasswordDialog dialog(title, std::string(expected), parent_);
  // The mark is shown in decimal in a read-only line above the buttons.
  dialog.AddReadOnlyLine(QStringLiteral("本印章防伪标识为:"), QString::number(mark));
  return dialog.exec() == QDialog::Accepted;
}

void QtUiServices::EditSealDialog(SealDialogModel& seal) {
  SealDialog dialog(seal, parent_);
  dialog.exec();
}

NewPassword QtUiServices::AskNewPassword(std::string_view title, std::string_view current,
                                         const PasswordStorableCheck& storable) {
  SetPasswordDialog dialog(title, current, storable, parent_);
  // The result is read from the dialog whether or not it was accepted; its answer() carries what
  // cancelling means.
  dialog.exec();
  return dialog.answer();
}

std::optional<std::string> QtUiServices::AskOpenFileName(std::string_view filter) {
  // getOpenFileName returns an empty string when the user cancels, which becomes nullopt.
  QString path = QFileDialog::getOpenFileName(parent_, QString(), QString(), QtFileFilter(filter));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtUiServices::AskSaveFileName(std::string_view filter,
                                                         std::string_view defaultExtension) {
  // A dialog object is used instead of the static getter so that a default suffix can be set: a
  // name typed without an extension gets defaultExtension appended.
  QFileDialog dialog(parent_, QString(), QString(), QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QString::fromStdString(std::string(defaultExtension)));
  // Accepted with no selected file also counts as cancelled; only the first selected file is
  // returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

// Each call pushes onto Qt's override-cursor stack, so every BeginWait needs one EndWait or the
// wait cursor stays.
void QtUiServices::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUiServices::EndWait() { QApplication::restoreOverrideCursor(); }

void QtUiServices::BeginProgress(std::string_view text) {
  // Replaces any earlier dialog; the range 0 to 1000 matches the permille that UpdateProgress
  // takes.
  progress_ =
      std::make_unique<QProgressDialog>(FromGbk(text), QStringLiteral("取消"), 0, 1000, parent_);
  progress_->setWindowTitle(caption_);
  // The work runs on this thread: the dialog takes the input until it is over.
  progress_->setWindowModality(Qt::ApplicationModal);
  // Qt waits this long before showing the dialog, so short work never shows it.
  progress_->setMinimumDuration(kProgressDelayMs);
  // Otherwise reaching 1000 would reset and hide the dialog before EndProgress; with both off it
  // lives until EndProgress destroys it.
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  progress_->setValue(0);
}

bool QtUiServices::UpdateProgress(int permille) {
  // With no running dialog the work is told to continue.
  if (!progress_) return true;
  // A modal dialog lets pending events (the cancel button above all) run as its value changes.
  progress_->setValue(std::clamp(permille, 0, 1000));
  // True means carry on; false once the user has pressed 取消.
  return !progress_->wasCanceled();
}

// Destroying the dialog closes it, and progress_dialog() returns null from then on.
void QtUiServices::EndProgress() { progress_.reset(); }

std::optional<COLORREF> QtUiServices::AskColour(COLORREF initial) {
  const QColor chosen =
      QColorDialog::getColor(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), parent_);
  // The colour dialog returns an invalid colour when cancelled.
  if (!chosen.isValid()) return std::nullopt;
  // Qt channels run 0 to 255, so the casts keep each value.
  return Rgb(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
             static_cast<uint8_t>(chosen.blue()));
}

bool QtUiServices::AskFont(FontChoice& choice) {
  FontDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Even an accepted font dialog can yield no choice; then the caller's choice stays as it was and
  // false is returned.
  const std::optional<FontChoice> chosen = dialog.choice();
  if (!chosen) return false;
  choice = *chosen;
  return true;
}

bool QtUiServices::AskParagraph(ParagraphChoice& choice) {
  ParagraphDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

std::optional<size_t> QtUiServices::AskDateTimeForm(const std::vector<std::string>& forms) {
  DateTimeDialog dialog(forms, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

bool QtUiServices::AskDocumentInfo(DocumentInfoChoice& choice) {
  DocumentInfoDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

bool QtUiServices::AskProtection(ProtectionChoice& choice) {
  ProtectionDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

std::optional<std::string> QtUiServices::AskSymbol() {
  SymbolDialog dialog(parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

std::optional<ChartChoice> QtUiServices::AskChart(const std::vector<std::string>& kinds) {
  ChartDialog dialog(kinds, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

bool QtUiServices::AskTable(TableChoice& choice) {
  TableDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

bool QtUiServices::AskCellSplit(CellSplitChoice& choice) {
  CellSplitDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

bool QtUiServices::AskChartProperties(ChartPropertiesChoice& choice) {
  ChartPropertiesDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

Answer QtUiServices::AskOkCancel(std::string_view text, MessageIcon icon) {
  return Ask(parent_, caption_, text, icon, QMessageBox::Ok | QMessageBox::Cancel);
}

bool QtUiServices::AskPageSetup(PageSetupChoice& choice) {
  PageSetupDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

bool QtUiServices::AskPageNumbers(PageNumberChoice& choice) {
  PageNumberDialog dialog(choice, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.choice();
  return true;
}

WatermarkAnswer QtUiServices::AskWatermark(WatermarkChoice& choice) {
  WatermarkDialog dialog(choice, parent_);
  // Cancelling leaves `choice` alone; otherwise the dialog's choice is copied out and the answer
  // it recorded is returned.
  if (dialog.exec() != QDialog::Accepted) return WatermarkAnswer::Cancel;
  choice = dialog.choice();
  return dialog.answer();
}

std::optional<int> QtUiServices::AskWholeNumber(std::string_view title, std::string_view label,
                                                int initial, int minimum, int maximum) {
  bool ok = false;
  // Qt keeps the value within minimum to maximum in steps of 1, and ok stays false when the user
  // cancels.
  const int value = QInputDialog::getInt(parent_, FromGbk(title), FromGbk(label), initial, minimum,
                                         maximum, 1, &ok);
  if (!ok) return std::nullopt;
  return value;
}

bool QtUiServices::AskCellFormula(CellFormulaChoice& choice) {
  // Nothing is copied back here; only whether the dialog was accepted is returned.
  return CellFormulaDialog(choice, parent_).exec() == QDialog::Accepted;
}
bool QtUiServices::AskSort(SortChoice& choice) {
  return SortDialog(choice, parent_).exec() == QDialog::Accepted;
}
bool QtUiServices::AskCellProperties(CellPropertiesChoice& choice) {
  return CellPropertiesDialog(choice, parent_).exec() == QDialog::Accepted;
}
bool QtUiServices::AskTableProperties(TablePropertiesChoice& choice) {
  return TablePropertiesDialog(choice, parent_).exec() == QDialog::Accepted;
}

void QtUiServices::EditQuickInputMenus(QuickInputMenus& menus) {
  QuickInputMenuDialog dialog(menus, parent_);
  // The dialog changes `menus` directly as the user works, so nothing is copied back and the exec
  // result is not used.
  dialog.exec();
}

// Refusing is the default button and what Escape or closing the box answers, so that a hurried key
// press never starts anything.
ExternalActionAnswer QtUiServices::AskExternalAction(std::string_view text) {
  QMessageBox box(QMessageBox::Warning, caption_, FromGbk(text), QMessageBox::NoButton, parent_);
  // Roles only place the buttons; the answer comes from which button was clicked.
  QAbstractButton* once = box.addButton(QStringLiteral("允许这一次"), QMessageBox::AcceptRole);
  QAbstractButton* document =
      box.addButton(QStringLiteral("本文档总是允许"), QMessageBox::AcceptRole);
  QAbstractButton* never = box.addButton(QStringLiteral("本文档总是拒绝"), QMessageBox::RejectRole);
  QPushButton* refuse = box.addButton(QStringLiteral("拒绝"), QMessageBox::RejectRole);
  box.setDefaultButton(refuse);
  box.setEscapeButton(refuse);
  // Escape reports the refuse button, and anything not matched below counts as refusal.
  box.exec();
  if (box.clickedButton() == once) return ExternalActionAnswer::AllowOnce;
  if (box.clickedButton() == document) return ExternalActionAnswer::AllowForDocument;
  if (box.clickedButton() == never) return ExternalActionAnswer::NeverForDocument;
  return ExternalActionAnswer::Refuse;
}

}  // namespace vantre
