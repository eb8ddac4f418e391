// The password prompt and the file-dialog filters.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "engine/base/gbk.h"
#include "platform/widgets/password_dialog.h"
#include "platform/widgets/qt_text.h"

namespace vantre {
namespace {

// A wrong entry calls the on_wrong callback and leaves the result Rejected; only the exact text,
// letter case included, accepts.
TEST(PasswordDialog, AcceptsOnlyTheExactPasswordAndStaysOpenOtherwise) {
  PasswordDialog dialog(Utf8ToGbk("文件密码"), "Secret", nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("文件密码"));
  EXPECT_EQ(dialog.entry()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.entry()->maxLength(), 20);
  EXPECT_TRUE(dialog.entry()->text().isEmpty()) << "the box opens empty";
  int wrong = 0;
  // Replaced so the test can count the wrong entries.
  dialog.set_on_wrong([&] { ++wrong; });

  dialog.entry()->setText("secret");
  dialog.TryAccept();
  EXPECT_EQ(wrong, 1) << "letter case matters";
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  dialog.entry()->setText("Secret");
  dialog.TryAccept();
  EXPECT_EQ(wrong, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(PasswordDialog, ComparesChineseEntriesInTheirStoredForm) {
  // The password is stored in GBK; the typed Unicode entry is compared in that form, so 口令 typed
  // matches it.
  PasswordDialog dialog("", Utf8ToGbk("口令"), nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("密码")) << "an empty title keeps the form's own";
  dialog.set_on_wrong([] {});
  dialog.entry()->setText(QStringLiteral("口令"));
  dialog.TryAccept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Engine filters are '|'-separated description and pattern pairs ending in "||", and each pair
// becomes one Qt filter joined by ";;"; here a description already carrying its pattern in
// brackets stays as is, Pictures gains " (*.bmp *.jpg)" with the ';' turned into a space, and an
// empty filter stays empty.
TEST(FileFilters, BecomeQtFiltersOnePerPair) {
  struct Case {
    const char* engine;
    const char* qt;
  } cases[] = {
      {"Vexa文件(*.pqn)|*.pqn||", "Vexa文件(*.pqn)"},
      {"Ketto办公组件文件(*.qwd)|*.qwd|文本文件(*.txt)|*.txt||",
       "Ketto办公组件文件(*.qwd);;文本文件(*.txt)"},
      {"Pictures|*.bmp;*.jpg||", "Pictures (*.bmp *.jpg)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtFileFilter(Utf8ToGbk(c.engine)).toStdString(), c.qt) << c.engine;
  }
}

}  // namespace
}  // namespace vantre
