// Charts: making one from the selected cells of the current table ("图表(&E)...", asked through the
// chart dialog, or of a given kind without asking), changing the kind of the selected chart's plot
// and its property sheet "图表属性". Each is one undo step.
#include "engine/view_controller/chart_commands.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"
#include "engine/charts/axis.h"
#include "engine/charts/chart_builder.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/chart_properties.h"
#include "engine/charts/chart_texts.h"
#include "engine/charts/pie_chart.h"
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

// The chart dialog's answer, or nothing when cancelled.
std::optional<ChartChoice> AskChartChoice() {
  std::vector<std::string> kinds;
  for (int32_t kind = kChart3dColumn; kind <= kChartScatter; ++kind)
    kinds.emplace_back(ChartKindName(kind));
  kinds.emplace_back(ChartKindName(kChartPie));
  return Ui().AskChart(kinds);
}

// The current table, or nothing after telling the user to select cells in one.
CTableFrame* ChartTable(SheetController& v) {
  auto* table = DynamicCast<CTableFrame>(CurrentObject(v));
  if (!table) Ui().ShowMessage(chart_texts::kSelectCells, MessageIcon::Information);
  return table;
}

void BuildAndPlaceChart(SheetController& v, CTableFrame& table, const ChartChoice& choice) {
  const int32_t kind = choice.kind_index >= kChart3dColumn && choice.kind_index < kDialogPieIndex
                           ? choice.kind_index
                           : kChartPie;
  TextHost* host = v.LayoutHost();
  FixedFontMetrics fixed;
  FontMetrics& metrics = host ? host->Metrics() : fixed;
  const DocumentTables tables(v.Document());
  const DocumentCellSource source(tables);
  std::unique_ptr<CTableChart> chart = BuildChart(
      table, v.Sheet().SheetName, ChartRequest{kind, choice.by_rows}, source, Ui(), metrics, host);
  if (chart) v.PlaceNewObject(std::move(chart));
}

void InsertChart(SheetController& v) {
  if (v.ProtectMode() != 0) return;
  CTableFrame* table = ChartTable(v);
  if (!table) return;
  if (const std::optional<ChartChoice> choice = AskChartChoice())
    BuildAndPlaceChart(v, *table, *choice);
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

// The pie of the selected chart, or the selected pie itself.
CPieChart* SelectedPie(SheetController& v) {
  CBasicObj* current = CurrentObject(v);
  if (auto* pie = DynamicCast<CPieChart>(current)) return pie;
  if (auto* chart = DynamicCast<CTableChart>(current)) {
    for (const auto& part : chart->children()) {
      if (auto* pie = DynamicCast<CPieChart>(part.get())) return pie;
    }
  }
  return nullptr;
}

// "图表属性": the page of the plot or of the pie; OK stores it as one undo step and redraws the
// chart without laying it out again.
void ShowChartProperties(SheetController& v) {
  if (v.ProtectMode() != 0) return;
  CAxis* plot = SelectedPlot(v);
  CPieChart* pie = plot ? nullptr : SelectedPie(v);
  CBasicObj* part = plot ? static_cast<CBasicObj*>(plot) : pie;
  if (!part) return;
  ChartPropertiesChoice choice = plot ? PropertiesOf(*plot) : PropertiesOf(*pie);
  if (!Ui().AskChartProperties(choice)) return;
  CBasicObj* top = const_cast<CBasicObj*>(part->TopLevel());
  auto record = std::make_unique<ObjectSnapshotRecord>(std::vector<CBasicObj*>{top});
  if (plot) {
    ApplyProperties(*plot, choice);
  } else {
    ApplyProperties(*pie, choice);
  }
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
  r.Add(
      cmd::kObjectProperties, [](SheetController& v, int) { ShowChartProperties(v); },
      [](SheetController& v, int) {
        return CommandState{v.ProtectMode() == 0 && (SelectedPlot(v) || SelectedPie(v)), false};
      });
}

void InsertChartOfKind(SheetController& v, int kind) {
  if (v.ProtectMode() != 0 || kind < kChart3dColumn || kind > kChartPie) return;
  CTableFrame* table = ChartTable(v);
  if (!table) return;
  // The custom kind has no plot of its own: the user picks the chart in the dialog.
  if (kind == kChartCustom) {
    if (const std::optional<ChartChoice> choice = AskChartChoice())
      BuildAndPlaceChart(v, *table, *choice);
    return;
  }
  BuildAndPlaceChart(v, *table, ChartChoice{kind == kChartPie ? kDialogPieIndex : kind, true});
}

}  // namespace vantre
