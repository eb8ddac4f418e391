// A UiServices double that records messages and answers password prompts from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/ui_services.h"

namespace vantre::testing {

class ScriptedUi : public UiServices {
 public:
  ScriptedUi() { SetUi(this); }
  ~ScriptedUi() override { SetUi(nullptr); }

  void ShowMessage(std::string_view text, MessageIcon icon) override {
    messages.emplace_back(text);
    icons.push_back(icon);
  }
  Answer AskYesNo(std::string_view text, MessageIcon icon) override {
    ShowMessage(text, icon);
    return Answer::No;
  }
  Answer AskYesNoCancel(std::string_view text, MessageIcon icon) override {
    ShowMessage(text, icon);
    return Answer::Cancel;
  }
  // The prompt succeeds only when the scripted entry equals what the document expects.
  bool AskPassword(std::string_view title, std::string_view expected) override {
    password_titles.emplace_back(title);
    if (password_entries.empty()) return false;
    std::string entry = password_entries.front();
    password_entries.pop_front();
    return entry == expected;
  }

  std::vector<std::string> messages;
  std::vector<MessageIcon> icons;
  std::vector<std::string> password_titles;
  std::deque<std::string> password_entries;
};

}  // namespace vantre::testing
