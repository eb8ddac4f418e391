// The view on the offscreen platform with a recording frame: zoom and scrolling, protection,
// the object clipboard, the editing commands, keys and the context menus.
#include "engine/view/table_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/filled_obj.h"
#include "engine/text/text_obj.h"
#include "engine/undo/undo_manager.h"
#include "engine/view/virtual_key.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/object_clipboard.h"
#include "engine/view_core/view_host.h"
#include "tests/model/scripted_ui.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

// The frame as the view sees it: it records what the view reports and routes commands back to
// the view the way the frame does (disabled commands dropped).
class RecordingHost : public ViewHost {
 public:
  // One NotifyControl report: the event code, the key, and the text that user menu items carry.
  struct Event {
    int code;
    int key;
    std::string text;
  };

  void RefreshRulers() override {}
  void RefreshCommandStates() override { ++state_refreshes; }
  void NotifyControl(int code, int key, unsigned, const std::string& text) override {
    // Every report is kept in arrival order, so Reported can search them and a test can read the
    // latest with events.back().
    events.push_back({code, key, text});
  }
  int ContextMenuMode() const override { return menu_mode; }
  std::string UserMenuFile() const override { return menu_file; }
  // Every id lands in sent, even when it is dropped. It reaches ExecuteCommand only when the view
  // handles it and UpdateCommand says it is enabled. With no view set, the id is only recorded.
  void SendCommand(int id) override {
    sent.push_back(id);
    if (view && view->HandlesCommand(id) && view->UpdateCommand(id).enabled)
      view->ExecuteCommand(id);
  }

  // Reported is a linear search for any event matching both code and key; order and repeats do not
  // matter.
  bool Reported(int code, int key) const {
    for (const Event& e : events) {
      if (e.code == code && e.key == key) return true;
    }
    return false;
  }

  CTableView* view = nullptr;
  std::vector<Event> events;
  std::vector<int> sent;
  int state_refreshes = 0;
  // Each test picks the mode it needs: the context menu test sets 0 to get no menu, and the user
  // menu test sets 2 to read menu_file.
  int menu_mode = 1;
  std::string menu_file;
};

// Each test gets a fresh document whose first sheet is shown in whole-page zoom in a 1000 x 800
// client area, with the recording host wired back to the view.
class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUi(&ui_);
    doc_.NewDocument();
    sheet_ = doc_.SheetAt(0);
    sheet_->ZoomMode = kZoomWholePage;
    view_ = std::make_unique<CTableView>(nullptr, host_, doc_, *sheet_);
    // The host gets the view before OnInitialUpdate, so any command routed through the host from
    // then on reaches this view instead of only being recorded.
    host_.view = view_.get();
    view_->resize(1000, 800);
    view_->OnInitialUpdate();
    // An object left on the clipboard by an earlier test would enable 57637 here, so every test
    // starts with an empty clipboard.
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    view_.reset();
    SetUi(nullptr);
  }

  CTablePage* Page() { return sheet_->PageAt(0); }
  // The object goes in through the view's controller, then the modified flag is cleared, so each
  // test sees only the changes it makes.
  CBasicObj* AddObject(const CRect& r) {
    CBasicObj* object = Page()->AddObject(&view_->controller(), std::make_unique<CFilledObj>(r));
    doc_.SetModified(false);
    return object;
  }
  // The page point is mapped to client pixels and sent as a press and then a release. The release
  // lists no buttons because none is still held.
  void Click(Qt::MouseButton button, CPoint pagePoint) {
    const CPoint d = view_->PageToDevice(*Page(), pagePoint);
    const QPointF local(d.x, d.y);
    QMouseEvent press(QEvent::MouseButtonPress, local, view_->mapToGlobal(local), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(view_.get(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, view_->mapToGlobal(local), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view_.get(), &release);
  }
  // The wheel turns at the client centre (500, 400). With 120 per notch, -240 is two notches
  // towards the end of the document.
  void Wheel(int delta) {
    QWheelEvent wheel(QPointF(500, 400), QPointF(500, 400), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_.get(), &wheel);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(view_.get(), &event);
  }
  // Enabled asks the view directly, so it shows the command state without going through the host's
  // routing.
  bool Enabled(int id) { return view_->UpdateCommand(id).enabled; }

  SilentUi ui_;
  CVexaData doc_;
  CWorkForm* sheet_ = nullptr;
  RecordingHost host_;
  std::unique_ptr<CTableView> view_;
};

// In a 1000 x 800 client area, whole-page zoom works out to 70 % and two pages to 62 %. The
// checked state of 33094 and 33095 follows the mode, and the mode is stored in the sheet.
TEST_F(TableViewTest, ZoomCommandsAndModes) {
  EXPECT_EQ(view_->zoom_mode(), kZoomWholePage);
  EXPECT_EQ(view_->zoom_percent(), 70);
  EXPECT_TRUE(view_->UpdateCommand(33094).checked);
  host_.SendCommand(33095);
  EXPECT_EQ(view_->zoom_mode(), kZoomTwoPages);
  EXPECT_EQ(view_->zoom_percent(), 62);
  EXPECT_TRUE(view_->UpdateCommand(33095).checked);
  EXPECT_FALSE(view_->UpdateCommand(33094).checked);
  EXPECT_EQ(sheet_->ZoomMode, kZoomTwoPages);
  // Adding 1000 to 62 % leaves the view at 400 %, not 1062 %, and switches it to percent mode.
  view_->SetZoomMode(kZoomAdd, 1000);
  EXPECT_EQ(view_->zoom_mode(), kZoomPercent);
  EXPECT_EQ(view_->zoom_percent(), 400);
  view_->SetZoomMode(9, 50);  // unknown: nothing changes
  EXPECT_EQ(view_->zoom_percent(), 400);
}

// This view is set up before it has a size. grab() makes the pending resize be processed, after
// which the fitting zoom comes out at 70 %.
TEST_F(TableViewTest, FittingZoomsFollowTheSize) {
  RecordingHost host;
  CTableView view(nullptr, host, doc_, *sheet_);
  view.OnInitialUpdate();  // before the frame gave it a size
  view.resize(1000, 800);
  (void)view.grab();  // delivers the resize
  EXPECT_EQ(view.zoom_mode(), kZoomWholePage);
  EXPECT_EQ(view.zoom_percent(), 70);
  view.SetZoomMode(kZoomPercent, 150);
  view.resize(500, 400);
  (void)view.grab();
  EXPECT_EQ(view.zoom_percent(), 150);  // a chosen percent stays
}

// The corner pixel (2, 2) lies on the grey background and the page centre is white. In whole-page
// mode the visible document rect is the entire 2100 x 2970 page.
TEST_F(TableViewTest, PaintsPagesOnTheViewBackground) {
  const QImage image = view_->grab().toImage();
  const CRect page = view_->arrangement().PageRect(0);
  EXPECT_EQ(image.pixelColor(2, 2), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(image.pixelColor(page.Center().x, page.Center().y), QColor(Qt::white));
  EXPECT_EQ(view_->PageOrigin(), page.TopLeft());
  EXPECT_EQ(view_->VisibleDocumentRect(), (CRect{0, 0, 2100, 2970}));
}

// While one page fits whole, there is no vertical bar and the wheel leaves the position at 0. Two
// more pages at 100 % make the bar appear.
TEST_F(TableViewTest, WheelAndPageKeysScrollOnlyWithAVerticalBar) {
  Wheel(-240);
  EXPECT_EQ(view_->arrangement().scroll_position().y, 0);  // one whole page fits: no bar
  sheet_->NewPage();
  sheet_->NewPage();
  view_->SetZoomMode(kZoomPercent, 100);
  ASSERT_TRUE(view_->HasVerticalScrollBar());
  Wheel(-240);  // two notches back: two lines down
  EXPECT_EQ(view_->arrangement().scroll_position().y, 160);
  EXPECT_EQ(view_->verticalScrollBar()->value(), 160);
  // One notch forward takes back one of the two 80-unit lines: 160 - 80 = 80.
  Wheel(120);
  EXPECT_EQ(view_->arrangement().scroll_position().y, 80);
  Wheel(60);  // half a notch does nothing until the other half
  EXPECT_EQ(view_->arrangement().scroll_position().y, 80);
  Wheel(60);
  EXPECT_EQ(view_->arrangement().scroll_position().y, 0);
  // Page Down from the top moves 794 units and is also reported as a key down of kVkNext.
  Key(Qt::Key_PageDown);
  EXPECT_EQ(view_->arrangement().scroll_position().y, 794);
  EXPECT_TRUE(host_.Reported(kEventKeyDown, kVkNext));
  // A bar value past its maximum ends at ScrollRange().cy, and the arrangement follows the bar.
  view_->verticalScrollBar()->setValue(100000);
  EXPECT_EQ(view_->arrangement().scroll_position().y, view_->arrangement().ScrollRange().cy);
  // The thumb tip names the page at a bar value: 0 is the first page and 100000 the third.
  EXPECT_EQ(view_->ThumbTipText(0), Utf8ToGbk("第1页"));
  EXPECT_EQ(view_->ThumbTipText(100000), Utf8ToGbk("第3页"));
}

// A pointer below the 800-pixel client height scrolls down one 80-unit step, and a pointer above
// it scrolls back up. At the top, the position stays at 0.
TEST_F(TableViewTest, DragTimerScrollsTowardsThePointer) {
  sheet_->NewPage();
  view_->SetZoomMode(kZoomPercent, 100);
  view_->OnDragTimer(QPoint(500, 900), Qt::NoModifier);
  EXPECT_EQ(view_->arrangement().scroll_position().y, 80);
  view_->OnDragTimer(QPoint(500, -10), Qt::NoModifier);
  EXPECT_EQ(view_->arrangement().scroll_position().y, 0);
  view_->OnDragTimer(QPoint(500, -10), Qt::NoModifier);  // already at the top
  EXPECT_EQ(view_->arrangement().scroll_position().y, 0);
}

TEST_F(TableViewTest, ReadOnlyProtectionRefusesEdits) {
  CBasicObj* object = AddObject({100, 100, 300, 300});
  view_->Select(object, false);
  host_.SendCommand(57634);  // copying is still allowed
  // Under mode 1 all three commands are disabled. Calling ExecuteCommand directly, past the host's
  // check, also changes nothing, and so do Delete and Right. No message is shown.
  doc_.ProtectMode = 1;
  EXPECT_FALSE(Enabled(57632));
  EXPECT_FALSE(Enabled(57635));
  EXPECT_FALSE(Enabled(57637));
  view_->ExecuteCommand(57632);
  view_->ExecuteCommand(57635);
  view_->ExecuteCommand(57637);
  Key(Qt::Key_Delete);
  Key(Qt::Key_Right);
  EXPECT_EQ(Page()->objects().size(), 1u);
  EXPECT_EQ(object->GetRect().left, 100);
  EXPECT_FALSE(doc_.modified());
  EXPECT_TRUE(ui_.last_message().empty());
}

// Under mode 2, the command 57632 shows the form-fill message and keeps the object.
TEST_F(TableViewTest, FormFillProtectionRefusesDeleteWithItsMessage) {
  CBasicObj* object = AddObject({100, 100, 300, 300});
  view_->Select(object, false);
  doc_.ProtectMode = 2;
  host_.SendCommand(57632);
  EXPECT_EQ(ui_.last_message(), Utf8ToGbk("文档已设置了填表式保护，不能进行删除对象操作。"));
  EXPECT_EQ(Page()->objects().size(), 1u);
  // The message is cleared, so the check after the key proves the Delete key produced it again.
  ui_.ShowMessage("", MessageIcon::Information);
  Key(Qt::Key_Delete);  // an unlocked current object lets the key through to Delete
  EXPECT_EQ(ui_.last_message(), Utf8ToGbk("文档已设置了填表式保护，不能进行删除对象操作。"));
  EXPECT_EQ(Page()->objects().size(), 1u);
  EXPECT_FALSE(view_->Undo().CanUndo());
}

// a is unlocked, b has lock 1 and c has lock 2; all three are copied together.
TEST_F(TableViewTest, CopiedObjectsPasteAtTheLastClickUnlocked) {
  CBasicObj* a = AddObject({100, 100, 300, 200});
  CBasicObj* b = AddObject({400, 300, 500, 400});
  CBasicObj* c = AddObject({600, 100, 700, 200});
  b->SetLock(1);
  c->SetLock(2);
  view_->Select(a, false);
  view_->Select(b, true);
  view_->Select(c, true);
  host_.SendCommand(57634);
  ASSERT_TRUE(ClipboardHasObjects(*QGuiApplication::clipboard()));
  host_.SendCommand(2861);  // selecting objects: the click places no caret
  Click(Qt::LeftButton, {1000, 1500});
  // The point makes a round trip through device pixels at 70 %, so it is only checked to within 4
  // units.
  const CPoint at = view_->last_click_point();
  EXPECT_NEAR(at.x, 1000, 4);
  EXPECT_NEAR(at.y, 1500, 4);
  doc_.SetModified(false);
  ASSERT_TRUE(Enabled(57637));
  host_.SendCommand(57637);
  ASSERT_EQ(Page()->objects().size(), 6u);
  const auto& objects = Page()->objects();
  // The copy of a has its top-left on the click point. The copy of b keeps its offset from a:
  // (400, 300) - (100, 100) = (300, 200).
  EXPECT_EQ(objects[3]->GetRect(), (CRect{at.x, at.y, at.x + 200, at.y + 100}));
  EXPECT_EQ(objects[4]->GetRect(), (CRect{at.x + 300, at.y + 200, at.x + 400, at.y + 300}));
  // The copy of b has its lock 1 cleared, while the copy of c keeps lock 2.
  EXPECT_EQ(objects[4]->GetLock(), 0);
  EXPECT_EQ(objects[5]->GetLock(), 2);  // absolutely locked stays locked
  EXPECT_EQ(view_->Selection().size(), 3u);
  EXPECT_TRUE(doc_.modified());
  // The whole paste is one undo step: 57643 removes all three copies and empties the selection,
  // and 57644 brings them back.
  EXPECT_EQ(view_->Undo().undo_count(), 1u);
  host_.SendCommand(57643);
  EXPECT_EQ(Page()->objects().size(), 3u);
  EXPECT_TRUE(view_->Selection().empty());
  host_.SendCommand(57644);
  EXPECT_EQ(Page()->objects().size(), 6u);
}

TEST_F(TableViewTest, UnreadableClipboardPastesNothing) {
  CBasicObj* a = AddObject({100, 100, 300, 200});
  std::vector<uint8_t> valid = EncodeObjects({a});
  // The inputs are a short byte run, a valid encoding missing its last byte, and a valid encoding
  // with one extra zero byte. All must be refused, so the reader has to use up the data exactly.
  const std::vector<std::vector<uint8_t>> inputs = {
      {0x05, 0x00, 0xFF, 0xFF, 0x01},
      std::vector<uint8_t>(valid.begin(), valid.end() - 1),
      [&] {
        auto extra = valid;
        extra.push_back(0);
        return extra;
      }(),
  };
  for (const auto& bytes : inputs) {
    // The clipboard takes ownership of the QMimeData given to setMimeData, so this allocation is
    // released there.
    auto* mime = new QMimeData;
    mime->setData(kObjectMimeType,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    QGuiApplication::clipboard()->setMimeData(mime);
    ui_.ShowMessage("", MessageIcon::Information);
    host_.SendCommand(57637);
    EXPECT_EQ(ui_.last_message(), UnreadableObjectsMessage());
    EXPECT_EQ(Page()->objects().size(), 1u);
    EXPECT_FALSE(doc_.modified());
    EXPECT_FALSE(view_->Undo().CanUndo());
  }
  // An empty list reads but pastes nothing and changes nothing.
  const std::vector<uint8_t> none = EncodeObjects({});
  auto* mime = new QMimeData;
  mime->setData(kObjectMimeType,
                QByteArray(reinterpret_cast<const char*>(none.data()), none.size()));
  QGuiApplication::clipboard()->setMimeData(mime);
  host_.SendCommand(57637);
  EXPECT_FALSE(doc_.modified());
  // Without the format, Paste is disabled.
  QGuiApplication::clipboard()->setText("text");
  EXPECT_FALSE(Enabled(57637));
}

// With nothing selected, 57643 and 57632 start out disabled.
TEST_F(TableViewTest, SelectAllDeleteUndoRedo) {
  AddObject({100, 100, 300, 200});
  AddObject({400, 100, 500, 200});
  AddObject({100, 400, 300, 500});
  EXPECT_FALSE(Enabled(57643));
  EXPECT_FALSE(Enabled(57632));
  host_.SendCommand(57642);
  EXPECT_EQ(view_->Selection().size(), 3u);
  ASSERT_TRUE(Enabled(57632));
  host_.SendCommand(57632);
  EXPECT_TRUE(Page()->objects().empty());
  EXPECT_TRUE(view_->Selection().empty());
  ASSERT_TRUE(Enabled(57643));
  EXPECT_FALSE(Enabled(57644));
  host_.SendCommand(57643);
  EXPECT_EQ(Page()->objects().size(), 3u);
  EXPECT_TRUE(Enabled(57644));
  host_.SendCommand(57644);
  EXPECT_TRUE(Page()->objects().empty());
  // After the reset the undo history is empty and the select tool (2861) is current again.
  view_->ResetForNewDocument();
  EXPECT_FALSE(Enabled(57643));
  EXPECT_TRUE(view_->UpdateCommand(2861).checked);  // the select tool is the current tool
}

// Right moves the selected object by 2 units (100 to 102) in one undo step. It is reported as a
// key down but not as a ctrl key.
TEST_F(TableViewTest, KeysReportTheirVirtualKeyCodes) {
  CBasicObj* object = AddObject({100, 100, 300, 200});
  view_->Select(object, false);
  Key(Qt::Key_Right);  // moves by MoveStep, one undo step
  EXPECT_EQ(object->GetRect().left, 102);
  EXPECT_EQ(view_->Undo().undo_count(), 1u);
  EXPECT_TRUE(host_.Reported(kEventKeyDown, kVkRight));
  EXPECT_FALSE(host_.Reported(kEventCtrlKey, kVkRight));
  // Ctrl+C is reported both as key down and as ctrl key with 'C', and it sends 57634 through the
  // host.
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(host_.Reported(kEventKeyDown, 'C'));
  EXPECT_TRUE(host_.Reported(kEventCtrlKey, 'C'));
  EXPECT_EQ(host_.sent.back(), 57634);
  // The Control key alone is reported only as a key down.
  Key(Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(host_.Reported(kEventKeyDown, kVkControl));
  EXPECT_FALSE(host_.Reported(kEventCtrlKey, kVkControl));
  // Esc is reported with 27 and empties the selection.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(host_.Reported(kEventKeyDown, 27));
  EXPECT_TRUE(view_->Selection().empty());
  // Caret and selection keys act on the text at once: no command id passes the router for them.
  const size_t sent = host_.sent.size();
  Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(host_.sent.size(), sent);
  EXPECT_TRUE(host_.Reported(kEventKeyDown, kVkLeft));
}

TEST_F(TableViewTest, MouseReportsItsEvents) {
  Click(Qt::LeftButton, {500, 500});
  EXPECT_TRUE(host_.Reported(kEventLButtonDown, 0));
  EXPECT_TRUE(host_.Reported(kEventLButtonUp, 0));
  EXPECT_EQ(view_->CurrentPage(), Page());

  const CPoint d = view_->PageToDevice(*Page(), {500, 500});
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(d.x, d.y),
                  view_->mapToGlobal(QPointF(d.x, d.y)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  doc_.ProtectMode = 1;  // read-only: double clicks do nothing
  QApplication::sendEvent(view_.get(), &dbl);
  EXPECT_FALSE(host_.Reported(kEventLButtonDblClk, 0));
  doc_.ProtectMode = 0;
  QApplication::sendEvent(view_.get(), &dbl);
  EXPECT_TRUE(host_.Reported(kEventLButtonDblClk, 0));
}

// Text is laid out when its page comes into sight, not before.
TEST(TableViewLayoutTest, OnlyPagesInSightAreLaidOut) {
  SilentUi ui;
  SetUi(&ui);
  std::unique_ptr<CVexaData> doc = samples::MakeMixedTextDocument(3);
  CWorkForm& sheet = *doc->SheetAt(0);
  sheet.ZoomMode = kZoomPercent;
  sheet.ZoomPercent = 100;
  for (const auto& page : sheet.pages()) {
    for (const auto& frame : page->text_flow()) frame->needs_first_layout = true;
  }
  RecordingHost host;
  {
    CTableView view(nullptr, host, *doc, sheet);
    view.resize(1000, 800);
    view.OnInitialUpdate();
    ASSERT_EQ(view.zoom_mode(), kZoomPercent);
    EXPECT_TRUE(view.IsPageShown(sheet.PageAt(0)));
    EXPECT_FALSE(view.IsPageShown(sheet.PageAt(2)));
    (void)view.grab();
    EXPECT_FALSE(sheet.PageAt(0)->text_flow().front()->needs_first_layout);
    EXPECT_TRUE(sheet.PageAt(2)->text_flow().front()->needs_first_layout);
    // Arranging again keeps the current page in sight: the last page becomes current, as a click
    // there would make it.
    view.SetCurrentPage(sheet.PageAt(2));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    EXPECT_TRUE(view.IsPageShown(sheet.PageAt(2)));
    (void)view.grab();
    EXPECT_FALSE(sheet.PageAt(2)->text_flow().front()->needs_first_layout);
  }
  SetUi(nullptr);
}

// The presenter records every menu and answers with choose; 0 chooses nothing.
TEST_F(TableViewTest, ContextMenuFollowsTheSelection) {
  std::vector<Menu> shown;
  int choose = 0;
  view_->set_menu_presenter([&](const Menu& menu, QPoint) {
    shown.push_back(menu);
    return choose;
  });
  auto hasItem = [](const Menu& menu, int id) {
    for (const MenuEntry& e : menu) {
      if (e.kind == MenuEntry::Kind::Item && e.id == id) return true;
    }
    return false;
  };
  CBasicObj* a = AddObject({100, 100, 300, 200});
  CBasicObj* b = AddObject({400, 100, 500, 200});
  // With nothing selected, the menu holds 57696, and the right press is reported.
  Click(Qt::RightButton, {1500, 2500});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(hasItem(shown[0], 57696));
  EXPECT_TRUE(host_.Reported(kEventRButtonDown, 0));
  view_->Select(a, false);
  Click(Qt::RightButton, {1500, 2500});
  // One selected object gives a menu with 33158 and without 33159. A second object brings in
  // 33159.
  EXPECT_TRUE(hasItem(shown[1], 33158));
  EXPECT_FALSE(hasItem(shown[1], 33159));
  view_->Select(b, true);
  choose = 57642;
  Click(Qt::RightButton, {1500, 2500});
  EXPECT_TRUE(hasItem(shown[2], 33159));
  // The chosen id goes out through the host like any other command.
  EXPECT_EQ(host_.sent.back(), 57642);
  // Mode 0 shows no menu at all.
  host_.menu_mode = 0;
  Click(Qt::RightButton, {1500, 2500});
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(TableViewTest, UserMenuItemsReportTheirText) {
  int choose = 33901;
  std::vector<Menu> shown;
  view_->set_menu_presenter([&](const Menu& menu, QPoint) {
    shown.push_back(menu);
    return choose;
  });
  host_.menu_mode = 2;
  host_.menu_file = "/nonexistent/menu.txt";
  // A menu file that cannot be opened shows a message naming it, and no menu appears.
  Click(Qt::RightButton, {1500, 2500});
  EXPECT_EQ(ui_.last_message(), Utf8ToGbk("打开菜单文件“/nonexistent/menu.txt”失败！"));
  EXPECT_TRUE(shown.empty());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("menu.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file is GBK text with CRLF line ends and holds two items.
  const std::string content =
      Utf8ToGbk("BEGIN_MENU\r\nMENUITEM \"甲\", 1\r\nMENUITEM \"乙\", 2\r\nEND_MENU\r\n");
  file.write(content.data(), static_cast<qint64>(content.size()));
  file.close();
  host_.menu_file = path.toStdString();
  Click(Qt::RightButton, {1500, 2500});
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size(), 2u);
  ASSERT_FALSE(host_.events.empty());
  EXPECT_EQ(host_.events.back().code, kEventUserMenuItem);
  // The presenter's answer picks the item whose GBK text "乙" is passed on with kEventUserMenuItem.
  EXPECT_EQ(host_.events.back().text, Utf8ToGbk("乙"));
}

// The sheet password command stores what the setting dialog answers in the shown sheet.
TEST_F(TableViewTest, SheetPasswordTakesTheDialogsAnswerAndMarksTheDocument) {
  using Choice = NewPassword::Choice;
  // what labels the case, answer is the dialog's scripted reply, expected is the password the
  // sheet should hold afterwards, and modified says whether the document should be marked.
  struct Case {
    const char* what;
    NewPassword answer;
    std::string expected;
    bool modified;
  } cases[] = {
      {"set", {Choice::Set, "abc"}, "abc", true},
      {"cleared", {Choice::Cleared, {}}, "", true},
      {"cancelled", {Choice::Cancelled, {}}, "old", false},
      // A password the file could not keep never reaches the sheet.
      {"unstorable", {Choice::Set, "\x01x"}, "old", false},
  };
  for (const Case& c : cases) {
    testing::ScriptedUi ui;
    sheet_->SheetPassword = "old";
    doc_.SetModified(false);
    // One scripted answer is queued for the single dialog the command opens; the dialog's title
    // and preset are recorded here.
    ui.new_passwords.push_back(c.answer);
    ASSERT_TRUE(view_->HandlesCommand(cmd::kSheetPassword));
    ASSERT_TRUE(view_->UpdateCommand(cmd::kSheetPassword).enabled);
    view_->ExecuteCommand(cmd::kSheetPassword);
    ASSERT_EQ(ui.new_password_titles.size(), 1u) << c.what;
    EXPECT_EQ(ui.new_password_titles[0], Utf8ToGbk("工作表密码")) << c.what;
    // The dialog is preset with the sheet's current password.
    EXPECT_EQ(ui.new_password_presets[0], "old") << c.what;
    EXPECT_EQ(sheet_->SheetPassword, c.expected) << c.what;
    EXPECT_EQ(doc_.modified(), c.modified) << c.what;
  }
}

// In both protected modes the command is disabled, and calling it directly opens no dialog and
// changes nothing.
TEST_F(TableViewTest, SheetPasswordIsRefusedWhileTheDocumentIsProtected) {
  for (int mode : {1, 2}) {
    testing::ScriptedUi ui;
    doc_.ProtectMode = mode;
    sheet_->SheetPassword = "old";
    doc_.SetModified(false);
    ui.new_passwords.push_back({NewPassword::Choice::Cleared, {}});
    EXPECT_FALSE(view_->UpdateCommand(cmd::kSheetPassword).enabled) << mode;
    view_->ExecuteCommand(cmd::kSheetPassword);
    EXPECT_TRUE(ui.new_password_titles.empty()) << mode;
    EXPECT_EQ(sheet_->SheetPassword, "old") << mode;
    EXPECT_FALSE(doc_.modified()) << mode;
  }
  // Protection is switched off again after the loop.
  doc_.ProtectMode = 0;
}

}  // namespace
}  // namespace vantre
