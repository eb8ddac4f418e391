/*
 * Holds the pointer to the installed UiServices and supplies the fallbacks. SilentUi gives fixed
 * answers, and the base-class defaults each report a cancelled dialog (false, nothing, Cancel, or
 * a NewPassword left at Cancelled), so code run without a window takes its cancel path.
 */
#include "engine/base/ui_services.h"

namespace vantre {
namespace {
// Not owned; null means Ui() answers with the silent services.
UiServices* g_installed = nullptr;
}  // namespace

void SilentUi::ShowMessage(std::string_view text, MessageIcon) { last_message_ = text; }
Answer SilentUi::AskYesNo(std::string_view text, MessageIcon) {
  // The text is kept so it can be read back through last_message().
  last_message_ = text;
  return Answer::No;
}
Answer SilentUi::AskYesNoCancel(std::string_view text, MessageIcon) {
  last_message_ = text;
  return Answer::Cancel;
}
bool SilentUi::AskPassword(std::string_view, std::string_view) { return false; }

// A default NewPassword has choice Cancelled, so nothing about the password changes.
NewPassword UiServices::AskNewPassword(std::string_view, std::string_view,
                                       const PasswordStorableCheck&) {
  return {};
}
std::optional<std::string> UiServices::AskOpenFileName(std::string_view) { return std::nullopt; }
std::optional<std::string> UiServices::AskSaveFileName(std::string_view, std::string_view) {
  return std::nullopt;
}
std::optional<COLORREF> UiServices::AskColour(COLORREF) { return std::nullopt; }
bool UiServices::AskFont(FontChoice&) { return false; }
bool UiServices::AskParagraph(ParagraphChoice&) { return false; }
std::optional<int> UiServices::AskWholeNumber(std::string_view, std::string_view, int, int, int) {
  return std::nullopt;
}

std::optional<size_t> UiServices::AskDateTimeForm(const std::vector<std::string>&) {
  return std::nullopt;
}
bool UiServices::AskDocumentInfo(DocumentInfoChoice&) { return false; }
bool UiServices::AskProtection(ProtectionChoice&) { return false; }
std::optional<std::string> UiServices::AskSymbol() { return std::nullopt; }
std::optional<ChartChoice> UiServices::AskChart(const std::vector<std::string>&) {
  return std::nullopt;
}
bool UiServices::AskChartProperties(ChartPropertiesChoice&) { return false; }

// With SilentUi, AskYesNo answers No, so this gives Cancel.
Answer UiServices::AskOkCancel(std::string_view text, MessageIcon icon) {
  return AskYesNo(text, icon) == Answer::Yes ? Answer::Ok : Answer::Cancel;
}
bool UiServices::AskPageSetup(PageSetupChoice&) { return false; }
bool UiServices::AskPageNumbers(PageNumberChoice&) { return false; }
WatermarkAnswer UiServices::AskWatermark(WatermarkChoice&) { return WatermarkAnswer::Cancel; }
bool UiServices::AskTable(TableChoice&) { return false; }
bool UiServices::AskCellSplit(CellSplitChoice&) { return false; }
bool UiServices::AskCellFormula(CellFormulaChoice&) { return false; }
bool UiServices::AskSort(SortChoice&) { return false; }
bool UiServices::AskCellProperties(CellPropertiesChoice&) { return false; }
bool UiServices::AskTableProperties(TablePropertiesChoice&) { return false; }

// The silent fallback is a function-local static, so Ui() has services to return even before SetUi
// is called and after SetUi(nullptr).
UiServices& Ui() {
  static SilentUi silent;
  return g_installed ? *g_installed : silent;
}

void SetUi(UiServices* ui) { g_installed = ui; }

}  // namespace vantre
