// Layout and drawing of plots and pies: the scale and its labels, where every element goes for
// every kind, what each kind draws, the pie's slices and labels, and charts without data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/charts/axis.h"
#include "engine/charts/chart_cells.h"
#include "engine/charts/chart_palette.h"
#include "engine/charts/pie_chart.h"
#include "engine/charts/table_chart.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/paint/recording_canvas.h"

namespace vantre {
namespace {

// Plots over series of plain numbers (the references are the numbers themselves).
std::unique_ptr<CAxis> Plot(int32_t kind, const std::vector<std::vector<double>>& series,
                            const std::string& categories = "") {
  auto plot = std::make_unique<CAxis>(CRect{50, 150, 750, 500});
  plot->SetChartKind(kind);
  NumberTextSource numbers;
  for (size_t i = 0; i < series.size(); ++i) {
    for (double v : series[i]) {
      std::string text = std::to_string(v);
      plot->AddValue(static_cast<int>(i), text, numbers);
    }
  }
  plot->SetCategoryLabels(categories);
  FixedFontMetrics metrics;
  plot->LayoutChart(metrics);
  return plot;
}

std::unique_ptr<CPieChart> Pie(const std::vector<double>& values, int32_t mode) {
  auto pie = std::make_unique<CPieChart>(CRect{150, 200, 420, 470});
  pie->SetLabelMode(mode);
  NumberTextSource numbers;
  for (double v : values) pie->AddValue(std::to_string(v), numbers);
  return pie;
}

// The calls drawing `object` at 254 dpi, where one document unit is one device unit.
std::vector<CanvasCall> Drawn(const CBasicObj& object) {
  RecordingCanvasOptions options;
  options.dpi_x = options.dpi_y = 254;
  RecordingCanvas canvas(options);
  PaintContext pc(canvas);
  object.Draw(pc);
  return canvas.calls();
}

int Count(const std::vector<CanvasCall>& calls, CanvasCallKind kind) {
  int n = 0;
  for (const CanvasCall& call : calls) n += call.kind == kind ? 1 : 0;
  return n;
}

std::vector<std::string> Texts(const std::vector<CanvasCall>& calls) {
  std::vector<std::string> texts;
  for (const CanvasCall& call : calls) {
    if (call.kind == CanvasCallKind::Text) texts.push_back(call.text);
  }
  return texts;
}

TEST(ChartLayout, ScaleLabelsAndElementsFollowTheValues) {
  auto plot = Plot(kChartColumn, {{3, 7, 12}}, "a|b|c|");
  EXPECT_EQ(plot->value_labels(), "0|2|4|6|8|10|12|");
  EXPECT_EQ(plot->min_value(), 0);
  EXPECT_EQ(plot->max_value(), 12);
  EXPECT_EQ(plot->value_step(), 2);
  // The widest value label "12" is 37 wide in the fixed metrics; the category labels 37 high.
  EXPECT_EQ(plot->plot_left(), 37 + 20);
  EXPECT_EQ(plot->plot_bottom(), 350 - 37 - 20);
  // Categories of (700 - 57) / 3 = 214, bars of 214 / 3 = 71, the first bar one bar in.
  // Tops at 293 - v * 293 / 12, cut to whole units.
  const CRect expected[] = {{57 + 71, 219, 57 + 142, 292},
                            {57 + 214 + 71, 122, 57 + 214 + 142, 292},
                            {57 + 428 + 71, 0, 57 + 428 + 142, 292}};
  for (int j = 0; j < 3; ++j) EXPECT_EQ(plot->series()[0][j]->GetRect(), expected[j]) << j;
  EXPECT_EQ(plot->category_label_angle(), 0);
}

TEST(ChartLayout, KindsPlaceTheirElements) {
  struct Case {
    int32_t kind;
    std::vector<std::vector<double>> series;
    std::string scale;
    // Left and right of element j of series i, top and bottom of the first element.
    int i, j;
    CRect element;
  };
  // Without category labels the category axis lies at 350 - 20 = 330. Two series: categories of
  // (700 - 57) / 2 = 321, bars of 321 / 4 = 80. Across zero (-5 ... 12: -8 to 12) bars stand on the
  // zero line at 330 - 8 * 330 / 20 = 198, a negative one hanging below it.
  const Case cases[] = {
      {kChartColumn,
       {{3, 7}, {12, 1}},
       "0|2|4|6|8|10|12|",
       1,
       1,
       {57 + 321 + 160, 302, 57 + 321 + 240, 329}},
      {kChart3dColumn, {{3, 7}, {12, 1}}, "0|2|4|6|8|10|12|", 0, 0, {57 + 80, 247, 57 + 160, 329}},
      {kChartLine,
       {{3, 7}, {12, 1}},
       "0|2|4|6|8|10|12|",
       0,
       1,
       {57 + 321 + 80, 137, 57 + 321 + 241, 329}},
      {kChartScatter, {{3, 7}, {12, 1}}, "0|2|4|6|8|10|12|", 1, 0, {57 + 80, 0, 57 + 241, 329}},
      {kChartColumn,
       {{-5, 12}},
       "-8|-6|-4|-2|0|2|4|6|8|10|12|",
       0,
       0,
       {57 + 107, 280, 57 + 214, 198}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto plot = Plot(c.kind, c.series);
    EXPECT_EQ(plot->value_labels(), c.scale);
    const CDataRectangle& element = *plot->series()[c.i][c.j];
    EXPECT_EQ(element.GetRect(), c.element);
    EXPECT_EQ(element.element_kind(), c.kind);
    EXPECT_EQ(element.GetFillColor(), PaletteColor(c.i));
    if (IsPointChartKind(c.kind)) {
      EXPECT_EQ(element.marker_kind(), c.i);
    }
  }
}

TEST(ChartLayout, CategoryLabelsThatDoNotFitAreSlanted) {
  EXPECT_EQ(Plot(kChartColumn, {{1, 2}}, "Jan|Feb|")->category_label_angle(), 0);
  const std::string longLabel(60, 'x');
  EXPECT_EQ(Plot(kChartColumn, {{1, 2}}, longLabel + "|" + longLabel + "|")->category_label_angle(),
            -200);
}

TEST(ChartLayout, EachKindDrawsItsPlotAreaElementsAndLabels) {
  struct Case {
    int32_t kind;
    // Filled polygons without outline (the left wall and floor of the 3-D box); outlined
    // rectangles (the plot area or back wall, the square markers of series 1); polylines (the box's
    // grid lines and edges, flat bars' outlines, the joined points of the line kind); all polygons
    // (walls and the faces of the four elements); ellipses (the cylinders' ends, and the scattered
    // points of series 0, stored without a marker, as circles so that the series shows).
    int walls, rectangles, polylines, polygons, ellipses;
  };
  const Case cases[] = {
      {kChart3dColumn, 2, 1, 5 + 1, 2 + 4 * 3, 0}, {kChartColumn, 0, 1, 4, 0, 0},
      {kChartCylinder, 2, 1, 5 + 1, 2 + 4, 4},     {kChartPyramid, 2, 1, 5 + 1, 2 + 4 * 2, 0},
      {kChartCone, 2, 1, 5 + 1, 2 + 4, 0},         {kChartLine, 0, 1 + 2, 2, 0, 0},
      {kChartScatter, 0, 1 + 2, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto plot = Plot(c.kind, {{3, 7}, {12, 1}}, "a|b|");
    plot->SetValueFlags(1);
    const std::vector<CanvasCall> calls = Drawn(*plot);
    int walls = 0;
    for (const CanvasCall& call : calls) {
      walls += call.kind == CanvasCallKind::Polygon && call.pen.style == PenStyle::Null &&
               (call.brush.color == 0x00C0C0C0 || call.brush.color == 0x00808080);
    }
    EXPECT_EQ(walls, c.walls);
    EXPECT_EQ(Count(calls, CanvasCallKind::Polygon), c.polygons);
    EXPECT_EQ(Count(calls, CanvasCallKind::Ellipse), c.ellipses);
    EXPECT_EQ(Count(calls, CanvasCallKind::Rectangle), c.rectangles);
    EXPECT_EQ(Count(calls, CanvasCallKind::Polyline), c.polylines);
    // Value labels, the values above the elements, then the category labels.
    EXPECT_EQ(Texts(calls), (std::vector<std::string>{"0", "2", "4", "6", "8", "10", "12", "3", "7",
                                                      "12", "1", "a", "b"}));
  }
}

TEST(ChartLayout, PlotsWithoutDataDrawNothing) {
  FixedFontMetrics metrics;
  CAxis empty(CRect{0, 0, 700, 350});
  empty.LayoutChart(metrics);
  EXPECT_EQ(empty.value_labels(), "");
  EXPECT_TRUE(Drawn(empty).empty());
  // A series that exists but holds nothing (as a file may store it).
  auto plot = Plot(kChartColumn, {{}, {5}});
  EXPECT_EQ(plot->value_labels(), "");
  EXPECT_TRUE(Drawn(*plot).empty());
  // The frame of such a chart still draws its outline.
  CTableChart chart(CRect{0, 0, 1000, 550});
  chart.AddChild(std::make_unique<CAxis>(CRect{50, 150, 750, 500}));
  EXPECT_EQ(Count(Drawn(chart), CanvasCallKind::Polyline) +
                Count(Drawn(chart), CanvasCallKind::Polygon) +
                Count(Drawn(chart), CanvasCallKind::Line),
            1 + 0);
}

TEST(PieChart, SlicesShareTheCircleAndCarryTheirLabels) {
  struct Case {
    std::vector<double> values;
    int32_t mode;
    std::vector<int32_t> sweeps;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {{1, 1, 2}, kPieValueAndPercentLabels, {900, 900, 1800}, {"1(25%)", "1(25%)", "2(50%)"}},
      {{1, 1, 2}, kPieValueLabels, {900, 900, 1800}, {"1", "1", "2"}},
      {{1, 2}, kPiePercentLabels, {1200, 2400}, {"33%", "67%"}},
      {{2.5}, kPieNoLabels, {3600}, {""}},
      {{0, 0}, kPieValueLabels, {}, {}},   // nothing to share: no slices
      {{3, -3}, kPieValueLabels, {}, {}},  // a sum of 0 from signed values
  };
  for (const Case& c : cases) {
    auto pie = Pie(c.values, c.mode);
    std::vector<int32_t> sweeps;
    std::vector<std::string> labels;
    for (const PieSlicePlan& slice : pie->Plan()) {
      sweeps.push_back(slice.sweep);
      labels.push_back(slice.label);
    }
    EXPECT_EQ(sweeps, c.sweeps);
    EXPECT_EQ(labels, c.labels);
  }
  auto pie = Pie({1, 1, 2}, kPieValueAndPercentLabels);
  pie->SetStartAngle(450);
  const std::vector<PieSlicePlan> plan = pie->Plan();
  EXPECT_EQ(plan[1].start, 1350);
  EXPECT_EQ(plan[2].start, 2250);
  EXPECT_EQ(pie->slices()[2]->slice_colour(), PaletteColor(2));
}

TEST(PieChart, DrawsSlicesClockwiseThenLabelsAndOutline) {
  auto pie = Pie({1, 1, 2}, kPieValueAndPercentLabels);
  const std::vector<CanvasCall> calls = Drawn(*pie);
  std::vector<CanvasCall> pies;
  for (const CanvasCall& call : calls) {
    if (call.kind == CanvasCallKind::Pie) pies.push_back(call);
  }
  ASSERT_EQ(pies.size(), 3u);
  // The first slice runs from 12 o'clock to 3 o'clock: counter-clockwise from 3 to 12.
  const CRect r{150, 200, 420, 470};
  EXPECT_EQ(pies[0].points, (std::vector<CPoint>{PolarPoint(r, 900, 0), PolarPoint(r, 0, 0)}));
  EXPECT_EQ(pies[0].brush.color, PaletteColor(0));
  EXPECT_EQ(Texts(calls), (std::vector<std::string>{"1(25%)", "1(25%)", "2(50%)"}));
  // Black under the slices, the outline over them.
  EXPECT_EQ(Count(calls, CanvasCallKind::Ellipse), 2);
  // A pie of nothing is an empty circle.
  const std::vector<CanvasCall> empty = Drawn(*Pie({0, 0}, kPieValueLabels));
  EXPECT_EQ(Count(empty, CanvasCallKind::Pie), 0);
  EXPECT_EQ(Count(empty, CanvasCallKind::Ellipse), 1);
  EXPECT_TRUE(Texts(empty).empty());
}

TEST(PieChart, PolarPointsRunClockwiseFromTwelve) {
  const CRect r{0, 0, 200, 100};
  EXPECT_EQ(PolarPoint(r, 0, 0), (CPoint{100, 0}));
  EXPECT_EQ(PolarPoint(r, 900, 0), (CPoint{150, 50}));
  EXPECT_EQ(PolarPoint(r, 1800, 30), (CPoint{100, 120}));
  EXPECT_EQ(PolarPoint(r, -900, 0), (CPoint{50, 50}));
  EXPECT_EQ(PolarPoint(r, 3600 + 900, 0), (CPoint{150, 50}));
}

}  // namespace
}  // namespace vantre
