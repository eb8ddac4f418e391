// New, Open, drop, Save, Save As and Save as text, with the head exchange of the files they write.
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <filesystem>

#include "engine/base/gbk.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "engine/view/table_view.h"
#include "shell/core/document_head.h"
#include "shell/core/shell_paths.h"
#include "shell/document_commands.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/cli_info.h"

namespace vantre::testing {
namespace {

// True only when `bytes` is at least as long as `head` and begins with every byte of it; input
// shorter than the head gives false.
bool StartsWith(const std::vector<uint8_t>& bytes,
                const std::array<uint8_t, kDocumentHeadSize>& head) {
  // The size test comes first because `std::equal` walks the full length of `head` and would read
  // past the end of a shorter vector.
  return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

TEST_F(ShellTest, CtrlSSavesAndTheFileReopensUnchanged) {
  MainWindow& w = Started();
  // Ctrl+S is sent to the window, so the window is made active first; the key event reaches its
  // shortcut only then.
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  Edit();
  // The document's description is taken before saving so that, after New and Open, the reopened
  // document can be compared with it.
  const std::string before = samples::DescribeDocument(w.component().document());
  const std::string path = Path("typed.qwd");
  // The scripted save dialog answers with this path; with the list empty the dialog counts as
  // cancelled, as in CancelledSaveDialogKeepsTheDocumentUntitled.
  ui.save_paths = {path};
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(w.state().current_file, path);
  EXPECT_EQ(w.component().IsModified(), 0);
  EXPECT_EQ(ui.save_extensions.back(), "qwd");
  EXPECT_EQ(GbkToUtf8(ui.save_filters.back()), "办公文件（*.qwd）|*.qwd");
  // The file carries the product mark, and opens again through the shell as it is.
  const std::vector<uint8_t> saved = Read(path);
  EXPECT_TRUE(StartsWith(saved, ProductMark()));

  // New replaces the document first, so whatever `before` matches afterwards must have come from
  // the file; the saved document is unmodified, so no save question is asked.
  w.commands().CmdNew();
  ui.open_paths = {path};
  w.commands().CmdOpen();
  EXPECT_EQ(w.state().current_file, path);
  EXPECT_EQ(w.windowTitle().toStdString(), path);
  // Opening must leave the file's bytes exactly as the save wrote them.
  EXPECT_EQ(Read(path), saved);
  EXPECT_EQ(samples::DescribeDocument(w.component().document()), before);
}

// The command-line tool reads what the editor saved, product mark and all.
TEST_F(ShellTest, TheCommandLineToolReadsAFileTheEditorSaved) {
  MainWindow& w = Started();
  Edit();
  const std::string path = Path("for-cli.qwd");
  ui.save_paths = {path};
  ASSERT_TRUE(w.commands().CmdSave());
  ASSERT_TRUE(StartsWith(Read(path), ProductMark()));
  const testing::CliOutput info = testing::CliInfo(VANTRE_CLI_PATH, path);
  EXPECT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("\"SheetCounter\": 2"), std::string::npos) << info.output;
}

// Text typed into the window's view is what Ctrl+S saves.
TEST_F(ShellTest, TypedTextIsSavedAndReopened) {
  MainWindow& w = Started();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  CTableView* view = w.component().ActiveView();
  ASSERT_NE(view, nullptr);
  // Ctrl+End puts the caret at the end of the text, so both inputs are appended there.
  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(view, QStringLiteral("typed"));
  // The Chinese characters arrive as an input-method commit with no preedit text, the way a person
  // types them, while "typed" comes through plain key clicks.
  QInputMethodEvent ime(QString(), {});
  ime.setCommitString(QString::fromUtf8("文字"));
  QApplication::sendEvent(view, &ime);
  EXPECT_EQ(w.component().IsModified(), 1);
  const std::string path = Path("typed-text.qwd");
  ui.save_paths = {path};
  QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(w.state().current_file, path);
  EXPECT_EQ(w.component().IsModified(), 0);

  w.commands().CmdNew();
  ui.open_paths = {path};
  w.commands().CmdOpen();
  ASSERT_EQ(w.state().current_file, path);
  std::string body;
  // Joins every run of every row of every frame in the first page's text flow; the text is GBK, so
  // it is converted before the search.
  for (const auto& frame : w.component().document().SheetAt(0)->PageAt(0)->text_flow()) {
    for (int r = 0; r < frame->RowCount(); ++r) {
      for (int i = 0; i < frame->RowAt(r)->RunCount(); ++i)
        body += frame->RowAt(r)->RunAt(i)->GetText();
    }
  }
  // A substring search, since the body can hold other runs besides the typed ones.
  EXPECT_NE(GbkToUtf8(body).find("typed文字"), std::string::npos) << GbkToUtf8(body);
}

TEST_F(ShellTest, SaveWithoutChangesWritesNothing) {
  MainWindow& w = Started();
  // An unmodified untitled document: CmdSave returns false without opening the save dialog, so no
  // filter is recorded.
  EXPECT_FALSE(w.commands().CmdSave());
  EXPECT_TRUE(ui.save_filters.empty());
  const std::string path = WriteSample("same.qwd");
  // The timestamp shows whether the opened file was rewritten by the second CmdSave.
  const auto stamp = std::filesystem::last_write_time(path);
  ASSERT_TRUE(w.commands().OpenPath(path));
  EXPECT_FALSE(w.commands().CmdSave());
  EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
}

TEST_F(ShellTest, CancelledSaveDialogKeepsTheDocumentUntitled) {
  MainWindow& w = Started();
  Edit();
  // No save path is scripted, so the dialog is cancelled; the document stays modified and has no
  // file.
  EXPECT_FALSE(w.commands().CmdSave());
  EXPECT_TRUE(w.state().current_file.empty());
  EXPECT_EQ(w.component().IsModified(), 1);
}

TEST_F(ShellTest, FailedSaveLeavesCurrentFileEmpty) {
  MainWindow& w = Started();
  Edit();
  // The folder does not exist, so the write fails, and the failed target must not become the
  // current file.
  ui.save_paths = {Path("no/folder/x.qwd")};
  EXPECT_FALSE(w.commands().CmdSave());
  EXPECT_TRUE(w.state().current_file.empty());
}

// Save as text writes the body text (UTF-8 behind a byte-order mark, a CR LF after every
// paragraph), which reads back as the same paragraphs; the document keeps its path and changes.
TEST_F(ShellTest, SaveAsTextWritesTheTextOnly) {
  const std::string path = WriteSample("own.qwd");
  MainWindow& w = Started({path});
  Edit();
  ui.save_paths = {Path("copy.txt")};
  // The text copy goes to copy.txt, while the document's own path and its unsaved state stay as
  // checked below.
  w.commands().CmdSaveAsText();
  EXPECT_EQ(GbkToUtf8(ui.save_filters.back()), "文本文件(*.txt)|*.txt||");
  EXPECT_EQ(ui.save_extensions.back(), "txt");
  EXPECT_EQ(w.component().document().file_name(), path);
  EXPECT_EQ(w.state().current_file, path);
  EXPECT_EQ(w.component().IsModified(), 1);

  // The expected output: a three-byte UTF-8 byte-order mark, then three paragraphs, the middle one
  // empty, each ending in CR LF.
  const std::string text = "\xEF\xBB\xBF第一段 first\r\n\r\n第三段\r\n";
  int error = 0;
  ASSERT_TRUE(WriteFileAtomically(Path("in.txt"),
                                  std::vector<uint8_t>(text.begin() + 3, text.end()), error));
  // The document is still modified from Edit, so opening asks first; No drops those changes
  // without writing.
  ui.answers = {Answer::No};
  ASSERT_TRUE(w.commands().OpenPath(Path("in.txt")));
  ui.save_paths = {Path("out.txt")};
  w.commands().CmdSaveAsText();
  const std::vector<uint8_t> written = Read(Path("out.txt"));
  EXPECT_EQ(std::string(written.begin(), written.end()), text);
}

// A document read from an RTF file has no native file of its own: Save and Save As ask for one
// with the shell's dialog, and the file written becomes the document's file and the caption.
TEST_F(ShellTest, SavingADocumentReadFromRtfMakesTheNativeFileItsOwn) {
  // Save and Save As run through the same checks, each on a fresh RTF file and window.
  for (const bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "save as" : "save");
    const std::string rtf = Path("letter.rtf");
    const std::string rtfText = "{\\rtf1\\ansi first\\par}";
    int error = 0;
    ASSERT_TRUE(
        WriteFileAtomically(rtf, std::vector<uint8_t>(rtfText.begin(), rtfText.end()), error));
    MainWindow& w = Started({rtf});
    ASSERT_EQ(w.windowTitle().toStdString(), rtf);
    Edit();
    const std::string native = Path(saveAs ? "letter-as.qwd" : "letter.qwd");
    ui.save_filters.clear();
    ui.save_paths = {native};
    if (saveAs) {
      w.commands().CmdSaveAs();
    } else {
      ASSERT_TRUE(w.commands().CmdSave());
    }
    // Exactly one dialog was shown, with the native filter, not an RTF one.
    ASSERT_EQ(ui.save_filters.size(), 1u);
    EXPECT_EQ(GbkToUtf8(ui.save_filters[0]), "办公文件（*.qwd）|*.qwd");
    EXPECT_EQ(w.state().current_file, native);
    EXPECT_EQ(w.windowTitle().toStdString(), native);
    EXPECT_EQ(w.component().document().file_name(), native);
    EXPECT_EQ(w.component().IsModified(), 0);
    EXPECT_TRUE(StartsWith(Read(native), ProductMark()));
    // The RTF file the document came from keeps its bytes.
    EXPECT_EQ(Read(rtf), std::vector<uint8_t>(rtfText.begin(), rtfText.end()));
    // The next save goes to that file without a dialog.
    Edit();
    EXPECT_TRUE(w.commands().CmdSave());
    // Still one recorded filter: the second save reused the native path with no dialog.
    EXPECT_EQ(ui.save_filters.size(), 1u);
  }
}

TEST_F(ShellTest, SaveAsCopiesTheDocumentAndItsDatabase) {
  const std::string path = WriteSample("report.qwd");
  MainWindow& w = Started({path});
  int error = 0;
  const std::vector<uint8_t> records = {'d', 'b'};
  ASSERT_TRUE(WriteFileAtomically(Path("report.qdb"), records, error));
  // other.qdb already exists with different bytes, so the check below proves Save As overwrites it
  // with report.qdb's records.
  ASSERT_TRUE(WriteFileAtomically(Path("other.qdb"), std::vector<uint8_t>{'o', 'l', 'd'}, error));
  Edit();
  ui.save_paths = {Path("other.qwd")};
  w.commands().CmdSaveAs();
  EXPECT_TRUE(StartsWith(Read(Path("other.qwd")), ProductMark()));
  EXPECT_EQ(Read(Path("other.qdb")), records);
  // The window still edits the old file.
  EXPECT_EQ(w.state().current_file, path);
  EXPECT_EQ(w.component().document().file_name(), path);
  EXPECT_EQ(w.windowTitle().toStdString(), path);
}

TEST_F(ShellTest, SaveAsOfAnUntitledDocumentWritesNoDatabase) {
  MainWindow& w = Started();
  int error = 0;
  ASSERT_TRUE(WriteFileAtomically(Path("x.qdb"), std::vector<uint8_t>{'o'}, error));
  ui.save_paths = {Path("x.qwd")};
  w.commands().CmdSaveAs();
  EXPECT_TRUE(std::filesystem::exists(Path("x.qwd")));
  // The existing x.qdb keeps its single byte, because an untitled document has no database to
  // copy.
  EXPECT_EQ(Read(Path("x.qdb")), std::vector<uint8_t>{'o'});
  EXPECT_TRUE(w.state().current_file.empty());
}

TEST_F(ShellTest, AskSaveBeforeReplace) {
  MainWindow& w = Started();
  // Same effect as the trailing comment: an unmodified document raises no question and records no
  // message.
  w.commands().AskSaveBeforeReplace();  // not modified: no question
  EXPECT_TRUE(ui.messages.empty());
  Edit();
  ui.answers = {Answer::Yes};
  ui.save_paths = {Path("asked.qwd")};
  w.commands().AskSaveBeforeReplace();
  EXPECT_EQ(GbkToUtf8(ui.messages.at(0)), "是否保存文件。");
  EXPECT_TRUE(std::filesystem::exists(Path("asked.qwd")));
  // No mark, and `CurrentFile` stays as it was.
  EXPECT_FALSE(StartsWith(Read(Path("asked.qwd")), ProductMark()));
  EXPECT_TRUE(w.state().current_file.empty());
}

// New, Open and a dropped file ask once about a modified document, with Yes, No and Cancel: Yes
// saves it first, No gives the changes up without writing, Cancel (or a save that does not
// happen) keeps the document as it is.
TEST_F(ShellTest, ReplacingAModifiedDocumentAsksOnce) {
  enum class Command { New, Open, Drop };
  struct Case {
    const char* name;
    Command command;
    bool titled;
    Answer answer;
    bool replaced;
    bool written;
  } cases[] = {
      {"new, yes", Command::New, true, Answer::Yes, true, true},
      {"new, no", Command::New, true, Answer::No, true, false},
      {"new, cancel", Command::New, true, Answer::Cancel, false, false},
      {"new, untitled, yes, dialog cancelled", Command::New, false, Answer::Yes, false, false},
      {"open, yes", Command::Open, true, Answer::Yes, true, true},
      {"open, no", Command::Open, true, Answer::No, true, false},
      {"open, cancel", Command::Open, true, Answer::Cancel, false, false},
      {"drop, yes", Command::Drop, true, Answer::Yes, true, true},
      {"drop, no", Command::Drop, true, Answer::No, true, false},
      {"drop, cancel", Command::Drop, true, Answer::Cancel, false, false},
  };
  // The edited document shows 2 sheets in these checks while New and other.qwd give 1, so
  // SheetCount tells which document the window holds after the command.
  const std::string other = WriteSample("other.qwd", 1);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        c.titled ? WriteSample("edited" + std::to_string(n++) + ".qwd") : std::string();
    MainWindow& w = c.titled ? Started({path}) : Started();
    Edit();
    // Bytes from before the command, to show that No and Cancel leave the file untouched.
    const std::vector<uint8_t> before = c.titled ? Read(path) : std::vector<uint8_t>();
    // The scripted UI lives across loop iterations, so its records are cleared so that each case
    // counts only its own question.
    ui.messages.clear();
    ui.cancel_offered.clear();
    ui.answers = {c.answer};
    // Open takes this path from the scripted dialog; Drop receives it directly and New does not
    // use it.
    ui.open_paths = {other};
    switch (c.command) {
      case Command::New: w.commands().CmdNew(); break;
      case Command::Open: w.commands().CmdOpen(); break;
      case Command::Drop: w.commands().OnFilesDropped(other); break;
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(GbkToUtf8(ui.messages[0]), "是否保存文件。");
    // The question offers Cancel besides Yes and No.
    EXPECT_TRUE(ui.cancel_offered[0]);
    if (c.replaced) {
      EXPECT_EQ(w.component().document().SheetCount(), 1);
      EXPECT_EQ(w.component().IsModified(), 0);
      // New leaves the window untitled; Open and Drop make other.qwd the current file.
      EXPECT_EQ(w.state().current_file, c.command == Command::New ? std::string() : other);
    } else {
      EXPECT_EQ(w.component().document().SheetCount(), 2);
      EXPECT_EQ(w.component().IsModified(), 1);
      EXPECT_EQ(w.state().current_file, path);
    }
    if (c.titled && c.written) {
      CVexaData saved;
      // Reading the file back with two sheets shows that Yes wrote the edited document to its own
      // path.
      ASSERT_TRUE(ReadNativeFile(saved, path, {}, false).ok());
      EXPECT_EQ(saved.SheetCount(), 2);
    } else if (c.titled) {
      EXPECT_EQ(Read(path), before);
    }
  }
}

TEST_F(ShellTest, TemplateStartedDocumentSavesThroughItsWorkingCopy) {
  MainWindow& w = Started();
  // The window is marked as started from a template with a working copy at work.qwd.
  w.state().from_template = true;
  w.state().template_copy_path = Path("work.qwd");
  Edit();
  ui.answers = {Answer::Yes};
  ui.save_paths = {Path("chosen.qwd")};
  w.commands().AskSaveBeforeReplace();
  EXPECT_TRUE(std::filesystem::exists(Path("work.qwd")));
  // The chosen file and the working copy hold the same bytes.
  EXPECT_EQ(Read(Path("chosen.qwd")), Read(Path("work.qwd")));
}

TEST_F(ShellTest, NewClearsTheFileAndTheCaption) {
  const std::string path = WriteSample("n.qwd");
  MainWindow& w = Started({path});
  w.state().from_template = true;
  w.commands().CmdNew();
  EXPECT_TRUE(w.state().current_file.empty());
  EXPECT_FALSE(w.state().from_template);
  // An untitled window shows the product caption instead of a path.
  EXPECT_EQ(w.windowTitle().toStdString(), "Quillon  2015");
  EXPECT_EQ(w.component().document().SheetCount(), 1);
}

TEST_F(ShellTest, CancelledOpenLeavesNoCurrentFile) {
  const std::string path = WriteSample("o.qwd");
  MainWindow& w = Started({path});
  // No open path is scripted, so the dialog is cancelled; the current file ends up empty even
  // though one was loaded.
  w.commands().CmdOpen();
  EXPECT_TRUE(w.state().current_file.empty());
  // Every kind the editor opens, all of them first.
  EXPECT_EQ(
      GbkToUtf8(ui.open_filters.at(0)),
      "所有支持的文件|*.qwd;*.pqn;*.rtf;*.txt;*.doc|办公文件（*.qwd）|*.qwd|Vexa文件(*.pqn)|*.pqn|"
      "RTF文件(*.rtf)|*.rtf|文本文件(*.txt)|*.txt|Word文件(*.doc)|*.doc||");
}

TEST_F(ShellTest, FailedOpenSaysSo) {
  MainWindow& w = Started();
  // A file that does not exist under an unknown extension fails to open, shows the failure
  // message, and sets no current file.
  EXPECT_FALSE(w.commands().OpenPath(Path("none.xyz")));
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(GbkToUtf8(ui.messages.back()), "打开文件失败!");
  EXPECT_TRUE(w.state().current_file.empty());
}

TEST_F(ShellTest, DropOpensTheFirstFileAndLeavesItAsItIs) {
  const std::string first = WriteSample("first.qwd");
  const std::string second = WriteSample("second.qwd", 1);
  // The mark is written before the bytes are taken, so the comparison below checks that opening by
  // drop does not rewrite an already marked file.
  ASSERT_EQ(WriteProductMark(first), HeadRewrite::Done);
  const std::vector<uint8_t> bytes = Read(first);
  MainWindow& w = Started();
  // The dropped names are joined by CR LF; only the first is opened, and its page count of 2
  // distinguishes it from the second file.
  w.commands().OnFilesDropped(first + "\r\n" + second);
  EXPECT_EQ(w.state().current_file, first);
  EXPECT_EQ(w.component().document().SheetAt(0)->PageCount(), 2);
  EXPECT_EQ(Read(first), bytes);
}

}  // namespace
}  // namespace vantre::testing
