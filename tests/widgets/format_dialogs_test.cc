// The font, paragraph and date dialogs as a person fills them: what they show of the values they
// start from, and what OK hands back after their fields are changed.
#include "platform/widgets/format_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>

#include "engine/base/gbk.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

FontChoice SampleFont() {
  FontChoice c;
  c.face = Utf8ToGbk("黑体");
  c.size = -8;  // 小四号
  c.colour = 0x0000FF;
  c.underline = true;
  c.bold = true;
  c.italic = true;
  c.script = 1;
  c.char_scale = 140;  // no preset: "自定义(%)"
  c.char_margin = 15;
  return c;
}

bool SameFont(const FontChoice& a, const FontChoice& b) {
  return a.face == b.face && a.size == b.size && a.colour == b.colour &&
         a.underline == b.underline && a.strikeout == b.strikeout && a.bold == b.bold &&
         a.italic == b.italic && a.script == b.script && a.char_scale == b.char_scale &&
         a.char_margin == b.char_margin;
}

// Checks first that the dialog shows the starting font and that choice() hands it back unchanged,
// then edits each kind of field and checks what choice() answers.
TEST(FontDialogTest, ShowsTheStartingValuesAndHandsBackWhatTheFieldsHold) {
  FontDialog dialog(SampleFont());
  EXPECT_EQ(dialog.size_box()->currentText(), QStringLiteral("小四号"));
  // Bold and italic together show as one combined entry of the style list.
  EXPECT_EQ(dialog.style_box()->currentText(), QStringLiteral("加粗 倾斜"));
  EXPECT_TRUE(dialog.superscript_box()->isChecked());
  EXPECT_EQ(dialog.custom_scale_box()->value(), 140);
  // choice() is optional because a size text that cannot be read gives no answer at all (see the
  // next test).
  const std::optional<FontChoice> unchanged = dialog.choice();
  ASSERT_TRUE(unchanged);
  EXPECT_TRUE(SameFont(*unchanged, SampleFont()));

  // The surrounding spaces are tolerated: " 30 " is answered as size 30.
  dialog.size_box()->setEditText(QStringLiteral(" 30 "));
  // Style entry 0 clears both bold and italic.
  dialog.style_box()->setCurrentIndex(0);
  dialog.strikeout_box()->setChecked(true);
  // Checking subscript while superscript is on gives script 2 and unchecks superscript.
  dialog.subscript_box()->setChecked(true);
  // The preset button replaces the custom 140 and is answered as char_scale 75.
  dialog.scale_group()->button(1)->click();  // "长型"
  // 2.5 in the spacing box comes back as char_margin 25, ten times the shown value.
  dialog.spacing_box()->setValue(2.5);
  const std::optional<FontChoice> changed = dialog.choice();
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->size, 30);
  EXPECT_FALSE(changed->bold);
  EXPECT_FALSE(changed->italic);
  EXPECT_TRUE(changed->strikeout);
  EXPECT_EQ(changed->script, 2);
  EXPECT_FALSE(dialog.superscript_box()->isChecked());  // the two scripts exclude each other
  EXPECT_EQ(changed->char_scale, 75);
  EXPECT_EQ(changed->char_margin, 25);
}

// OK with a size the text cannot take says so and keeps the dialog open; a good size closes it.
TEST(FontDialogTest, OkRefusesASizeThatCannotBeStored) {
  FontDialog dialog(SampleFont());
  // A fractional number, text that is no number and an empty field all make choice() empty.
  for (const char* bad : {"10.5", "abc", ""}) {
    dialog.size_box()->setEditText(QString::fromUtf8(bad));
    EXPECT_FALSE(dialog.choice()) << bad;
  }
  // Shown so that isVisible() can tell afterwards whether TryAccept closed the dialog.
  dialog.show();
  QString said;
  // TryAccept blocks in the modal message box; this zero timer runs once that box's loop starts,
  // records its text and closes it so TryAccept can return.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      said = box->text();
      box->accept();
    }
  });
  dialog.TryAccept();
  EXPECT_EQ(said, QStringLiteral("设置的字号不合法！"));
  EXPECT_TRUE(dialog.isVisible());
  // Still visible and still Rejected means the refused size did not close the dialog.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  // A named size is accepted and answered as its code: 五号 gives -9.
  dialog.size_box()->setEditText(QStringLiteral("五号"));
  dialog.TryAccept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.choice()->size, -9);
}

TEST(ParagraphDialogTest, LengthsInMillimetresAndTheIndentInEitherUnit) {
  ParagraphChoice start;
  start.with_margins = true;
  start.alignment = 1;
  start.vertical_alignment = 0;
  // 35 shows as 3.5 in the line-space box, so the box shows tenths.
  start.line_space = 35;
  start.first_line_indent = -50;  // 5 mm
  start.left_margin = 12;
  start.top_margin = 3;
  start.right_margin = 0;
  start.bottom_margin = 7;
  ParagraphDialog dialog(start);
  // With this negative indent the unit box opens on millimetres; after switching to characters,
  // choice() answers a positive count.
  EXPECT_EQ(dialog.indent_unit_box()->currentText(), QStringLiteral("毫米"));
  EXPECT_DOUBLE_EQ(dialog.line_space_box()->value(), 3.5);
  ParagraphChoice same = dialog.choice();
  EXPECT_EQ(same.alignment, 1);
  EXPECT_EQ(same.vertical_alignment, 0);
  EXPECT_EQ(same.line_space, 35);
  EXPECT_EQ(same.first_line_indent, -50);
  EXPECT_EQ(same.left_margin, 12);
  EXPECT_EQ(same.top_margin, 3);
  EXPECT_EQ(same.bottom_margin, 7);

  // The alignment button's id is the answered alignment: button 4 gives 4.
  dialog.alignment_group()->button(4)->click();
  dialog.line_space_box()->setValue(2.3);
  // Margin box 2 is the right margin, and 1.1 comes back as 11 tenths.
  dialog.margin_box(2)->setValue(1.1);
  dialog.indent_unit_box()->setCurrentIndex(0);  // to characters: the field shows 2
  ParagraphChoice changed = dialog.choice();
  EXPECT_EQ(changed.alignment, 4);
  EXPECT_EQ(changed.line_space, 23);
  EXPECT_EQ(changed.right_margin, 11);
  EXPECT_EQ(changed.first_line_indent, 2);

  // A default ParagraphChoice has with_margins false, so no margin boxes exist and margin_box
  // answers nullptr.
  ParagraphDialog body(ParagraphChoice{});
  EXPECT_EQ(body.margin_box(0), nullptr);
  EXPECT_FALSE(body.choice().with_margins);
}

TEST(DateTimeDialogTest, TheFirstFormIsChosenUntilAnotherIs) {
  const std::vector<std::string> forms = {Utf8ToGbk("2026-12-14"), Utf8ToGbk("2026年12月14日"),
                                          Utf8ToGbk("星期一")};
  DateTimeDialog dialog(forms);
  ASSERT_EQ(dialog.list()->count(), 3);
  EXPECT_EQ(dialog.list()->item(1)->text(), QStringLiteral("2026年12月14日"));
  // The first row is selected on opening, so chosen() is 0 without any click.
  EXPECT_EQ(dialog.chosen(), 0u);
  dialog.list()->setCurrentRow(2);
  EXPECT_EQ(dialog.chosen(), 2u);
  // No selected row means no choice, and a dialog with no forms has nothing chosen either.
  dialog.list()->setCurrentRow(-1);
  EXPECT_FALSE(dialog.chosen());
  EXPECT_FALSE(DateTimeDialog({}).chosen());
}

}  // namespace
}  // namespace vantre
