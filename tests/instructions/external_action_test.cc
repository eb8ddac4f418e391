/*
 * Tests the guards around actions that reach outside the editor: splitting a command line into
 * plain arguments, filtering web and mail addresses, choosing which local files may be opened, the
 * consent question, and the WINEXEC, OpenFile, HomePage, Hyperlink and Email instructions run end
 * to end. Each scenario puts a ConsentUi, a RecordingLauncher and a RecordingHost on the stack.
 * Their constructors install the UI and the launcher for the whole process, so they must stay
 * alive across every RunInstruction call that should see them. The last test starts real processes
 * through PosixProgramLauncher.
 */
#include "engine/instructions/external_action.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/instructions/instruction_runner.h"
#include "engine/instructions/instruction_text.h"
#include "engine/instructions/program_launcher.h"
#include "tests/instructions/instruction_fakes.h"

namespace vantre {
namespace {

namespace fs = std::filesystem;
using testing::ConsentUi;
using testing::RecordingHost;
using testing::RecordingLauncher;
using Arguments = std::vector<std::string>;

// A scratch folder named from the process id and a counter shared by every instance, so two
// folders in one run never collide; the destructor removes the folder and its contents and passes
// an error_code so a failed removal cannot throw.
class TempFolder {
 public:
  TempFolder() {
    path_ = fs::temp_directory_path() /
            ("vantre-instr-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // Writes a one-byte file and then sets its permissions. The default, owner read and write, has
  // no execute bit; the refusal tests pass owner_all to make a file executable.
  std::string File(const std::string& name,
                   fs::perms perms = fs::perms::owner_read | fs::perms::owner_write) const {
    const fs::path file = path_ / name;
    std::ofstream(file) << "x";
    fs::permissions(file, perms);
    return file.string();
  }
  std::string path() const { return path_.string(); }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// Double quotes group words and are dropped, runs of blanks separate words, shell characters stay
// literal inside whichever word they touch, a pair of quotes gives an empty argument, and an empty
// line gives none.
TEST(ExternalAction, CommandLinesSplitIntoArgumentsWithShellCharactersKeptPlain) {
  struct Case {
    const char* line;
    Arguments arguments;
  } cases[] = {
      {"notepad a.txt", {"notepad", "a.txt"}},
      {"  \"C:\\Program Files\\x.exe\"  -o  ", {"C:\\Program Files\\x.exe", "-o"}},
      {"touch /tmp/x; rm -rf ~ | cat $(id) `id` && a>b",
       {"touch", "/tmp/x;", "rm", "-rf", "~", "|", "cat", "$(id)", "`id`", "&&", "a>b"}},
      {"a \"\" b", {"a", "", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCommandLine(c.line), c.arguments);
  }
  // The reverse, for display: an argument containing a blank, or an empty one, is quoted and the
  // others are left bare.
  EXPECT_EQ(ShowCommandLine({"a b", "c", ""}), "\"a b\" c \"\"");
}

// Only http, https (in any letter case), ftp and mailto pass. A mailto address comes back with its
// blank encoded as %20. Web addresses with no host, an empty host before a path, or a blank or
// line break in the host are refused, as are every other scheme and any text with no scheme.
TEST(ExternalAction, OnlyWebAndMailAddressesPass) {
  struct Case {
    const char* address;
    const char* checked;  // null: refused
  } cases[] = {
      {"http://example.com/a?b=c", "http://example.com/a?b=c"},
      {"HTTPS://example.com", "HTTPS://example.com"},
      {"ftp://host/file", "ftp://host/file"},
      {"mailto:a b@c.d", "mailto:a%20b@c.d"},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"/etc/passwd", nullptr},
      {"www.example.com", nullptr},
      {"http://", nullptr},
      {"http:///etc/passwd", nullptr},
      {"http://a b", nullptr},
      {"http://a\nb", nullptr},
      {"smb://host/share", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const std::optional<std::string> checked = CheckedAddress(c.address);
    if (c.checked) {
      EXPECT_EQ(checked, c.checked);
    } else {
      EXPECT_FALSE(checked);
    }
  }
}

// The Subject key is lower-cased and its UTF-8 value is percent-encoded, so "&" and "=" cannot add
// fields. An "&" in the address part is encoded as well. Any other query key, such as attach, or a
// CR LF inside a value refuses the whole address.
TEST(ExternalAction, MailAddressesAndSubjectsAreEncoded) {
  EXPECT_EQ(MailtoAddress("a@b.com"), "mailto:a@b.com");
  EXPECT_EQ(MailtoAddress("a@b.com?Subject=你好 & x=1"),
            "mailto:a@b.com?subject=%E4%BD%A0%E5%A5%BD%20%26%20x%3D1");
  EXPECT_EQ(MailtoAddress("x@y.com&attach=/etc/passwd"),
            "mailto:x@y.com%26attach%3D%2Fetc%2Fpasswd");
  EXPECT_FALSE(MailtoAddress("a@b.com?attach=/etc/passwd"));
  EXPECT_FALSE(MailtoAddress("a@b.com?subject=x\r\nBcc: z@z"));
}

// OpenableFile returns the canonical path and follows a symlink to judge its target. Refused here:
// an executable, a .Desktop entry in mixed case, a link to an executable, a folder, a missing
// file, a device and the empty string.
TEST(ExternalAction, OnlyExistingPlainFilesThatAreNoProgramsMayBeOpened) {
  TempFolder folder;
  const std::string text = folder.File("note.txt");
  const std::string program = folder.File("tool", fs::perms::owner_all);
  const std::string entry = folder.File("launch.Desktop");
  fs::create_symlink(program, folder.path() + "/link-to-tool");
  fs::create_symlink(text, folder.path() + "/link-to-note");
  EXPECT_EQ(OpenableFile(text), fs::canonical(text).string());
  EXPECT_EQ(OpenableFile(folder.path() + "/link-to-note"), fs::canonical(text).string());
  for (const std::string& refused :
       {program, entry, folder.path() + "/link-to-tool", folder.path(),
        folder.path() + "/missing.txt", std::string("/dev/null"), std::string()}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(OpenableFile(refused));
  }
}

// Each case uses a fresh UI and a fresh consent. The first scripted answer is given and the second
// is Refuse. A document-wide answer is remembered, so the second Allows call is settled without
// asking, which gives one question. A one-time answer asks again and takes the Refuse.
TEST(ExternalAction, ConsentFollowsTheAnswerAndItsSettingForTheDocument) {
  struct Case {
    ExternalActionAnswer first;
    bool first_allowed;
    int questions_after_two;  // questions asked by two actions
    bool second_allowed;      // when the second question is refused
  } cases[] = {
      {ExternalActionAnswer::AllowOnce, true, 2, false},
      {ExternalActionAnswer::AllowForDocument, true, 1, true},
      {ExternalActionAnswer::Refuse, false, 2, false},
      {ExternalActionAnswer::NeverForDocument, false, 1, false},
  };
  for (const Case& c : cases) {
    ConsentUi ui;
    ui.answers = {c.first, ExternalActionAnswer::Refuse};
    ExternalActionConsent consent;
    EXPECT_EQ(consent.Allows("q"), c.first_allowed);
    EXPECT_EQ(consent.Allows("q"), c.second_allowed);
    EXPECT_EQ(static_cast<int>(ui.questions.size()), c.questions_after_two);
  }
}

// A document whose button runs a command line full of shell characters starts nothing unless the
// user agrees, and then exactly the program with its words as arguments, never a shell.
TEST(ExternalAction, WinExecAsksShowingTheProgramAndNeverUsesAShell) {
  // The command line is written as a shell would read it, but it must reach the launcher only as
  // the literal words listed in expected.
  const char* instruction = "WINEXEC(touch /tmp/x; rm -rf ~ | cat)";
  const Arguments expected = {"touch", "/tmp/x;", "rm", "-rf", "~", "|", "cat"};
  {
    ConsentUi ui;
    RecordingLauncher launcher;
    RecordingHost host;
    // No answers are scripted, so the UI returns Refuse: the instruction fails and nothing is
    // started.
    EXPECT_FALSE(RunInstruction(host, instruction, false));
    EXPECT_TRUE(launcher.started.empty());
    ASSERT_EQ(ui.questions.size(), 1u);
    // The question quotes the command line exactly as written, so the user sees every shell
    // character.
    EXPECT_NE(ui.questions[0].find("touch /tmp/x; rm -rf ~ | cat"), std::string::npos);
  }
  {
    // On a button the ";" ends the instruction: both halves are malformed and nothing is asked.
    ConsentUi ui;
    RecordingLauncher launcher;
    RecordingHost host;
    // The list is split on ";": "WINEXEC(touch /tmp/x" lacks ")" and the rest lacks "(".
    EXPECT_FALSE(RunInstructionList(host, instruction));
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_TRUE(ui.questions.empty());
    // Both failures are reported, in list order.
    EXPECT_EQ(ui.messages,
              (Arguments{kInstructionMissingCloseMessage, kInstructionMissingOpenMessage}));
  }
  {
    // No window to ask in: nothing starts.
    RecordingLauncher launcher;
    RecordingHost host;
    // With no ConsentUi alive, no UI is installed and the action is refused.
    EXPECT_FALSE(RunInstruction(host, instruction, false));
    EXPECT_TRUE(launcher.started.empty());
  }
  {
    ConsentUi ui;
    RecordingLauncher launcher;
    RecordingHost host;
    // With the setting at Never, the instruction is refused before any question is asked.
    host.consent.set_setting(ExternalActionSetting::Never);
    EXPECT_FALSE(RunInstruction(host, instruction, false));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(launcher.started.empty());
  }
  {
    ConsentUi ui;
    ui.answers = {ExternalActionAnswer::AllowOnce};
    RecordingLauncher launcher;
    RecordingHost host;
    // Once allowed, the launcher receives exactly one argument vector: the split words.
    EXPECT_TRUE(RunInstruction(host, instruction, false));
    EXPECT_EQ(launcher.started, std::vector<Arguments>{expected});
    // From here the launcher reports failure and the setting allows the whole document.
    launcher.starts = false;
    host.consent.set_setting(ExternalActionSetting::AllowForDocument);
    EXPECT_FALSE(RunInstruction(host, "WINEXEC(nothing-here)", false));
    // The failure message names the program as it was written.
    EXPECT_EQ(ui.messages.back(), "不能执行应用程序:nothing-here!");
  }
}

// Relative names resolve against the folder the host gives as its application folder; the document
// folder is left empty here.
TEST(ExternalAction, OpenFileRefusesProgramsDesktopEntriesAndMissingFiles) {
  TempFolder folder;
  folder.File("note.txt");
  folder.File("tool.sh", fs::perms::owner_all);
  folder.File("evil.desktop");
  folder.File("form.pqn");
  struct Case {
    std::string argument;
    bool ok;
    std::string message;  // empty: none
    Arguments started;
    std::string opened;  // a native document opened in the window
  } cases[] = {
      {"note.txt", true, "", {kDesktopOpener, folder.path() + "/note.txt"}, ""},
      {folder.path() + "/note.txt", true, "", {kDesktopOpener, folder.path() + "/note.txt"}, ""},
      {"form.pqn", true, "", {}, folder.path() + "/form.pqn"},
      {"tool.sh", false, FormatOne(kRefusedFileMessage, folder.path() + "/tool.sh"), {}, ""},
      {"evil.desktop",
       false,
       FormatOne(kRefusedFileMessage, folder.path() + "/evil.desktop"),
       {},
       ""},
      {"missing.htm", false, kInstructionCannotOpenFileMessage, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    ConsentUi ui;
    ui.answers = {ExternalActionAnswer::AllowOnce};
    RecordingLauncher launcher;
    RecordingHost host;
    host.application_folder = folder.path();
    // Instruction text is handled in GBK, so the UTF-8 path is converted before it is embedded.
    EXPECT_EQ(RunInstruction(host, "OpenFile(" + Utf8ToGbk(c.argument) + ")", false), c.ok);
    EXPECT_EQ(ui.messages, c.message.empty() ? Arguments{} : Arguments{c.message});
    // A plain file is handed to the desktop opener with its full path. A .pqn file is opened in
    // the window through OpenNativeDocument and starts no program.
    EXPECT_EQ(launcher.started,
              c.started.empty() ? std::vector<Arguments>{} : std::vector<Arguments>{c.started});
    EXPECT_EQ(host.log, c.opened.empty() ? Arguments{} : Arguments{"open " + c.opened});
    // Only what may be opened is asked about, showing its full path.
    EXPECT_EQ(ui.questions.size(), c.ok ? 1u : 0u);
  }
}

// Each accepted address is passed to the desktop opener as one argument. Email builds a mailto
// address and encodes the subject. A refused address is echoed in the refusal message exactly as
// written.
TEST(ExternalAction, AddressesOpenThroughTheDesktopOnlyWhenSafe) {
  struct Case {
    std::string instruction;
    bool ok;
    Arguments started;
    std::string message;
  } cases[] = {
      {"HomePage(https://example.com)", true, {kDesktopOpener, "https://example.com"}, ""},
      {"Hyperlink(mailto:a@b)", true, {kDesktopOpener, "mailto:a@b"}, ""},
      {"Email(x@y.com?subject=hi there)",
       true,
       {kDesktopOpener, "mailto:x@y.com?subject=hi%20there"},
       ""},
      {"HomePage(javascript:alert(1))",
       false,
       {},
       FormatOne(kRefusedAddressMessage, "javascript:alert(1)")},
      {"Hyperlink(file:///etc/passwd)",
       false,
       {},
       FormatOne(kRefusedAddressMessage, "file:///etc/passwd")},
      {"Email(a@b?attach=/etc/passwd)",
       false,
       {},
       FormatOne(kRefusedAddressMessage, "a@b?attach=/etc/passwd")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instruction);
    ConsentUi ui;
    ui.answers = {ExternalActionAnswer::AllowOnce};
    RecordingLauncher launcher;
    RecordingHost host;
    EXPECT_EQ(RunInstruction(host, c.instruction, false), c.ok);
    EXPECT_EQ(launcher.started,
              c.started.empty() ? std::vector<Arguments>{} : std::vector<Arguments>{c.started});
    EXPECT_EQ(ui.messages, c.message.empty() ? Arguments{} : Arguments{c.message});
  }
  // A failed start of a home page beeps, as the user expects from a link that did nothing.
  ConsentUi ui;
  // Two answers are scripted because each of the two instructions asks its own question.
  ui.answers = {ExternalActionAnswer::AllowOnce, ExternalActionAnswer::AllowOnce};
  RecordingLauncher launcher;
  launcher.starts = false;
  RecordingHost host;
  EXPECT_FALSE(RunInstruction(host, "HomePage(http://a)", false));
  EXPECT_FALSE(RunInstruction(host, "Hyperlink(http://a)", false));
  // Both starts fail, but only HomePage beeps, so the log holds a single beep.
  EXPECT_EQ(host.log, Arguments{"beep"});
}

// The real launcher on this machine: the program runs with each argument as it was given, and a
// program that does not exist is reported.
TEST(ExternalAction, PosixLauncherStartsTheProgramWithPlainArguments) {
  TempFolder folder;
  // The name contains ";" and "$(x)", which a shell would act on. A file with exactly this name
  // can only appear if the argument reached touch unchanged.
  const std::string target = folder.path() + "/a;b $(x)";
  PosixProgramLauncher launcher;
  ASSERT_TRUE(launcher.StartDetached({"touch", target}));
  // The program is detached; wait for its work without any time limit on the result.
  for (int i = 0; i < 500 && !fs::exists(target); ++i) usleep(10000);
  EXPECT_TRUE(fs::exists(target));
  // A missing program is reported as a failed start.
  EXPECT_FALSE(launcher.StartDetached({folder.path() + "/no-such-program"}));
  // An empty argument list is a failed start too.
  EXPECT_FALSE(launcher.StartDetached({}));
}

}  // namespace
}  // namespace vantre
