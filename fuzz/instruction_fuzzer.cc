// Instruction lists as any bytes, as a received document may hold them: reading never fails
// badly, drop-down items are non-empty, hold no "|" of their own and are at most thirty, mail and
// web addresses that pass hold no blank or control character, and running the list with nobody
// to consent starts nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/instructions/external_action.h"
#include "engine/instructions/instruction_runner.h"
#include "engine/instructions/instruction_text.h"
#include "engine/instructions/menu_instruction.h"
#include "engine/instructions/program_launcher.h"

namespace {

// Any request to start a program aborts the run, so a list that gets as far as launching something
// shows up as a crash.
class AbortingLauncher : public vantre::ProgramLauncher {
 public:
  bool StartDetached(const std::vector<std::string>&) override { std::abort(); }
};

// Every host request is answered without effect; the host reports two pages and aborts when asked
// to open a native document.
class QuietHost : public vantre::InstructionHost {
 public:
  void Post(vantre::PostedCommand) override {}
  void ScrollPages(int) override {}
  void ActivateSheet(std::string_view) override {}
  void Beep() override {}
  int PageCount() override { return 2; }
  void GoToPage(int index) override {
    // With two pages, only indices 0 and 1 are valid, so any other index reaching the host aborts.
    if (index < 0 || index >= 2) std::abort();
  }
  bool SelectFirstTable() override { return false; }
  void OpenNativeDocument(const std::string&) override { std::abort(); }
  std::string DocumentFolder() override { return {}; }
  std::string ApplicationFolder() override { return {}; }
  // The consent object is a member, so each call returns the same instance.
  vantre::ExternalActionConsent& Consent() override { return consent_; }

 private:
  vantre::ExternalActionConsent consent_;
};

void CheckItems(const std::vector<std::string>& items) {
  if (items.size() > vantre::kMaxMenuItems) std::abort();
  for (const std::string& item : items) {
    if (item.empty()) std::abort();
    for (size_t i = 0; i < item.size(); ++i) {
      // The byte after a GBK lead byte is skipped, so a '|' that is the second half of a
      // double-byte character is allowed; a lead byte in the last position is checked as a plain
      // byte.
      if (vantre::IsGbkLeadByte(static_cast<unsigned char>(item[i])) && i + 1 < item.size()) {
        ++i;
      } else if (item[i] == '|') {
        std::abort();
      }
    }
  }
}

void CheckAddress(const std::optional<std::string>& address) {
  if (!address) return;
  for (const char c : *address) {
    // Rejects the space, every control byte from 0x00 to 0x1F, and 0x7F; an absent address passes.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Both services are static, so the pointers handed to SetLauncher and SetUi stay valid across
  // runs.
  static AbortingLauncher launcher;
  vantre::SetLauncher(&launcher);
  static vantre::SilentUi ui;
  vantre::SetUi(&ui);

  const vantre::InstructionParse parse = vantre::ParseInstruction(bytes);
  // An instruction that parses must carry at least one argument.
  if (parse.instruction && parse.instruction->arguments.empty()) std::abort();
  CheckItems(vantre::MenuInstructionItems(bytes));
  CheckItems(vantre::QuickMenuItems(bytes));
  CheckItems(vantre::MenuInstructionItems(vantre::BraceTextToMenu(bytes)));
  vantre::MenuToBraceText(bytes);
  // Address and command-line checks work on the GBK input converted to UTF-8.
  const std::string utf8 = vantre::GbkToUtf8(bytes);
  CheckAddress(vantre::CheckedAddress(utf8));
  CheckAddress(vantre::MailtoAddress(utf8));
  for (const std::string& argument : vantre::SplitCommandLine(utf8)) {
    // Split arguments must come back with their quotes removed.
    if (argument.find('"') != std::string::npos) std::abort();
  }
  QuietHost host;
  vantre::CheckInstructionList(host, bytes);
  vantre::RunInstructionList(host, bytes);
  return 0;
}
