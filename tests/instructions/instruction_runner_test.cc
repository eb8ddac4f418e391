/*
 * Runs single instructions and ";" lists against the recording doubles and checks four things: the
 * returned flag, the message shown, the host's log, and that nothing was launched or asked. A true
 * last argument to RunInstruction only checks the instruction; the list tests compare running a
 * list, which goes on after a failure, with checking one, which stops at the first failure.
 */
#include "engine/instructions/instruction_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/instructions/instruction_text.h"
#include "tests/instructions/instruction_fakes.h"

namespace vantre {
namespace {

using testing::ConsentUi;
using testing::RecordingHost;
using testing::RecordingLauncher;
using Log = std::vector<std::string>;

// Names match in any letter case and arguments are trimmed. GotoPage counts from 1 against
// PageCount, which is 3, and the host receives a 0-based index, so GotoPage(3) logs "page 2".
// Zero, 4, non-numbers and a value too big for an int are refused. Print accepts and ignores extra
// arguments. The last five instructions are accepted and do nothing.
TEST(InstructionRunner, EveryInstructionDoesItsActionOrSaysWhy) {
  struct Case {
    const char* instruction;
    bool ok;
    const char* message;  // null: none
    Log log;
  } cases[] = {
      {"PRINT", false, kInstructionMissingOpenMessage, {}},
      {"BEEP(", false, kInstructionMissingCloseMessage, {}},
      {"BEEP();", false, kInstructionMissingCloseMessage, {}},
      {"", true, nullptr, {}},
      {"beep()", true, nullptr, {"beep"}},
      {"Beep(1,2)", false, kInstructionArgumentCountMessage, {}},
      {"OPENFILE(a,b)", false, kInstructionArgumentCountMessage, {}},
      {"SAVE(,)", false, kInstructionArgumentCountMessage, {}},
      {"Launch()", false, kInstructionUnknownMessage, {}},
      {"GOTOPAGE(0)", false, kInstructionNoSuchPageMessage, {}},
      {"GOTOPAGE(4)", false, kInstructionNoSuchPageMessage, {}},
      {"GOTOPAGE(x)", false, kInstructionNoSuchPageMessage, {}},
      {"GOTOPAGE(99999999999999)", false, kInstructionNoSuchPageMessage, {}},
      {"GotoPage( 3 )", true, nullptr, {"page 2"}},
      {"PageUp()", true, nullptr, {"scroll -1"}},
      {"PAGEDOWN()", true, nullptr, {"scroll 1"}},
      {"ActiveSheet(Sheet2)", true, nullptr, {"sheet Sheet2"}},
      {"Save()", true, nullptr, {"post save"}},
      {"SaveAs()", true, nullptr, {"post saveas"}},
      {"print(1,2,3)", true, nullptr, {"post print"}},
      {"PreView()", true, nullptr, {"post preview"}},
      {"PageSetup()", true, nullptr, {"post setup"}},
      {"OpenFileDlg()", true, nullptr, {"post opendlg"}},
      {"NewFile()", true, nullptr, {"post new"}},
      {"AddNewPage()", true, nullptr, {"post addpage"}},
      {"AddNewSheet()", true, nullptr, {"post addsheet"}},
      {"Find()", true, nullptr, {"post find"}},
      {"Replace()", true, nullptr, {"post replace"}},
      {"Exit()", true, nullptr, {"post exit"}},
      {"FindInTbl()", false, kInstructionNoTableMessage, {}},
      {"CloseFile()", true, nullptr, {}},
      {"SendFile()", true, nullptr, {}},
      {"FullScreen()", true, nullptr, {}},
      {"CHECKBOX()", true, nullptr, {}},
      {"MENU(a|b)", true, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction);
    ConsentUi ui;
    RecordingLauncher launcher;
    RecordingHost host;
    EXPECT_EQ(RunInstruction(host, c.instruction, false), c.ok);
    EXPECT_EQ(ui.messages, c.message ? Log{c.message} : Log{});
    EXPECT_EQ(host.log, c.log);
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(ui.questions.empty());
  }
}

// The table is selected before Find is posted; without a table the instruction fails, as the case
// list above shows.
TEST(InstructionRunner, FindInTableSelectsTheTableThenOpensFind) {
  ConsentUi ui;
  RecordingHost host;
  host.has_table = true;
  EXPECT_TRUE(RunInstruction(host, "FINDINTBL()", false));
  EXPECT_EQ(host.log, (Log{"table", "post find"}));
}

// A check validates the syntax, the name and the argument count only. A bad page, a shell command
// and a file address all pass, and nothing reaches the host, the launcher or the consent question.
TEST(InstructionRunner, CheckOnlyReadsButDoesNothing) {
  struct Case {
    const char* instruction;
    bool ok;
  } cases[] = {
      {"GOTOPAGE(0)", true},         {"WINEXEC(rm -rf /)", true}, {"Beep()", true},
      {"HomePage(file:///x)", true}, {"Beep(1,2)", false},        {"Nothing()", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction);
    ConsentUi ui;
    RecordingLauncher launcher;
    RecordingHost host;
    EXPECT_EQ(RunInstruction(host, c.instruction, true), c.ok);
    EXPECT_EQ(ui.messages.size(), c.ok ? 0u : 1u);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(ui.questions.empty());
  }
}

TEST(InstructionRunner, ListsRunEveryPieceAndDialogChecksStopAtTheFirstFailure) {
  ConsentUi ui;
  RecordingHost host;
  EXPECT_TRUE(RunInstructionList(host, "BEEP();"));
  EXPECT_EQ(host.log, Log{"beep"});
  host.log.clear();
  EXPECT_TRUE(RunInstructionList(host, "BEEP();;PageDown()"));
  EXPECT_EQ(host.log, (Log{"beep", "scroll 1"}));
  host.log.clear();
  // A failing piece does not stop a run: BEEP() after the unknown name still beeps, but the list
  // reports false.
  EXPECT_FALSE(RunInstructionList(host, "Nothing();BEEP()"));
  EXPECT_EQ(host.log, Log{"beep"});
  ui.messages.clear();
  // A check stops at the first failure, so the missing "(" in Print is never reported.
  EXPECT_FALSE(CheckInstructionList(host, "Nothing();Print"));
  EXPECT_EQ(ui.messages, Log{kInstructionUnknownMessage});
  // An empty final piece is accepted, and GotoPage(9) passes because a check does not test page
  // ranges.
  EXPECT_TRUE(CheckInstructionList(host, "Print();GotoPage(9);"));
}

}  // namespace
}  // namespace vantre
