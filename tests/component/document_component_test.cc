// The component's command set: the document commands with and without a window, page pictures,
// the null handle, the view commands' forwarding and their argument rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "component/component_commands.h"
#include "component/document_component.h"
#include "engine/base/app_settings.h"
#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/frame/frame.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/table/table_frame.h"
#include "engine/text/text_obj.h"
#include "engine/tools/text_tool.h"
#include "engine/undo/undo_manager.h"
#include "engine/view/table_view.h"
#include "engine/view_controller/text_format_access.h"
#include "tests/model/scripted_ui.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

// ScriptedUi records the dialogs that were asked for (open_filters) and the messages shown
// (messages), and answers dialogs from its scripted lists (protections, password_entries, infos,
// symbols, colours). owned_window is declared after component, so the window is destroyed before
// the component that made it.
class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The settings object is a member, so TearDown removes it from SetSettings before the fixture
    // destroys it.
    SetSettings(&settings);
  }
  void TearDown() override { SetSettings(nullptr); }

  std::string Path(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  // A native file of `pages` pages of mixed text.
  std::string WriteSample(const std::string& name, int pages) {
    auto doc = samples::MakeMixedTextDocument(pages);
    std::string message;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
    // the path is returned even when the write fails.
    EXPECT_TRUE(WriteNativeFile(*doc, Path(name), &message)) << message;
    return Path(name);
  }
  // Makes the control's window and gives it a size so the view exists.
  void MakeWindow() {
    // The window has no parent, so owned_window takes ownership and deletes it.
    QWidget* window = component.CreateWindow(nullptr);
    owned_window.reset(window);
    window->resize(800, 600);
  }

  MemorySettings settings;
  testing::ScriptedUi ui;
  QTemporaryDir dir;
  DocumentComponent component;
  std::unique_ptr<QWidget> owned_window;
};

TEST_F(ComponentTest, HeadlessOpenSaveAndCopy) {
  const std::string source = WriteSample("source.qwd", 2);
  ASSERT_EQ(component.OpenDocument(source), 1);
  // This description is taken before any changes, so later reopened files can be compared with it.
  const std::string before = samples::DescribeDocument(component.document());
  EXPECT_EQ(component.document().file_name(), source);
  EXPECT_EQ(component.IsModified(), 0);

  // A copy leaves the document's own path and modified flag alone.
  component.document().SetModified();
  ASSERT_EQ(component.SaveDocumentCopy(Path("copy.qwd")), 1);
  EXPECT_EQ(component.document().file_name(), source);
  EXPECT_EQ(component.IsModified(), 1);

  // A save makes the path the document's own and clears the modified flag.
  std::vector<int> events;
  component.set_event_handler([&](const ComponentEvent& e) { events.push_back(e.code); });
  ASSERT_EQ(component.SaveDocument(Path("saved.qwd")), 1);
  // A save raises 9 and then 10; the failed-save test sees only 9, so 9 is raised before the write
  // and 10 only after it succeeds.
  EXPECT_EQ(events, (std::vector<int>{9, 10}));
  EXPECT_EQ(component.document().file_name(), Path("saved.qwd"));
  EXPECT_EQ(component.IsModified(), 0);

  for (const char* name : {"copy.qwd", "saved.qwd"}) {
    DocumentComponent again;
    ASSERT_EQ(again.OpenDocument(Path(name)), 1) << name;
    // Both the copy and the saved file reopen to the same description as the source.
    EXPECT_EQ(samples::DescribeDocument(again.document()), before) << name;
  }
}

TEST_F(ComponentTest, FailedSaveRaisesOnlyTheEventBefore) {
  std::vector<int> events;
  component.set_event_handler([&](const ComponentEvent& e) { events.push_back(e.code); });
  // The folder does not exist, so the write fails and SaveDocument answers 0.
  EXPECT_EQ(component.SaveDocument(Path("no/such/folder/x.qwd")), 0);
  EXPECT_EQ(events, (std::vector<int>{9}));
}

TEST_F(ComponentTest, OpenFlagsDecideTheDialog) {
  // The path empty and flag A omitted: the open dialog (cancelled here); flag A given: no dialog.
  EXPECT_EQ(component.OpenDocument(""), 0);
  // open_filters grows once for each open dialog requested; ScriptedUi cancels it, so OpenDocument
  // returns 0. The count staying at 1 below shows that the second call asked for no dialog.
  EXPECT_EQ(ui.open_filters.size(), 1u);
  EXPECT_EQ(component.OpenDocument("", "", false), 0);
  EXPECT_EQ(ui.open_filters.size(), 1u);
}

TEST_F(ComponentTest, NullHandleIsAnErrorResult) {
  // A default-constructed ComponentInterface is the null handle, and GetInterface gives a handle
  // that is not null.
  const ComponentInterface null;
  EXPECT_EQ(DocumentComponent::IsNullInterface(null), 1);
  EXPECT_EQ(DocumentComponent::IsNullInterface(component.GetInterface()), 0);
  const std::vector<std::function<int()>> calls = {
      [&] { return component.InsertObject(null, 17); },
      [&] { return component.GetPageCount(null); },
      [&] { return component.ExportPageImage(null, Path("x.bmp"), 1, 100, false); },
      [&] { return component.InsertSheet(null, 0); },
      [&] { return component.LockSelection(null, 1); },
      [&] { return component.HasSelection(null); },
      [&] { return component.InsertRow(null); },
      [&] { return component.SetTrackRevisions(null, 1); },
      [&] { return component.SetCellKind(null, "a", 1); },
  };
  // messages is cleared before each call, so each command must show exactly one message of its own
  // and return kNullInterface.
  for (size_t i = 0; i < calls.size(); ++i) {
    ui.messages.clear();
    EXPECT_EQ(calls[i](), kNullInterface) << i;
    ASSERT_EQ(ui.messages.size(), 1u) << i;
    EXPECT_EQ(GbkToUtf8(ui.messages[0]), "指定的接口为空!");
  }
  // GetCellValue answers with a string, so the null handle gives an empty one; the refused
  // SetTrackRevisions left the flag at 0.
  EXPECT_EQ(component.GetCellValue(null, "a"), "");
  EXPECT_EQ(component.document().DocumentInfo().TrackRevisions, 0);
}

// No window was made, so there is no view: commands answer 0, the zoom reads 100, the character
// format reads the default size 11 and its face, and InsertSheet added no sheet.
TEST_F(ComponentTest, WithoutAViewCommandsAndQueriesGiveZero) {
  const ComponentInterface h = component.GetInterface();
  EXPECT_EQ(component.Undo(), 0);
  EXPECT_EQ(component.InsertObject(h, 17), 0);
  EXPECT_EQ(component.InsertSheet(h, 0), 0);
  EXPECT_EQ(component.GetZoom(), 100);
  const CharFormatRecord format = component.GetCharFormat();
  EXPECT_EQ(format.size, 11);
  EXPECT_EQ(GbkToUtf8(format.face), "宋体");
  EXPECT_EQ(component.document().SheetCount(), 1);
}

TEST_F(ComponentTest, SizeCodesAndValidSizes) {
  struct Case {
    int32_t code;
    int32_t points;
  };
  // Per these cases, code 0 gives 42 points, negative codes -8, -9 and -14 give 12, 11 and 5, a
  // positive 10 stays 10, and -15 falls back to 11.
  for (const Case& c :
       {Case{0, 42}, Case{-8, 12}, Case{-9, 11}, Case{-14, 5}, Case{10, 10}, Case{-15, 11}}) {
    EXPECT_EQ(PointsOfSizeCode(c.code), c.points) << c.code;
  }
  // Accepted sizes include 0, 5 through 747 and codes -1 through -14; 1 to 4, 748 and -15 are
  // refused.
  for (int32_t size : {0, 5, 747, -1, -14}) EXPECT_TRUE(IsValidFontSize(size)) << size;
  for (int32_t size : {1, 4, 748, -15}) EXPECT_FALSE(IsValidFontSize(size)) << size;
  CharFormatRecord record;
  record.size = 4;
  // Even without a window, the size 4 is refused with one message.
  component.SetCharFormat(record);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui.messages[0]), "设置的字号不合法！");
}

TEST_F(ComponentTest, ExportPageImage) {
  ASSERT_EQ(component.OpenDocument(WriteSample("pages.qwd", 2)), 1);
  const ComponentInterface h = component.GetInterface();
  const int pages = component.GetPageCount(h);
  ASSERT_GE(pages, 2);
  // Page 0, a page past the last one and an empty path all answer 0.
  EXPECT_EQ(component.ExportPageImage(h, Path("zero.bmp"), 0, 100, false), 0);
  EXPECT_EQ(component.ExportPageImage(h, Path("above.bmp"), pages + 1, 100, false), 0);
  EXPECT_EQ(component.ExportPageImage(h, "", 1, 100, false), 0);

  // Written as BMP whatever the extension; the scale is clamped to 10 … 400.
  ASSERT_EQ(component.ExportPageImage(h, Path("page.png"), 1, 100, false), 1);
  QImage plain(QString::fromStdString(Path("page.png")), "BMP");
  ASSERT_FALSE(plain.isNull());
  // At scale 100 the page is about 794 pixels wide; scale 1 is raised to 10, which gives about a
  // tenth of that width.
  EXPECT_NEAR(plain.width(), 794, 2);
  ASSERT_EQ(component.ExportPageImage(h, Path("small.bmp"), 1, 1, false), 1);
  EXPECT_NEAR(QImage(QString::fromStdString(Path("small.bmp"))).width(), 79, 2);

  ASSERT_EQ(component.ExportPageImage(h, Path("mirror.bmp"), 1, 100, true), 1);
  QImage mirrored(QString::fromStdString(Path("mirror.bmp")));
  // The mirror flag flips the image left to right: flipping it back matches the plain image once
  // both are in the same pixel format.
  EXPECT_EQ(mirrored.mirrored(true, false), plain.convertToFormat(mirrored.format()));

  EXPECT_EQ(component.ExportPageImage(h, Path("no/folder/page.bmp"), 1, 100, false), 0);
  ASSERT_FALSE(ui.messages.empty());
  // The failure message is the path followed by " : Write file error!", the same text the CLI
  // checks for its page-image refusal.
  EXPECT_EQ(GbkToUtf8(ui.messages.back()), Path("no/folder/page.bmp") + " : Write file error!");
}

TEST_F(ComponentTest, WindowShowsTheSameDocument) {
  ASSERT_EQ(component.OpenDocument(WriteSample("shown.qwd", 3)), 1);
  MakeWindow();
  ASSERT_NE(component.frame(), nullptr);
  // The frame shows the component's own document object, not a copy: the addresses match.
  EXPECT_EQ(&component.frame()->document(), &component.document());
  ASSERT_NE(component.ActiveView(), nullptr);
}

TEST_F(ComponentTest, ZoomOnlyBetween10And400) {
  MakeWindow();
  ASSERT_NE(component.ActiveView(), nullptr);
  component.SetZoom(150);
  EXPECT_EQ(component.GetZoom(), 150);
  EXPECT_EQ(component.ActiveView()->zoom_mode(), 1);  // a plain percent
  // 9 and 401 are outside the range and leave 150; 10 is the lower bound and is accepted.
  component.SetZoom(9);
  component.SetZoom(401);
  EXPECT_EQ(component.GetZoom(), 150);
  component.SetZoom(10);
  EXPECT_EQ(component.GetZoom(), 10);
}

TEST_F(ComponentTest, SheetCommandsByPlace) {
  MakeWindow();
  const ComponentInterface h = component.GetInterface();
  // 1 ("before") does nothing; 0 appends, 2 goes after the current sheet.
  EXPECT_EQ(component.InsertSheet(h, 1), 0);
  EXPECT_EQ(component.PasteSheet(h, 1), 0);
  // Both calls with place 1 answer 0 and leave one sheet; the two inserts below bring it to three
  // and set the modified flag.
  EXPECT_EQ(component.document().SheetCount(), 1);
  EXPECT_EQ(component.InsertSheet(h, 0), 1);
  EXPECT_EQ(component.InsertSheet(h, 2), 1);
  EXPECT_EQ(component.document().SheetCount(), 3);
  EXPECT_EQ(component.IsModified(), 1);
}

TEST_F(ComponentTest, ProtectionRefusesRoutedCommands) {
  MakeWindow();
  const ComponentInterface h = component.GetInterface();
  // ProtectMode 1 makes the routed InsertSheet answer 0 and leaves the sheet count alone.
  component.document().ProtectMode = 1;
  EXPECT_EQ(component.InsertSheet(h, 0), 0);
  EXPECT_EQ(component.document().SheetCount(), 1);
}

TEST_F(ComponentTest, RulerPropertiesReachTheFrame) {
  // Set before the window exists, the ruler choice is kept and applied when the frame is made;
  // once the frame exists, the setter reaches it directly and the getter reflects it.
  component.SetShowHorizontalRuler(false);
  MakeWindow();
  EXPECT_FALSE(component.frame()->horizontal_ruler_shown());
  component.SetShowVerticalRuler(false);
  EXPECT_FALSE(component.frame()->vertical_ruler_shown());
  EXPECT_FALSE(component.ShowVerticalRuler());
}

TEST_F(ComponentTest, ArgumentsOutsideTheirTablesDoNothing) {
  MakeWindow();
  const ComponentInterface h = component.GetInterface();
  // Each call passes a value beyond the end of its table (or -1, or an empty cell name) and
  // answers 0.
  EXPECT_EQ(component.InsertObject(h, -1), 0);
  EXPECT_EQ(component.InsertObject(h, 27), 0);
  EXPECT_EQ(component.InsertColumn(h, 3), 0);
  EXPECT_EQ(component.FillCells(h, 4), 0);
  EXPECT_EQ(component.SetCellVerticalAlignment(h, "", 3), 0);
}

TEST_F(ComponentTest, TypingIntoACellGoesThroughTheDocumentsFormulas) {
  MakeWindow();
  CTableView* window = component.ActiveView();
  ASSERT_NE(window, nullptr);
  SheetController& view = window->controller();
  auto grid = std::make_unique<CTableFrame>(CRect{200, 200, 800, 400}, 2, 2);
  CTableCell* sum = grid->CellAt(0, 0);
  CTableCell* reader = grid->CellAt(0, 1);
  // Each cell already shows what its formula computes, so the commit below must recompute both of
  // them.
  sum->Formula = "1+2";
  sum->ReplaceText("3");
  reader->Formula = "A1*10";
  reader->ReplaceText("30");
  component.document().SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(grid));
  std::vector<ComponentEvent> events;
  component.set_event_handler([&](const ComponentEvent& e) { events.push_back(e); });

  CTextTool& tool = view.TextTool();
  // Starting an edit on a cell raises event 12, with the cell's formula in text and its shown text
  // in text2.
  tool.EditObject(view, sum);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, 12);
  EXPECT_EQ(events[0].text, "1+2");
  EXPECT_EQ(events[0].text2, "3");

  tool.SelectAll();
  // Typing replaces the selected text, and EditObject with nullptr ends the edit: the leading = is
  // moved into Formula, the cell shows 10, and reader, which reads A1, becomes 100.
  for (char c : std::string("=2*5")) tool.OnChar(view, static_cast<uint8_t>(c));
  tool.EditObject(view, nullptr);
  EXPECT_EQ(sum->GetText(), "10");
  EXPECT_EQ(sum->Formula, "2*5");
  EXPECT_EQ(reader->GetText(), "100");
}

TEST_F(ComponentTest, TableQueriesAndStructureCommandsFollowTheCurrentTable) {
  MakeWindow();
  const ComponentInterface h = component.GetInterface();
  SheetController& view = component.ActiveView()->controller();
  auto made = std::make_unique<CTableFrame>(CRect{200, 200, 400, 300}, 2, 2);
  CTableFrame* table = made.get();
  component.document().SheetAt(0)->PageAt(0)->AddObject(nullptr, std::move(made));
  EXPECT_EQ(component.IsTableCurrent(h), 0);
  // Selecting the table makes it current, but with no active cell there is no single cell, so
  // DeleteRow answers 0.
  view.Select(table, false);
  EXPECT_EQ(component.IsTableCurrent(h), 1);
  EXPECT_EQ(component.HasSingleCell(h), 0);
  EXPECT_EQ(component.DeleteRow(h), 0);
  table->activeCell = table->CellAt(1, 1);
  table->selectedCells = {table->activeCell};
  EXPECT_EQ(component.HasSingleCell(h), 1);
  EXPECT_EQ(component.CanDeleteRow(h), 1);
  // Inserting a row and a column grows the 2 by 2 table to 3 by 3, and DeleteColumn takes it back
  // to two columns.
  EXPECT_EQ(component.InsertRow(h), 1);
  EXPECT_EQ(component.InsertColumn(h, 1), 1);
  EXPECT_EQ(table->RowCount(), 3);
  EXPECT_EQ(table->ColumnCount(), 3);
  EXPECT_EQ(component.DeleteColumn(h), 1);
  EXPECT_EQ(table->ColumnCount(), 2);
  // Two selected cells form a range, which CanDeleteRow refuses; merging them gives one cell as
  // wide as the whole table, 200 to 400.
  table->selectedCells = {table->CellAt(0, 0), table->CellAt(0, 1)};
  EXPECT_EQ(component.HasCellRange(h), 1);
  EXPECT_EQ(component.CanDeleteRow(h), 0);
  EXPECT_EQ(component.MergeCells(h), 1);
  EXPECT_EQ(table->CellAt(0, 0)->GetRect().Width(), 200);
}

TEST_F(ComponentTest, RevisionTrackingFlag) {
  const ComponentInterface h = component.GetInterface();
  EXPECT_EQ(component.IsTrackingRevisions(h), 0);
  component.SetTrackRevisions(h, 1);
  EXPECT_EQ(component.IsTrackingRevisions(h), 1);
}

}  // namespace
}  // namespace vantre

namespace vantre {
namespace {

// The format keys as a user presses them in the control's window, and the format operations.
// The dialogs' operations answer as the control's callers expect: ProtectDocument 0 only when the
// protection's password was not given, a cancelled dialog still 1; the symbol typed at the caret.
TEST_F(ComponentTest, DocumentDialogOperations) {
  // Before a window exists, all three dialog operations answer 0.
  EXPECT_EQ(component.ProtectDocument(), 0) << "without a view";
  EXPECT_EQ(component.ShowDocumentInfo(), 0);
  EXPECT_EQ(component.InsertSymbol(), 0);
  MakeWindow();
  CVexaData& doc = component.document();

  // No protection is scripted, so the dialog is cancelled; it still answers 1 and leaves the mode
  // at 0.
  EXPECT_EQ(component.ProtectDocument(), 1) << "cancelled";
  EXPECT_EQ(doc.ProtectMode, 0);
  ui.protections = {ProtectionChoice{kFormFillProtection, "pw"}};
  EXPECT_EQ(component.ProtectDocument(), 1);
  EXPECT_EQ(doc.ProtectMode, kFormFillProtection);
  // Removing the protection asks for the password; with no scripted entry the prompt is cancelled
  // and 0 is returned. With "pw" given, the no-protection choice then clears the mode.
  EXPECT_EQ(component.ProtectDocument(), 0) << "the password prompt cancelled";
  ui.password_entries = {"pw"};
  ui.protections = {ProtectionChoice{kNoProtection, ""}};
  EXPECT_EQ(component.ProtectDocument(), 1);
  EXPECT_EQ(doc.ProtectMode, 0);

  DocumentInfoChoice info;
  info.title = "Q3";
  info.version = 1.0;
  ui.infos = {info};
  EXPECT_EQ(component.ShowDocumentInfo(), 1);
  EXPECT_EQ(doc.DocumentInfo().Title, "Q3");

  ui.symbols = {Utf8ToGbk("№")};
  EXPECT_EQ(component.InsertSymbol(), 1);
  // The symbol is typed at the caret, which is in the first text column of the first page.
  EXPECT_EQ(GbkToUtf8(doc.SheetAt(0)->PageAt(0)->text_flow().front()->GetText()), "№");
}

// Each test starts with the window shown and active, the view focused, and "abc" typed into it, so
// there is text to format.
class ComponentFormatTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    MakeWindow();
    owned_window->show();
    QApplication::setActiveWindow(owned_window.get());
    view = component.ActiveView();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("abc"));
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(view, static_cast<Qt::Key>(key), modifiers);
  }
  CTableView* view = nullptr;
};

TEST_F(ComponentFormatTest, FormatKeysReachTheSelection) {
  // Ctrl+A selects the typed text, so every key below applies to all of it.
  Key(Qt::Key_A, Qt::ControlModifier);
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool()> done;
  } cases[] = {
      {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, [&] { return component.GetCharFormat().bold; }},
      {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, [&] { return component.GetCharFormat().italic; }},
      {"Ctrl+U", Qt::Key_U, Qt::ControlModifier,
       [&] { return component.GetCharFormat().underline; }},
      {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, [&] { return component.GetAlignment() == 1; }},
      {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, [&] { return component.GetAlignment() == 2; }},
      {"Ctrl+L", Qt::Key_L, Qt::ControlModifier, [&] { return component.GetAlignment() == 0; }},
      {"Ctrl+J", Qt::Key_J, Qt::ControlModifier, [&] { return component.GetAlignment() == 3; }},
      {"Alt+T", Qt::Key_T, Qt::AltModifier, [&] { return component.GetScript() == 1; }},
      {"Alt+B", Qt::Key_B, Qt::AltModifier, [&] { return component.GetScript() == 2; }},
      {"Ctrl+]", Qt::Key_BracketRight, Qt::ControlModifier,
       [&] { return component.GetCharFormat().size == 12; }},  // 五号 to 小四号
      {"Ctrl+[", Qt::Key_BracketLeft, Qt::ControlModifier,
       [&] { return component.GetCharFormat().size == 11; }},
  };
  for (const Case& c : cases) {
    const size_t steps = view->Undo().undo_count();
    Key(c.key, c.modifiers);
    EXPECT_TRUE(c.done()) << c.what;
    // Each format key must add exactly one undo step.
    EXPECT_EQ(view->Undo().undo_count(), steps + 1) << c.what;
  }
  const int indent = component.GetFirstLineIndent();
  // Ctrl+M only has to change the indent; the new value is not checked.
  Key(Qt::Key_M, Qt::ControlModifier);
  EXPECT_NE(component.GetFirstLineIndent(), indent);
}

TEST_F(ComponentFormatTest, OperationsReadAndSetTheFormatAtTheCaret) {
  Key(Qt::Key_A, Qt::ControlModifier);
  CharFormatRecord record;
  record.bold = 1;
  record.strikeout = 1;
  record.size = -8;  // 小四号
  record.face = Utf8ToGbk("黑体");
  const size_t steps = view->Undo().undo_count();
  component.SetCharFormat(record);
  EXPECT_EQ(view->Undo().undo_count(), steps + 1);
  CharFormatRecord read = component.GetCharFormat();
  EXPECT_EQ(read.bold, 1);
  EXPECT_EQ(read.italic, 0);
  EXPECT_EQ(read.strikeout, 1);
  // The size code -8 reads back as 12 points, and the fields left unset stay 0.
  EXPECT_EQ(read.size, 12);
  EXPECT_EQ(GbkToUtf8(read.face), "黑体");

  // An invalid size leaves the size and says so; the other fields are applied.
  record.size = 4;
  record.italic = 1;
  component.SetCharFormat(record);
  EXPECT_EQ(component.GetCharFormat().size, 12);
  EXPECT_EQ(component.GetCharFormat().italic, 1);
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(GbkToUtf8(ui.messages.back()), "设置的字号不合法！");

  component.SetShading(1);
  EXPECT_EQ(component.GetShading(), 1);
  component.SetAlignment(4);
  // Alignment 4 is accepted; 5 is refused and leaves 4.
  EXPECT_EQ(component.GetAlignment(), 4);
  component.SetAlignment(5);  // none such
  EXPECT_EQ(component.GetAlignment(), 4);
  component.SetFirstLineIndent(0);
  EXPECT_EQ(component.GetFirstLineIndent(), 0);
  component.SetFirstLineIndent(1);
  EXPECT_EQ(component.GetFirstLineIndent(), 1);
  component.SetScript(1);
  EXPECT_EQ(component.GetScript(), 1);
  // A colour value is applied directly; 1 opens the colour dialog, which the scripted nullopt
  // cancels, so no undo step is added.
  component.ChooseTextColour(0x00FF00);
  EXPECT_EQ(FormatAtCaret(view->controller()).FontColor, 0x00FF00u);
  ui.colours = {std::nullopt};
  const size_t before = view->Undo().undo_count();
  component.ChooseTextColour(1);  // the dialog, cancelled
  EXPECT_EQ(view->Undo().undo_count(), before);
  EXPECT_EQ(component.GrowFont(), 1);
  // GrowFont takes the 12-point text to 14.
  EXPECT_EQ(component.GetCharFormat().size, 14);

  // Read-only protection changes nothing.
  component.document().ProtectMode = 1;
  component.SetAlignment(1);
  // ProtectMode 1 leaves the alignment at 4.
  EXPECT_EQ(component.GetAlignment(), 4);
}

TEST_F(ComponentFormatTest, FontNamesOfferTheDocumentFacesFirstAndEachNameOnce) {
  const std::vector<std::string> names = component.GetFontNames();
  ASSERT_GE(names.size(), 4u);
  for (const char* face : {"宋体", "黑体", "楷体", "仿宋"}) {
    // Each of the four faces must be among the first eight names offered.
    EXPECT_NE(std::find(names.begin(), names.begin() + 8, Utf8ToGbk(face)), names.begin() + 8)
        << face;
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // After sorting, no two neighbours are equal, so each name appears only once.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  for (const std::string& name : names) EXPECT_EQ(name.find("711"), std::string::npos);
}

}  // namespace
}  // namespace vantre
