/*
 * Converts GBK text to and from the two-bytes-per-character stored form, padding single bytes with
 * 0x00 and keeping double-byte pairs whole.
 */
#include "engine/base/text_unit.h"

namespace vantre {

std::string PlainToStored(std::string_view plain) {
  std::string out;
  out.reserve(plain.size() * 2);
  for (size_t i = 0; i < plain.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(plain[i]);
    out.push_back(static_cast<char>(c));
    // A byte of 0x80 or above takes the next byte as its trail, so "A" followed by a GBK pair
    // becomes 'A', 0x00, lead, trail.
    if (c >= 0x80 && i + 1 < plain.size()) {
      out.push_back(plain[++i]);
    } else {
      out.push_back('\0');
    }
  }
  return out;
}

std::string SingleByteToStored(std::string_view plain) {
  std::string out;
  out.reserve(plain.size() * 2);
  for (char c : plain) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

std::string StoredToPlain(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  // An odd final byte has no partner and is dropped.
  for (size_t i = 0; i + 1 < stored.size(); i += 2) {
    out.push_back(stored[i]);
    if (stored[i + 1] != '\0') out.push_back(stored[i + 1]);
  }
  return out;
}

}  // namespace vantre
