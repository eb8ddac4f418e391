/*
 * Draws a seal's mark from a generator seeded with the time in seconds, so one second always
 * yields one mark.
 */
#include "engine/seals/seal_mark.h"

#include <ctime>
#include <random>

namespace vantre {

uint32_t SealMarkAt(int64_t seconds) {
  std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(seconds));
  return static_cast<uint32_t>(generator() % kSealMarkLimit);
}

uint32_t DrawSealMark() { return SealMarkAt(static_cast<int64_t>(std::time(nullptr))); }

}  // namespace vantre
