// Charts: making one from the selected cells of the current table ("图表(&E)...", asked through the
// chart dialog) and changing the kind of the selected chart's plot. Both are one undo step each.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/charts/axis.h"
#include "engine/charts/chart_builder.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/chart_texts.h"
#include "engine/charts/table_chart.h"
#include "engine/model/document_charts.h"
#include "engine/model/document_tables.h"
#include "engine/model/work_form.h"
#include "engine/paint/font_metrics.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_host.h"
#include "engine/undo/object_snapshot_record.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {
namespace {

CBasicObj* CurrentObject(const SheetController& v) {
  return v.Selection().empty() ? nullptr : v.Selection().front();
}

// The dialog lists the category kinds and then the pie, whose entry follows the last of them.
constexpr int kDialogPieIndex = kChartScatter + 1;

void InsertChart(SheetController& v) {
  if (v.ProtectMode() != 0) return;
  auto* table = DynamicCast<CTableFrame>(CurrentObject(v));
  if (!table) {
    Ui().ShowMessage(chart_texts::kSelectCells, MessageIcon::Information);
    return;
  }
  std::vector<std::string> kinds;
  for (int32_t kind = kChart3dColumn; kind <= kChartScatter; ++kind)
    kinds.emplace_back(ChartKindName(kind));
  kinds.emplace_back(ChartKindName(kChartPie));
  const std::optional<ChartChoice> choice = Ui().AskChart(kinds);
  if (!choice) return;
  const int32_t kind = choice->kind_index >= kChart3dColumn && choice->kind_index < kDialogPieIndex
                           ? choice->kind_index
                           : kChartPie;
  TextHost* host = v.LayoutHost();
  FixedFontMetrics fixed;
  FontMetrics& metrics = host ? host->Metrics() : fixed;
  const DocumentTables tables(v.Document());
  const DocumentCellSource source(tables);
  std::unique_ptr<CTableChart> chart =
      BuildChart(*table, v.Sheet().SheetName, ChartRequest{kind, choice->by_rows}, source, Ui(),
                 metrics, host);
  if (chart) v.PlaceNewObject(std::move(chart));
}

// The plot of the selected chart, or the selected plot itself.
CAxis* SelectedPlot(SheetController& v) {
  CBasicObj* current = CurrentObject(v);
  if (auto* plot = DynamicCast<CAxis>(current)) return plot;
  if (auto* chart = DynamicCast<CTableChart>(current)) {
    for (const auto& part : chart->children()) {
      if (auto* plot = DynamicCast<CAxis>(part.get())) return plot;
    }
  }
  return nullptr;
}

void SetChartKind(SheetController& v, int id) {
  CAxis* plot = SelectedPlot(v);
  const int32_t kind = id - cmd::kChartKindFirst;
  if (!plot || !IsCategoryChartKind(kind) || plot->chart_kind() == kind) return;
  CBasicObj* top = const_cast<CBasicObj*>(plot->TopLevel());
  auto record = std::make_unique<ObjectSnapshotRecord>(std::vector<CBasicObj*>{top});
  plot->SetChartKind(kind);
  TextHost* host = v.LayoutHost();
  FixedFontMetrics fixed;
  plot->LayoutChart(host ? host->Metrics() : fixed);
  v.Undo().Push(UndoManager::kPushNewAction, std::move(record));
  top->Invalidate(&v);
  v.SetModified();
}

CommandState ChartKindState(SheetController& v, int id) {
  const CAxis* plot = SelectedPlot(v);
  const int32_t kind = id - cmd::kChartKindFirst;
  return {plot && v.ProtectMode() == 0 && IsCategoryChartKind(kind),
          plot && plot->chart_kind() == kind};
}

}  // namespace

void RegisterChartCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kInsertChart, [](SheetController& v, int) { InsertChart(v); },
      [](SheetController& v, int) {
        return CommandState{v.ProtectMode() == 0, false};
      });
  r.AddRange(cmd::kChartKindFirst, cmd::kChartKindLast, SetChartKind, ChartKindState);
}

}  // namespace vantre
