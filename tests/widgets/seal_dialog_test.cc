// The round seal's dialog over a real seal: each change reaches the seal at once, the form opens
// narrow, and the seal's edit prompt shows the mark.
#include "platform/widgets/seal_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "engine/base/gbk.h"
#include "engine/seals/seal.h"
#include "engine/seals/seal_editing.h"
#include "engine/text/text_frame.h"
#include "platform/widgets/password_dialog.h"

namespace vantre {
namespace {

// Builds a 390-by-390 seal with the default look around the name and mark 4321; seal_ is declared
// before editing_ so that it is built first, since editing_ is constructed over it.
class SealDialogTest : public ::testing::Test {
 protected:
  SealDialogTest() : seal_(CRect{0, 0, 390, 390}), editing_(seal_, nullptr, nullptr, {}) {
    seal_.BuildDefaultLook(Utf8ToGbk("你的公司名称"));
    seal_.set_seal_mark(4321);
  }
  CSeal seal_;
  SealEditing editing_;
};

TEST_F(SealDialogTest, OpensNarrowShowingTheSealAndWidensOnRequest) {
  SealDialog dialog(editing_);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("定制印章"));
  // The dialog opens in its narrow form until SetFull(true) widens it.
  EXPECT_FALSE(dialog.is_full());
  EXPECT_EQ(dialog.arc_text(0)->text(), QStringLiteral("你的公司名称"));
  // Spacing boxes show a tenth of the seal's step: below, 30 in arc_spacing(1) stores lower_step
  // 300.
  EXPECT_EQ(dialog.arc_spacing(0)->value(), 20);
  EXPECT_TRUE(dialog.star_box()->isChecked());
  EXPECT_EQ(dialog.mark()->text(), QStringLiteral("4321"));
  // The mark is shown but cannot be edited in the dialog.
  EXPECT_TRUE(dialog.mark()->isReadOnly());
  dialog.SetFull(true);
  EXPECT_TRUE(dialog.is_full());
}

TEST_F(SealDialogTest, EveryChangeReachesTheSealAtOnce) {
  SealDialog dialog(editing_);
  dialog.arc_text(0)->selectAll();
  // Typed key by key, so the change arrives through the edit's own text signals; arc 0 is the
  // seal's upper arc.
  QTest::keyClicks(dialog.arc_text(0), QStringLiteral("AB"));
  EXPECT_EQ(seal_.GetArcText(SealArc::Upper), "AB");
  dialog.arc_spacing(1)->setValue(30);
  EXPECT_EQ(seal_.lower_step(), 300);
  // A named size is stored as its code: 五号 as -9.
  dialog.arc_size(0)->setEditText(QStringLiteral("五号"));
  EXPECT_EQ(seal_.GetArcSizeCode(SealArc::Upper), -9);
  dialog.arc_size(0)->setEditText(QStringLiteral("10.5"));  // no size: nothing changes
  EXPECT_EQ(seal_.GetArcSizeCode(SealArc::Upper), -9);
  dialog.star_box()->setChecked(false);
  EXPECT_FALSE(seal_.star());
  // Typing into an empty bottom line creates that line on the seal, and emptying it removes it
  // again, so bottom_text(1) becomes null.
  QTest::keyClicks(dialog.bottom_text(1), QStringLiteral("123"));
  ASSERT_TRUE(seal_.bottom_text(1));
  EXPECT_EQ(seal_.bottom_text(1)->GetText(), "123");
  dialog.bottom_text(1)->selectAll();
  QTest::keyClick(dialog.bottom_text(1), Qt::Key_Backspace);
  EXPECT_FALSE(seal_.bottom_text(1));
}

TEST(SealPasswordPrompt, ShowsTheMarkBesideTheMaskedEntry) {
  PasswordDialog dialog(Utf8ToGbk("印章密码"), "pw");
  // The read-only line is added after the password entry, so it is the last QLineEdit found.
  dialog.AddReadOnlyLine(QStringLiteral("本印章防伪标识为:"), QStringLiteral("77"));
  const QList<QLineEdit*> lines = dialog.findChildren<QLineEdit*>();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(dialog.entry()->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(dialog.entry()->text().isEmpty());
  EXPECT_EQ(lines.back()->text(), QStringLiteral("77"));
  EXPECT_TRUE(lines.back()->isReadOnly());
}

}  // namespace
}  // namespace vantre
