#include "engine/base/progress.h"

#include <algorithm>

#include "engine/base/ui_services.h"

namespace vantre {
namespace {
// The innermost running task; work runs on one thread.
ProgressTask* g_running = nullptr;
}  // namespace

ProgressTask::ProgressTask(std::string_view text) : ui_(Ui()), outer_(g_running) {
  g_running = this;
  // A task inside another reports through the outer one's window.
  if (!outer_) ui_.BeginProgress(text);
}

ProgressTask::~ProgressTask() {
  g_running = outer_;
  if (outer_) {
    outer_->cancelled_ |= cancelled_;
  } else {
    ui_.EndProgress();
  }
}

void ProgressTask::SetStep(int from, int to) {
  from_ = std::clamp(from, 0, 1000);
  to_ = std::clamp(to, from_, 1000);
}

bool ProgressTask::Report(int64_t done, int64_t total) {
  if (cancelled_) return false;
  const int64_t part = total > 0 ? std::clamp<int64_t>(done, 0, total) * (to_ - from_) / total : 0;
  const int permille = from_ + static_cast<int>(part);
  // The window hears of every thousandth once; between them a report costs nothing more.
  if (permille == shown_) return true;
  shown_ = permille;
  // An inner task fills the step of the task around it.
  ProgressTask* top = this;
  int overall = permille;
  for (; top->outer_; top = top->outer_) {
    overall = top->outer_->from_ + overall * (top->outer_->to_ - top->outer_->from_) / 1000;
  }
  if (!top->ui_.UpdateProgress(overall)) cancelled_ = true;
  return !cancelled_;
}

bool ReportProgress(int64_t done, int64_t total) {
  return g_running ? g_running->Report(done, total) : true;
}

}  // namespace vantre
