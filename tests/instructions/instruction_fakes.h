// Doubles for running instructions: a host that records what it was asked, a launcher that starts
// nothing and records the arguments, and user services that answer the consent question from a
// script and keep every message (UTF-8).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/instructions/external_action.h"
#include "engine/instructions/instruction_runner.h"
#include "engine/instructions/program_launcher.h"

namespace vantre::testing {

// Installs itself as the process-wide launcher on construction and uninstalls on destruction, so
// only the most recently built one receives starts. Each StartDetached call records its arguments
// and returns starts, which tests set to false to simulate a failed launch.
class RecordingLauncher : public ProgramLauncher {
 public:
  RecordingLauncher() { SetLauncher(this); }
  ~RecordingLauncher() override { SetLauncher(nullptr); }
  bool StartDetached(const std::vector<std::string>& arguments) override {
    started.push_back(arguments);
    return starts;
  }
  std::vector<std::vector<std::string>> started;
  bool starts = true;
};

// Installs itself as the UI for its lifetime. Messages and questions arrive in GBK and are stored
// as UTF-8, so tests compare them with UTF-8 literals. Answers are taken from the front of the
// queue, and once the queue is empty every further question gets Refuse.
class ConsentUi : public SilentUi {
 public:
  ConsentUi() { SetUi(this); }
  ~ConsentUi() override { SetUi(nullptr); }
  void ShowMessage(std::string_view text, MessageIcon) override {
    messages.push_back(GbkToUtf8(text));
  }
  ExternalActionAnswer AskExternalAction(std::string_view text) override {
    questions.push_back(GbkToUtf8(text));
    if (answers.empty()) return ExternalActionAnswer::Refuse;
    const ExternalActionAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<ExternalActionAnswer> answers;
};

// Turns each host call into one readable log line. PageCount reports pages (3 by default), and
// SelectFirstTable logs only when has_table is set and returns that flag.
class RecordingHost : public InstructionHost {
 public:
  void Post(PostedCommand command) override { log.push_back("post " + Name(command)); }
  void ScrollPages(int pages) override { log.push_back("scroll " + std::to_string(pages)); }
  void ActivateSheet(std::string_view name) override { log.push_back("sheet " + GbkToUtf8(name)); }
  void Beep() override { log.push_back("beep"); }
  int PageCount() override { return pages; }
  void GoToPage(int index) override { log.push_back("page " + std::to_string(index)); }
  bool SelectFirstTable() override {
    if (has_table) log.push_back("table");
    return has_table;
  }
  void OpenNativeDocument(const std::string& path) override { log.push_back("open " + path); }
  std::string DocumentFolder() override { return document_folder; }
  std::string ApplicationFolder() override { return application_folder; }
  ExternalActionConsent& Consent() override { return consent; }

  // The command's integer value indexes the table, so the names must follow the enumerator order
  // of PostedCommand.
  static std::string Name(PostedCommand command) {
    static const char* const kNames[] = {"save",     "saveas",  "print",   "preview",
                                         "setup",    "opendlg", "new",     "addpage",
                                         "addsheet", "find",    "replace", "exit"};
    return kNames[static_cast<int>(command)];
  }

  std::vector<std::string> log;
  int pages = 3;
  bool has_table = false;
  std::string document_folder;
  std::string application_folder;
  ExternalActionConsent consent;
};

}  // namespace vantre::testing
