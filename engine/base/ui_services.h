// How the engine asks the user something. The engine never opens a window itself: it calls these
// services, which the application implements with Qt dialogs, and which tests script.
#pragma once

#include <string>
#include <string_view>

namespace vantre {

enum class MessageIcon { Information, Warning, Error, Question };
enum class Answer { Yes, No, Cancel, Ok };

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Texts are GBK, exactly the system's own messages.
  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
  virtual Answer AskYesNo(std::string_view text, MessageIcon icon) = 0;
  virtual Answer AskYesNoCancel(std::string_view text, MessageIcon icon) = 0;
  // The password prompt: shows `title`, loops on a wrong entry ("密码错误!") and answers true only
  // when the user entered exactly `expected`; false when cancelled.
  virtual bool AskPassword(std::string_view title, std::string_view expected) = 0;
};

// Answers every question with its safe default (No, Cancel, no password) and only remembers the last
// message; used by tools without a user and until the application installs its own.
class SilentUi : public UiServices {
 public:
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  Answer AskYesNo(std::string_view text, MessageIcon icon) override;
  Answer AskYesNoCancel(std::string_view text, MessageIcon icon) override;
  bool AskPassword(std::string_view title, std::string_view expected) override;

  const std::string& last_message() const { return last_message_; }

 private:
  std::string last_message_;
};

// The process's services. Never null.
UiServices& Ui();
// Installs `ui` (not owned); null restores the silent one.
void SetUi(UiServices* ui);

}  // namespace vantre
