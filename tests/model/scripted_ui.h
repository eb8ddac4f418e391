// A UiServices double that records messages and answers questions, password prompts and file
// dialogs from a script. An unscripted question gets the safe answer (No, Cancel), an unscripted
// dialog is cancelled.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"

namespace vantre::testing {

// Installs itself as the process UI for its lifetime; each prompt records what it was shown in a
// vector and takes its answer from the front of its own deque, so tests script answers in call
// order and inspect the records afterwards.
class ScriptedUi : public UiServices {
 public:
  // Destruction clears the registration to null rather than restoring an earlier one, so two
  // instances should not be alive at overlapping times.
  ScriptedUi() { SetUi(this); }
  ~ScriptedUi() override { SetUi(nullptr); }

  // Text and icon are pushed together, so the same index in both lists describes one message.
  void ShowMessage(std::string_view text, MessageIcon icon) override {
    messages.emplace_back(text);
    icons.push_back(icon);
  }
  Answer AskYesNo(std::string_view text, MessageIcon icon) override {
    // Questions are logged as messages too, so `messages` holds questions as well;
    // `cancel_offered` grows only for questions.
    ShowMessage(text, icon);
    cancel_offered.push_back(false);
    return NextAnswer(Answer::No);
  }
  Answer AskYesNoCancel(std::string_view text, MessageIcon icon) override {
    ShowMessage(text, icon);
    cancel_offered.push_back(true);
    return NextAnswer(Answer::Cancel);
  }
  // The prompt succeeds only when the scripted entry equals what the document expects.
  bool AskPassword(std::string_view title, std::string_view expected) override {
    password_titles.emplace_back(title);
    if (password_entries.empty()) return false;
    std::string entry = password_entries.front();
    password_entries.pop_front();
    return entry == expected;
  }
  // Answers from `new_passwords`; a scripted entry the caller's check refuses is reported as a
  // cancel, as the dialog would not close with it.
  NewPassword AskNewPassword(std::string_view title, std::string_view current,
                             const PasswordStorableCheck& storable) override {
    new_password_titles.emplace_back(title);
    new_password_presets.emplace_back(current);
    // An empty script answers with a default-constructed NewPassword.
    if (new_passwords.empty()) return {};
    NewPassword answer = new_passwords.front();
    new_passwords.pop_front();
    // The check applies only to a Set choice and is skipped when no check is supplied; a refused
    // entry is still consumed.
    if (answer.choice == NewPassword::Choice::Set && storable && !storable(answer.text)) return {};
    return answer;
  }
  std::optional<std::string> AskOpenFileName(std::string_view filter) override {
    open_filters.emplace_back(filter);
    return NextPath(open_paths);
  }
  std::optional<std::string> AskSaveFileName(std::string_view filter,
                                             std::string_view defaultExtension) override {
    save_filters.emplace_back(filter);
    save_extensions.emplace_back(defaultExtension);
    return NextPath(save_paths);
  }
  // The format dialogs: each records what it was shown and answers from its script; an unscripted
  // dialog is cancelled.
  std::optional<COLORREF> AskColour(COLORREF initial) override {
    // A scripted nullopt cancels in mid-script just as an exhausted script does.
    colour_presets.push_back(initial);
    return Next(colours);
  }
  bool AskFont(FontChoice& choice) override {
    // The preset is the value before any change; `choice` is overwritten only when the script
    // gives a value.
    font_presets.push_back(choice);
    const std::optional<FontChoice> chosen = Next(fonts);
    if (chosen) choice = *chosen;
    return chosen.has_value();
  }
  bool AskParagraph(ParagraphChoice& choice) override {
    paragraph_presets.push_back(choice);
    const std::optional<ParagraphChoice> chosen = Next(paragraphs);
    if (chosen) choice = *chosen;
    return chosen.has_value();
  }
  std::optional<size_t> AskDateTimeForm(const std::vector<std::string>& forms) override {
    // The list of forms is replaced on each call, so only the last dialog's forms remain; the
    // returned index is not checked against it.
    date_forms = forms;
    return Next(date_choices);
  }
  bool AskDocumentInfo(DocumentInfoChoice& choice) override {
    info_presets.push_back(choice);
    const std::optional<DocumentInfoChoice> chosen = Next(infos);
    if (chosen) choice = *chosen;
    return chosen.has_value();
  }
  bool AskProtection(ProtectionChoice& choice) override {
    protection_presets.push_back(choice);
    const std::optional<ProtectionChoice> chosen = Next(protections);
    if (chosen) choice = *chosen;
    return chosen.has_value();
  }
  // Records nothing; it only consumes the script.
  std::optional<std::string> AskSymbol() override { return Next(symbols); }
  std::optional<ChartChoice> AskChart(const std::vector<std::string>& kinds) override {
    // Like `date_forms`, the kinds are replaced rather than appended.
    chart_kinds = kinds;
    return Next(charts);
  }
  bool AskChartProperties(ChartPropertiesChoice& choice) override {
    return Edit(chart_properties, chart_property_presets, choice);
  }
  // The page dialogs: each edits the values it is shown with its scripted change (false cancels);
  // an unscripted one is cancelled.
  bool AskPageSetup(PageSetupChoice& choice) override {
    return Edit(page_setups, page_setup_presets, choice);
  }
  bool AskPageNumbers(PageNumberChoice& choice) override {
    return Edit(page_number_dialogs, page_number_presets, choice);
  }
  WatermarkAnswer AskWatermark(WatermarkChoice& choice) override {
    // An unscripted watermark dialog records no preset; a scripted function both edits `choice`
    // and decides the answer.
    if (watermarks.empty()) return WatermarkAnswer::Cancel;
    auto answer = watermarks.front();
    watermarks.pop_front();
    return answer(choice);
  }
  // The table dialogs, scripted as the page dialogs are.
  bool AskTable(TableChoice& choice) override { return Edit(table_dialogs, table_presets, choice); }
  bool AskCellSplit(CellSplitChoice& choice) override {
    return Edit(cell_split_dialogs, cell_split_presets, choice);
  }
  bool AskCellFormula(CellFormulaChoice& choice) override {
    return Edit(cell_formulas, cell_formula_presets, choice);
  }
  bool AskSort(SortChoice& choice) override { return Edit(sorts, sort_presets, choice); }
  bool AskCellProperties(CellPropertiesChoice& choice) override {
    return Edit(cell_sheets, cell_sheet_presets, choice);
  }
  bool AskTableProperties(TablePropertiesChoice& choice) override {
    return Edit(table_sheets, table_sheet_presets, choice);
  }
  void BeginWait() override {
    // `wait_depth` tracks nesting and should return to 0 once every BeginWait is paired; `waits`
    // counts all calls.
    ++wait_depth;
    ++waits;
  }
  void EndWait() override { --wait_depth; }
  // Progress windows: their texts and every value shown; the user cancels at the update numbered
  // `cancel_at_update` (counted from 1; 0 never).
  void BeginProgress(std::string_view text) override {
    progress_texts.emplace_back(text);
    ++progress_depth;
  }
  bool UpdateProgress(int permille) override {
    progress.push_back(permille);
    // With cancel_at_update 3, updates 1 and 2 return true, the third makes the size 3 and returns
    // false, and every later update also returns false.
    return cancel_at_update == 0 || static_cast<int>(progress.size()) < cancel_at_update;
  }
  void EndProgress() override { --progress_depth; }

  std::vector<std::string> messages;
  std::vector<MessageIcon> icons;
  std::vector<std::string> password_titles;
  std::deque<std::string> password_entries;
  std::vector<std::string> new_password_titles;
  std::vector<std::string> new_password_presets;
  std::deque<NewPassword> new_passwords;
  // Answers to AskYesNo and AskYesNoCancel, in order.
  std::deque<Answer> answers;
  // For each question asked, whether it offered Cancel.
  std::vector<bool> cancel_offered;
  // Paths the file dialogs answer in order; nothing means the user cancelled.
  std::deque<std::optional<std::string>> open_paths;
  std::deque<std::optional<std::string>> save_paths;
  std::vector<std::string> open_filters;
  std::vector<std::string> save_filters;
  std::vector<std::string> save_extensions;
  std::vector<COLORREF> colour_presets;
  std::deque<std::optional<COLORREF>> colours;
  std::vector<FontChoice> font_presets;
  std::deque<std::optional<FontChoice>> fonts;
  std::vector<ParagraphChoice> paragraph_presets;
  std::deque<std::optional<ParagraphChoice>> paragraphs;
  std::vector<std::string> date_forms;
  std::deque<std::optional<size_t>> date_choices;
  std::vector<DocumentInfoChoice> info_presets;
  std::deque<std::optional<DocumentInfoChoice>> infos;
  std::vector<ProtectionChoice> protection_presets;
  std::deque<std::optional<ProtectionChoice>> protections;
  std::deque<std::optional<std::string>> symbols;
  std::vector<std::string> chart_kinds;
  std::deque<std::optional<ChartChoice>> charts;
  // Each function edits the dialog's values in place and returns whether the user confirmed.
  std::deque<std::function<bool(ChartPropertiesChoice&)>> chart_properties;
  std::vector<ChartPropertiesChoice> chart_property_presets;
  std::deque<std::function<bool(PageSetupChoice&)>> page_setups;
  std::vector<PageSetupChoice> page_setup_presets;
  std::deque<std::function<bool(PageNumberChoice&)>> page_number_dialogs;
  std::vector<PageNumberChoice> page_number_presets;
  std::deque<std::function<WatermarkAnswer(WatermarkChoice&)>> watermarks;
  std::deque<std::function<bool(TableChoice&)>> table_dialogs;
  std::vector<TableChoice> table_presets;
  std::deque<std::function<bool(CellSplitChoice&)>> cell_split_dialogs;
  std::vector<CellSplitChoice> cell_split_presets;
  std::deque<std::function<bool(CellFormulaChoice&)>> cell_formulas;
  std::vector<CellFormulaChoice> cell_formula_presets;
  std::deque<std::function<bool(SortChoice&)>> sorts;
  std::vector<SortChoice> sort_presets;
  std::deque<std::function<bool(CellPropertiesChoice&)>> cell_sheets;
  std::vector<CellPropertiesChoice> cell_sheet_presets;
  std::deque<std::function<bool(TablePropertiesChoice&)>> table_sheets;
  std::vector<TablePropertiesChoice> table_sheet_presets;
  int wait_depth = 0;
  int waits = 0;
  std::vector<std::string> progress_texts;
  std::vector<int> progress;
  int progress_depth = 0;
  // Counted from 1; 0 never cancels.
  int cancel_at_update = 0;

 private:
  // The fallback applies only once the scripted answers run out.
  Answer NextAnswer(Answer fallback) {
    if (answers.empty()) return fallback;
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& script) {
    if (script.empty()) return std::nullopt;
    std::optional<T> answer = script.front();
    script.pop_front();
    return answer;
  }
  template <typename T>
  static bool Edit(std::deque<std::function<bool(T&)>>& script, std::vector<T>& presets,
                   T& choice) {
    presets.push_back(choice);
    if (script.empty()) return false;
    auto edit = script.front();
    script.pop_front();
    return edit(choice);
  }
  static std::optional<std::string> NextPath(std::deque<std::optional<std::string>>& paths) {
    if (paths.empty()) return std::nullopt;
    std::optional<std::string> path = paths.front();
    paths.pop_front();
    return path;
  }
};

}  // namespace vantre::testing
