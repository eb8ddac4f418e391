// Start-up, settings, command line, close and shutdown of the main window.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/base/gbk.h"
#include "engine/base/ini_file.h"
#include "engine/frame/frame.h"
#include "engine/model/work_form.h"
#include "engine/pictures/bmp_reader.h"
#include "engine/pictures/image.h"
#include "engine/pictures/picture_file.h"
#include "engine/view/table_view.h"
#include "engine/view_core/command_ids.h"
#include "shell/core/document_head.h"
#include "shell/settings/shell_settings.h"
#include "tests/shell/shell_fixture.h"

namespace vantre::testing {
namespace {

std::string U(const std::string& gbk) { return GbkToUtf8(gbk); }

// No settings are written before Started here, so the window asks to be maximised and shows the
// fixed title; each settings key is looked up after Shutdown with its section and key name
// converted to GBK, the encoding the settings file uses.
TEST_F(ShellTest, FirstRunOpensMaximisedAndWritesElevenKeysAtExit) {
  MainWindow& w = Started();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.maximise_requested());
  EXPECT_TRUE(w.state().close_allowed);
  EXPECT_TRUE(w.splash() == nullptr || !w.splash()->isVisible());
  EXPECT_EQ(w.windowTitle().toStdString(), "Vantre编辑器");
  // Tests turn the file association off.
  EXPECT_FALSE(std::filesystem::exists(paths.xdg_data_home));
  // Every handle the window keeps in its state points at the window's own component.
  for (const ComponentInterface& h : w.state().handles) EXPECT_EQ(h.object, &w.component());
  w.Shutdown();
  IniFile ini;
  ASSERT_TRUE(IniFile::Load(paths.settings_file(), ini));
  for (const char* key : kSettingsKeys) {
    EXPECT_TRUE(ini.Get(Utf8ToGbk(kSettingsSection), Utf8ToGbk(key))) << key;
  }
  // Toolbar 1 was shown, so its state goes to the file as 1.
  EXPECT_EQ(ini.GetInt(Utf8ToGbk(kSettingsSection), Utf8ToGbk("工具条1状态"), -1), 1);
  // The bytes on disk must equal Serialize's output exactly, so Shutdown writes the file in that
  // form and nothing else.
  const std::string bytes = ini.Serialize();
  std::vector<uint8_t> onDisk = Read(paths.settings_file());
  EXPECT_EQ(std::string(onDisk.begin(), onDisk.end()), bytes);  // GBK, CRLF
}

TEST_F(ShellTest, SettingsPlaceTheWindowAndHideWhatIsNotOne) {
  IniFile ini = IniFile::Parse("[Other]\r\nkeep=1\r\n");
  ShellSettings s;
  s.toolbars = {2, 1, 1, 1};
  s.horizontal_ruler = 0;
  // A non-zero width places the window at 700 x 500 instead of maximising it.
  s.window = {30, 40, 700, 500};
  WriteShellSettings(ini, s);
  ASSERT_TRUE(ini.Save(paths.settings_file()));

  MainWindow& w = Started();
  EXPECT_FALSE(w.maximise_requested());
  EXPECT_TRUE(w.toolbar1()->isHidden());
  // Horizontal ruler stored as 0 is off; the vertical ruler keeps its default and stays on.
  EXPECT_FALSE(w.component().ShowHorizontalRuler());
  EXPECT_TRUE(w.component().ShowVerticalRuler());
  EXPECT_EQ(w.geometry().size(), QSize(700, 500));
  w.Shutdown();
  IniFile after;
  ASSERT_TRUE(IniFile::Load(paths.settings_file(), after));
  EXPECT_EQ(after.Get("other", "KEEP"), "1");
  EXPECT_EQ(after.GetInt(Utf8ToGbk(kSettingsSection), Utf8ToGbk("工具条1状态"), -1), 0);
  EXPECT_EQ(after.GetInt(Utf8ToGbk(kSettingsSection), Utf8ToGbk("水平标尺"), -1), 0);
}

// With a stored width of 0 the stored values are not used: the window is maximised and toolbar 1
// is shown although its stored state is 0.
TEST_F(ShellTest, ZeroWidthInTheFileMeansDefaults) {
  IniFile ini;
  ShellSettings s;
  s.toolbars = {0, 0, 0, 0};
  s.window = {30, 40, 0, 500};
  WriteShellSettings(ini, s);
  ASSERT_TRUE(ini.Save(paths.settings_file()));
  MainWindow& w = Started();
  EXPECT_TRUE(w.maximise_requested());
  EXPECT_FALSE(w.toolbar1()->isHidden());
}

TEST_F(ShellTest, CommandLineWordsAreJoinedAndOpened) {
  // The file name holds a space; the command line below passes it as the two words Path("a") and
  // "b.qwd", which the window joins with a space to get this path back.
  const std::string path = WriteSample("a b.qwd");
  ASSERT_EQ(WriteProductMark(path), HeadRewrite::Done);
  const std::vector<uint8_t> bytes = Read(path);
  MainWindow& w = Started({Path("a"), "b.qwd"});
  EXPECT_EQ(w.state().current_file, path);
  EXPECT_EQ(w.windowTitle().toStdString(), path);
  EXPECT_EQ(w.component().document().file_name(), path);
  // Opening reads the marked file without writing to it.
  EXPECT_EQ(Read(path), bytes);
  EXPECT_TRUE(ui.messages.empty());
}

// A command-line file that does not open gives one message: the component's reason when it has
// one, else the shell's own; start-up goes on with an empty document.
TEST_F(ShellTest, CommandLineFileThatCannotBeOpened) {
  int error = 0;
  // Four bytes that do not make a document, so opening fails for a reason other than a missing
  // file.
  ASSERT_TRUE(WriteFileAtomically(Path("damaged.qwd"), std::vector<uint8_t>{1, 0, 60, 'x'}, error));
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.qwd", "无法找到该文件。\n请验证给出的路径和文件名是否正确。"},
      {"damaged.qwd", "打开文档失败。"},
      {"missing.xyz", "此类型文件无法打开。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ui.messages.clear();
    // Each case starts its own window; clearing the messages first makes the count of one belong
    // to this case alone.
    MainWindow& w = Started({Path(c.file)});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(U(ui.messages[0]), c.message);
    EXPECT_TRUE(w.state().current_file.empty());
    EXPECT_TRUE(w.isVisible());
  }
}

TEST_F(ShellTest, NullInterfaceStopsTheStart) {
  MainWindow& w = MakeWindow();
  // An interface source that returns an empty interface makes Start fail: the window is never
  // shown and closing stays disallowed.
  w.set_interface_source([](DocumentComponent&) { return ComponentInterface{}; });
  EXPECT_FALSE(w.Start({}));
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.state().close_allowed);
}

// Closing asks once about a modified document, with Yes, No and Cancel, before any dialog: Yes
// saves (under a name chosen then for an untitled document), No closes without writing, and Cancel
// or a save that does not happen keeps the window and the changes.
TEST_F(ShellTest, ClosingAModifiedDocumentAsksOnce) {
  struct Case {
    const char* name;
    bool titled;
    Answer answer;
    std::optional<std::string> chosen;  // the save dialog's answer (untitled documents)
    bool closes;
    bool written;
  } cases[] = {
      {"titled, yes", true, Answer::Yes, {}, true, true},
      {"titled, no", true, Answer::No, {}, true, false},
      {"titled, cancel", true, Answer::Cancel, {}, false, false},
      {"untitled, yes", false, Answer::Yes, "chosen.qwd", true, true},
      {"untitled, yes, dialog cancelled", false, Answer::Yes, std::nullopt, false, false},
      {"untitled, no", false, Answer::No, {}, true, false},
      {"untitled, cancel", false, Answer::Cancel, {}, false, false},
  };
  // n numbers the titled samples so every titled case writes and opens its own file.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        c.titled ? WriteSample("titled" + std::to_string(n++) + ".qwd") : std::string();
    MainWindow& w = c.titled ? Started({path}) : Started();
    // Edit marks the document modified, which is what makes closing ask.
    Edit();
    const std::vector<uint8_t> before = c.titled ? Read(path) : std::vector<uint8_t>();
    ui.messages.clear();
    ui.cancel_offered.clear();
    ui.save_filters.clear();
    // The scripted answer to the close question; save_paths is the save dialog's answer and is
    // given only when the case has one.
    ui.answers = {c.answer};
    if (c.chosen) ui.save_paths = {Path(*c.chosen)};
    EXPECT_EQ(w.OnCloseRequest(), c.closes);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(U(ui.messages[0]), "文件已被修改，是否保存？");
    EXPECT_TRUE(ui.cancel_offered[0]);
    // The save dialog opens, recording one filter, only for an untitled document answered Yes; a
    // titled one is saved to its own path.
    EXPECT_EQ(ui.save_filters.size(), !c.titled && c.answer == Answer::Yes ? 1u : 0u);
    // IsModified returns an int: 0 once the document has been written, 1 otherwise.
    EXPECT_EQ(w.component().IsModified(), c.written ? 0 : 1);
    const std::string target = c.titled ? path : (c.chosen ? Path(*c.chosen) : std::string());
    if (c.written) {
      EXPECT_EQ(w.state().current_file, target);
      const std::vector<uint8_t> bytes = Read(target);
      // A written file starts with the product mark bytes.
      EXPECT_TRUE(std::equal(ProductMark().begin(), ProductMark().end(), bytes.begin()));
    } else if (c.titled) {
      EXPECT_EQ(Read(path), before);
    }
    // Destroying the window runs its shutdown; the check below proves that shutdown did not write
    // a document the user declined to save.
    window.reset();
    if (c.titled && !c.written) {
      EXPECT_EQ(Read(path), before) << "written at shutdown";
    }
  }
}

TEST_F(ShellTest, AnUnmodifiedDocumentClosesWithoutAQuestion) {
  const std::string path = WriteSample("same.qwd");
  MainWindow& w = Started({path});
  // An unmodified document closes at once with no question.
  EXPECT_TRUE(w.OnCloseRequest());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ShellTest, ClosingIsRefusedWhileTemplatesLoad) {
  MainWindow& w = Started();
  // The flag is set directly, standing for template loading in progress; close() is refused with
  // one message and the window stays.
  w.state().templates_loading = true;
  EXPECT_FALSE(w.close());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(U(ui.messages[0]), "载入模板，禁止关闭。");
  EXPECT_TRUE(w.isVisible());
}

// Shutdown writes the settings and never the document: a document left modified there was given
// up in the close question, or the program is ending without one.
TEST_F(ShellTest, ShutdownWritesNoDocument) {
  const std::string path = WriteSample("end.qwd");
  MainWindow& w = Started({path});
  Edit();
  const std::vector<uint8_t> before = Read(path);
  // Shutdown leaves the modified document unwritten: the file bytes, the modified flag (still 1)
  // and the absence of any save dialog all show it.
  w.Shutdown();
  EXPECT_EQ(Read(path), before);
  EXPECT_EQ(w.component().IsModified(), 1);
  EXPECT_TRUE(ui.save_filters.empty());
}

TEST_F(ShellTest, ShutdownWhileMinimisedKeepsTheLastNormalRectangle) {
  IniFile ini;
  ShellSettings s;
  s.window = {30, 40, 640, 480};
  WriteShellSettings(ini, s);
  ASSERT_TRUE(ini.Save(paths.settings_file()));
  MainWindow& w = Started();
  // Minimised before Shutdown; the saved width and height are still 640 and 480, the last normal
  // rectangle, not the minimised window's size.
  w.showMinimized();
  w.Shutdown();
  IniFile after;
  ASSERT_TRUE(IniFile::Load(paths.settings_file(), after));
  EXPECT_EQ(after.GetInt(Utf8ToGbk(kSettingsSection), Utf8ToGbk("启动窗口宽度"), -1), 640);
  EXPECT_EQ(after.GetInt(Utf8ToGbk(kSettingsSection), Utf8ToGbk("启动窗口高度"), -1), 480);
}

TEST_F(ShellTest, FullScreenAndBack) {
  MainWindow& w = Started();
  w.setGeometry(50, 60, 700, 500);
  // Geometry taken before full screen; leaving it must restore exactly this rectangle.
  const QRect before = w.geometry();
  w.EnterFullScreen();
  EXPECT_TRUE(w.in_full_screen());
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(w.toolbar1()->isHidden());
  ASSERT_NE(w.full_screen_button(), nullptr);
  EXPECT_TRUE(w.full_screen_button()->isVisible());
  // Esc in the component leaves full screen.
  ComponentEvent esc;
  // Raised through the component rather than sent as a key press; leaving full screen also
  // restores the frame, toolbar 1 and the geometry.
  esc.code = 15;
  esc.key = 27;
  w.component().Raise(esc);
  EXPECT_FALSE(w.in_full_screen());
  EXPECT_FALSE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(w.toolbar1()->isHidden());
  EXPECT_EQ(w.geometry(), before);
}

TEST(MainWindowEdge, StripAtTheLeftEdge) {
  // For this window, x from 100 to 106 reveals and 107 does not; y 50, the top row, does not,
  // while 60 up to 649, the bottom row, does; 650 and x 99 lie outside.
  const QRect window(100, 50, 800, 600);
  struct Case {
    QPoint at;
    bool reveals;
  };
  for (const Case& c :
       {Case{{100, 60}, true}, Case{{106, 60}, true}, Case{{107, 60}, false}, Case{{99, 60}, false},
        Case{{100, 50}, false}, Case{{100, 649}, true}, Case{{100, 650}, false}}) {
    EXPECT_EQ(MainWindow::AtLeftEdge(c.at, window), c.reveals) << c.at.x() << "," << c.at.y();
  }
}

TEST_F(ShellTest, FileMenuHoldsTheDocumentCommands) {
  MainWindow& w = Started();
  // The menu title keeps its surrounding spaces and the &F accelerator.
  EXPECT_EQ(w.file_menu()->title().toStdString(), " 文件(&F) ");
  std::vector<std::string> items;
  // The caption before the keys the menu shows beside it.
  for (QAction* a : w.file_menu()->actions()) {
    if (!a->isSeparator())
      items.push_back(a->text().section(QLatin1Char('\t'), 0, 0).toStdString());
  }
  for (const char* wanted : {"新建(&N)...", "打开(&O)...", "保存(&S)", "另存为(&A)...",
                             "另存为文本文件", "打印预览(&V)", "打印(&P)...", "退出(&X)"}) {
    EXPECT_NE(std::find(items.begin(), items.end(), wanted), items.end()) << wanted;
  }
  std::vector<std::string> tips;
  for (QAction* a : w.toolbar1()->actions()) {
    // The zoom box sits among the buttons without a tip of its own.
    if (!a->isSeparator() && a->isVisible() && !a->toolTip().isEmpty())
      tips.push_back(a->toolTip().toStdString());
  }
  // Both order and count of the tooltips are checked, so adding or moving a toolbar button changes
  // this list.
  EXPECT_EQ(tips,
            (std::vector<std::string>{"新建", "打开", "保存", "电子邮件", "打印预览", "打印",
                                      "查找", "剪切", "复制", "粘贴", "撤销", "恢复", "插入文字框",
                                      "插入表格", "插入图像", "插入图表", "刷新屏幕", "全屏显示"}));
}

// "置底图": the chosen picture becomes the centred background of the whole page in one undo step;
// a cancelled dialog changes nothing and a file that makes no picture says so.
TEST_F(ShellTest, PageBackgroundItemSetsTheChosenPictureAsOneUndoStep) {
  MainWindow& w = Started();
  // A 2 x 1 bitmap; its bytes are later compared with the picture's bytes.
  const std::vector<uint8_t> bmp = MakeBmp24(2, 1, std::vector<uint8_t>{255, 0, 0, 0, 0, 255});
  int error = 0;
  ASSERT_TRUE(WriteFileAtomically(Path("back.bmp"), bmp, error));
  const std::vector<uint8_t> text{'n', 'o'};
  ASSERT_TRUE(WriteFileAtomically(Path("text.jpg"), text, error));
  // One answer is taken per command, in order: a cancelled dialog, a file that is no picture, then
  // the bitmap.
  ui.open_paths = {std::nullopt, Path("text.jpg"), Path("back.bmp")};
  const CWorkForm& sheet = *w.component().document().current_sheet();

  w.SendCommand(cmd::kAppPageBackground);
  EXPECT_EQ(ui.open_filters.back(), Utf8ToGbk("图片文件（*.jpg;*.bmp;*.gif）|*.jpg;*.bmp;*.gif"));
  EXPECT_EQ(sheet.BackPicture, nullptr);
  EXPECT_TRUE(ui.messages.empty());
  w.SendCommand(cmd::kAppPageBackground);
  EXPECT_EQ(sheet.BackPicture, nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages.back(), Utf8ToGbk(kPictureUnreadableMessage));
  // A picture that could not be read leaves the document unmodified.
  EXPECT_EQ(w.component().IsModified(), 0);

  w.SendCommand(cmd::kAppPageBackground);
  const auto* image = DynamicCast<CImage>(sheet.BackPicture.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->picture().bytes(), bmp);
  EXPECT_EQ(image->picture_mode(), kPictureCentred);
  // The picture's rectangle spans the whole page, from 0,0 to PageWidth, PageHeight.
  EXPECT_EQ(image->GetRect(), (CRect{0, 0, sheet.PageWidth, sheet.PageHeight}));
  EXPECT_EQ(w.component().IsModified(), 1);
  // One undo removes the background and clears the modified flag, so setting it was a single step.
  w.SendCommand(cmd::kEditUndo);
  EXPECT_EQ(sheet.BackPicture, nullptr);
  EXPECT_EQ(w.component().IsModified(), 0);
  w.SendCommand(cmd::kEditRedo);
  ASSERT_NE(DynamicCast<CImage>(sheet.BackPicture.get()), nullptr);
  EXPECT_EQ(DynamicCast<CImage>(sheet.BackPicture.get())->picture().bytes(), bmp);
  EXPECT_EQ(w.component().IsModified(), 1);
}

// No key means two things: where the window and the component's frame both have a key, the
// window's command has it (Ctrl+O opens a file, also with the focus in the document).
TEST_F(ShellTest, EveryKeyMeansOneThing) {
  MainWindow& w = Started();
  std::map<std::string, int> owners;
  // Shortcuts of every enabled action are counted per key text; each key may have only one owner.
  for (const QAction* action : w.findChildren<QAction*>()) {
    if (!action->isEnabled()) continue;
    for (const QKeySequence& key : action->shortcuts()) ++owners[key.toString().toStdString()];
  }
  EXPECT_EQ(owners["Ctrl+O"], 1);
  for (const auto& [key, count] : owners) EXPECT_EQ(count, 1) << key;

  w.activateWindow();
  QApplication::setActiveWindow(&w);
  CTableView* view = w.component().ActiveView();
  ASSERT_NE(view, nullptr);
  // With the focus in the document view, Ctrl+O must still reach the window's open command, which
  // records one open filter.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(ui.open_filters.size(), 1u);
}

// The file keys work in full-screen mode too, where the menu bar is hidden.
TEST_F(ShellTest, FileKeysWorkInFullScreen) {
  MainWindow& w = Started();
  w.EnterFullScreen();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  Edit();
  ui.answers = {Answer::Cancel};
  // The menu bar is hidden here; Ctrl+N on the modified document asks the question (answered
  // Cancel), and Ctrl+S on the untitled document opens the save dialog.
  QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(ui.messages.size(), 1u);
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ui.save_filters.size(), 1u);
}

TEST_F(ShellTest, ExitRunsTheCloseSequence) {
  MainWindow& w = Started();
  Edit();
  ui.answers = {Answer::Cancel};
  // Exit goes through the same close question; Cancel keeps the window shown.
  w.ExitCommand();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace vantre::testing
