// How the engine asks the user something. The engine never opens a window itself: it calls these
// services, which the application implements with Qt dialogs, and which tests script.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/document_choices.h"
#include "engine/base/format_choices.h"
#include "engine/base/page_choices.h"
#include "engine/base/seal_dialog_model.h"
#include "engine/base/table_choices.h"
#include "engine/base/table_property_choices.h"

namespace vantre {

class QuickInputMenus;

enum class MessageIcon { Information, Warning, Error, Question };

// What every piece of work that runs out of memory says (UTF-8).
inline constexpr char kOutOfMemoryMessage[] = "没有足够的内存执行操作。";
enum class Answer { Yes, No, Cancel, Ok };
// The answers to a document asking to start a program or open something: this once, every time
// for the rest of this document's session, not now, or never for this document.
enum class ExternalActionAnswer { AllowOnce, AllowForDocument, Refuse, NeverForDocument };

// What the password-setting dialog answers: nothing changes, the password is removed, or it becomes
// `text` (GBK).
struct NewPassword {
  enum class Choice { Cancelled, Cleared, Set };
  Choice choice = Choice::Cancelled;
  std::string text;
};
// Whether a password survives being stored; the dialog refuses the ones that would not.
using PasswordStorableCheck = std::function<bool(std::string_view password)>;

class UiServices;
// The process's services. Never null.
UiServices& Ui();
// Installs `ui` (not owned); null restores the silent one.
void SetUi(UiServices* ui);

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Texts are GBK, exactly the system's own messages.
  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
  virtual Answer AskYesNo(std::string_view text, MessageIcon icon) = 0;
  virtual Answer AskYesNoCancel(std::string_view text, MessageIcon icon) = 0;
  // The password prompt: shows `title`, loops on a wrong entry ("密码错误!") and answers true only
  // when the user entered exactly `expected`; false when cancelled.
  virtual bool AskPassword(std::string_view title, std::string_view expected) = 0;
  // The seal's edit prompt: as AskPassword, showing also the seal's anti-counterfeit `mark`. The
  // default is the plain prompt.
  virtual bool AskSealPassword(std::string_view title, std::string_view expected, uint32_t mark) {
    (void)mark;
    return AskPassword(title, expected);
  }
  // "定制印章": shows `seal` and passes every change on at once; closes when the user is done.
  // Without a window nothing is shown.
  virtual void EditSealDialog(SealDialogModel& seal) { (void)seal; }
  // The password-setting dialog: shows `title` (its own when empty), starts from `current`, asks
  // for the entry twice and refuses entries `storable` rejects. Nobody can type without a window,
  // so the default cancels.
  virtual NewPassword AskNewPassword(std::string_view title, std::string_view current,
                                     const PasswordStorableCheck& storable);

  // File dialogs. `filter` is the GBK filter text in the form "描述(*.ext)|*.ext|...||"; the answer
  // is a local UTF-8 path, or nothing when the user cancelled. The save dialog gives a name typed
  // without an extension `defaultExtension` (without the dot). Without a window nobody can choose,
  // so the defaults cancel.
  virtual std::optional<std::string> AskOpenFileName(std::string_view filter);
  virtual std::optional<std::string> AskSaveFileName(std::string_view filter,
                                                     std::string_view defaultExtension);
  // The format dialogs. Each starts from the values it is given; OK answers the chosen values,
  // Cancel nothing. Without a window nobody can choose, so the defaults cancel.
  // The system colour dialog, preset with `initial`.
  virtual std::optional<COLORREF> AskColour(COLORREF initial);
  // "字体": the font page.
  virtual bool AskFont(FontChoice& choice);
  // "段落": with or without the inner margins (`choice.with_margins`).
  virtual bool AskParagraph(ParagraphChoice& choice);
  // "日期和时间": the forms (GBK) listed with the first one selected; the index of the one chosen.
  virtual std::optional<size_t> AskDateTimeForm(const std::vector<std::string>& forms);
  // "文件信息": the document's information, its version no lower than `choice.min_version`.
  virtual bool AskDocumentInfo(DocumentInfoChoice& choice);
  // The protection dialog, preset with the current mode and password.
  virtual bool AskProtection(ProtectionChoice& choice);
  // The symbol dialog: the character chosen (GBK, two bytes).
  virtual std::optional<std::string> AskSymbol();
  // "创建图表": how a chart is made from the selected cells, by rows or by columns, and its type,
  // an index into `kinds` (GBK names).
  virtual std::optional<ChartChoice> AskChart(const std::vector<std::string>& kinds);
  // "图表属性": the page of a plot or of a pie (`choice.pie`), starting from `choice`.
  virtual bool AskChartProperties(ChartPropertiesChoice& choice);
  // A whole number from `minimum` to `maximum` in a box labelled `label` (GBK texts), opening at
  // `initial`.
  virtual std::optional<int> AskWholeNumber(std::string_view title, std::string_view label,
                                            int initial, int minimum, int maximum);

  // --- Pages ---
  // A question with OK and Cancel; the default asks Yes or No and takes Yes for OK.
  virtual Answer AskOkCancel(std::string_view text, MessageIcon icon);
  // "页面设置", "页号" and "水印", each starting from the values given; without a window they
  // cancel.
  virtual bool AskPageSetup(PageSetupChoice& choice);
  virtual bool AskPageNumbers(PageNumberChoice& choice);
  virtual WatermarkAnswer AskWatermark(WatermarkChoice& choice);

  // --- Tables ---
  // "定制表格" and "分解表元", starting from the values given; without a window they cancel.
  virtual bool AskTable(TableChoice& choice);
  virtual bool AskCellSplit(CellSplitChoice& choice);
  // "表元公式输入", "排序", "表元属性" and "表格属性", each starting from the values given; OK
  // answers true with the choice changed. Without a window they cancel.
  virtual bool AskCellFormula(CellFormulaChoice& choice);
  virtual bool AskSort(SortChoice& choice);
  virtual bool AskCellProperties(CellPropertiesChoice& choice);
  virtual bool AskTableProperties(TablePropertiesChoice& choice);

  // "快速输入菜单数据": the quick-input menus, each change written to their file at once.
  virtual void EditQuickInputMenus(QuickInputMenus& menus) { (void)menus; }

  // --- Form instructions ---
  // A document's instruction wants to start a program or open a file or an address; `text` (GBK)
  // shows exactly which. Nobody can consent without a window, so the default refuses.
  virtual ExternalActionAnswer AskExternalAction(std::string_view text) {
    (void)text;
    return ExternalActionAnswer::Refuse;
  }

  // Brackets work that keeps the user waiting (the wait cursor); calls nest.
  virtual void BeginWait() {}
  virtual void EndWait() {}
  // A window showing how far long work (opening a big file) has come, which the user may cancel.
  // Progress is in thousandths. UpdateProgress answers false once the user asked to cancel. The
  // defaults show nothing and never cancel. Use ProgressTask (engine/base/progress.h) rather than
  // calling these directly.
  virtual void BeginProgress(std::string_view text) { (void)text; }
  virtual bool UpdateProgress(int permille) {
    (void)permille;
    return true;
  }
  virtual void EndProgress() {}
};

// Shows the wait cursor for the lifetime of the object, on the services that were installed when it
// began.
class WaitIndicator {
 public:
  WaitIndicator() : ui_(Ui()) { ui_.BeginWait(); }
  ~WaitIndicator() { ui_.EndWait(); }
  WaitIndicator(const WaitIndicator&) = delete;
  WaitIndicator& operator=(const WaitIndicator&) = delete;

 private:
  UiServices& ui_;
};

// Answers every question with its safe default (No, Cancel, no password) and only remembers the
// last message; used by tools without a user and until the application installs its own.
class SilentUi : public UiServices {
 public:
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  Answer AskYesNo(std::string_view text, MessageIcon icon) override;
  Answer AskYesNoCancel(std::string_view text, MessageIcon icon) override;
  bool AskPassword(std::string_view title, std::string_view expected) override;

  const std::string& last_message() const { return last_message_; }

 private:
  std::string last_message_;
};

}  // namespace vantre
