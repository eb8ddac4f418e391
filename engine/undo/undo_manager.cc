#include "engine/undo/undo_manager.h"

#include <algorithm>

#include "engine/model/vexa_data.h"
#include "engine/undo/undo_view.h"

namespace vantre {

UndoManager::UndoManager(UndoView& view, int depth) : view_(view), depth_(std::max(depth, 0)) {}

UndoManager::~UndoManager() {
  // Newest first: a record may refer to objects that an older one owns.
  while (!redo_.empty()) redo_.pop_back();
  while (!undo_.empty()) undo_.pop_back();
}

void UndoManager::Push(int mode, std::unique_ptr<UndoRecord> record) {
  if (!record || record->IsEmpty()) return;
  if (mode == kPushNewAction) {
    record->state_before_ = state_;
    state_ = next_state_++;
    record->state_after_ = state_;
    record->stack_flag_ = 1;
    undo_.push_back(std::move(record));
    ClearRedo();
    Trim(undo_);
    return;
  }
  // The opposite of the record being executed: it returns to where the history stands now, and
  // is reached once that record has done its work.
  record->state_before_ = state_;
  record->state_after_ = executing_ ? executing_->state_before_ : state_;
  auto& stack = mode == kPushWhileRedoing ? undo_ : redo_;
  record->stack_flag_ = mode == kPushWhileRedoing ? 1 : 0;
  stack.push_back(std::move(record));
  Trim(stack);
}

bool UndoManager::Undo() { return Step(undo_, kPushToRedo); }

bool UndoManager::Redo() { return Step(redo_, kPushWhileRedoing); }

bool UndoManager::Step(std::deque<std::unique_ptr<UndoRecord>>& from, int pushMode) {
  if (from.empty()) return false;
  std::unique_ptr<UndoRecord> record = std::move(from.back());
  from.pop_back();
  executing_ = record.get();
  bool ok = record->Prepare(view_) && record->Execute(*this, view_, pushMode);
  executing_ = nullptr;
  if (!ok) {
    // Nothing on either stack may refer to a state that no longer exists; what the document now
    // holds is known to no save.
    Clear();
    state_ = next_state_++;
    view_.Document().SetModified(true);
    return false;
  }
  state_ = record->state_before_;
  view_.Document().SetModified(state_ != saved_state_);
  return true;
}

void UndoManager::Trim(std::deque<std::unique_ptr<UndoRecord>>& stack) {
  while (stack.size() > static_cast<size_t>(depth_)) stack.pop_front();
}

void UndoManager::ClearUndo() {
  while (!undo_.empty()) undo_.pop_back();
}

void UndoManager::ClearRedo() {
  while (!redo_.empty()) redo_.pop_back();
}

void UndoManager::Clear() {
  ClearRedo();
  ClearUndo();
}

void UndoManager::SetDepth(int depth) {
  depth_ = std::max(depth, 0);
  Trim(undo_);
  Trim(redo_);
}

void UndoManager::MarkSavePoint() { saved_state_ = state_; }

}  // namespace vantre
