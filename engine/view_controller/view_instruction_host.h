// What the instructions of a sheet's buttons and form text reach: the view's scrolling, pages and
// caret, and through the frame its commands, sheets and documents, all posted so that they run
// after the click. The consent to start programs lives here, with the open document, and is never
// stored in it.
#pragma once

#include <string>
#include <string_view>

#include "engine/instructions/external_action.h"
#include "engine/instructions/instruction_runner.h"

namespace vantre {

class SheetController;
class ViewHost;

// The command id each posted instruction command sends.
int PostedCommandId(PostedCommand command);

class ViewInstructionHost : public InstructionHost {
 public:
  ViewInstructionHost(SheetController& view, ViewHost& host) : view_(view), host_(host) {}

  void Post(PostedCommand command) override;
  void ScrollPages(int pages) override;
  void ActivateSheet(std::string_view name) override;
  void Beep() override;
  int PageCount() override;
  void GoToPage(int index) override;
  bool SelectFirstTable() override;
  void OpenNativeDocument(const std::string& path) override;
  std::string DocumentFolder() override;
  std::string ApplicationFolder() override;
  ExternalActionConsent& Consent() override { return consent_; }

  // A new document was put in place of the old one: its consent starts afresh.
  void ResetConsent() { consent_ = {}; }

 private:
  SheetController& view_;
  ViewHost& host_;
  ExternalActionConsent consent_;
};

}  // namespace vantre
