// Formula speed: a typical column total over 1,000 cells, parsed and evaluated as a recalculation
// does, and its two halves on their own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/formula/expression.h"
#include "engine/formula/formula_context.h"

namespace {

using namespace vantre;

// A 1,000 x 4 table of numeric texts with thousands separators, as value formats leave raw values.
struct ColumnTable : FormulaTable {
  std::vector<std::string> texts;
  ColumnTable() {
    for (int i = 0; i < 4000; ++i) texts.push_back(std::to_string(1000 + i) + ".25");
  }
  std::optional<std::string> CellRawText(int row, int column) const override {
    if (row < 0 || row >= 1000 || column < 0 || column >= 4) return std::nullopt;
    return texts[static_cast<size_t>(row * 4 + column)];
  }
  int RowCount() const override { return 1000; }
  int ColumnCount() const override { return 4; }
};

struct OneTableDocument : FormulaContext {
  ColumnTable table;
  const FormulaTable* CurrentTable() const override { return &table; }
  const FormulaSheet* FindSheet(std::string_view) const override { return nullptr; }
  const FormulaTable* FindTable(const FormulaSheet*, std::string_view) const override {
    return nullptr;
  }
};

const OneTableDocument& Document() {
  static const OneTableDocument document;
  return document;
}

void BM_ParseAndEvaluateSum1000(benchmark::State& state) {
  for (auto _ : state) {
    CExpression expression(&Document());
    FormulaValue value;
    expression.Calculate("SUM(A1:A1000)", value);
    benchmark::DoNotOptimize(value.number);
  }
}
BENCHMARK(BM_ParseAndEvaluateSum1000);

void BM_EvaluateSum1000(benchmark::State& state) {
  CExpression expression(&Document());
  expression.Parse("SUM(A1:A1000)");
  for (auto _ : state) benchmark::DoNotOptimize(expression.Evaluate().number);
}
BENCHMARK(BM_EvaluateSum1000);

// The same cells named one by one: a long formula whose parse dominates.
void BM_ParseAndEvaluateSumOfNamedCells(benchmark::State& state) {
  std::string formula = "SUM(A1";
  for (int i = 2; i <= 1000; ++i) formula += ",A" + std::to_string(i);
  formula += ")";
  for (auto _ : state) {
    CExpression expression(&Document());
    FormulaValue value;
    expression.Calculate(formula, value);
    benchmark::DoNotOptimize(value.number);
  }
}
BENCHMARK(BM_ParseAndEvaluateSumOfNamedCells);

void BM_ParseTypicalFormula(benchmark::State& state) {
  for (auto _ : state) {
    CExpression expression;
    benchmark::DoNotOptimize(
        expression.Parse("IF(SUM(A1:D10)>100,ROUNDED*1.17,[T@B2]+MOD(C3,4))-INT(D4/3)"));
  }
}
BENCHMARK(BM_ParseTypicalFormula);

}  // namespace
