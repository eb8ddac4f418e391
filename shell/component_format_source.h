// The control as the toolbars see it (FormatSource): states through the main window's routing,
// formats and selection queries from the component with the object handle.
#pragma once

#include "shell/control_rules.h"

namespace vantre {

class MainWindow;

class ComponentFormatSource : public FormatSource {
 public:
  explicit ComponentFormatSource(MainWindow& window) : window_(window) {}

  CommandState State(int id) override;
  CharFormatRecord GetCharFormat() override;
  void SetCharFormat(const CharFormatRecord& record) override;
  int GetShading() override;
  void SetShading(int flag) override;
  int GetAlignment() override;
  void SetAlignment(int alignment) override;
  int GetFirstLineIndent() override;
  void SetFirstLineIndent(int flag) override;
  int GetScript() override;
  void SetScript(int script) override;
  void ChooseTextColour() override;
  void GrowFont() override;
  void ShrinkFont() override;
  void LockSelection() override;
  int GetZoom() override;
  void SetZoom(int percent) override;
  int CurrentObjectKind() override;
  bool Ask(Query query) override;

 private:
  MainWindow& window_;
};

}  // namespace vantre
