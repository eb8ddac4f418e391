// "创建图表": by rows and the first type unless the user chooses otherwise.
#include "platform/widgets/chart_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

TEST(ChartDialogTest, OffersTheTypesAndAnswersTheChoice) {
  ChartDialog dialog({Utf8ToGbk("柱形图"), Utf8ToGbk("饼图")});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("创建图表"));
  ASSERT_EQ(dialog.kind_box()->count(), 2);
  EXPECT_EQ(dialog.kind_box()->itemText(1), QStringLiteral("饼图"));
  EXPECT_EQ(dialog.method_group()->checkedButton()->text(), QStringLiteral("按行"));
  EXPECT_EQ(dialog.choice().kind_index, 0);
  EXPECT_TRUE(dialog.choice().by_rows);
  dialog.method_group()->button(1)->setChecked(true);
  dialog.kind_box()->setCurrentIndex(1);
  EXPECT_EQ(dialog.method_group()->checkedButton()->text(), QStringLiteral("按列"));
  EXPECT_EQ(dialog.choice().kind_index, 1);
  EXPECT_FALSE(dialog.choice().by_rows);
}

}  // namespace
}  // namespace vantre
