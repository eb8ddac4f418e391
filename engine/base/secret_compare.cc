#include "engine/base/secret_compare.h"

#include <algorithm>

namespace vantre {

bool SecretsEqual(std::string_view typed, std::string_view expected) {
  // Every byte position of the longer one is visited, whatever differs first.
  const size_t length = std::max(typed.size(), expected.size());
  unsigned difference = typed.size() == expected.size() ? 0u : 1u;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char a = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0;
    const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
    difference |= static_cast<unsigned>(a ^ b);
  }
  return difference == 0;
}

}  // namespace vantre
