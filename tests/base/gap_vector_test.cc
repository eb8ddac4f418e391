#include "engine/base/gap_vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vantre {
namespace {

std::vector<int> Values(const GapVector<int>& items) {
  std::vector<int> values;
  for (const auto& item : items) values.push_back(*item);
  return values;
}

GapVector<int> Make(int first, int count) {
  GapVector<int> items;
  for (int i = 0; i < count; ++i) items.push_back(std::make_unique<int>(first + i));
  return items;
}

std::vector<int> Range(int first, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(first + i);
  return values;
}

// Random insertions and removals at random places, runs of them at one place, and takes of tails,
// checked step by step against a plain array.
TEST(GapVector, KeepsTheOrderOfAPlainArray) {
  std::mt19937 random(12);
  GapVector<int> items;
  std::vector<int> model;
  int next = 0;
  for (int step = 0; step < 20000; ++step) {
    const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
    const int burst = 1 + static_cast<int>(random() % 4);
    switch (random() % 5) {
      case 0:
      case 1:
        for (int k = 0; k < burst; ++k) {
          items.insert(at, std::make_unique<int>(next));
          model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), next++);
        }
        break;
      case 2:
        for (int k = 0; k < burst && at < model.size(); ++k) {
          ASSERT_EQ(*items.take(at), model[at]);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
      case 3: {
        std::vector<std::unique_ptr<int>> more;
        for (int k = 0; k < burst; ++k) more.push_back(std::make_unique<int>(next + k));
        items.insert(at, std::move(more));
        for (int k = 0; k < burst; ++k)
          model.insert(model.begin() + static_cast<std::ptrdiff_t>(at) + k, next + k);
        next += burst;
        break;
      }
      case 4:
        if (random() % 8 == 0) {
          std::vector<std::unique_ptr<int>> tail = items.take_from(at);
          ASSERT_EQ(tail.size(), model.size() - at);
          for (size_t k = 0; k < tail.size(); ++k) ASSERT_EQ(*tail[k], model[at + k]);
          model.resize(at);
        }
        break;
    }
    ASSERT_EQ(items.size(), model.size());
    if (step % 97 == 0) {
      ASSERT_EQ(Values(items), model) << "step " << step;
    }
  }
  EXPECT_EQ(Values(items), model);
}

TEST(GapVector, GivesBackTheRoomOfWhatItLost) {
  GapVector<int> items = Make(0, 10000);
  while (items.size() > 10) items.take(0);
  EXPECT_LE(items.capacity(), 40u);
  EXPECT_EQ(Values(items), Range(9990, 10));

  GapVector<int> tail = Make(0, 10000);
  std::vector<std::unique_ptr<int>> taken = tail.take_from(3);
  EXPECT_EQ(taken.size(), 9997u);
  EXPECT_LE(tail.capacity(), 16u);
}

// Handing the tail over keeps both orders, whichever side's slots are reused, and neither side
// keeps the room of the other.
TEST(GapVector, HandsItsTailToTheFrontOfAnother) {
  struct Case {
    int size, first, receiver_size;
  };
  const Case cases[] = {
      {10000, 40, 0},   // most of it moves on: the slots change owner
      {10000, 40, 30},  // the same, with rows already waiting in the receiver
      {100, 60, 5},     // a short tail is moved
      {100, 10, 200},   // a large receiver takes a copy of the tail
      {50, 0, 0},       // everything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " from " << c.first << " to " << c.receiver_size);
    GapVector<int> giver = Make(0, c.size);
    // The gap sits somewhere else first, as after pouring.
    giver.insert(c.first / 2, giver.take(c.first / 2));
    GapVector<int> receiver = Make(100000, c.receiver_size);
    giver.move_tail_to_front_of(static_cast<size_t>(c.first), receiver);
    EXPECT_EQ(Values(giver), Range(0, c.first));
    std::vector<int> expected = Range(c.first, c.size - c.first);
    for (int v : Range(100000, c.receiver_size)) expected.push_back(v);
    EXPECT_EQ(Values(receiver), expected);
    EXPECT_LE(giver.capacity(), std::max<size_t>(16, 4 * giver.size()));
    EXPECT_LE(receiver.capacity(), std::max<size_t>(16, 4 * receiver.size()));
    // Both go on working from their new state.
    receiver.insert(0, std::make_unique<int>(-1));
    giver.push_back(std::make_unique<int>(-2));
    EXPECT_EQ(*receiver.front(), -1);
    EXPECT_EQ(*giver.back(), -2);
  }
}

}  // namespace
}  // namespace vantre
