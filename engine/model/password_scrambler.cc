/*
 * Scrambling lowers each byte by a shift that depends on its position, and unscrambling adds the
 * same shift back, wrapping modulo 256. A password that would not be stored as typed scrambles to
 * empty. The survival check round-trips a password through both directions.
 */
#include "engine/model/password_scrambler.h"

#include <cstdint>

namespace vantre {
namespace {

// Positions count from 1; two small moduli make the shift vary along the password.
uint8_t ShiftAt(size_t position) {
  // Position 1 shifts by 9 and position 7 by 22; the largest shift, 61, fits in a byte.
  return static_cast<uint8_t>((position % 7) * 5 + (position % 11) * 3 + 1);
}

bool StoresAsTyped(std::string_view password) {
  // A leading CR LF is skipped only for this check; it is still scrambled with the rest.
  if (password.size() >= 2 && password[0] == '\r' && password[1] == '\n') password.remove_prefix(2);
  if (password.empty()) return false;
  unsigned char first = static_cast<unsigned char>(password[0]);
  return first >= 0x20 && first <= 0x7F;
}

}  // namespace

std::string ScramblePassword(std::string_view password) {
  if (!StoresAsTyped(password)) return {};
  std::string out(password);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) - ShiftAt(i + 1));
  }
  return out;
}

std::string UnscramblePassword(std::string_view stored) {
  std::string out(stored);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) + ShiftAt(i + 1));
  }
  return out;
}

// An empty password passes, while one starting with a control or non-ASCII byte comes back empty
// and fails.
bool PasswordSurvivesScrambling(std::string_view password) {
  return UnscramblePassword(ScramblePassword(password)) == password;
}

}  // namespace vantre
