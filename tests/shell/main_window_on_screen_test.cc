// The main window on an X display (the tests run under xvfb-run), driven the way a person drives
// it: text typed into the document, shapes drawn with the mouse and grouped, the "文件" menu's
// 退出, the keys of the window and of the document, with scripted answers to the questions and
// dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/shapes/group_obj.h"
#include "engine/shapes/poly_line.h"
#include "engine/text/editing/text_editor.h"
#include "engine/tools/text_tool.h"
#include "engine/view/table_view.h"
#include "engine/view_core/command_ids.h"
#include "shell/command_bars.h"
#include "shell/main_window.h"
#include "shell/qt_translations.h"
#include "tests/model/scripted_ui.h"
#include "tests/support/cli_info.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

class MainWindowOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display (xvfb-run)";
    SetSettings(&settings_);
    paths_.settings_dir = paths_.data_dir = dir_.path().toStdString();
    paths_.xdg_data_home = dir_.filePath("xdg").toStdString();
  }
  void TearDown() override {
    window_.reset();
    SetSettings(nullptr);
  }

  std::string Path(const char* name) const {
    return dir_.filePath(QString::fromUtf8(name)).toStdString();
  }
  std::vector<uint8_t> Read(const std::string& path) const {
    std::vector<uint8_t> bytes;
    int error = 0;
    ReadWholeFile(path, bytes, error);
    return bytes;
  }
  std::string WriteSample(const char* name) {
    auto doc = samples::MakeMixedTextDocument(2);
    std::string message;
    EXPECT_TRUE(WriteNativeFile(*doc, Path(name), &message)) << message;
    return Path(name);
  }

  // The window shown and active, with the keyboard focus in the document.
  MainWindow& Show(const std::vector<std::string>& words = {}) {
    window_ = std::make_unique<MainWindow>(paths_);
    EXPECT_TRUE(window_->Start(words));
    window_->showNormal();
    window_->setGeometry(20, 20, 1000, 800);
    Settle();
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    View().setFocus();
    Settle();
    return *window_;
  }
  void Settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 && window_->isVisible() &&
           !(window_->windowHandle() && window_->windowHandle()->isExposed())) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  CTableView& View() { return *window_->component().ActiveView(); }
  std::string BodyText() {
    TextEditor& body = View().TextTool().body_editor();
    return GbkToUtf8(body.PlainText(0, body.Length()));
  }
  QAction* FileMenuItem(const char* text) {
    for (QAction* action : window_->file_menu()->actions()) {
      if (action->text() == QString::fromUtf8(text)) return action;
    }
    return nullptr;
  }

  // The menu bar's item that sends `id`, triggered as a click on it does.
  void ChooseMenuItem(int id) {
    for (QMenu* menu : window_->bars().top_menus()) window_->bars().UpdateMenu(*menu);
    for (QAction* action : window_->bars().menu_actions()) {
      if (action->data().toInt() != id) continue;
      ASSERT_TRUE(action->isEnabled()) << id;
      action->trigger();
      Settle();
      return;
    }
    FAIL() << "no menu item sends " << id;
  }
  CTablePage& FirstPage() { return *window_->component().document().SheetAt(0)->PageAt(0); }
  // The view's pixel of a point of the first page (0.1 mm).
  QPoint At(CPoint page) {
    const CPoint device = View().controller().PageToDevice(FirstPage(), page);
    return {device.x, device.y};
  }
  // A drag with the left button from one page point to another, through the middle.
  void Drag(CPoint from, CPoint to) {
    QTest::mousePress(&View(), Qt::LeftButton, {}, At(from));
    QTest::mouseMove(&View(), At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    QTest::mouseMove(&View(), At(to));
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, At(to));
    Settle();
  }
  void Click(CPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseMove(&View(), At(at));
    QTest::mouseClick(&View(), Qt::LeftButton, modifiers, At(at));
    Settle();
  }

  MemorySettings settings_;
  testing::ScriptedUi ui_;
  QTemporaryDir dir_;
  ShellPaths paths_;
  std::unique_ptr<MainWindow> window_;
};

// 退出 after typing into a saved document asks once, with Cancel: Cancel keeps the window and
// the text, No closes it, and the file on disk never changes.
TEST_F(MainWindowOnScreen, ExitAfterTypingAsksOnceAndWritesNothingUnasked) {
  const std::string path = WriteSample("typed.qwd");
  const std::vector<uint8_t> before = Read(path);
  MainWindow& w = Show({path});
  QTest::keyClicks(&View(), QStringLiteral("abc"));
  ASSERT_EQ(w.component().IsModified(), 1);
  QAction* exit = FileMenuItem("退出(&X)");
  ASSERT_NE(exit, nullptr);

  ui_.answers = {Answer::Cancel};
  exit->trigger();
  Settle();
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui_.messages[0]), "文件已被修改，是否保存？");
  EXPECT_TRUE(ui_.cancel_offered[0]);
  EXPECT_TRUE(ui_.save_filters.empty());
  EXPECT_EQ(w.component().IsModified(), 1);
  EXPECT_EQ(Read(path), before);

  ui_.answers = {Answer::No};
  exit->trigger();
  Settle();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ui_.messages.size(), 2u);
  window_.reset();
  EXPECT_EQ(Read(path), before);
}

// Undo and redo keys in the document, Ctrl+O reaching the window's Open from the document, and
// Ctrl+N working in full-screen mode.
TEST_F(MainWindowOnScreen, KeysOfTheDocumentAndTheWindow) {
  MainWindow& w = Show();
  QTest::keyClicks(&View(), QStringLiteral("a"));
  const std::string afterA = BodyText();
  QTest::keyClicks(&View(), QStringLiteral("b"));
  const std::string afterB = BodyText();
  ASSERT_NE(afterA, afterB);
  QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(BodyText(), afterA);
  QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(BodyText(), afterB);

  // Open: the save question (No), then the dialog, which is cancelled; the text stays.
  ui_.answers = {Answer::No};
  QTest::keyClick(&View(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.open_filters.size(), 1u);
  EXPECT_EQ(BodyText(), afterB);
  EXPECT_EQ(w.component().IsModified(), 1);

  w.EnterFullScreen();
  Settle();
  ui_.answers = {Answer::Cancel};
  QTest::keyClick(&View(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(BodyText(), afterB);
  w.LeaveFullScreen();
}

// A letter formatted the way a person does it: typed, selected, Ctrl+B, "小四" typed into the
// size box and entered, Ctrl+E, saved with Ctrl+S; the command-line tool finds all three in the
// file. A size that cannot be stored is refused and changes nothing.
TEST_F(MainWindowOnScreen, FormattedTextIsSavedAsFormatted) {
  MainWindow& w = Show();
  QTest::keyClicks(&View(), QStringLiteral("Letter"));
  QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&View(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(w.bars().button(1, 9)->isChecked());

  QComboBox* size = w.bars().font_size_box();
  QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
  size->lineEdit()->selectAll();
  QTest::keyClicks(size->lineEdit(), QStringLiteral("10.5"));
  QTest::keyClick(size->lineEdit(), Qt::Key_Return);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui_.messages[0]), "设置的字号不合法！");
  EXPECT_EQ(w.component().GetCharFormat().size, 11);
  EXPECT_EQ(size->currentText(), QStringLiteral("五号"));

  size->lineEdit()->selectAll();
  QInputMethodEvent typed(QString(), {});  // Chinese comes through the input method
  typed.setCommitString(QStringLiteral("小四"));
  QApplication::sendEvent(size->lineEdit(), &typed);
  QTest::keyClick(size->lineEdit(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(w.component().GetCharFormat().size, 12);
  EXPECT_EQ(size->currentText(), QStringLiteral("小四号"));
  EXPECT_TRUE(View().hasFocus());
  QTest::keyClick(&View(), Qt::Key_E, Qt::ControlModifier);

  const std::string path = Path("letter.qwd");
  ui_.save_paths = {path};
  QTest::keyClick(&View(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(w.component().IsModified(), 0);

  const testing::CliOutput cli = testing::CliInfo(VANTRE_CLI_PATH, path);
  ASSERT_EQ(cli.status, 0) << cli.output;
  const std::string& info = cli.output;
  EXPECT_NE(info.find("\"Weight\": 700"), std::string::npos) << info;
  EXPECT_NE(info.find("\"FontNum\": 12"), std::string::npos) << info;
  EXPECT_NE(info.find("\"Alignment\": 1"), std::string::npos) << info;
}

// Each object's class and rectangle (children of a group relative to it), and a polyline's points.
std::vector<std::string> Geometry(const std::vector<std::unique_ptr<CBasicObj>>& objects) {
  std::vector<std::string> out;
  for (const auto& o : objects) {
    const CRect r = o->GetRect();
    std::string line = std::string(o->GetClassInfo().name) + " " + std::to_string(r.left) + "," +
                       std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                       std::to_string(r.bottom);
    if (const auto* poly = DynamicCast<CPolyLine>(o.get())) {
      for (CPoint p : poly->points()) line += " " + std::to_string(p.x) + ":" + std::to_string(p.y);
    }
    out.push_back(line);
  }
  return out;
}

// A rectangle, an ellipse and a polyline drawn with the mouse through their menu items, selected
// with Shift-clicks and grouped: one group of three, undone to three objects and redone; saved
// with Ctrl+S and opened again, the group holds the same children in the same places.
TEST_F(MainWindowOnScreen, ShapesDrawnWithTheMouseAreGroupedSavedAndOpenedAgain) {
  MainWindow& w = Show();
  CTablePage& page = FirstPage();

  ChooseMenuItem(cmd::kInsertRectangle);
  Drag({300, 300}, {800, 650});
  ChooseMenuItem(cmd::kInsertEllipse);
  Drag({1000, 300}, {1600, 750});
  ChooseMenuItem(cmd::kInsertPolyline);
  for (CPoint p : {CPoint{300, 900}, CPoint{800, 1150}, CPoint{1300, 900}, CPoint{1800, 1200}})
    Click(p);
  Click({1800, 1200});  // the last point again ends the line
  ASSERT_EQ(page.objects().size(), 3u);
  const std::vector<std::string> drawn = Geometry(page.objects());
  EXPECT_EQ(drawn[0].rfind("CRectangle ", 0), 0u) << drawn[0];
  EXPECT_EQ(drawn[1].rfind("CDrawRect ", 0), 0u) << drawn[1];
  EXPECT_EQ(drawn[2].rfind("CPolyLine ", 0), 0u) << drawn[2];
  const auto* line = DynamicCast<CPolyLine>(page.objects()[2].get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->points().size(), 4u);

  Click({550, 470});
  Click({1300, 520}, Qt::ShiftModifier);
  Click({800, 1150}, Qt::ShiftModifier);
  ASSERT_EQ(View().Selection().size(), 3u);
  ChooseMenuItem(cmd::kGroup);
  ASSERT_EQ(page.objects().size(), 1u);
  const auto* group = DynamicCast<CGroupObj>(page.objects()[0].get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->children().size(), 3u);
  const std::vector<std::string> grouped = Geometry(group->children());

  QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(Geometry(page.objects()), drawn);
  QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  ASSERT_EQ(page.objects().size(), 1u);
  group = DynamicCast<CGroupObj>(page.objects()[0].get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Geometry(group->children()), grouped);
  const CRect groupRect = group->GetRect();

  if (const char* out = std::getenv("VANTRE_SCREENSHOT_DIR")) {
    const QString outDir = QString::fromLocal8Bit(out);
    QDir().mkpath(outDir);
    const QImage image = w.screen()->grabWindow(w.winId()).toImage();
    EXPECT_TRUE(image.save(outDir + QStringLiteral("/main-window-shapes-grouped.png")));
  }

  const std::string path = Path("shapes.qwd");
  ui_.save_paths = {path};
  QTest::keyClick(&View(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(w.component().IsModified(), 0);
  window_.reset();

  Show({path});
  CTablePage& reopened = FirstPage();
  ASSERT_EQ(reopened.objects().size(), 1u);
  const auto* read = DynamicCast<CGroupObj>(reopened.objects()[0].get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetRect(), groupRect);
  EXPECT_EQ(Geometry(read->children()), grouped);
}

// Qt's own texts, such as those of the file dialog, speak Chinese once the editor has loaded Qt's
// translations.
TEST_F(MainWindowOnScreen, FileDialogsSpeakChinese) {
  ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()));
  QFileDialog dialog(nullptr, QString(), dir_.path());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto chinese = [](const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
  };
  for (const QFileDialog::DialogLabel label :
       {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
        QFileDialog::Reject}) {
    EXPECT_TRUE(chinese(dialog.labelText(label))) << dialog.labelText(label).toStdString();
  }
}

}  // namespace
}  // namespace vantre
