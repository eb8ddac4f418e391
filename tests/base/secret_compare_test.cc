// Typed passwords against the expected one.
#include "engine/base/secret_compare.h"

#include <gtest/gtest.h>

namespace vantre {
namespace {

// SecretsEqual matches only identical byte sequences. Letter case, length and bytes after an
// embedded NUL all count, two empty strings match, and bytes above 0x7F are compared as they are.
TEST(SecretsEqual, OnlyTheSameBytesMatch) {
  struct Case {
    std::string_view typed;
    std::string_view expected;
    bool equal;
  } cases[] = {
      {"Secret", "Secret", true},
      {"", "", true},
      {"secret", "Secret", false},
      {"Secreu", "Secret", false},
      {"Secret", "Secret7", false},
      {"Secret7", "Secret", false},
      {"", "x", false},
      {std::string_view("a\0b", 3), std::string_view("a\0c", 3), false},
      {"\xBF\xDA\xC1\xEE", "\xBF\xDA\xC1\xEE", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecretsEqual(c.typed, c.expected), c.equal) << c.typed << " / " << c.expected;
  }
}

}  // namespace
}  // namespace vantre
