// "创建图表": by rows and the first type unless the user chooses otherwise; "图表属性": the page of
// a plot or of a pie, starting from the chart's values.
#include "platform/widgets/chart_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "engine/base/gbk.h"
#include "platform/widgets/chart_properties_dialog.h"

namespace vantre {
namespace {

TEST(ChartDialogTest, OffersTheTypesAndAnswersTheChoice) {
  // The type names are given in GBK, and the combo box shows them converted.
  ChartDialog dialog({Utf8ToGbk("柱形图"), Utf8ToGbk("饼图")});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("创建图表"));
  ASSERT_EQ(dialog.kind_box()->count(), 2);
  EXPECT_EQ(dialog.kind_box()->itemText(1), QStringLiteral("饼图"));
  // The dialog opens on "by rows" with the first type chosen.
  EXPECT_EQ(dialog.method_group()->checkedButton()->text(), QStringLiteral("按行"));
  EXPECT_EQ(dialog.choice().kind_index, 0);
  EXPECT_TRUE(dialog.choice().by_rows);
  // Button 1 is the by-columns choice, and choice() reads the widgets as they stand at the moment
  // it is called.
  dialog.method_group()->button(1)->setChecked(true);
  dialog.kind_box()->setCurrentIndex(1);
  EXPECT_EQ(dialog.method_group()->checkedButton()->text(), QStringLiteral("按列"));
  EXPECT_EQ(dialog.choice().kind_index, 1);
  EXPECT_FALSE(dialog.choice().by_rows);
}

TEST(ChartDialogTest, ThePlotsPageShowsAndAnswersItsValues) {
  ChartPropertiesChoice shown;
  // Labels are GBK strings separated by '|'; the dialog shows them converted, and choice()
  // converts them back.
  shown.category_labels = Utf8ToGbk("一月|二月|");
  shown.value_labels = "0|5|10|";
  shown.show_grid = true;
  ChartPropertiesDialog dialog(shown);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("图表属性"));
  EXPECT_EQ(dialog.category_labels()->text(), QStringLiteral("一月|二月|"));
  EXPECT_TRUE(dialog.grid()->isChecked());
  EXPECT_FALSE(dialog.values()->isChecked());
  // The plot page has no label-mode group, just as the pie page below has no category field.
  EXPECT_EQ(dialog.label_modes(), nullptr);
  dialog.value_labels()->setText(QStringLiteral("低|高"));
  dialog.grid()->setChecked(false);
  dialog.values()->setChecked(true);
  const ChartPropertiesChoice chosen = dialog.choice();
  EXPECT_EQ(chosen.category_labels, Utf8ToGbk("一月|二月|"));
  EXPECT_EQ(chosen.value_labels, Utf8ToGbk("低|高"));
  EXPECT_FALSE(chosen.show_grid);
  EXPECT_TRUE(chosen.show_values);
}

TEST(ChartDialogTest, ThePiesPageOffersTheFourLabelModes) {
  ChartPropertiesChoice shown;
  shown.pie = true;
  // Mode 3 checks the fourth of the four buttons, and checking button 0 answers mode 0.
  shown.pie_label_mode = 3;
  ChartPropertiesDialog dialog(shown);
  ASSERT_NE(dialog.label_modes(), nullptr);
  EXPECT_EQ(dialog.category_labels(), nullptr);
  ASSERT_EQ(dialog.label_modes()->buttons().size(), 4);
  EXPECT_EQ(dialog.label_modes()->checkedButton()->text(), QStringLiteral("显示数值和百分比"));
  dialog.label_modes()->button(0)->setChecked(true);
  EXPECT_EQ(dialog.label_modes()->checkedButton()->text(), QStringLiteral("不显示"));
  EXPECT_EQ(dialog.choice().pie_label_mode, 0);
  EXPECT_TRUE(dialog.choice().pie);
}

}  // namespace
}  // namespace vantre
