// "页面设置", "页号" and "水印": the fields start from the values given, the paper list and the
// sizes follow each other, and OK (or "删除") answers what the fields hold.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "engine/base/gbk.h"
#include "platform/widgets/page_dialogs.h"

namespace vantre {
namespace {

// Searches all the dialog's push buttons for an exact text match and answers null when none has
// it, which the caller checks before clicking.
QPushButton* Button(QDialog& dialog, const char* text) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == QString::fromUtf8(text)) return b;
  }
  return nullptr;
}

TEST(PageSetupDialog, PaperListAndSizesFollowEachOtherInBothOrientations) {
  PageSetupDialog dialog(PageSetupChoice{});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("页面设置"));
  // The default choice opens on A4 among 15 papers, and the width box holds its 210 mm.
  EXPECT_EQ(dialog.paper()->count(), 15);
  EXPECT_EQ(dialog.paper()->currentText(), QStringLiteral("A4 210x297 毫米"));
  EXPECT_DOUBLE_EQ(dialog.width()->value(), 210.0);

  // Picking a paper fills both sizes in millimetres; landscape swaps them but keeps the same paper
  // entry.
  dialog.paper()->setCurrentIndex(0);  // A3
  EXPECT_DOUBLE_EQ(dialog.width()->value(), 297.0);
  EXPECT_DOUBLE_EQ(dialog.height()->value(), 420.0);
  dialog.landscape()->setChecked(true);
  EXPECT_DOUBLE_EQ(dialog.width()->value(), 420.0);
  EXPECT_DOUBLE_EQ(dialog.height()->value(), 297.0);
  EXPECT_EQ(dialog.paper()->currentIndex(), 0);

  // Editing a size by hand turns the paper list to 自定义.
  dialog.width()->setValue(123.4);
  EXPECT_EQ(dialog.paper()->currentText(), QStringLiteral("自定义"));
  // Sizes come back in tenths of a millimetre: 123.4 gives 1234 and the swapped height 297.0 gives
  // 2970; untouched margins come back as the dialog's defaults.
  const PageSetupChoice c = dialog.choice();
  EXPECT_EQ(c.width, 1234);
  EXPECT_EQ(c.height, 2970);
  EXPECT_EQ(c.orientation, kLandscape);
  EXPECT_EQ(c.left, 200);
  EXPECT_EQ(c.header, 150);
  EXPECT_EQ(c.footer, 170);
}

// A size that matches no paper opens as 自定义, and 9 columns come back as kMaxPageColumns.
TEST(PageSetupDialog, ACustomSizeOpensAsCustom) {
  PageSetupChoice preset;
  preset.width = 1000;
  preset.height = 1500;
  preset.columns = 9;
  PageSetupDialog dialog(preset);
  EXPECT_EQ(dialog.paper()->currentText(), QStringLiteral("自定义"));
  EXPECT_EQ(dialog.choice().columns, kMaxPageColumns);
  EXPECT_EQ(dialog.choice().width, 1000);
}

// The first combo lists 7 formats and the second 9 positions; position 8 selects the last entry,
// and choice() answers every preset field unchanged.
TEST(PageNumberDialog, ListsTheFormatsAndPositionsAndAnswersTheChoice) {
  PageNumberChoice preset;
  preset.format = 5;
  preset.position = 8;
  preset.first_number = 3;
  preset.number_first_page = false;
  preset.show_total = true;
  PageNumberDialog dialog(preset);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("页号"));
  const auto combos = dialog.findChildren<QComboBox*>();
  ASSERT_EQ(combos.size(), 2);
  EXPECT_EQ(combos[0]->count(), 7);
  EXPECT_EQ(combos[0]->currentText(), QStringLiteral("第 1 页"));
  EXPECT_EQ(combos[1]->count(), 9);
  EXPECT_EQ(combos[1]->currentText(), QStringLiteral("单页居右,双页居左"));
  const PageNumberChoice c = dialog.choice();
  EXPECT_EQ(c.format, 5);
  EXPECT_EQ(c.position, 8);
  EXPECT_EQ(c.first_number, 3);
  EXPECT_FALSE(c.number_first_page);
  EXPECT_TRUE(c.show_total);
}

// 确定 and 删除 both close the dialog as Accepted; only answer() tells them apart, and choice() still
// answers the fields either way.
TEST(WatermarkDialog, OkAndDeleteAnswerTheirEndingWithTheFields) {
  WatermarkChoice preset;
  preset.text = Utf8ToGbk("样本");
  preset.font = Utf8ToGbk("宋体");
  preset.size = kWatermarkSmall;
  for (const char* button : {"确定", "删除"}) {
    SCOPED_TRACE(button);
    WatermarkDialog dialog(preset);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("水印"));
    ASSERT_NE(Button(dialog, button), nullptr);
    Button(dialog, button)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer(),
              std::string_view(button) == "确定" ? WatermarkAnswer::Ok : WatermarkAnswer::Delete);
    const WatermarkChoice c = dialog.choice();
    EXPECT_EQ(GbkToUtf8(c.text), "样本");
    EXPECT_EQ(c.size, kWatermarkSmall);
    EXPECT_FALSE(c.horizontal);
  }
  // A dialog that was never closed answers Cancel.
  WatermarkDialog dialog(preset);
  EXPECT_EQ(dialog.answer(), WatermarkAnswer::Cancel);
}

}  // namespace
}  // namespace vantre
