// The commands one place carries out — the sheet's view or the frame around it — looked up by id.
// Each feature adds its commands (how to carry one out, and its state: enabled, checked) in its own
// source file; the view and the frame answer the router from their registry and switch over
// nothing. Which registry a command is added to is where it belongs.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/view_core/command_target.h"

namespace vantre {

template <class Target>
class CommandRegistry {
 public:
  using Handler = std::function<void(Target&, int id)>;
  using StateOf = std::function<CommandState(Target&, int id)>;

  // `state` left empty: always enabled, never checked.
  void Add(int id, Handler execute, StateOf state = {}) {
    AddRange(id, id, std::move(execute), std::move(state));
  }
  // One handler for the ids `first` … `last` (a dynamic menu); it is told which was chosen.
  void AddRange(int first, int last, Handler execute, StateOf state = {}) {
    entries_.push_back({first, last, std::move(execute), std::move(state)});
  }

  bool Handles(int id) const { return Find(id) != nullptr; }
  // The state of a command nobody registered is disabled.
  // Several features may add the same id when each serves its own objects (the object property
  // sheet: tables, charts, ...): the first whose state is enabled answers, else the first added.
  CommandState Update(Target& target, int id) const {
    const Entry* first = nullptr;
    for (const Entry& entry : entries_) {
      if (id < entry.first || id > entry.last) continue;
      const CommandState state = entry.state ? entry.state(target, id) : CommandState{};
      if (state.enabled) return state;
      if (!first) first = &entry;
    }
    if (!first) return {.enabled = false, .checked = false};
    return first->state(target, id);
  }
  // Carries out `id` through the entry whose state answered (the router has checked it already).
  void Execute(Target& target, int id) const {
    const Entry* first = nullptr;
    for (const Entry& entry : entries_) {
      if (id < entry.first || id > entry.last) continue;
      if (!entry.state || entry.state(target, id).enabled) return entry.execute(target, id);
      if (!first) first = &entry;
    }
    if (first) first->execute(target, id);
  }
  // Every id registered one by one (ranges left out), in the order they were added.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const Entry& entry : entries_) {
      if (entry.first == entry.last) ids.push_back(entry.first);
    }
    return ids;
  }

 private:
  struct Entry {
    int first;
    int last;
    Handler execute;
    StateOf state;
  };
  const Entry* Find(int id) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const Entry& e) { return id >= e.first && id <= e.last; });
    return it == entries_.end() ? nullptr : &*it;
  }

  std::vector<Entry> entries_;
};

}  // namespace vantre
