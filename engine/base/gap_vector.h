// An owning sequence of objects that is cheap to change where it was last changed: the rows of a
// text object and the runs of a row. Layout inserts new rows in front of the old rows it pours
// from and removes the old ones at the same place, takes runs off the front of a row, and hands the
// rows that do not fit on to the front of the next frame. A plain array shifts everything behind
// the place for each of those steps, which makes layout grow with the square of the text.
//
// The elements live in a ring of slots whose free slots form one gap. The gap stays where the last
// insertion or removal was, so a series of changes at one place moves nothing; moving the gap costs
// the distance it travels. Handing the tail over to another sequence gives away whichever part is
// smaller to move. Capacity follows the size down, so no sequence keeps room it no longer uses.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vantre {

template <typename T>
class GapVector {
 public:
  using value_type = std::unique_ptr<T>;
  using size_type = size_t;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::unique_ptr<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::unique_ptr<T>*;
    using reference = const std::unique_ptr<T>&;

    const_iterator() = default;
    const_iterator(const GapVector* owner, size_t index) : owner_(owner), index_(index) {}
    reference operator*() const { return (*owner_)[index_]; }
    pointer operator->() const { return &(*owner_)[index_]; }
    reference operator[](difference_type n) const { return (*owner_)[index_ + n]; }
    const_iterator& operator++() { return ++index_, *this; }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++index_;
      return old;
    }
    const_iterator& operator--() { return --index_, *this; }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --index_;
      return old;
    }
    const_iterator& operator+=(difference_type n) { return index_ += n, *this; }
    const_iterator& operator-=(difference_type n) { return index_ -= n, *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.index_ == b.index_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.index_ <=> b.index_;
    }

   private:
    const GapVector* owner_ = nullptr;
    size_t index_ = 0;
  };

  GapVector() = default;
  GapVector(GapVector&& other) noexcept { *this = std::move(other); }
  GapVector& operator=(GapVector&& other) noexcept {
    slots_ = std::move(other.slots_);
    start_ = std::exchange(other.start_, 0);
    size_ = std::exchange(other.size_, 0);
    gap_at_ = std::exchange(other.gap_at_, 0);
    other.slots_.clear();
    return *this;
  }
  // Takes the elements of `items` in order, without copying them.
  GapVector& operator=(std::vector<std::unique_ptr<T>>&& items) {
    slots_ = std::move(items);
    start_ = 0;
    size_ = gap_at_ = slots_.size();
    return *this;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Slots held, used or not.
  size_t capacity() const { return slots_.size(); }

  const std::unique_ptr<T>& operator[](size_t index) const { return slots_[Slot(index)]; }
  const std::unique_ptr<T>& front() const { return (*this)[0]; }
  const std::unique_ptr<T>& back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }
  std::reverse_iterator<const_iterator> rbegin() const {
    return std::reverse_iterator<const_iterator>(end());
  }
  std::reverse_iterator<const_iterator> rend() const {
    return std::reverse_iterator<const_iterator>(begin());
  }

  void reserve(size_t count) {
    if (count > slots_.size()) Reallocate(count);
  }
  void clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    start_ = size_ = gap_at_ = 0;
  }
  void push_back(std::unique_ptr<T> item) { insert(size_, std::move(item)); }

  // Puts `item` before the element at `index` (at the end when `index` is the size).
  void insert(size_t index, std::unique_ptr<T> item) {
    if (size_ == slots_.size()) Reallocate(std::max<size_t>(kSmallest, 2 * size_ + 1));
    MoveGap(index);
    slots_[Wrap(start_ + gap_at_)] = std::move(item);
    ++gap_at_;
    ++size_;
  }
  // Puts `items` in order before the element at `index`.
  void insert(size_t index, std::vector<std::unique_ptr<T>>&& items) {
    if (items.empty()) return;
    if (size_ + items.size() > slots_.size()) Reallocate(std::max(size_ + items.size(), 2 * size_));
    MoveGap(index);
    for (auto& item : items) {
      slots_[Wrap(start_ + gap_at_)] = std::move(item);
      ++gap_at_;
      ++size_;
    }
  }
  // Removes the element at `index` and gives it to the caller.
  std::unique_ptr<T> take(size_t index) {
    MoveGap(index);
    std::unique_ptr<T> item = std::move(slots_[Slot(index)]);
    --size_;
    ShrinkIfSparse();
    return item;
  }
  // Removes the elements from `first` on and gives them to the caller in order.
  std::vector<std::unique_ptr<T>> take_from(size_t first) {
    std::vector<std::unique_ptr<T>> taken;
    if (first >= size_) return taken;
    MoveGap(first);
    taken.reserve(size_ - first);
    for (size_t i = first; i < size_; ++i) taken.push_back(std::move(slots_[Slot(i)]));
    size_ = first;
    ShrinkIfSparse();
    return taken;
  }
  // Moves the elements from `first` on, in order, in front of the elements of `receiver`. When
  // they are the bulk of both sequences, the slots holding them change owner and only the rest is
  // moved.
  void move_tail_to_front_of(size_t first, GapVector& receiver) {
    if (first >= size_ || &receiver == this) return;
    const size_t tail = size_ - first;
    if (tail <= first + receiver.size_ || receiver.size_ > slots_.size() - tail) {
      receiver.insert(0, take_from(first));
      return;
    }
    MoveGap(first);
    // The head goes to fresh slots of its own size; the ring with the tail goes to the receiver,
    // whose own elements follow the tail in the slots the head and the gap leave free.
    std::vector<std::unique_ptr<T>> head;
    head.reserve(first);
    for (size_t i = 0; i < first; ++i) head.push_back(std::move(slots_[Slot(i)]));
    const size_t tailStart = Wrap(start_ + first + Gap());
    GapVector others = std::move(receiver);
    receiver.slots_ = std::move(slots_);
    receiver.start_ = tailStart;
    receiver.size_ = receiver.gap_at_ = tail;
    for (size_t i = 0; i < others.size_; ++i)
      receiver.insert(receiver.size_, std::move(others.slots_[others.Slot(i)]));
    receiver.ShrinkIfSparse();
    *this = std::move(head);
    ShrinkIfSparse();
  }

 private:
  static constexpr size_t kSmallest = 4;

  size_t Gap() const { return slots_.size() - size_; }
  size_t Wrap(size_t slot) const { return slot >= slots_.size() ? slot - slots_.size() : slot; }
  size_t Slot(size_t index) const { return Wrap(start_ + index + (index >= gap_at_ ? Gap() : 0)); }

  // Elements cross the gap one at a time, on whichever side of the ring fewer of them lie: a gap
  // after the last element is also a gap before the first. With no gap there is nothing to move.
  void MoveGap(size_t index) {
    const size_t gap = Gap();
    if (gap == 0) {
      gap_at_ = index;
      return;
    }
    if (index < gap_at_ && (size_ - gap_at_) + index < gap_at_ - index) {
      ShiftGap(size_);
      start_ = Wrap(start_ + slots_.size() - gap);
      gap_at_ = 0;
    } else if (index > gap_at_ && gap_at_ + (size_ - index) < index - gap_at_) {
      ShiftGap(0);
      start_ = Wrap(start_ + gap);
      gap_at_ = size_;
    }
    ShiftGap(index);
  }

  void ShiftGap(size_t index) {
    const size_t gap = Gap();
    while (gap_at_ < index) {
      slots_[Wrap(start_ + gap_at_)] = std::move(slots_[Wrap(start_ + gap_at_ + gap)]);
      ++gap_at_;
    }
    while (gap_at_ > index) {
      --gap_at_;
      slots_[Wrap(start_ + gap_at_ + gap)] = std::move(slots_[Wrap(start_ + gap_at_)]);
    }
  }

  void Reallocate(size_t capacity) {
    // Not named "slots": Qt's headers make that word a macro.
    std::vector<std::unique_ptr<T>> fresh(std::max(capacity, size_));
    for (size_t i = 0; i < size_; ++i) fresh[i] = std::move(slots_[Slot(i)]);
    slots_ = std::move(fresh);
    start_ = 0;
    gap_at_ = size_;
  }

  // A sequence that has lost most of its elements gives back the slots they held. Removing never
  // fails for want of memory: without room for smaller slots it keeps the ones it has.
  void ShrinkIfSparse() noexcept {
    if (slots_.size() <= kSmallest || size_ * 4 >= slots_.size()) return;
    try {
      Reallocate(std::max(kSmallest, 2 * size_));
    } catch (const std::bad_alloc&) {
    }
  }

  std::vector<std::unique_ptr<T>> slots_;
  size_t start_ = 0;  // slot of the first element
  size_t size_ = 0;
  size_t gap_at_ = 0;  // the gap lies before the element at this index
};

}  // namespace vantre
