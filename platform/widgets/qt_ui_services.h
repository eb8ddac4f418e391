// The user interface services of a windowed application: message boxes with the component's
// caption, the password prompt, file dialogs, the wait cursor and the progress of long work.
#pragma once

#include <QProgressDialog>
#include <QString>

#include <memory>

#include "engine/base/ui_services.h"

class QWidget;

namespace vantre {

class QtUiServices : public UiServices {
 public:
  // Dialogs are centred on `parent` (may be null) and captioned `caption`.
  explicit QtUiServices(QWidget* parent = nullptr, QString caption = QStringLiteral("办公组件"));

  void ShowMessage(std::string_view text, MessageIcon icon) override;
  Answer AskYesNo(std::string_view text, MessageIcon icon) override;
  Answer AskYesNoCancel(std::string_view text, MessageIcon icon) override;
  bool AskPassword(std::string_view title, std::string_view expected) override;
  bool AskSealPassword(std::string_view title, std::string_view expected, uint32_t mark) override;
  void EditSealDialog(SealDialogModel& seal) override;
  NewPassword AskNewPassword(std::string_view title, std::string_view current,
                             const PasswordStorableCheck& storable) override;
  std::optional<std::string> AskOpenFileName(std::string_view filter) override;
  std::optional<std::string> AskSaveFileName(std::string_view filter,
                                             std::string_view defaultExtension) override;
  std::optional<COLORREF> AskColour(COLORREF initial) override;
  bool AskFont(FontChoice& choice) override;
  bool AskParagraph(ParagraphChoice& choice) override;
  std::optional<size_t> AskDateTimeForm(const std::vector<std::string>& forms) override;
  bool AskDocumentInfo(DocumentInfoChoice& choice) override;
  bool AskProtection(ProtectionChoice& choice) override;
  std::optional<std::string> AskSymbol() override;
  std::optional<ChartChoice> AskChart(const std::vector<std::string>& kinds) override;
  bool AskChartProperties(ChartPropertiesChoice& choice) override;
  Answer AskOkCancel(std::string_view text, MessageIcon icon) override;
  bool AskPageSetup(PageSetupChoice& choice) override;
  bool AskPageNumbers(PageNumberChoice& choice) override;
  WatermarkAnswer AskWatermark(WatermarkChoice& choice) override;
  bool AskCellFormula(CellFormulaChoice& choice) override;
  bool AskSort(SortChoice& choice) override;
  bool AskCellProperties(CellPropertiesChoice& choice) override;
  bool AskTableProperties(TablePropertiesChoice& choice) override;
  std::optional<int> AskWholeNumber(std::string_view title, std::string_view label, int initial,
                                    int minimum, int maximum) override;
  bool AskTable(TableChoice& choice) override;
  bool AskCellSplit(CellSplitChoice& choice) override;
  void EditQuickInputMenus(QuickInputMenus& menus) override;
  ExternalActionAnswer AskExternalAction(std::string_view text) override;
  void BeginWait() override;
  void EndWait() override;
  // A modal progress dialog with a cancel button, shown when the work lasts beyond a moment.
  void BeginProgress(std::string_view text) override;
  bool UpdateProgress(int permille) override;
  void EndProgress() override;
  // The dialog while work runs, else null.
  QProgressDialog* progress_dialog() const { return progress_.get(); }

  void set_parent(QWidget* parent) { parent_ = parent; }

 private:
  QWidget* parent_;
  QString caption_;
  std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace vantre
