#include "engine/view_core/command_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantre {
namespace {

// What the handlers act on: a flag their states read and a log of what ran.
struct Target {
  bool ready = false;
  std::vector<int> ran;
};

CommandRegistry<Target> Registry() {
  CommandRegistry<Target> r;
  r.Add(10, [](Target& t, int id) { t.ran.push_back(id); });
  r.Add(
      11, [](Target& t, int id) { t.ran.push_back(id); },
      [](Target& t, int) {
        return CommandState{t.ready, !t.ready};
      });
  r.AddRange(20, 29, [](Target& t, int id) { t.ran.push_back(id); });
  return r;
}

TEST(CommandRegistry, LooksCommandsUpByIdAndRange) {
  const CommandRegistry<Target> r = Registry();
  struct Case {
    int id;
    bool handled;
  } cases[] = {{10, true}, {11, true}, {12, false}, {19, false},
               {20, true}, {25, true}, {29, true},  {30, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Handles(c.id), c.handled) << c.id;
  EXPECT_EQ(r.Ids(), (std::vector<int>{10, 11}));
}

TEST(CommandRegistry, StatesComeFromTheRegistrationAndUnknownIdsAreDisabled) {
  const CommandRegistry<Target> r = Registry();
  Target t;
  EXPECT_TRUE(r.Update(t, 10).enabled);  // no state given: enabled, not checked
  EXPECT_FALSE(r.Update(t, 10).checked);
  EXPECT_FALSE(r.Update(t, 11).enabled);
  EXPECT_TRUE(r.Update(t, 11).checked);
  t.ready = true;
  EXPECT_TRUE(r.Update(t, 11).enabled);
  EXPECT_FALSE(r.Update(t, 12).enabled);
}

TEST(CommandRegistry, ExecutesTheHandlerWithTheIdChosen) {
  const CommandRegistry<Target> r = Registry();
  Target t;
  for (int id : {10, 12, 27}) r.Execute(t, id);
  EXPECT_EQ(t.ran, (std::vector<int>{10, 27}));
}

// One id served by several features, each for its own objects: the one whose state is enabled
// answers and runs; with none enabled the first added answers.
TEST(CommandRegistry, ASharedIdGoesToTheRegistrationThatIsEnabled) {
  CommandRegistry<Target> r;
  r.Add(
      40, [](Target& t, int) { t.ran.push_back(1); },
      [](Target& t, int) {
        return CommandState{t.ready, false};
      });
  r.Add(
      40, [](Target& t, int) { t.ran.push_back(2); },
      [](Target& t, int) {
        return CommandState{!t.ready, true};
      });
  Target t;
  EXPECT_TRUE(r.Update(t, 40).checked);  // the second registration answers
  r.Execute(t, 40);
  t.ready = true;
  EXPECT_FALSE(r.Update(t, 40).checked);
  r.Execute(t, 40);
  EXPECT_EQ(t.ran, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace vantre
