// The password-setting dialog and its confirmation.
#include "platform/widgets/set_password_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/model/password_scrambler.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// One message the dialog reported through set_on_message: its text and the icon it would show.
struct Message {
  QString text;
  QMessageBox::Icon icon;
};

// The dialog with its messages recorded and the confirmation answered from `confirmations`.
class SetPasswordDialogTest : public ::testing::Test {
 protected:
  // Each call replaces dialog_ with a fresh dialog checked by PasswordSurvivesScrambling;
  // messages_ and confirmed_ are not cleared, so they accumulate across calls within one test.
  void Open(std::string_view title, std::string_view current) {
    dialog_ = std::make_unique<SetPasswordDialog>(title, current, PasswordSurvivesScrambling);
    dialog_->set_on_message([this](const QString& text, QMessageBox::Icon icon) {
      messages_.push_back({text, icon});
    });
    // Stands in for the confirmation window: records the first entry and answers confirm_answer_
    // without opening anything.
    dialog_->set_confirm([this](const QString& first) {
      confirmed_.push_back(first);
      return confirm_answer_;
    });
  }

  std::unique_ptr<SetPasswordDialog> dialog_;
  std::vector<Message> messages_;
  std::vector<QString> confirmed_;
  // What the stubbed confirmation answers; true acts as if the second entry matched.
  bool confirm_answer_ = true;
};

TEST_F(SetPasswordDialogTest, ShowsTheCallersTitleAndCurrentPasswordMasked) {
  Open(Utf8ToGbk("文件密码"), Utf8ToGbk("旧口令"));
  EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("文件密码"));
  // The current password is pre-filled, shown masked and held to at most 20 characters.
  EXPECT_EQ(dialog_->entry()->text(), QStringLiteral("旧口令"));
  EXPECT_EQ(dialog_->entry()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog_->entry()->maxLength(), 20);
  QStringList buttons;
  for (QPushButton* b : dialog_->findChildren<QPushButton*>()) buttons << b->text();
  EXPECT_TRUE(buttons.contains(QStringLiteral("清除密码")));
  EXPECT_TRUE(buttons.contains(QStringLiteral("确定")));
  EXPECT_TRUE(buttons.contains(QStringLiteral("取消")));

  // A second Open replaces the dialog, here with an empty title.
  Open("", "");
  EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("密码设置"))
      << "an empty title keeps the form's own";
}

// An empty entry gets one Critical message and never reaches the confirmation, so answer() stays
// Cancelled.
TEST_F(SetPasswordDialogTest, RefusesAnEmptyEntryWithoutAskingAgain) {
  Open("", "");
  dialog_->TryAccept();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("密码不能为空！"));
  EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(confirmed_.empty());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_EQ(dialog_->answer().choice, NewPassword::Choice::Cancelled);
}

// A cancelled confirmation gives no message and keeps the dialog open with the entry intact, so it
// can be tried again.
TEST_F(SetPasswordDialogTest, StaysOpenWhenTheConfirmationIsCancelled) {
  Open("", "");
  confirm_answer_ = false;
  dialog_->entry()->setText("abc");
  dialog_->TryAccept();
  EXPECT_EQ(confirmed_, std::vector<QString>{QStringLiteral("abc")});
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_EQ(dialog_->entry()->text(), QStringLiteral("abc"));
}

// 口令 is refused by PasswordSurvivesScrambling while a口令 below is accepted; on refusal the box is
// emptied and the dialog stays open.
TEST_F(SetPasswordDialogTest, RefusesAPasswordTheFileCouldNotKeepAndEmptiesTheBox) {
  Open("", "");
  dialog_->entry()->setText(QStringLiteral("口令"));  // starts with a byte beyond ASCII
  dialog_->TryAccept();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, QStringLiteral("加密失败!"));
  EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
  EXPECT_TRUE(dialog_->entry()->text().isEmpty());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

TEST_F(SetPasswordDialogTest, ConfirmedEntryClosesWithItInStoredForm) {
  Open("", "");
  dialog_->entry()->setText(QStringLiteral("a口令"));
  dialog_->TryAccept();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  const NewPassword answer = dialog_->answer();
  EXPECT_EQ(answer.choice, NewPassword::Choice::Set);
  // The answered text is the GBK form of the entry.
  EXPECT_EQ(answer.text, Utf8ToGbk("a口令"));
}

// Clearing closes as Accepted with the Cleared choice and empty text, without asking for
// confirmation or reading the box.
TEST_F(SetPasswordDialogTest, ClearClosesWithTheClearChoiceWhateverTheBoxHolds) {
  Open("", "old");
  dialog_->ClearPassword();
  EXPECT_TRUE(confirmed_.empty());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(dialog_->answer().choice, NewPassword::Choice::Cleared);
  EXPECT_TRUE(dialog_->answer().text.empty());
}

// The second entry must match exactly, letter case included; a mismatch calls on_mismatch and
// keeps the dialog open.
TEST(ConfirmPasswordDialog, AcceptsOnlyTheSameEntryAndStaysOpenOtherwise) {
  ConfirmPasswordDialog dialog(QStringLiteral("Secret"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("确认密码"));
  EXPECT_EQ(dialog.entry()->echoMode(), QLineEdit::Password);
  int mismatches = 0;
  dialog.set_on_mismatch([&] { ++mismatches; });
  dialog.entry()->setText("secret");
  dialog.TryAccept();
  EXPECT_EQ(mismatches, 1) << "letter case matters";
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  dialog.entry()->setText("Secret");
  dialog.TryAccept();
  EXPECT_EQ(mismatches, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The real confirmation window, driven the way a user would: a wrong second entry, then the right
// one.
TEST(SetPasswordDialogWindows, ConfirmationWindowRunsInsideTheSettingDialog) {
  // Without set_confirm, TryAccept opens the real ConfirmPasswordDialog modally and blocks until
  // it closes; the timer polling every 10 ms finds it as the active modal widget.
  SetPasswordDialog dialog("", "", PasswordSurvivesScrambling);
  dialog.entry()->setText("abc");
  std::vector<QString> seen;
  int step = 0;
  QTimer driver;
  driver.setInterval(10);
  // The first tick that finds the window enters a wrong text and then the right one; the right one
  // closes it, so later ticks find no confirmation and return.
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* confirm = dynamic_cast<ConfirmPasswordDialog*>(QApplication::activeModalWidget());
    if (!confirm) return;
    if (step++ == 0) {
      // Replaced so the mismatch is recorded in seen.
      confirm->set_on_mismatch([&] { seen.push_back(QStringLiteral("mismatch")); });
      confirm->entry()->setText("abd");
      confirm->TryAccept();
      EXPECT_TRUE(confirm->isVisible()) << "a mismatch keeps the confirmation open";
    }
    confirm->entry()->setText("abc");
    confirm->TryAccept();
  });
  driver.start();
  dialog.TryAccept();
  // Stopped once TryAccept returns so that no further tick runs.
  driver.stop();
  EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("mismatch")});
  EXPECT_EQ(dialog.answer().choice, NewPassword::Choice::Set);
  // The ASCII entry's stored form equals its typed text.
  EXPECT_EQ(dialog.answer().text, "abc");
}

}  // namespace
}  // namespace vantre
