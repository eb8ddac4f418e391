// Formula texts typed into cells: any bytes either parse and evaluate against a small document or
// give a parse error, without crashing, hanging or running out of stack; what parses lists its
// references and prints a result.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/formula/expression.h"
#include "engine/formula/formula_context.h"
#include "engine/formula/formula_value.h"

namespace {

using namespace vantre;

struct SmallTable : FormulaTable {
  std::map<std::pair<int, int>, std::string> cells;
  std::optional<std::string> CellRawText(int row, int column) const override {
    auto it = cells.find({row, column});
    if (it == cells.end()) return std::nullopt;
    return it->second;
  }
  int RowCount() const override { return 4; }
  int ColumnCount() const override { return 4; }
};

struct SmallSheet : FormulaSheet {};

// One sheet "S" holding the formula's table and a table "T"; a variable "V".
struct SmallDocument : FormulaContext {
  SmallTable own, other;
  SmallSheet sheet;
  SmallDocument() {
    own.cells[{0, 0}] = "12";
    own.cells[{1, 1}] = "1,234.5";
    own.cells[{2, 0}] = "abc";
    own.cells[{3, 3}] = "-0.25";
    other.cells[{0, 0}] = "7";
    other.cells[{1, 0}] = "\xD6\xD0";  // a double-byte text
  }
  const FormulaTable* CurrentTable() const override { return &own; }
  const FormulaSheet* FindSheet(std::string_view name) const override {
    return name == "S" ? &sheet : nullptr;
  }
  const FormulaTable* FindTable(const FormulaSheet*, std::string_view name) const override {
    return name == "T" || name == "t" ? &other : nullptr;
  }
  std::optional<std::string> Variable(std::string_view name) const override {
    if (name == "V") return std::string("3");
    return std::nullopt;
  }
  void ShowMessage(std::string_view, MessageIcon) const override {}
  std::tm LocalTime() const override {
    std::tm t{};
    t.tm_year = 116;
    t.tm_mon = 8;
    t.tm_mday = 30;
    return t;
  }
  std::string RequestFieldValue(std::string_view request) const override {
    return std::string(request.substr(0, 8));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SmallDocument document;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CExpression expression(&document);
  FormulaValue value;
  int ok = expression.Calculate(text, value);
  if (ok) {
    // Nothing infinite or undefined ever reaches a cell.
    if (!std::isfinite(value.number)) std::abort();
    (void)FormulaResultText(value);
    (void)expression.References();
  } else if (expression.root() == nullptr && expression.position() < 0) {
    std::abort();
  }
  return 0;
}
