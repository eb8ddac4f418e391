#include "engine/model/recalculation.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/app_settings.h"
#include "engine/base/ui_services.h"
#include "engine/formula/expression.h"
#include "engine/formula/formula_messages.h"
#include "engine/model/document_charts.h"
#include "engine/model/document_tables.h"
#include "engine/model/page_numbers.h"
#include "engine/model/vexa_data.h"
#include "engine/paint/font_metrics.h"
#include "engine/table/table_formula_context.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_host.h"

namespace vantre {
namespace {

constexpr int kDefaultMaxIterations = 200;
// The limit comes from a settings file; a huge one must not turn a cycle into a hang.
constexpr int kMostIterations = 10000;
constexpr uint32_t kNoNode = UINT32_MAX;
// Ranges over more rows than this read their columns through segment nodes.
constexpr int kDirectRangeRows = 8;

int ClampIterations(int count) { return std::clamp(count, 0, kMostIterations); }

// Messages of one action. A cycle evaluates its cells many times, and one bad value can make many
// cells fail the same way: the user sees each distinct message once per action.
struct ActionMessages {
  UiServices* ui = nullptr;
  std::set<std::string, std::less<>> shown;

  void Show(std::string_view text, MessageIcon icon) {
    if (ui && shown.emplace(text).second) ui->ShowMessage(text, icon);
  }
};

// The formula context of one table's cells whose messages go to the action's services.
class ActionContext : public TableFormulaContext {
 public:
  // `workSheet`, the sheet showing the table, answers the page functions; null answers 0.
  ActionContext(const CTableFrame* table, const TableFormulaSheet* own,
                const std::vector<const TableFormulaSheet*>& sheets, ActionMessages& messages,
                const CWorkForm* workSheet = nullptr)
      : TableFormulaContext(table, own, sheets),
        messages_(messages),
        table_(table),
        work_sheet_(workSheet) {}
  void ShowMessage(std::string_view text, MessageIcon icon) const override {
    messages_.Show(text, icon);
  }
  // Read when evaluated, so that pages added or removed since the graph was built count.
  double TotalPageNumber() const override {
    return work_sheet_ ? static_cast<double>(PageTotal(*work_sheet_)) : 0;
  }
  double CurrentPageNumber() const override {
    if (!work_sheet_ || !table_) return 0;
    return static_cast<double>(PageNumberOfObject(*work_sheet_, *table_));
  }

 private:
  ActionMessages& messages_;
  const CTableFrame* table_;
  const CWorkForm* work_sheet_;
};

}  // namespace

// The graph has one node per cell of every table the formulas can reach (DocumentTables: the tables
// on each sheet's pages and in its body text). An edge runs from a cell to every formula cell that
// reads it; long ranges go through segment nodes instead (see Segment). Node ids follow the tables
// in order and each table's cells() in order; segment nodes come after all cells.
//
// Whether the graph still describes the document is decided at the start of every action, cheaply
// and without trusting callers to report changes:
// - the document's tables are collected again (a walk over page objects and body-text runs) and
//   compared with the tables, sheet names and table names the graph was built from, so a table
//   added, removed, moved to another sheet or renamed is noticed;
// - every table carries a structure stamp that changes whenever a cell enters it or its index is
//   rebuilt (stamps are unique in the process, so a new table at a freed address is not mistaken
//   for the old one); positions of cells only change together with the index;
// - every cell's pointer and Formula text are compared with those the graph parsed.
// The walk is linear in tables, runs and cells and touches no formula; parsing happens only when
// something differs. Invalidate() forces a rebuild.
class Recalculation::Impl {
 public:
  explicit Impl(CVexaData& document) : document_(document) {}

  struct Node {
    CTableCell* cell = nullptr;
    uint32_t table = 0;
    std::string formula;                  // the Formula text the edges were parsed from
    std::unique_ptr<CExpression> parsed;  // its tree, kept for every evaluation; null when it fails
    std::vector<uint32_t> dependents;
  };
  struct TableEntry {
    const CTableFrame* table = nullptr;
    uint64_t stamp = 0;
    std::string name;
    uint32_t firstNode = 0;
    uint32_t cellCount = 0;
    std::unique_ptr<ActionContext> context;
  };

  CVexaData& document_;
  int max_iterations_ =
      ClampIterations(Settings().GetInt("Settings", "MaxIterriveCount", kDefaultMaxIterations));
  bool enabled_ = true;
  bool built_ = false;
  std::unique_ptr<DocumentTables> tables_;
  std::vector<std::string> sheet_names_;
  std::vector<TableEntry> entries_;
  std::vector<Node> nodes_;
  std::unordered_map<const CTableCell*, uint32_t> node_of_;
  // Charts reading cells: their values follow the cells an action changed or recomputed.
  ChartLinks chart_links_;
  std::vector<const CTableCell*> action_seeds_;

  ActionMessages messages_;
  // Per-node marks of the current action: a node is marked when its mark equals epoch_.
  std::vector<uint32_t> dirty_mark_;
  std::vector<uint32_t> local_index_;
  std::vector<uint32_t> computed_mark_;
  uint32_t epoch_ = 0;
  int evaluations_ = 0;
  bool rebuilt_ = false;

  bool GraphIsCurrent(const DocumentTables& now) const {
    if (!built_ || now.tables() != tables_->tables()) return false;
    for (size_t i = 0; i < now.sheets().size(); ++i) {
      if (now.sheets()[i]->name() != sheet_names_[i]) return false;
    }
    for (const TableEntry& entry : entries_) {
      const CTableFrame& table = *entry.table;
      if (table.structure_stamp() != entry.stamp || table.cells().size() != entry.cellCount ||
          table.TableName() != entry.name) {
        return false;
      }
      for (uint32_t i = 0; i < entry.cellCount; ++i) {
        const Node& node = nodes_[entry.firstNode + i];
        const CTableCell* cell = table.cells()[i].get();
        if (cell != node.cell || cell->Formula != node.formula) return false;
      }
    }
    return true;
  }

  void EnsureGraph() {
    auto now = std::make_unique<DocumentTables>(document_);
    rebuilt_ = !GraphIsCurrent(*now);
    if (rebuilt_) Build(std::move(now));
    std::vector<CTableChart*> charts = DocumentCharts(document_);
    if (rebuilt_ || !chart_links_.IsCurrent(charts))
      chart_links_.Build(std::move(charts), *tables_);
  }

  void Build(std::unique_ptr<DocumentTables> tables) {
    tables_ = std::move(tables);
    sheet_names_.clear();
    entries_.clear();
    nodes_.clear();
    node_of_.clear();
    const auto& sheets = tables_->sheets();
    for (size_t s = 0; s < sheets.size(); ++s) {
      sheet_names_.push_back(sheets[s]->name());
      for (const CTableFrame* table : tables_->tables()[s]) {
        TableEntry entry;
        entry.table = table;
        entry.stamp = table->structure_stamp();
        entry.name = table->TableName();
        entry.firstNode = static_cast<uint32_t>(nodes_.size());
        entry.cellCount = static_cast<uint32_t>(table->cells().size());
        entry.context = std::make_unique<ActionContext>(table, sheets[s], sheets, messages_,
                                                        document_.SheetAt(static_cast<int>(s)));
        const auto tableIndex = static_cast<uint32_t>(entries_.size());
        for (const auto& cell : table->cells()) {
          const auto id = static_cast<uint32_t>(nodes_.size());
          nodes_.push_back(Node{cell.get(), tableIndex, cell->Formula, nullptr, {}});
          node_of_.emplace(cell.get(), id);
        }
        entries_.push_back(std::move(entry));
      }
    }
    // The same cell may read another one several times (A1+A1, overlapping ranges): one edge each.
    const auto cellNodes = static_cast<uint32_t>(nodes_.size());
    std::vector<uint32_t> lastReader;
    SegmentMemo segments;
    auto addEdge = [&](uint32_t from, uint32_t to) {
      if (from == kNoNode) return;
      if (lastReader.size() < nodes_.size()) lastReader.resize(nodes_.size(), kNoNode);
      if (lastReader[from] == to) return;
      lastReader[from] = to;
      nodes_[from].dependents.push_back(to);
    };
    for (uint32_t id = 0; id < cellNodes; ++id) {
      if (nodes_[id].formula.empty()) continue;
      std::string_view formula = nodes_[id].formula;
      if (formula.front() == '=') formula.remove_prefix(1);
      auto expression = std::make_unique<CExpression>();
      if (expression->Parse(formula) != -1)
        continue;  // it cannot be evaluated, so it reads nothing
      const ActionContext& context = *entries_[nodes_[id].table].context;
      const std::vector<FormulaReference> references = expression->References();
      nodes_[id].parsed = std::move(expression);
      for (const FormulaReference& reference : references) {
        const CTableFrame* target = ResolveTable(context, reference);
        if (!target) continue;
        const int lastRow = std::min(reference.range.last.row, target->RowCount() - 1);
        const int lastColumn = std::min(reference.range.last.column, target->ColumnCount() - 1);
        const int firstRow = reference.range.first.row;
        if (lastRow < firstRow) continue;
        const bool wide = lastRow - firstRow + 1 > kDirectRangeRows;
        for (int c = reference.range.first.column; c <= lastColumn; ++c) {
          if (wide) {
            for (uint32_t segment :
                 SegmentsCovering(*target, c, firstRow, lastRow, segments, addEdge)) {
              addEdge(segment, id);
            }
            continue;
          }
          for (int r = firstRow; r <= lastRow; ++r) addEdge(CellNode(*target, r, c), id);
        }
      }
    }
    dirty_mark_.assign(nodes_.size(), 0);
    local_index_.assign(nodes_.size(), 0);
    computed_mark_.assign(nodes_.size(), 0);
    epoch_ = 0;
    built_ = true;
  }

  uint32_t CellNode(const CTableFrame& table, int row, int column) const {
    const CTableCell* cell = table.CellAt(row, column);
    if (!cell) return kNoNode;
    auto at = node_of_.find(cell);
    return at == node_of_.end() ? kNoNode : at->second;
  }

  // Long ranges (column totals, running totals) would need an edge from every position to every
  // formula reading it: quadratic in the rows for a column of running totals. Instead each column a
  // long range reads gets a tree of segment nodes, every segment depending on its two halves, and a
  // range depends on the few segments that tile it. A segment only stands for cells inside the
  // range, so no cycle appears that the formulas do not have.
  using SegmentMemo = std::map<std::tuple<const CTableFrame*, int, int, int>, uint32_t>;

  template <typename AddEdge>
  uint32_t Segment(const CTableFrame& table, int column, int low, int high, SegmentMemo& memo,
                   AddEdge& addEdge) {
    if (low == high) return CellNode(table, low, column);
    const auto key = std::make_tuple(&table, column, low, high);
    if (auto at = memo.find(key); at != memo.end()) return at->second;
    const int middle = low + (high - low) / 2;
    const uint32_t left = Segment(table, column, low, middle, memo, addEdge);
    const uint32_t right = Segment(table, column, middle + 1, high, memo, addEdge);
    const auto id = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back(Node{nullptr, 0, {}, nullptr, {}});
    memo.emplace(key, id);
    addEdge(left, id);
    addEdge(right, id);
    return id;
  }

  // The segments of `column` (over all rows of the table) that tile rows first ... last. The
  // recursion halves the rows each time, so its depth is the logarithm of the row count.
  template <typename AddEdge>
  std::vector<uint32_t> SegmentsCovering(const CTableFrame& table, int column, int first, int last,
                                         SegmentMemo& memo, AddEdge& addEdge) {
    std::vector<uint32_t> out;
    auto cover = [&](auto& self, int low, int high) -> void {
      if (high < first || low > last) return;
      if (first <= low && high <= last) {
        if (uint32_t id = Segment(table, column, low, high, memo, addEdge); id != kNoNode)
          out.push_back(id);
        return;
      }
      const int middle = low + (high - low) / 2;
      self(self, low, middle);
      self(self, middle + 1, high);
    };
    cover(cover, 0, table.RowCount() - 1);
    return out;
  }

  // The table a reference reads, found as the evaluator finds it.
  static const CTableFrame* ResolveTable(const ActionContext& context,
                                         const FormulaReference& reference) {
    const FormulaTable* table = nullptr;
    if (reference.table.empty()) {
      if (!reference.sheet.empty()) return nullptr;
      table = context.CurrentTable();
    } else {
      const FormulaSheet* sheet = nullptr;
      if (!reference.sheet.empty()) {
        sheet = context.FindSheet(reference.sheet);
        if (!sheet) return nullptr;
      }
      table = context.FindTable(sheet, reference.table);
    }
    return table ? &static_cast<const TableFormula*>(table)->table() : nullptr;
  }

  void BeginAction(UiServices& ui) {
    EnsureGraph();
    messages_.ui = &ui;
    messages_.shown.clear();
    evaluations_ = 0;
    if (++epoch_ == 0) {  // marks of 2^32 actions ago would look current: clear them
      std::fill(dirty_mark_.begin(), dirty_mark_.end(), 0);
      std::fill(computed_mark_.begin(), computed_mark_.end(), 0);
      epoch_ = 1;
    }
  }

  void EndAction(const std::vector<uint32_t>& computed, TextHost* host) {
    if (host) {
      for (uint32_t id : computed) nodes_[id].cell->ReflowFrom(*host, 0, false);
    }
    // Charts take the new values in the same action, so an undo of it takes them back too.
    std::vector<const CTableCell*> cells = std::move(action_seeds_);
    for (uint32_t id : computed) cells.push_back(nodes_[id].cell);
    if (!cells.empty() && chart_links_.LinkCount() > 0) {
      static FixedFontMetrics fixed;
      chart_links_.CellsChanged(cells, host ? host->Metrics() : fixed, host);
    }
    action_seeds_.clear();
    messages_.ui = nullptr;
  }

  bool Evaluate(uint32_t id, std::vector<uint32_t>& computed) {
    if (!nodes_[id].cell) return true;  // a segment of a range: nothing to compute
    ++evaluations_;
    if (computed_mark_[id] != epoch_) {
      computed_mark_[id] = epoch_;
      computed.push_back(id);
    }
    Node& node = nodes_[id];
    const ActionContext& context = *entries_[node.table].context;
    // A formula that did not parse is calculated from its text, which reports the error.
    const bool ok = node.parsed ? CalculateCell(*node.cell, context, *node.parsed)
                                : CalculateCell(*node.cell, context);
    KeptNumbersOf(node.table).CellChanged(*node.cell);
    return ok;
  }

  // The view of a table its formulas read; the table's own sheet shares it with every formula
  // naming the table, so numbers it keeps stay true for all of them.
  const TableFormula& KeptNumbersOf(uint32_t table) const {
    return *static_cast<const TableFormula*>(entries_[table].context->CurrentTable());
  }

  // While one action recomputes, the tables keep the numbers of their positions: its formulas are
  // the only writers, and each evaluation tells its table.
  void KeepNumbers(bool keep) {
    for (uint32_t t = 0; t < entries_.size(); ++t) KeptNumbersOf(t).KeepNumbers(keep);
  }

  // Marks `seeds` (those with a formula, when `includeSeeds`) and everything depending on them.
  std::vector<uint32_t> CollectDirty(const std::vector<uint32_t>& seeds, bool includeSeeds) {
    std::vector<uint32_t> dirty;
    auto mark = [&](uint32_t id) {
      if (dirty_mark_[id] == epoch_) return;
      dirty_mark_[id] = epoch_;
      dirty.push_back(id);
    };
    for (uint32_t seed : seeds) {
      if (includeSeeds && !nodes_[seed].formula.empty()) mark(seed);
      for (uint32_t next : nodes_[seed].dependents) mark(next);
    }
    for (size_t i = 0; i < dirty.size(); ++i) {
      for (uint32_t next : nodes_[dirty[i]].dependents) mark(next);
    }
    return dirty;
  }

  // The strongly connected components of the dirty nodes (closed under dependents), in dependency
  // order: every component comes after the components it reads. Tarjan's algorithm with an explicit
  // stack, so that chains of any length need no call depth. Components are stored one after another
  // in `members`; `ends` holds where each one ends.
  struct Components {
    std::vector<uint32_t> members;
    std::vector<uint32_t> ends;
  };
  Components OrderedComponents(const std::vector<uint32_t>& dirty) {
    const size_t count = dirty.size();
    for (size_t i = 0; i < count; ++i) local_index_[dirty[i]] = static_cast<uint32_t>(i);
    constexpr uint32_t kUnvisited = UINT32_MAX;
    std::vector<uint32_t> index(count, kUnvisited), low(count, 0);
    std::vector<bool> onStack(count, false);
    std::vector<uint32_t> stack;
    std::vector<std::pair<uint32_t, size_t>> calls;
    Components found;
    found.members.reserve(count);
    uint32_t counter = 0;
    auto visit = [&](uint32_t v) {
      index[v] = low[v] = counter++;
      stack.push_back(v);
      onStack[v] = true;
      calls.emplace_back(v, 0);
    };
    for (uint32_t root = 0; root < count; ++root) {
      if (index[root] != kUnvisited) continue;
      visit(root);
      while (!calls.empty()) {
        const uint32_t v = calls.back().first;
        const std::vector<uint32_t>& next = nodes_[dirty[v]].dependents;
        if (size_t& at = calls.back().second; at < next.size()) {
          const uint32_t w = local_index_[next[at++]];
          if (index[w] == kUnvisited) {
            visit(w);
          } else if (onStack[w]) {
            low[v] = std::min(low[v], index[w]);
          }
          continue;
        }
        calls.pop_back();
        if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[v]);
        if (low[v] != index[v]) continue;
        const size_t begin = found.members.size();
        uint32_t w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          found.members.push_back(dirty[w]);
        } while (w != v);
        std::sort(found.members.begin() + static_cast<std::ptrdiff_t>(begin), found.members.end());
        found.ends.push_back(static_cast<uint32_t>(found.members.size()));
      }
    }
    return found;
  }

  bool ReadsItself(uint32_t id) const {
    const auto& next = nodes_[id].dependents;
    return std::find(next.begin(), next.end(), id) != next.end();
  }

  // Recomputes the dirty nodes once each in dependency order; cycles are repeated until their cells
  // stop changing or the limit is reached. Answers the result of `watched`'s own evaluation.
  bool Recompute(const std::vector<uint32_t>& dirty, uint32_t watched, TextHost* host) {
    bool watchedResult = true;
    bool warned = false;
    std::vector<uint32_t> computed;
    const Components components = OrderedComponents(dirty);
    KeepNumbers(true);
    // Tarjan completes a component only after everything reachable from it: walk them backwards.
    for (size_t k = components.ends.size(); k-- > 0;) {
      const uint32_t begin = k == 0 ? 0 : components.ends[k - 1];
      const std::span<const uint32_t> component(components.members.data() + begin,
                                                components.ends[k] - begin);
      if (component.size() == 1 && !ReadsItself(component.front())) {
        const bool ok = Evaluate(component.front(), computed);
        if (component.front() == watched) watchedResult = ok;
        continue;
      }
      bool changing = true;
      for (int round = 0; round < max_iterations_ && changing; ++round) {
        changing = false;
        for (uint32_t id : component) {
          if (!nodes_[id].cell) continue;
          const std::string before = nodes_[id].cell->RawText();
          const bool ok = Evaluate(id, computed);
          if (id == watched) watchedResult = ok;
          if (nodes_[id].cell->RawText() != before) changing = true;
        }
      }
      if (changing && !warned) {
        warned = true;
        messages_.ui->ShowMessage(
            FormatMessage(formula_messages::kCircularReference, std::to_string(max_iterations_)),
            MessageIcon::Warning);
      }
    }
    KeepNumbers(false);
    EndAction(computed, host);
    return watchedResult;
  }

  std::vector<uint32_t> NodesOf(std::span<CTableCell* const> cells) const {
    std::vector<uint32_t> ids;
    for (CTableCell* cell : cells) {
      if (auto at = node_of_.find(cell); at != node_of_.end()) ids.push_back(at->second);
    }
    return ids;
  }
};

Recalculation::Recalculation(CVexaData& document) : impl_(std::make_unique<Impl>(document)) {}
Recalculation::~Recalculation() = default;

void Recalculation::SetMaxIterations(int count) { impl_->max_iterations_ = ClampIterations(count); }
int Recalculation::MaxIterations() const { return impl_->max_iterations_; }
void Recalculation::SetEnabled(bool enabled) { impl_->enabled_ = enabled; }
bool Recalculation::IsEnabled() const { return impl_->enabled_; }
void Recalculation::Invalidate() { impl_->built_ = false; }
int Recalculation::LastEvaluationCount() const { return impl_->evaluations_; }
bool Recalculation::LastActionRebuiltGraph() const { return impl_->rebuilt_; }

void Recalculation::CellsChanged(std::span<CTableCell* const> changed, UiServices& ui,
                                 TextHost* host) {
  impl_->BeginAction(ui);
  impl_->action_seeds_.assign(changed.begin(), changed.end());
  if (!impl_->enabled_) {
    impl_->EndAction({}, host);
    return;
  }
  impl_->Recompute(impl_->CollectDirty(impl_->NodesOf(changed), false), kNoNode, host);
}

bool Recalculation::RecalculateCell(CTableCell& cell, UiServices& ui, TextHost* host) {
  impl_->BeginAction(ui);
  impl_->action_seeds_.assign(1, &cell);
  CTableCell* const one[] = {&cell};
  const std::vector<uint32_t> ids = impl_->NodesOf(one);
  if (ids.empty()) {
    // A cell of a table no sheet shows: only its own table can be read.
    ActionContext context(cell.table(), nullptr, {}, impl_->messages_);
    ++impl_->evaluations_;
    const bool ok = CalculateCell(cell, context);
    if (host) cell.ReflowFrom(*host, 0, false);
    impl_->action_seeds_.clear();
    impl_->messages_.ui = nullptr;
    return ok;
  }
  if (!impl_->enabled_) {
    std::vector<uint32_t> computed;
    const bool ok = impl_->Evaluate(ids.front(), computed);
    impl_->EndAction(computed, host);
    return ok;
  }
  return impl_->Recompute(impl_->CollectDirty(ids, true), ids.front(), host);
}

void Recalculation::RecalculateAll(UiServices& ui, TextHost* host) {
  impl_->BeginAction(ui);
  std::vector<uint32_t> all;
  for (uint32_t id = 0; id < impl_->nodes_.size(); ++id) {
    if (!impl_->nodes_[id].formula.empty()) all.push_back(id);
  }
  impl_->Recompute(impl_->CollectDirty(all, true), kNoNode, host);
}

Recalculation& RecalculationOf(CVexaData& document) {
  if (!document.recalculation_) document.recalculation_ = std::make_unique<Recalculation>(document);
  return *document.recalculation_;
}

}  // namespace vantre
