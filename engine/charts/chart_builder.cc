/*
 * Builds a chart frame from the selected cells of a table. BuildChart runs a one-shot Builder
 * whose Build reads the selection corners, picks the orientation and then fills either a category
 * plot or a pie. Both paths add elements that keep each cell's qualified reference and read its
 * value through the source, then add a title and a legend text box. With a TextHost the title and
 * legend are reflowed, and only then can the legend grow to fit its rows.
 */
#include "engine/charts/chart_builder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/text_unit.h"
#include "engine/base/ui_services.h"
#include "engine/charts/axis.h"
#include "engine/charts/chart_cells.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/chart_texts.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/formula/formula_cell.h"
#include "engine/formula/numeric_text.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_frame.h"
#include "engine/text/text_host.h"
#include "engine/text/text_row.h"

namespace vantre {

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
// Frames and parts, relative to the table's top-left corner and to the frame.
constexpr CSize kChartSize{1000, 550};
constexpr CSize kPieChartSize{850, 550};
constexpr CRect kPlotRect{50, 150, 750, 500};
constexpr CRect kPieRect{150, 200, 420, 470};
constexpr CRect kTitleRect{225, 20, 625, 120};
constexpr CRect kLegendRect{780, 150, 960, 350};
constexpr CRect kPieLegendRect{590, 180, 840, 530};
constexpr int32_t kTitleFontNum = 18;
constexpr int32_t kBold = 700;
// The fully qualified form of cell names: sheet, table and cell.
constexpr int kQualifiedBySheet = 2;

// One legend row: a mark run in colour `mark`, then `text` in the default format.
struct LegendLine {
  COLORREF mark = 0;
  std::string text;  // GBK, after the mark
};

// A text row holding `runs` (plain GBK with their formats) as one paragraph.
std::unique_ptr<CTextRow> ParagraphRow(const std::vector<std::pair<std::string, CharFormat>>& runs,
                                       int32_t alignment) {
  auto row = std::make_unique<CTextRow>();
  row->mutable_format().Alignment = alignment;
  bool first = true;
  for (const auto& [plain, format] : runs) {
    std::string stored = PlainToStored(plain);
    // Only the first run gets the two-byte carriage-return and NUL prefix, so a paragraph of
    // several runs carries it once, at its start.
    if (first) stored.insert(0, std::string("\r\0", 2));
    first = false;
    auto run = std::make_unique<CSentence>(CRect{}, std::move(stored));
    run->SetFormat(format);
    row->AppendRun(std::move(run));
  }
  return row;
}

void AddLegendBox(CTableChart& chart, const CRect& rect, const std::vector<LegendLine>& lines,
                  TextHost* host) {
  auto legend = std::make_unique<CTextFrame>(rect);
  for (const LegendLine& line : lines) {
    CharFormat mark;
    mark.FontColor = line.mark;
    legend->AppendRow(
        ParagraphRow({{chart_texts::kLegendMark, mark}, {line.text, CharFormat{}}}, kAlignLeft));
  }
  if (host) {
    legend->ReflowFrom(*host, 0, false);
    // The box grows downward to show every line.
    int32_t bottom = 0;
    for (const auto& row : legend->rows()) bottom = std::max(bottom, row->GetRect().bottom);
    // Row bottoms, known only after the reflow, count from the box top; e.g. a last row ending at
    // 240 with a top margin of 10 needs 250, over kLegendRect's height of 200, so the bottom moves
    // from 350 to 150 + 250 = 400.
    const int32_t needed = bottom + legend->box_format().TopMargin;
    if (needed > rect.Height())
      legend->SetRectRaw(rect.left, rect.top, rect.right, rect.top + needed);
  }
  chart.AddChild(std::move(legend));
}

// snprintf cuts output longer than 127 bytes and still ends the text with a NUL.
std::string Numbered(const char* format, int number) {
  char text[128];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

class Builder {
 public:
  Builder(const CTableFrame& table, std::string_view sheet, const ChartRequest& request,
          const ChartCellSource& source, UiServices& ui, FontMetrics& metrics, TextHost* host)
      : table_(table),
        sheet_(sheet),
        request_(request),
        source_(source),
        ui_(ui),
        metrics_(metrics),
        host_(host) {}

  // The selection's x is its row and y its column; a negative corner means nothing is selected.
  // Every kind outside 0-6 goes to the pie, so the custom kind 7 makes one too.
  std::unique_ptr<CTableChart> Build() {
    const CPoint first = table_.SelectionTopLeft();
    const CPoint last = table_.SelectionBottomRight();
    if (first.x < 0 || first.y < 0) {
      ui_.ShowMessage(chart_texts::kSelectCells, MessageIcon::Information);
      return nullptr;
    }
    r0_ = first.x;
    c0_ = first.y;
    r1_ = last.x;
    c1_ = last.y;
    const bool pie = !IsCategoryChartKind(request_.kind);
    // A pie reads its selection by columns either way.
    by_rows_ = request_.by_rows && !pie;
    return pie ? BuildPie() : BuildPlot();
  }

 private:
  // Cells by (series line, position along it): rows when by rows, else columns.
  const CTableCell* At(int line, int along) const {
    // CellAt takes row then column, so columns-as-series swaps the two arguments; every caller
    // skips a null result.
    return by_rows_ ? table_.CellAt(line, along) : table_.CellAt(along, line);
  }
  int FirstLine() const { return by_rows_ ? r0_ : c0_; }
  int LastLine() const { return by_rows_ ? r1_ : c1_; }
  int FirstAlong() const { return by_rows_ ? c0_ : r0_; }
  int LastAlong() const { return by_rows_ ? c1_ : r1_; }

  // Whether the first line of the selection holds a text that is not a number.
  bool HasTitleLine() const {
    // One non-number cell in the first line makes it the title line; absent cells are passed over,
    // so a first line of only numbers or gaps counts as data.
    for (int along = FirstAlong(); along <= LastAlong(); ++along) {
      const CTableCell* cell = At(FirstLine(), along);
      if (cell && !IsNumericText(cell->GetText())) return true;
    }
    return false;
  }

  std::string Reference(int line, int along) const {
    const CellPosition position = by_rows_ ? CellPosition{line, along} : CellPosition{along, line};
    return QualifiedCellName(sheet_, table_.TableName(), position, kQualifiedBySheet);
  }

  std::unique_ptr<CTableChart> MakeFrame(CSize size) const {
    const CRect box = table_.GetRect().Normalized();
    auto chart = std::make_unique<CTableChart>(
        CRect{box.left, box.top, box.left + size.cx, box.top + size.cy});
    chart->SetNoFill(0);
    chart->SetFillColor(kWhite);
    return chart;
  }

  std::unique_ptr<CTableChart> BuildPlot() {
    const bool titled = HasTitleLine();
    // A title line with no further line leaves no data, so the user is told and nothing is built.
    if (titled && FirstLine() == LastLine()) {
      ui_.ShowMessage(chart_texts::kSelectData, MessageIcon::Information);
      return nullptr;
    }
    auto chart = MakeFrame(kChartSize);
    auto plot = std::make_unique<CAxis>(kPlotRect);
    plot->SetChartKind(request_.kind);
    for (int line = FirstLine(); line <= LastLine(); ++line) {
      for (int along = FirstAlong(); along <= LastAlong(); ++along) {
        const CTableCell* cell = At(line, along);
        // Absent cells add neither a category label nor an element.
        if (!cell) continue;
        if (titled && line == FirstLine()) {
          plot->AppendCategoryLabel(cell->GetText());
        } else {
          // With a title line the series index starts from the second line; e.g. titles in row 3
          // make row 4 series 0 and row 5 series 1.
          plot->AddValue(line - FirstLine() - (titled ? 1 : 0), Reference(line, along), source_);
        }
      }
    }
    if (!titled) {
      const bool useFirst =
          ui_.AskYesNo(by_rows_ ? chart_texts::kNoTitleRow : chart_texts::kNoTitleColumn,
                       MessageIcon::Question) == Answer::Yes;
      // Titles come from row or column 0 of the whole table, not of the selection. E.g. columns 2
      // to 4 by rows: on yes, an absent cell gives its 1-based position 3, 4 or 5; on no the
      // labels are 1, 2, 3.
      for (int along = FirstAlong(), n = 1; along <= LastAlong(); ++along, ++n) {
        const CTableCell* cell = useFirst ? At(0, along) : nullptr;
        plot->AppendCategoryLabel(cell ? cell->GetText()
                                       : std::to_string(useFirst ? along + 1 : n));
      }
    }
    // Taken before the plot moves into the frame. Titled, the legend follows the series actually
    // made (-1, an empty legend, when none were); untitled, it has one line per selected line.
    const int lastSeries = static_cast<int>(plot->series().size()) - 1;
    // Layout needs the labels and values added above; LayoutChart does nothing when the first
    // series has no element.
    plot->LayoutChart(metrics_);
    chart->AddChild(std::move(plot));
    AddChartTitle(*chart, chart_texts::kTitle, host_);
    AddChartLegend(*chart, titled ? lastSeries : LastLine() - FirstLine(), chart_texts::kSeries,
                   host_);
    return chart;
  }

  std::unique_ptr<CTableChart> BuildPie() {
    const bool titled = HasTitleLine();
    if (titled && FirstLine() == LastLine()) {
      ui_.ShowMessage(chart_texts::kSelectData, MessageIcon::Information);
      return nullptr;
    }
    auto chart = MakeFrame(kPieChartSize);
    auto pie = std::make_unique<CPieChart>(kPieRect);
    pie->SetLabelMode(kPieValueAndPercentLabels);
    // Since the pie reads by columns, every non-title column's cells go into the one pie, column
    // by column and row by row within each.
    for (int line = FirstLine() + (titled ? 1 : 0); line <= LastLine(); ++line) {
      for (int along = FirstAlong(); along <= LastAlong(); ++along) {
        if (At(line, along)) pie->AddValue(Reference(line, along), source_);
      }
    }
    std::vector<LegendLine> lines;
    const std::string space = " ";
    if (titled) {
      // Legend lines follow the rows, each coloured by its index k from 0, its text after a space.
      for (int along = FirstAlong(), k = 0; along <= LastAlong(); ++along, ++k) {
        const CTableCell* cell = At(FirstLine(), along);
        lines.push_back({PaletteColor(k), space + (cell ? cell->GetText() : std::string())});
      }
    } else {
      const bool useFirst =
          ui_.AskYesNo(chart_texts::kNoTitleColumn, MessageIcon::Question) == Answer::Yes;
      for (int along = FirstAlong(), k = 0; along <= LastAlong(); ++along, ++k) {
        // On yes the names come from column 0 of the whole table at each selected row.
        const CTableCell* cell = useFirst ? table_.CellAt(along, 0) : nullptr;
        // The numbered form carries its own mark and space.
        const std::string numbered =
            Numbered(chart_texts::kLegendNumbered, useFirst ? along + 1 : k)
                .substr(std::string_view(chart_texts::kLegendMark).size());
        lines.push_back({PaletteColor(k), cell ? space + cell->GetText() : numbered});
      }
    }
    chart->AddChild(std::move(pie));
    AddChartTitle(*chart, chart_texts::kTitle, host_);
    AddLegendBox(*chart, kPieLegendRect, lines, host_);
    return chart;
  }

  // These references must outlive the Builder, which BuildChart keeps to a single expression; the
  // sheet name is copied from the passed view.
  const CTableFrame& table_;
  std::string sheet_;
  ChartRequest request_;
  const ChartCellSource& source_;
  UiServices& ui_;
  FontMetrics& metrics_;
  TextHost* host_;
  bool by_rows_ = true;
  int r0_ = 0, c0_ = 0, r1_ = 0, c1_ = 0;
};

}  // namespace

std::unique_ptr<CTableChart> BuildChart(const CTableFrame& table, std::string_view sheetName,
                                        const ChartRequest& request, const ChartCellSource& source,
                                        UiServices& ui, FontMetrics& metrics, TextHost* host) {
  return Builder(table, sheetName, request, source, ui, metrics, host).Build();
}

void AddChartTitle(CTableChart& chart, std::string_view text, TextHost* host) {
  // The title keeps the fixed kTitleRect; unlike the legend it is not grown after the reflow.
  auto title = std::make_unique<CTextFrame>(kTitleRect);
  CharFormat format;
  format.FontName = chart_texts::kTitleFace;
  format.FontNum = kTitleFontNum;
  format.Weight = kBold;
  title->AppendRow(ParagraphRow({{std::string(text), format}}, kAlignCenter));
  if (host) title->ReflowFrom(*host, 0, false);
  chart.AddChild(std::move(title));
}

void AddChartLegend(CTableChart& chart, int lastIndex, std::string_view text, TextHost* host) {
  std::vector<LegendLine> lines;
  // lastIndex is inclusive and a negative one yields an empty legend; e.g. text "S" and 2 give
  // "S0", "S1", "S2".
  for (int k = 0; k <= lastIndex; ++k)
    lines.push_back({PaletteColor(k), std::string(text) + std::to_string(k)});
  AddLegendBox(chart, kLegendRect, lines, host);
}

}  // namespace vantre
