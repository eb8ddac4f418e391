// "快速输入菜单数据" over a real MenuData.ini: the lists show the file, and each button's change is
// in the file as soon as its prompt is answered.
#include "platform/widgets/quick_input_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "engine/base/gbk.h"

namespace vantre {
namespace {

// Answers the next modal prompt once it shows: `answer` fills it in and closes it.
void WhenPromptShows(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [answer] {
    if (QWidget* prompt = QApplication::activeModalWidget()) answer(prompt);
  });
}

void TypeAndAccept(QWidget* prompt, const QString& text) {
  prompt->findChild<QLineEdit*>()->setText(text);
  static_cast<QDialog*>(prompt)->accept();
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

TEST(QuickInputMenuDialog, ListsFollowTheFileAndEachChangeIsWrittenAtOnce) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantre-qi-dialog";
  std::filesystem::remove_all(dir);
  QuickInputMenus menus((dir / "MenuData.ini").string());
  ASSERT_EQ(menus.AddType(Utf8ToGbk("部门")), QuickInputMenus::Change::Done);
  ASSERT_EQ(menus.SetRawEntries(Utf8ToGbk("部门"), Utf8ToGbk("|开发部|市场部|")),
            QuickInputMenus::Change::Done);

  QuickInputMenuDialog dialog(menus);
  EXPECT_EQ(Items(dialog.types()), QStringList{QStringLiteral("部门")});
  EXPECT_TRUE(Items(dialog.entries()).isEmpty());
  dialog.types()->setCurrentRow(0);
  EXPECT_EQ(Items(dialog.entries()),
            (QStringList{QStringLiteral("开发部"), QStringLiteral("市场部")}));

  // A new type is added last and selected, with no entries yet.
  WhenPromptShows([](QWidget* prompt) { TypeAndAccept(prompt, QStringLiteral("职务")); });
  dialog.AddType();
  EXPECT_EQ(menus.MenuTypes(), (std::vector<std::string>{Utf8ToGbk("部门"), Utf8ToGbk("职务")}));
  EXPECT_EQ(dialog.types()->currentRow(), 1);
  // Its entries are edited as their raw text.
  WhenPromptShows([](QWidget* prompt) {
    EXPECT_TRUE(prompt->findChild<QLineEdit*>()->text().isEmpty());
    TypeAndAccept(prompt, QStringLiteral("|经理|主管|"));
  });
  dialog.EditEntries();
  EXPECT_EQ(Items(dialog.entries()), (QStringList{QStringLiteral("经理"), QStringLiteral("主管")}));

  // A refused name says why and adds nothing.
  WhenPromptShows([](QWidget* prompt) {
    TypeAndAccept(prompt, QStringLiteral("a|b"));
    WhenPromptShows([](QWidget* message) {
      EXPECT_NE(qobject_cast<QMessageBox*>(message), nullptr);
      static_cast<QDialog*>(message)->accept();
    });
  });
  dialog.AddType();
  EXPECT_EQ(menus.MenuTypes().size(), 2u);

  // Deleting asks first; No keeps the type, Yes removes it and its entries.
  dialog.types()->setCurrentRow(0);
  WhenPromptShows(
      [](QWidget* prompt) { static_cast<QMessageBox*>(prompt)->button(QMessageBox::No)->click(); });
  dialog.DeleteType();
  EXPECT_EQ(menus.MenuTypes().size(), 2u);
  WhenPromptShows([](QWidget* prompt) {
    static_cast<QMessageBox*>(prompt)->button(QMessageBox::Yes)->click();
  });
  dialog.DeleteType();
  EXPECT_EQ(menus.MenuTypes(), std::vector<std::string>{Utf8ToGbk("职务")});
  EXPECT_TRUE(menus.RawEntries(Utf8ToGbk("部门")).empty());
  EXPECT_EQ(Items(dialog.types()), QStringList{QStringLiteral("职务")});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantre
