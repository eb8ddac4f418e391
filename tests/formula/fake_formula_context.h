// A document reduced to what formulas read: tables of raw cell texts on named sheets, a variable
// table, a fixed clock, and the messages formulas showed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/formula/cell_name.h"
#include "engine/formula/expression.h"
#include "engine/formula/formula_context.h"

namespace vantre {

// Cells are keyed by (row, column) and hold GBK text, and a position missing from the map reads as
// std::nullopt, which keeps an unset cell apart from one set to an empty string.
struct FakeTable : FormulaTable {
  std::map<std::pair<int, int>, std::string> cells;
  int rows = 0, columns = 0;

  // Sets the cell named `name` (A1) to a UTF-8 text, growing the table to hold it.
  FakeTable& Set(const std::string& name, const std::string& utf8) {
    // The parsed name is dereferenced without a check, so `name` must be a valid cell name; the
    // sizes only grow, ending one past the largest row and column ever set.
    CellPosition at = *ParseCellName(name);
    cells[{at.row, at.column}] = Utf8ToGbk(utf8);
    rows = std::max(rows, at.row + 1);
    columns = std::max(columns, at.column + 1);
    return *this;
  }
  std::optional<std::string> CellRawText(int row, int column) const override {
    auto it = cells.find({row, column});
    if (it == cells.end()) return std::nullopt;
    return it->second;
  }
  int RowCount() const override { return rows; }
  int ColumnCount() const override { return columns; }
};

struct FakeSheet : FormulaSheet {
  std::map<std::string, FakeTable> tables;  // by upper-case name
};

struct FakeFormulaContext : FormulaContext {
  // Both point into the map below; std::map keeps its elements at the same address as other sheets
  // or tables are added, so they stay valid.
  FakeTable* current = nullptr;
  FakeSheet* currentSheet = nullptr;
  std::map<std::string, FakeSheet> sheets;  // by GBK name
  std::map<std::string, std::string> variables;
  mutable std::vector<std::string> messages;  // UTF-8
  std::tm now{};
  std::string filter;
  mutable std::string lastRequest;
  std::string fieldAnswer;

  // tm_year counts from 1900 and tm_mon from 0, so these fields fix the year, month and day that
  // the date functions read.
  FakeFormulaContext() {
    now.tm_year = 2016 - 1900;
    now.tm_mon = 2;  // March
    now.tm_mday = 5;
    currentSheet = &sheets[Utf8ToGbk("表1")];
    current = &currentSheet->tables["OWN"];
  }

  // Only the bytes a to z change and every other byte passes as it is, so FindTable matches an
  // ASCII table name in any letter case.
  static std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return u;
  }

  const FormulaTable* CurrentTable() const override { return current; }
  const FormulaSheet* FindSheet(std::string_view name) const override {
    auto it = sheets.find(std::string(name));
    return it == sheets.end() ? nullptr : &it->second;
  }
  const FormulaTable* FindTable(const FormulaSheet* sheet, std::string_view name) const override {
    // A null sheet means the current sheet; the cast relies on the sheet coming from FindSheet,
    // which only hands out FakeSheets from its own map.
    const auto* fake = static_cast<const FakeSheet*>(sheet ? sheet : currentSheet);
    auto it = fake->tables.find(Upper(name));
    return it == fake->tables.end() ? nullptr : &it->second;
  }
  std::optional<std::string> Variable(std::string_view upperName) const override {
    auto it = variables.find(std::string(upperName));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  }
  // Messages are kept in UTF-8 so tests compare them with UTF-8 literals; the mutable members let
  // these const overrides record what formulas did.
  void ShowMessage(std::string_view text, MessageIcon) const override {
    messages.push_back(GbkToUtf8(text));
  }
  std::tm LocalTime() const override { return now; }
  double TotalPageNumber() const override { return 0; }
  double CurrentPageNumber() const override { return 3; }
  std::string RecordFilter() const override { return filter; }
  // Keeps the request text for tests to inspect and answers with fieldAnswer, whatever was asked.
  std::string RequestFieldValue(std::string_view request) const override {
    lastRequest = std::string(request);
    return fieldAnswer;
  }
};

// Evaluates a UTF-8 formula and gives its result text in UTF-8; parse errors give "#parse".
inline std::string Result(FakeFormulaContext& context, const std::string& formula,
                          int* errorCode = nullptr) {
  // Parse gives -1 on success and otherwise the offset where it stopped; on a parse error
  // `*errorCode` is left as the caller set it.
  CExpression expression(&context);
  if (expression.Parse(Utf8ToGbk(formula)) != -1) return "#parse";
  FormulaValue value = expression.Evaluate();
  if (errorCode) *errorCode = expression.errorCode();
  return GbkToUtf8(FormulaResultText(value));
}

}  // namespace vantre
