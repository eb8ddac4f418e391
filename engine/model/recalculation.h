// Recalculation of the formulas of a whole document. Formula cells and the cells they read form a
// dependency graph over every table of every sheet (plain, range, cross-table and cross-sheet
// references); one user action recomputes each affected cell once, in dependency order, without
// recursion. Only cells that really lie on a cycle are repeated, at most "MaxIterriveCount" times,
// with one warning per action.
#pragma once

#include <memory>
#include <span>

namespace vantre {

class CTableCell;
class CVexaData;
class TextHost;
class UiServices;

class Recalculation {
 public:
  // The iteration limit comes from the setting "MaxIterriveCount" (section "Settings", default
  // 200).
  explicit Recalculation(CVexaData& document);
  ~Recalculation();
  Recalculation(const Recalculation&) = delete;
  Recalculation& operator=(const Recalculation&) = delete;

  void SetMaxIterations(int count);
  int MaxIterations() const;
  // The component's calculation switch: while off, changed cells do not recompute their dependents.
  void SetEnabled(bool enabled);
  bool IsEnabled() const;

  // The table's cell-changed operation after one user action changed the content of `changed`:
  // every formula cell reading them, directly or through other formulas, is recomputed once.
  // `host` lays recomputed cells out again when given.
  void CellsChanged(std::span<CTableCell* const> changed, UiServices& ui, TextHost* host);
  // Recomputes `cell`'s own formula (formula entry, the formula dialog, date recalculation), then
  // its dependents. Answers whether the cell's own formula could be evaluated.
  bool RecalculateCell(CTableCell& cell, UiServices& ui, TextHost* host);
  // Every formula cell of the document, in dependency order.
  void RecalculateAll(UiServices& ui, TextHost* host);

  // Tables, cells or formulas changed structurally: the graph is rebuilt on next use.
  void Invalidate();

  // Formula evaluations made by the last action, and whether the graph was rebuilt for it.
  int LastEvaluationCount() const;
  bool LastActionRebuiltGraph() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The recalculation kept with `document` (made on first use).
Recalculation& RecalculationOf(CVexaData& document);

}  // namespace vantre
