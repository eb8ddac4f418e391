// "文件信息" and the protection dialog: the fields start from the values given, OK answers what
// they hold, Cancel nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "engine/base/gbk.h"
#include "platform/widgets/document_info_dialog.h"
#include "platform/widgets/protection_dialog.h"

namespace vantre {
namespace {

// Finds a push button by its visible caption and returns nullptr when there is none, which is how
// the test shows the info dialog has no Apply button.
QPushButton* Button(QDialog& dialog, const char* text) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == QString::fromUtf8(text)) return b;
  }
  return nullptr;
}

// Every field is filled. The remark uses CRLF line ends, and the version equals its minimum, so
// the spin box starts at its floor.
DocumentInfoChoice Preset() {
  DocumentInfoChoice c;
  c.title = Utf8ToGbk("旧标题");
  c.author = Utf8ToGbk("张三");
  c.company = "ACME";
  c.keywords = "k";
  c.remark = Utf8ToGbk("一\r\n二");
  c.last_modified_by = "lm";
  c.category = Utf8ToGbk("合同");
  c.version = 1.5;
  c.min_version = 1.5;
  return c;
}

TEST(DocumentInfoDialog, ShowsOnePageWithTheEightValuesAndTheirCaptions) {
  DocumentInfoDialog dialog(Preset());
  // The window has no title of its own; the caption appears only as the tab of its single page.
  EXPECT_TRUE(dialog.windowTitle().isEmpty());
  ASSERT_EQ(dialog.pages()->count(), 1);
  EXPECT_EQ(dialog.pages()->tabText(0), QStringLiteral("文件信息"));
  EXPECT_EQ(dialog.title_box()->text(), QStringLiteral("旧标题"));
  EXPECT_EQ(dialog.author_box()->text(), QStringLiteral("张三"));
  // The stored CRLF line ends show as bare line feeds in the editor.
  EXPECT_EQ(dialog.remark_box()->toPlainText(), QStringLiteral("一\n二"));
  EXPECT_EQ(dialog.category_box()->currentText(), QStringLiteral("合同"));
  EXPECT_TRUE(dialog.category_box()->isEditable());
  EXPECT_DOUBLE_EQ(dialog.version_box()->value(), 1.5);
  EXPECT_DOUBLE_EQ(dialog.version_box()->minimum(), 1.5);
  EXPECT_DOUBLE_EQ(dialog.version_box()->maximum(), 100.0);
  EXPECT_DOUBLE_EQ(dialog.version_box()->singleStep(), 0.1);
  QStringList captions;
  // Only labels with a buddy are collected, so the captions checked are the ones attached to
  // fields.
  for (QLabel* l : dialog.findChildren<QLabel*>()) {
    if (l->buddy()) captions << l->text();
  }
  for (const char* caption : {"&T.标题:", "&A.作者:", "&C.公司:", "&K.关键词:", "&D.备注:",
                              "&O.上次修改者:", "&G.文档    类别:", "&V.文件    版本:"}) {
    EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
  }
  EXPECT_EQ(Button(dialog, "应用"), nullptr);
}

TEST(DocumentInfoDialog, OkAnswersTheFieldsAndTheVersionNeverGoesBelowTheStart) {
  DocumentInfoDialog dialog(Preset());
  dialog.title_box()->setText(QStringLiteral("新标题"));
  dialog.keywords_box()->setText(QStringLiteral("预算"));
  dialog.remark_box()->setPlainText(QStringLiteral("甲\n乙\n丙"));
  dialog.category_box()->setEditText(QStringLiteral("自由分类"));
  dialog.last_modified_by_box()->setText(QStringLiteral("李四"));
  // 0.5 is below the 1.5 minimum and is clamped to it; two steps of 0.1 then give 1.7.
  dialog.version_box()->setValue(0.5);
  EXPECT_DOUBLE_EQ(dialog.version_box()->value(), 1.5);
  dialog.version_box()->stepBy(2);
  Button(dialog, "确定")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const DocumentInfoChoice c = dialog.choice();
  EXPECT_EQ(GbkToUtf8(c.title), "新标题");
  EXPECT_EQ(GbkToUtf8(c.author), "张三");
  EXPECT_EQ(c.company, "ACME");
  EXPECT_EQ(GbkToUtf8(c.keywords), "预算");
  // Line feeds typed in the editor come back as CRLF in the answer.
  EXPECT_EQ(GbkToUtf8(c.remark), "甲\r\n乙\r\n丙") << "the system's own line ends";
  EXPECT_EQ(GbkToUtf8(c.category), "自由分类");
  EXPECT_EQ(GbkToUtf8(c.last_modified_by), "李四");
  EXPECT_NEAR(c.version, 1.7, 1e-9);

  DocumentInfoDialog cancelled(Preset());
  Button(cancelled, "取消")->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST(DocumentInfoDialog, ARemarkWithBareLineFeedsKeepsThem) {
  DocumentInfoChoice preset = Preset();
  // A remark given with bare line feeds and left unedited comes back with bare line feeds, not
  // CRLF.
  preset.remark = "a\nb";
  DocumentInfoDialog dialog(preset);
  EXPECT_EQ(dialog.choice().remark, "a\nb");
}

// The dialog with its confirmation answered from `confirm_answer` and recorded.
class ProtectionDialogTest : public ::testing::Test {
 protected:
  // Each call builds a new dialog. The confirm hook records the password it is shown and returns
  // confirm_answer_ as it stands when the hook runs, so a test can change the answer between two
  // OK clicks.
  void Open(int32_t mode, const char* password) {
    dialog_ = std::make_unique<ProtectionDialog>(ProtectionChoice{mode, password});
    dialog_->set_confirm([this](const QString& first) {
      confirmed_.push_back(first);
      return confirm_answer_;
    });
  }
  // The mode buttons are found by their ids in the group, and clicking one goes through the same
  // path as a user click, which enables or disables the password entry.
  void Choose(int mode) { dialog_->mode_group()->button(mode)->click(); }
  void Ok() { Button(*dialog_, "确定")->click(); }

  std::unique_ptr<ProtectionDialog> dialog_;
  std::vector<QString> confirmed_;
  bool confirm_answer_ = true;
};

TEST_F(ProtectionDialogTest, StartsFromTheModeAndAMaskedPassword) {
  struct Case {
    int32_t mode;
    const char* password;
    int checked;
    const char* shown;
    bool entry_enabled;
  } cases[] = {
      {0, "", kNoProtection, "", false},
      {1, "pw", kReadOnlyProtection, "pw", true},
      {2, "pw", kFormFillProtection, "pw", true},
      {9, "pw", kNoProtection, "", false},
  };
  // An unknown mode such as 9 opens as no protection, with the password hidden and the entry
  // disabled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Open(c.mode, c.password);
    EXPECT_EQ(dialog_->mode_group()->checkedId(), c.checked);
    EXPECT_EQ(dialog_->entry()->text().toStdString(), c.shown);
    // The entry masks its text in every mode.
    EXPECT_EQ(dialog_->entry()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog_->entry()->isEnabled(), c.entry_enabled);
  }
  QStringList captions;
  for (QAbstractButton* b : dialog_->mode_group()->buttons()) captions << b->text();
  // The captions are joined in the group's button order: none, read-only, then form fill.
  EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(), "&N.无保护|&R.只读保护|&F.填表式保护");
}

TEST_F(ProtectionDialogTest, ANewPasswordIsConfirmedBeforeTheDialogCloses) {
  Open(0, "");
  Choose(kFormFillProtection);
  EXPECT_TRUE(dialog_->entry()->isEnabled());
  dialog_->entry()->setText(QStringLiteral("口令A"));
  // A refused confirmation keeps the dialog open, so its result stays Rejected; the second OK,
  // once confirmed, accepts it.
  confirm_answer_ = false;
  Ok();
  EXPECT_EQ(dialog_->result(), QDialog::Rejected) << "an unconfirmed password keeps it open";
  ASSERT_EQ(confirmed_.size(), 1u);
  EXPECT_EQ(confirmed_[0], QStringLiteral("口令A"));
  confirm_answer_ = true;
  Ok();
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  const ProtectionChoice c = dialog_->choice();
  EXPECT_EQ(c.mode, kFormFillProtection);
  EXPECT_EQ(GbkToUtf8(c.password), "口令A");
}

TEST_F(ProtectionDialogTest, KeepingOrDroppingThePasswordAsksNothing) {
  struct Case {
    const char* what;
    int32_t start_mode;
    int choose;
    const char* typed;  // nullptr: left as shown
    int32_t mode;
    const char* password;
  } cases[] = {
      {"the kind changed, the password kept", 1, kFormFillProtection, nullptr, 2, "pw"},
      {"protection without a password", 0, kReadOnlyProtection, "", 1, ""},
      {"no protection drops the password", 1, kNoProtection, nullptr, 0, ""},
      {"no protection ignores what was typed", 0, kNoProtection, "zz", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    confirmed_.clear();
    // Every case starts from the password "pw", so "kept" and "dropped" compare against that
    // value.
    Open(c.start_mode, "pw");
    Choose(c.choose);
    if (c.typed) dialog_->entry()->setText(QString::fromUtf8(c.typed));
    Ok();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    // None of these cases asks for confirmation, and with no protection the answer carries no
    // password, whatever the entry holds.
    EXPECT_TRUE(confirmed_.empty());
    EXPECT_EQ(dialog_->choice().mode, c.mode);
    EXPECT_EQ(dialog_->choice().password, c.password);
  }
  Open(1, "pw");
  Button(*dialog_, "取消")->click();
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace vantre
