// Light sheet views for frame tests: a plain widget that answers the view's commands from a table
// and records what it carried out, so the frame's own logic runs without the full table view.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "engine/frame/sheet_pane.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/view_core/command_target.h"

namespace vantre::testing {

struct PaneLog {
  std::map<int, CommandState> view_commands;  // ids every test view claims, with their states
  std::vector<int> ran;                       // ids the views carried out
  int made = 0;
  int initial_updates = 0;
  int resets = 0;
};

class TestPane : public SheetPane, public CommandTarget {
 public:
  TestPane(QWidget* parent, CWorkForm& sheet, PaneLog& log)
      : widget_(std::make_unique<QWidget>(parent)), sheet_(sheet), log_(log) {
    ++log_.made;
  }
  QWidget* widget() override { return widget_.get(); }
  QScrollBar* horizontal_scroll_bar() const override { return nullptr; }
  QScrollBar* vertical_scroll_bar() const override { return nullptr; }
  CommandTarget& commands() override { return *this; }
  CWorkForm& sheet() override { return sheet_; }
  void OnInitialUpdate() override { ++log_.initial_updates; }
  void SetZoomMode(int mode, int percent) override {
    mode_ = mode;
    percent_ = percent;
  }
  int zoom_mode() const override { return mode_; }
  int zoom_percent() const override { return percent_; }
  UndoManager* undo() override { return nullptr; }
  void ResetForNewDocument() override { ++log_.resets; }
  CPoint PageOrigin() const override { return origin; }
  CRect VisibleDocumentRect() const override { return {0, 0, 2100, 2970}; }

  bool HandlesCommand(int id) const override { return log_.view_commands.count(id) > 0; }
  CommandState UpdateCommand(int id) override { return log_.view_commands.at(id); }
  void ExecuteCommand(int id) override { log_.ran.push_back(id); }

  CPoint origin{3, 3};

 private:
  std::unique_ptr<QWidget> widget_;
  CWorkForm& sheet_;
  PaneLog& log_;
  int mode_ = 4;
  int percent_ = 100;
};

inline SheetPaneFactory TestPanes(PaneLog& log) {
  return [&log](QWidget* parent, ViewHost&, CVexaData&,
                CWorkForm& sheet) -> std::unique_ptr<SheetPane> {
    return std::make_unique<TestPane>(parent, sheet, log);
  };
}

}  // namespace vantre::testing
