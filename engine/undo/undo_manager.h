// The undo history of a view: two bounded stacks of records. Each user action that changes the
// document pushes one record describing how to return to the state before it; executing a record
// restores that state and pushes the opposite record onto the other stack. Records live only in
// memory.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace vantre {

class CBasicObj;
class UndoView;
class UndoManager;

class UndoRecord {
 public:
  virtual ~UndoRecord() = default;

  // 1 while the record lies on the undo stack, 0 on the redo stack.
  int stack_flag() const { return stack_flag_; }
  void AddObject(CBasicObj* object) { objects_.push_back(object); }
  const std::vector<CBasicObj*>& objects() const { return objects_; }

  // Brings the place of the change back on screen and makes it current; false when impossible.
  virtual bool Prepare(UndoView& view) {
    (void)view;
    return true;
  }
  // Restores the captured state after pushing the opposite record with `mode` (UndoManager::Push).
  virtual bool Execute(UndoManager& manager, UndoView& view, int mode) = 0;
  // A record whose capture found nothing to restore is dropped instead of pushed.
  virtual bool IsEmpty() const { return false; }

 private:
  friend class UndoManager;
  int stack_flag_ = 1;
  uint64_t state_before_ = 0;  // document state the record returns to
  uint64_t state_after_ = 0;   // document state when it was pushed
  std::vector<CBasicObj*> objects_;
};

class UndoManager {
 public:
  // Push modes: a new user action (append to undo, clear redo), while redoing (append to undo,
  // keep redo), while undoing (append to redo).
  enum PushMode { kPushToRedo = 0, kPushWhileRedoing = 1, kPushNewAction = 2 };

  // `depth`: the records kept on each stack (the setting "MaxUndoTimes"); below 0 counts as 0.
  UndoManager(UndoView& view, int depth);
  ~UndoManager();

  void Push(int mode, std::unique_ptr<UndoRecord> record);
  // Undo and Redo do nothing on an empty stack; a failed record clears both stacks. After a step
  // the document is modified unless the history stands at the save point again.
  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void ClearUndo();
  void ClearRedo();
  void Clear();
  int depth() const { return depth_; }
  void SetDepth(int depth);
  size_t undo_count() const { return undo_.size(); }
  size_t redo_count() const { return redo_.size(); }

  // Remembers the present state as the saved one (after a save or a load): undoing or redoing back
  // to it clears the document's modified flag, and any other state sets it.
  void MarkSavePoint();

 private:
  UndoView& view_;
  int depth_;
  std::deque<std::unique_ptr<UndoRecord>> undo_;
  std::deque<std::unique_ptr<UndoRecord>> redo_;
  uint64_t state_ = 0;       // the document state the history stands at
  uint64_t next_state_ = 1;  // ids handed to new states
  uint64_t saved_state_ = 0;
  // The record being executed by Undo or Redo: the opposite record it pushes leads back to the
  // state the history stands at now.
  const UndoRecord* executing_ = nullptr;

  bool Step(std::deque<std::unique_ptr<UndoRecord>>& from, int pushMode);
  void Trim(std::deque<std::unique_ptr<UndoRecord>>& stack);
};

}  // namespace vantre
