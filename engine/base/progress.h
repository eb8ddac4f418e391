// Progress of one long piece of work, told through the installed UiServices. The work is made of
// steps that each fill a part of the bar; code deep inside a step (an importer, the layout of a
// chain of frames) reports how far it has come with ReportProgress, and stops when that answers
// false. Without a task running, reports cost a comparison and never cancel.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantre {

class UiServices;

class ProgressTask {
 public:
  // Shows `text` (GBK) in the progress window of the services installed now.
  explicit ProgressTask(std::string_view text);
  ~ProgressTask();
  ProgressTask(const ProgressTask&) = delete;
  ProgressTask& operator=(const ProgressTask&) = delete;

  // The next reports fill the bar from `from` to `to` thousandths.
  void SetStep(int from, int to);
  bool cancelled() const { return cancelled_; }

 private:
  friend bool ReportProgress(int64_t done, int64_t total);
  bool Report(int64_t done, int64_t total);

  UiServices& ui_;
  ProgressTask* outer_;
  int from_ = 0;
  int to_ = 1000;
  int shown_ = -1;
  bool cancelled_ = false;
};

// `done` of `total` of the running step; false once the user cancelled the task.
bool ReportProgress(int64_t done, int64_t total);

// How many bytes a reader takes between two reports: often enough for a cancel to be felt at
// once, rarely enough to cost nothing.
constexpr int64_t kProgressReportBytes = int64_t{1} << 16;

}  // namespace vantre
