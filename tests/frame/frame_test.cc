/*
 * Drives a COFrame built with light test panes through its commands, and checks the document, the
 * sheet tabs, the panes and the dialogs afterwards. The fixture installs MemorySettings and clears
 * the clipboard before each test. The ScriptedUi member records messages, icons, password prompts
 * and dialog presets, and answers from the replies each test queues. Commands go through Send and
 * Query, which let the active view claim an id first, then fall back to the frame's own handlers
 * and to hooks set with SetCommandHook. Sheet names are held in GBK, so tests convert with G and
 * GbkToUtf8 when comparing.
 */
#include "engine/frame/frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/frame/rename_sheet_dialog.h"
#include "engine/frame/ruler_bar.h"
#include "engine/frame/sheet_tabs.h"
#include "engine/io/document_session.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/view_core/command_ids.h"
#include "engine/view_core/sheet_clipboard.h"
#include "tests/frame/frame_test_panes.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

using testing::PaneLog;
using testing::ScriptedUi;
using testing::TestPanes;

// The model stores sheet names and messages as GBK bytes, so UTF-8 literals must be converted
// before they are compared or assigned.
std::string G(const char* utf8) { return Utf8ToGbk(utf8); }

class FrameTest : public ::testing::Test {
 protected:
  // log is declared before frame, so it already exists when the factory from TestPanes captures
  // it. Settings are installed only in the body, after the frame is built.
  FrameTest() : frame(TestPanes(log)) {
    SetSettings(&settings);
    // A sheet copied by an earlier test would otherwise still be on the clipboard and would enable
    // the paste commands.
    QGuiApplication::clipboard()->clear();
    // A fixed size gives the layout test known edges to compare against.
    frame.resize(900, 700);
  }
  // Clears the global settings pointer so that it does not outlive the settings member it points
  // to.
  ~FrameTest() override { SetSettings(nullptr); }

  CVexaData& doc() { return frame.document(); }
  // Sheet names in tab order, in UTF-8.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& sheet : doc().sheets()) names.push_back(GbkToUtf8(sheet->SheetName));
    return names;
  }
  std::string CurrentName() { return GbkToUtf8(doc().current_sheet()->SheetName); }
  // Three sheets "工作表1", "工作表2", "工作表3", the first shown.
  void MakeThreeSheets() {
    // The document starts with one sheet, so two appends make three. Each insert shows the new
    // sheet, which is why sheet 0 is shown again afterwards.
    frame.Send(cmd::kInsertSheetAtEnd);
    frame.Send(cmd::kInsertSheetAtEnd);
    frame.ShowSheet(0);
    // Clearing the flag lets a test prove that the command it sends is what marks the document.
    doc().SetModified(false);
  }

  MemorySettings settings;
  ScriptedUi ui;
  PaneLog log;
  COFrame frame;
};

TEST_F(FrameTest, StartsWithTheFirstSheetShownInTheFirstPane) {
  EXPECT_EQ(doc().SheetCount(), 1);
  ASSERT_NE(frame.active_pane(), nullptr);
  EXPECT_EQ(frame.PaneIdOfSheet(0), cmd::kPaneFirst);
  EXPECT_EQ(log.initial_updates, 1);
  EXPECT_EQ(frame.sheet_tabs()->names(), QStringList{QStringLiteral("工作表1")});
}

// shown_before is the sheet current when the command is sent, names is the expected tab order, and
// shown_after is the index where the new sheet lands and is shown.
struct InsertCase {
  const char* what;
  int command;
  int shown_before;
  std::vector<std::string> names;
  int shown_after;
};

TEST_F(FrameTest, InsertsSheetsAtEndBeforeAndAfterTheCurrentOne) {
  // The new sheet is always named 工作表4, the next number after three sheets, whatever its position.
  // For example, "before the second" puts it at index 1 and pushes 工作表2 and 工作表3 one place right.
  const InsertCase cases[] = {
      {"at the end", cmd::kInsertSheetAtEnd, 0, {"工作表1", "工作表2", "工作表3", "工作表4"}, 3},
      {"before the second",
       cmd::kInsertSheetBefore,
       1,
       {"工作表1", "工作表4", "工作表2", "工作表3"},
       1},
      {"after the first",
       cmd::kInsertSheetAfter,
       0,
       {"工作表1", "工作表4", "工作表2", "工作表3"},
       1},
      {"after the last appends",
       cmd::kInsertSheetAfter,
       2,
       {"工作表1", "工作表2", "工作表3", "工作表4"},
       3},
      {"before the first",
       cmd::kInsertSheetBefore,
       0,
       {"工作表4", "工作表1", "工作表2", "工作表3"},
       0},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting the document and letting the frame catch up makes every case start again from one
    // sheet.
    doc().NewDocument();
    frame.SyncWithDocument();
    MakeThreeSheets();
    ASSERT_TRUE(frame.ShowSheet(c.shown_before));
    EXPECT_TRUE(frame.Send(c.command));
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(frame.current_sheet(), c.shown_after);
    EXPECT_EQ(CurrentName(), "工作表4");
    // The newly shown sheet takes over the first pane id.
    EXPECT_EQ(frame.PaneIdOfSheet(c.shown_after), cmd::kPaneFirst);
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(frame.sheet_tabs()->count(), 4);
    EXPECT_EQ(frame.sheet_tabs()->currentIndex(), c.shown_after);
  }
}

TEST_F(FrameTest, SheetCommandsAreDisabledAndDoNothingWhileProtected) {
  MakeThreeSheets();
  // With a sheet on the clipboard, the paste commands can fail only because of the protection
  // mode.
  ASSERT_TRUE(frame.Send(cmd::kCopySheet));
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    doc().ProtectMode = mode;
    for (int id : {cmd::kInsertSheetAtEnd, cmd::kInsertSheetBefore, cmd::kInsertSheetAfter,
                   cmd::kPasteSheetAtEnd, cmd::kPasteSheetBefore, cmd::kPasteSheetAfter,
                   cmd::kDeleteSheet, cmd::kRenameSheet}) {
      EXPECT_FALSE(frame.Query(id).enabled) << id;
      EXPECT_FALSE(frame.Send(id)) << id;
    }
    // Called directly (the insert message), it still refuses.
    EXPECT_FALSE(frame.InsertSheet(SheetPlace::AtEnd));
    EXPECT_FALSE(frame.RenameSheetTo(G("新名")));
    EXPECT_EQ(doc().SheetCount(), 3);
    // A refusal under protection is silent: no message box is shown.
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(FrameTest, DeletingShowsTheNeighbourAndAsksFirst) {
  struct DeleteCase {
    const char* what;
    int shown;
    std::vector<std::string> left;
    std::string shown_after;
  };
  // Deleting sheet 0 shows the sheet that becomes the new first; any other deletion shows the
  // sheet just before it.
  const DeleteCase cases[] = {
      {"the first of three shows the new first", 0, {"工作表2", "工作表3"}, "工作表2"},
      {"the middle one shows the one before", 1, {"工作表1", "工作表3"}, "工作表1"},
      {"the last shows the one before it", 2, {"工作表1", "工作表2"}, "工作表2"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    doc().NewDocument();
    frame.SyncWithDocument();
    MakeThreeSheets();
    ASSERT_TRUE(frame.ShowSheet(c.shown));
    ui.messages.clear();
    // One Yes answers the confirmation prompt that is checked below.
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(frame.Send(cmd::kDeleteSheet));
    EXPECT_EQ(ui.messages, std::vector<std::string>{G("真的要删除工作表？")});
    EXPECT_EQ(Names(), c.left);
    EXPECT_EQ(CurrentName(), c.shown_after);
    EXPECT_EQ(frame.PaneIdOfSheet(frame.current_sheet()), cmd::kPaneFirst);
    // The active pane must display the document's current sheet, not a view of the deleted one.
    EXPECT_EQ(&frame.active_pane()->sheet(), doc().current_sheet());
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(frame.sheet_tabs()->count(), 2);
  }
}

TEST_F(FrameTest, DeleteRefusedLeavesEverything) {
  MakeThreeSheets();
  ASSERT_TRUE(frame.ShowSheet(1));
  // Answered No.
  frame.Send(cmd::kDeleteSheet);
  EXPECT_EQ(doc().SheetCount(), 3);
  // The neighbour has a password and the prompt is cancelled: nothing is deleted.
  doc().SheetAt(0)->SheetPassword = "pw";
  ui.answers = {Answer::Yes};
  EXPECT_FALSE(frame.DeleteSheet());
  EXPECT_EQ(ui.password_titles, std::vector<std::string>{G("工作表密码")});
  EXPECT_EQ(Names(), (std::vector<std::string>{"工作表1", "工作表2", "工作表3"}));
  EXPECT_EQ(frame.current_sheet(), 1);
  // The refused delete leaves the modified flag as MakeThreeSheets set it.
  EXPECT_FALSE(doc().modified());
  // With the right password it goes.
  ui.answers = {Answer::Yes};
  ui.password_entries = {"pw"};
  EXPECT_TRUE(frame.Send(cmd::kDeleteSheet));
  EXPECT_EQ(Names(), (std::vector<std::string>{"工作表1", "工作表3"}));
  // Sheet 1 is gone and sheet 0, whose password was given, is now current.
  EXPECT_EQ(frame.current_sheet(), 0);
}

TEST_F(FrameTest, DeleteIsDisabledForTheOnlySheet) {
  // The single sheet of a new document cannot be deleted, and the refusal asks no question.
  EXPECT_FALSE(frame.Query(cmd::kDeleteSheet).enabled);
  EXPECT_FALSE(frame.Send(cmd::kDeleteSheet));
  EXPECT_TRUE(ui.messages.empty());
  frame.Send(cmd::kInsertSheetAtEnd);
  EXPECT_TRUE(frame.Query(cmd::kDeleteSheet).enabled);
}

struct RenameCase {
  const char* what;
  std::string name;  // GBK
  bool accepted;
};

TEST_F(FrameTest, RenameRefusesUnsafeAndDuplicateNames) {
  frame.Send(cmd::kInsertSheetAtEnd);
  // Gives the other sheet an ASCII name so that the duplicate checks can vary its letter case.
  doc().SheetAt(1)->SheetName = "Abc";
  frame.ShowSheet(0);
  const RenameCase cases[] = {
      {"a plain new name", G("收入表"), true},
      {"a slash", "a/b", false},
      {"a backslash", "a\\b", false},
      {"two dots", "..", false},
      {"two dots inside", "a..b", false},
      {"a control character", "a\tb", false},
      {"a line break", "a\nb", false},
      {"another sheet's name in other letter case", "ABC", false},
      {"another sheet's name exactly", "Abc", false},
      // Its second byte is 0x5C, the code of "\", inside one double-byte character.
      {"a character whose second byte looks like a backslash", G("乗"), true},
      {"its own name in other letter case", "ABCD", true},
      {"then lower case", "abcd", true},
  };
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(c.what);
    ui.messages.clear();
    // Taken again for each case, because an accepted case renames sheet 0 and the next dialog must
    // be preset with that new name.
    const std::string before = doc().SheetAt(0)->SheetName;
    // Replaces the rename dialog: the callback checks the name it is preset with and returns the
    // case's name as the user's entry.
    frame.set_ask_sheet_name([&](const std::string& current) {
      EXPECT_EQ(current, before);
      return std::optional<std::string>(c.name);
    });
    // Send reports that the command ran even when the name is refused, so only the name and the
    // messages tell the outcomes apart.
    EXPECT_EQ(frame.Send(cmd::kRenameSheet), true);  // the command ran either way
    if (c.accepted) {
      EXPECT_EQ(doc().SheetAt(0)->SheetName, c.name);
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(frame.sheet_tabs()->tabText(0).toStdString(), GbkToUtf8(c.name));
    } else {
      EXPECT_EQ(doc().SheetAt(0)->SheetName, before);
      ASSERT_EQ(ui.messages.size(), 1u);
      // Each refused name gives exactly one warning.
      EXPECT_EQ(ui.icons.back(), MessageIcon::Warning);
    }
  }
  // A cancelled dialog or an empty name changes nothing and says nothing.
  ui.messages.clear();
  const std::string kept = doc().SheetAt(0)->SheetName;
  // An empty optional stands for a cancelled dialog, and the next callback returns an empty name.
  frame.set_ask_sheet_name([](const std::string&) { return std::optional<std::string>(); });
  frame.Send(cmd::kRenameSheet);
  frame.set_ask_sheet_name([](const std::string&) { return std::optional<std::string>(""); });
  frame.Send(cmd::kRenameSheet);
  EXPECT_EQ(doc().SheetAt(0)->SheetName, kept);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FrameTest, RenameMovesTheSheetDataFileWithinItsFolder) {
  namespace fs = std::filesystem;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path root = dir.path().toStdString();
  // The data folder is the document's name with its extension replaced by .files, and each sheet's
  // data file inside it is the sheet name plus .mdb.
  doc().set_file_name((root / "doc.qwd").string());
  const fs::path files = root / "doc.files";
  fs::create_directories(files);
  std::ofstream(files / "工作表1.mdb") << "records";

  // The file 工作表1.mdb follows the sheet and becomes 收入.mdb.
  EXPECT_TRUE(frame.RenameSheetTo(G("收入")));
  EXPECT_FALSE(fs::exists(files / "工作表1.mdb"));
  EXPECT_TRUE(fs::exists(files / "收入.mdb"));

  // A data file already under the new name is never overwritten; the rename is refused.
  std::ofstream(files / "支出.mdb") << "other";
  EXPECT_FALSE(frame.RenameSheetTo(G("支出")));
  EXPECT_EQ(doc().SheetAt(0)->SheetName, G("收入"));
  EXPECT_TRUE(fs::exists(files / "收入.mdb"));
  // The refusal explains itself with a single message, and the old file stays where it was.
  ASSERT_EQ(ui.messages.size(), 1u);

  // Without a data file the name simply changes.
  fs::remove(files / "收入.mdb");
  EXPECT_TRUE(frame.RenameSheetTo(G("成本")));
  // Renaming never creates a data file when there was none.
  EXPECT_FALSE(fs::exists(files / "成本.mdb"));
}

TEST_F(FrameTest, PasteIsDisabledWithoutASheetOnTheClipboard) {
  for (int id : {cmd::kPasteSheetAtEnd, cmd::kPasteSheetBefore, cmd::kPasteSheetAfter}) {
    // The clipboard was cleared by the fixture, so there is nothing to paste.
    EXPECT_FALSE(frame.Query(id).enabled) << id;
    EXPECT_FALSE(frame.Send(id)) << id;
  }
  // QClipboard takes ownership of the mime data it is given, so the object is not deleted here.
  auto* text = new QMimeData;
  text->setText(QStringLiteral("工作表"));
  QGuiApplication::clipboard()->setMimeData(text);
  // Plain text is not enough: paste needs data in the work-form mime type.
  EXPECT_FALSE(frame.Query(cmd::kPasteSheetAtEnd).enabled);
  EXPECT_EQ(doc().SheetCount(), 1);
  EXPECT_FALSE(doc().modified());
}

TEST_F(FrameTest, CopiedSheetPastesAsANewSheetWithItsContent) {
  doc().current_sheet()->PageWidth = 1480;
  // Adding a page gives the copy a second page, so PageCount shows that the pages travelled with
  // it.
  doc().current_sheet()->NewPage();
  ASSERT_TRUE(frame.Send(cmd::kCopySheet));
  ASSERT_TRUE(frame.Query(cmd::kPasteSheetAfter).enabled);
  ASSERT_TRUE(frame.Send(cmd::kPasteSheetAfter));
  ASSERT_EQ(doc().SheetCount(), 2);
  const CWorkForm& pasted = *doc().SheetAt(1);
  // The pasted sheet gets the next free name and its own SheetId, and it belongs to this document.
  EXPECT_EQ(GbkToUtf8(pasted.SheetName), "工作表2");
  EXPECT_EQ(pasted.PageWidth, 1480);
  EXPECT_EQ(pasted.PageCount(), 2);
  EXPECT_EQ(pasted.document(), &doc());
  EXPECT_NE(pasted.SheetId, doc().SheetAt(0)->SheetId);
  EXPECT_EQ(frame.current_sheet(), 1);
  EXPECT_TRUE(doc().modified());
}

TEST_F(FrameTest, CorruptClipboardSheetIsRefusedWithAMessage) {
  std::vector<uint8_t> good = WriteSheetBytes(*doc().current_sheet());
  // The inputs are no bytes, four bytes that are not a sheet, and the first half of a valid
  // serialization.
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      {0xFF, 0xFF, 0xFF, 0xFF},
      std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
  };
  for (const auto& bytes : inputs) {
    SCOPED_TRACE(bytes.size());
    ui.messages.clear();
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kWorkFormMimeType),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);
    // Query only sees that the work-form format is present; the bytes are checked when the paste
    // runs.
    ASSERT_TRUE(frame.Query(cmd::kPasteSheetAtEnd).enabled);
    frame.Send(cmd::kPasteSheetAtEnd);
    EXPECT_EQ(doc().SheetCount(), 1);
    EXPECT_FALSE(doc().modified());
    ASSERT_EQ(ui.messages.size(), 1u);
    // Every broken input ends in one error message, with no sheet added and the document left
    // unmodified.
    EXPECT_EQ(ui.icons.back(), MessageIcon::Error);
  }
}

TEST_F(FrameTest, ShowingASheetAsksForItsPasswordAndCancelKeepsTheCurrentOne) {
  MakeThreeSheets();
  doc().SheetAt(1)->SheetPassword = "secret";
  // Cancelled (no entry), then a click on its tab cancelled too.
  EXPECT_FALSE(frame.ShowSheet(1));
  // A tab click goes through the same password check. The tabs jump back to sheet 0 when it fails.
  frame.sheet_tabs()->setCurrentIndex(1);
  EXPECT_EQ(frame.current_sheet(), 0);
  EXPECT_EQ(frame.sheet_tabs()->currentIndex(), 0);
  EXPECT_EQ(ui.password_titles, (std::vector<std::string>{G("工作表密码"), G("工作表密码")}));
  // F6 with the password.
  ui.password_entries = {"secret"};
  EXPECT_TRUE(frame.Send(cmd::kNextSheet));
  EXPECT_EQ(frame.current_sheet(), 1);
  EXPECT_EQ(frame.sheet_tabs()->currentIndex(), 1);
  // F5 back to the first; the first view kept its own window and now carries the first pane id.
  const int madeBefore = log.made;
  EXPECT_TRUE(frame.Send(cmd::kPreviousSheet));
  EXPECT_EQ(frame.current_sheet(), 0);
  EXPECT_EQ(log.made, madeBefore);
  EXPECT_EQ(frame.PaneIdOfSheet(0), cmd::kPaneFirst);
  EXPECT_NE(frame.PaneIdOfSheet(1), cmd::kPaneFirst);
  // Sheet 1 keeps its own pane under another id; -1 means a sheet has no pane.
  EXPECT_NE(frame.PaneIdOfSheet(1), -1);
  // Previous is disabled on the first sheet, and Next on the last.
  EXPECT_FALSE(frame.Query(cmd::kPreviousSheet).enabled);
  // A tab click on a sheet without a password.
  frame.sheet_tabs()->setCurrentIndex(2);
  EXPECT_EQ(frame.current_sheet(), 2);
  EXPECT_FALSE(frame.Query(cmd::kNextSheet).enabled);
}

TEST_F(FrameTest, ActivatesSheetsByNameIgnoringCase) {
  frame.Send(cmd::kInsertSheetAtEnd);
  doc().SheetAt(1)->SheetName = "Budget";
  frame.ShowSheet(0);
  EXPECT_TRUE(frame.ActivateSheetByName("BUDGET"));
  EXPECT_EQ(frame.current_sheet(), 1);
  EXPECT_FALSE(frame.ActivateSheetByName("missing"));
  // A missing name gives one warning and leaves sheet 1 current.
  EXPECT_EQ(ui.messages, std::vector<std::string>{G("工作表不存在!")});
  EXPECT_EQ(ui.icons.back(), MessageIcon::Warning);
  EXPECT_EQ(frame.current_sheet(), 1);
}

TEST_F(FrameTest, CommandsGoToTheViewFirstAndDisabledOnesAreDropped) {
  // The view claims the insert command: the frame's own handler does not run.
  log.view_commands[cmd::kInsertSheetAtEnd] = {};
  EXPECT_TRUE(frame.Send(cmd::kInsertSheetAtEnd));
  EXPECT_EQ(log.ran, std::vector<int>{cmd::kInsertSheetAtEnd});
  EXPECT_EQ(doc().SheetCount(), 1);
  // A view command reported disabled is dropped.
  log.view_commands[cmd::kEditUndo] = {.enabled = false};
  // A command the view reports disabled is neither run nor passed on to the frame.
  EXPECT_FALSE(frame.Send(cmd::kEditUndo));
  EXPECT_EQ(log.ran.size(), 1u);
  // The view passes: the frame's table applies.
  log.view_commands.clear();
  EXPECT_TRUE(frame.Send(cmd::kInsertSheetAtEnd));
  EXPECT_EQ(doc().SheetCount(), 2);
  // The view host's SendCommand takes the same path.
  static_cast<ViewHost&>(frame).SendCommand(cmd::kPreviousSheet);
  EXPECT_EQ(frame.current_sheet(), 0);
}

TEST_F(FrameTest, CommandsOfOtherPartsRunThroughHooksAndAreDisabledWithout) {
  // Print setup belongs to no handler in the frame, so it stays disabled until a hook is set.
  EXPECT_FALSE(frame.Query(cmd::kPrintSetup).enabled);
  EXPECT_FALSE(frame.Send(cmd::kPrintSetup));
  int ran = 0;
  frame.SetCommandHook(cmd::kPrintSetup, [&] { ++ran; });
  EXPECT_TRUE(frame.Send(cmd::kPrintSetup));
  EXPECT_EQ(ran, 1);
}

TEST_F(FrameTest, FilePasswordTakesTheDialogsAnswerAndMarksTheDocument) {
  using Choice = NewPassword::Choice;
  struct Case {
    const char* what;
    NewPassword answer;
    std::string expected;
    bool modified;
  } cases[] = {
      {"set", {Choice::Set, G("a口令")}, G("a口令"), true},
      // The file keeps no password that starts beyond ASCII: the dialog does not close with one.
      {"unstorable", {Choice::Set, G("新口令")}, "old", false},
      {"cleared", {Choice::Cleared, {}}, "", true},
      {"cancelled", {Choice::Cancelled, {}}, "old", false},
  };
  for (const Case& c : cases) {
    // The recorded titles and presets are cleared, so index 0 always belongs to this case.
    ui.new_password_titles.clear();
    ui.new_password_presets.clear();
    doc().FilePassword = "old";
    doc().SetModified(false);
    // One answer is queued for each case. The dialog is preset with the current password "old"
    // every time.
    ui.new_passwords.push_back(c.answer);
    EXPECT_TRUE(frame.Query(cmd::kFilePassword).enabled) << c.what;
    EXPECT_TRUE(frame.Send(cmd::kFilePassword)) << c.what;
    ASSERT_EQ(ui.new_password_titles.size(), 1u) << c.what;
    EXPECT_EQ(ui.new_password_titles[0], G("文件密码")) << c.what;
    EXPECT_EQ(ui.new_password_presets[0], "old") << c.what;
    EXPECT_EQ(doc().FilePassword, c.expected) << c.what;
    EXPECT_EQ(doc().modified(), c.modified) << c.what;
  }
}

TEST_F(FrameTest, DocumentInformationIsOpenUnderEveryProtectionAndWritesOnOk) {
  for (const int mode : {0, 1, 2}) {
    doc().ProtectMode = mode;
    EXPECT_TRUE(frame.Query(cmd::kFileInfo).enabled) << mode;
  }
  doc().ProtectMode = 0;
  doc().DocumentInfo().Author = "me";
  doc().SetModified(false);
  DocumentInfoChoice answer;
  answer.title = "T";
  answer.author = "me";
  answer.version = 2.0;
  // The first dialog is cancelled and changes nothing; the second returns answer.
  ui.infos = {std::nullopt, answer};
  EXPECT_TRUE(frame.Send(cmd::kFileInfo));
  EXPECT_EQ(doc().DocumentInfo().Title, "");
  EXPECT_FALSE(doc().modified());
  EXPECT_TRUE(frame.Send(cmd::kFileInfo));
  ASSERT_EQ(ui.info_presets.size(), 2u);
  // The second dialog was preset with the author already stored in the document.
  EXPECT_EQ(ui.info_presets[1].author, "me");
  EXPECT_EQ(doc().DocumentInfo().Title, "T");
  // The stored Version is compared as a float against the double given in the answer.
  EXPECT_FLOAT_EQ(doc().DocumentInfo().Version, 2.0f);
  EXPECT_TRUE(doc().modified());
}

TEST_F(FrameTest, ProtectionTakesEffectOnTheCommandsAndOnlyItsPasswordLiftsIt) {
  EXPECT_TRUE(frame.Query(cmd::kInsertSheetAtEnd).enabled);
  // Chooses read-only protection with password "pw"; the document is then marked modified.
  ui.protections = {ProtectionChoice{kReadOnlyProtection, "pw"}};
  EXPECT_TRUE(frame.Send(cmd::kProtectDocument));
  EXPECT_EQ(doc().ProtectMode, kReadOnlyProtection);
  EXPECT_TRUE(doc().modified());
  EXPECT_FALSE(frame.Query(cmd::kInsertSheetAtEnd).enabled);
  // The protect command stays enabled, since it is the only way to lift the protection.
  EXPECT_TRUE(frame.Query(cmd::kProtectDocument).enabled) << "the way out stays open";

  ui.password_entries = {"wrong"};
  ui.protections = {ProtectionChoice{kNoProtection, ""}};
  frame.Send(cmd::kProtectDocument);
  EXPECT_EQ(doc().ProtectMode, kReadOnlyProtection);
  // The wrong password stops the command before the dialog opens, so the no-protection choice
  // queued above is not used.
  EXPECT_EQ(ui.protection_presets.size(), 1u) << "a wrong password never reaches the dialog";

  // The correct password opens the dialog, which now takes the unused no-protection choice and
  // clears both the mode and the password.
  ui.password_entries = {"pw"};
  frame.Send(cmd::kProtectDocument);
  EXPECT_EQ(doc().ProtectMode, kNoProtection);
  EXPECT_EQ(doc().ProtectPassword, "");
  EXPECT_TRUE(frame.Query(cmd::kInsertSheetAtEnd).enabled);
}

TEST_F(FrameTest, NewOnAnUnmodifiedDocumentAsksNothingAndLeavesOneSheet) {
  MakeThreeSheets();
  // Sheet 0's password is never asked for, though the frame ends up showing index 0 of the new
  // document.
  doc().SheetAt(0)->SheetPassword = "pw";
  ASSERT_TRUE(frame.ShowSheet(2));
  doc().SetModified(false);
  EXPECT_TRUE(frame.Send(cmd::kFileNew));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.password_titles.empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"工作表1"});
  EXPECT_EQ(frame.current_sheet(), 0);
  ASSERT_NE(frame.active_pane(), nullptr);
  EXPECT_EQ(&frame.active_pane()->sheet(), doc().SheetAt(0));
  EXPECT_EQ(frame.PaneIdOfSheet(0), cmd::kPaneFirst);
  EXPECT_EQ(frame.sheet_tabs()->count(), 1);
  EXPECT_FALSE(doc().modified());
  // Views of the old sheets are gone once control returns to the event loop.
  QApplication::processEvents();
  EXPECT_EQ(frame.PaneOfSheet(1), nullptr);
}

TEST_F(FrameTest, NewOnAModifiedDocumentAsksToSaveFirst) {
  frame.Send(cmd::kInsertSheetAtEnd);
  ASSERT_TRUE(doc().modified());
  ui.answers = {Answer::No};
  EXPECT_TRUE(frame.Send(cmd::kFileNew));
  // The save question carries the Question icon. Answering No discards the changes and leaves one
  // sheet.
  EXPECT_EQ(ui.messages, std::vector<std::string>{G("文档已修改，是否保存？")});
  EXPECT_EQ(ui.icons.back(), MessageIcon::Question);
  EXPECT_EQ(doc().SheetCount(), 1);
}

TEST_F(FrameTest, RulerTogglesAreRecordedInTheProfile) {
  // Both rulers start out shown, so their menu items start out checked.
  EXPECT_TRUE(frame.Query(cmd::kHorizontalRuler).checked);
  EXPECT_TRUE(frame.Send(cmd::kHorizontalRuler));
  EXPECT_FALSE(frame.horizontal_ruler_shown());
  EXPECT_FALSE(frame.Query(cmd::kHorizontalRuler).checked);
  EXPECT_EQ(settings.GetInt("BarState", "HorRuler", -1), 0);
  // Toggling one ruler writes both keys under BarState, as 0 or 1.
  EXPECT_EQ(settings.GetInt("BarState", "VerRuler", -1), 1);
  EXPECT_TRUE(frame.Send(cmd::kVerticalRuler));
  EXPECT_EQ(settings.GetInt("BarState", "VerRuler", -1), 0);
  EXPECT_TRUE(frame.Send(cmd::kHorizontalRuler));
  EXPECT_EQ(settings.GetInt("BarState", "HorRuler", -1), 1);
  // isVisibleTo is used because the frame itself is never shown in these tests.
  EXPECT_TRUE(frame.horizontal_ruler()->isVisibleTo(&frame));
  EXPECT_FALSE(frame.vertical_ruler()->isVisibleTo(&frame));
}

TEST_F(FrameTest, RulerModesAreTickedOneAtATime) {
  for (int id : {cmd::kRulerTableHeader, cmd::kRulerRowColumnLabels, cmd::kRulerScale}) {
    EXPECT_TRUE(frame.Send(id));
    // The mode is the command id minus kRulerScale, so kRulerScale gives mode 0 and the other two
    // give their offset from it.
    EXPECT_EQ(frame.ruler_mode(), id - cmd::kRulerScale);
    for (int other : {cmd::kRulerScale, cmd::kRulerRowColumnLabels, cmd::kRulerTableHeader}) {
      // Only the mode just chosen is checked; the other two are cleared.
      EXPECT_EQ(frame.Query(other).checked, other == id);
    }
    EXPECT_EQ(frame.horizontal_ruler()->mode(), frame.ruler_mode());
  }
}

TEST_F(FrameTest, LayoutPlacesRulersTabsAndViewAroundEachOther) {
  frame.RecalcLayout();
  const QRect view = frame.active_pane()->widget()->geometry();
  const QRect tabs = frame.sheet_tabs()->geometry();
  // With the 900 by 700 frame, the view starts past the vertical ruler on the left and the
  // horizontal ruler on top.
  EXPECT_EQ(view.left(), RulerBar::kThickness);
  EXPECT_EQ(view.top(), RulerBar::kThickness);
  EXPECT_EQ(tabs.left(), 0);
  // The tabs take a fixed 350 pixels on the left, in the strip between the view's bottom and the
  // frame's bottom.
  EXPECT_EQ(tabs.width(), 350);
  EXPECT_EQ(tabs.top(), view.bottom() + 1);
  EXPECT_EQ(tabs.bottom(), frame.height() - 1);
  EXPECT_EQ(frame.size_box()->geometry().bottomRight(),
            QPoint(frame.width() - 1, frame.height() - 1));
  EXPECT_EQ(frame.horizontal_ruler()->geometry().left(), view.left());
  EXPECT_EQ(frame.vertical_ruler()->geometry().top(), view.top());
  // Hiding both rulers gives their room to the view.
  frame.SetRulerShown(true, false);
  // After these two calls no ruler is shown, so the view moves to the frame's corner.
  frame.SetRulerShown(false, false);
  EXPECT_EQ(frame.active_pane()->widget()->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(FrameTest, RulersRepaintOnlyWhenWhatTheyShowChanged) {
  RulerBar* ruler = frame.horizontal_ruler();
  // The first refresh may repaint to pick up the pane's origin; only the refreshes after it are
  // counted.
  frame.RefreshRulers();
  const int before = ruler->repaint_requests();
  frame.RefreshRulers();
  frame.RefreshRulers();
  EXPECT_EQ(ruler->repaint_requests(), before);
  // TestPane starts at origin {3, 3}, and the horizontal ruler takes the x value.
  EXPECT_EQ(ruler->scale().origin, 3);
  static_cast<testing::TestPane*>(frame.active_pane())->origin = {40, 3};
  frame.RefreshRulers();
  // Moving x from 3 to 40 costs one repaint.
  EXPECT_EQ(ruler->repaint_requests(), before + 1);
  EXPECT_EQ(ruler->scale().origin, 40);
  // The vertical ruler's origin did not move.
  EXPECT_EQ(frame.vertical_ruler()->scale().origin, 3);
}

TEST_F(FrameTest, EveryAcceleratorIsAShortcutOfTheFrame) {
  int shortcuts = 0;
  for (QAction* action : frame.actions()) {
    EXPECT_FALSE(action->shortcut().isEmpty());
    ++shortcuts;
  }
  // There is one action for each entry in FrameAccelerators, and each has a shortcut.
  EXPECT_EQ(shortcuts, static_cast<int>(FrameAccelerators().size()));
}

}  // namespace
}  // namespace vantre

namespace vantre {
namespace {

TEST_F(FrameTest, AcceleratorActionsSendTheirCommands) {
  MakeThreeSheets();
  // Finds the action whose shortcut matches the key text and triggers it, or records a failure if
  // none matches.
  auto trigger = [&](const char* keys) {
    for (QAction* action : frame.actions()) {
      if (action->shortcut() == QKeySequence(QString::fromLatin1(keys))) {
        action->trigger();
        return;
      }
    }
    ADD_FAILURE() << "no action for " << keys;
  };
  trigger("F6");
  EXPECT_EQ(frame.current_sheet(), 1);
  trigger("F5");
  EXPECT_EQ(frame.current_sheet(), 0);
  log.view_commands[cmd::kEditCopy] = {};
  trigger("Ctrl+Ins");
  // Ctrl+Ins sends the copy command, which the view claims and runs.
  EXPECT_EQ(log.ran, std::vector<int>{cmd::kEditCopy});
}

// Opening and New replace the sheets the views show: every view of a replaced sheet goes, and the
// frame shows the new first sheet with one tab a sheet.
TEST_F(FrameTest, OpeningADocumentRebuildsTheWindows) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  MakeThreeSheets();
  doc().SheetAt(1)->SheetName = "Second";
  std::string path = dir.filePath(QStringLiteral("three.qwd")).toStdString();
  // A three-sheet file is written through the session. Sheet 2 is then shown, so the open must
  // move the frame back to sheet 0.
  ASSERT_TRUE(frame.session().WriteNativeFile(path));
  frame.ShowSheet(2);
  doc().SetModified(false);

  ASSERT_TRUE(frame.session().OpenDocumentFile(path, {}, false, false));
  EXPECT_EQ(doc().SheetCount(), 3);
  EXPECT_EQ(frame.current_sheet(), 0);
  ASSERT_NE(frame.active_pane(), nullptr);
  EXPECT_EQ(&frame.active_pane()->sheet(), doc().SheetAt(0));
  EXPECT_EQ(frame.sheet_tabs()->names(),
            (QStringList{QStringLiteral("工作表1"), QStringLiteral("Second"),
                         QStringLiteral("工作表3")}));
  // The views of the replaced sheets are deleted only when the event loop runs.
  QApplication::processEvents();
  for (int i = 1; i < doc().SheetCount(); ++i) EXPECT_EQ(frame.PaneOfSheet(i), nullptr);
  // Sheet 1 had no pane left, so Next must make a fresh view for it.
  EXPECT_TRUE(frame.Send(cmd::kNextSheet));
  EXPECT_EQ(&frame.active_pane()->sheet(), doc().SheetAt(1));
}

TEST_F(FrameTest, AReaderThatReplacesTheSheetsAfterTheWindowsWereMadeGetsFreshViews) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(QStringLiteral("form.xml")).toStdString();
  std::ofstream(path) << "<form/>";
  // The reader replaces the sheets itself: NewDocument leaves one sheet and AddSheet adds a
  // second, which accounts for the two tabs.
  frame.session().set_xml_reader([](CVexaData& d, const std::string&) {
    d.NewDocument();
    d.AddSheet("Imported");
    return true;
  });
  ASSERT_TRUE(frame.session().OpenDocumentFile(path, {}, false, false));
  ASSERT_NE(frame.active_pane(), nullptr);
  EXPECT_EQ(&frame.active_pane()->sheet(), doc().SheetAt(0));
  EXPECT_EQ(frame.sheet_tabs()->count(), 2);
  EXPECT_TRUE(frame.ShowSheet(1));
  EXPECT_EQ(&frame.active_pane()->sheet(), doc().SheetAt(1));
}

TEST_F(FrameTest, AFailedOpenStillLeavesWindowsThatMatchTheDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  MakeThreeSheets();
  doc().SetModified(false);
  const std::string path = dir.filePath(QStringLiteral("broken.qwd")).toStdString();
  std::ofstream(path, std::ios::binary) << "not a document at all";
  // The open's result is ignored. Only the windows matter: the active pane shows the current sheet
  // and there is one tab for each sheet.
  frame.session().OpenDocumentFile(path, {}, false, false);
  QApplication::processEvents();
  ASSERT_NE(frame.active_pane(), nullptr);
  EXPECT_EQ(&frame.active_pane()->sheet(), doc().SheetAt(frame.current_sheet()));
  EXPECT_EQ(frame.sheet_tabs()->count(), doc().SheetCount());
}

}  // namespace
}  // namespace vantre
