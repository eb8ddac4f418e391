// The anti-counterfeit mark a seal carries: a number from 0 to 32767 drawn when the seal is made.
#pragma once

#include <cstdint>

namespace vantre {

constexpr uint32_t kSealMarkLimit = 32768;

// The mark drawn at `seconds` (seconds since the epoch). Each draw seeds a generator of its own
// with the time, so that seals made within the same second carry the same mark, and no other user
// of the process-wide generator can shift the sequence.
uint32_t SealMarkAt(int64_t seconds);
// The mark drawn now.
uint32_t DrawSealMark();

}  // namespace vantre
