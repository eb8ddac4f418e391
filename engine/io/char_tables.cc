/*
 * Builds two lookup tables once, on first use, by passing every double-byte code through iconv.
 * The GBK table maps each UTF-16 unit to the first GBK code that decodes to it. The Big5 table
 * maps each Big5 position to the GBK code of the same character, found through the GBK table.
 * AppendUnicodeAsGbk and AppendBig5AsGbk then convert with one array lookup and write "?" where
 * the entry is 0. When iconv cannot open a code page, its table stays all zeros and every such
 * character becomes "?".
 */
#include "engine/io/char_tables.h"

#include <iconv.h>

#include <array>
#include <memory>

namespace vantre {
namespace {

constexpr uint16_t kNoCharacter = 0;

// One character through iconv: answers the UTF-16 unit, or 0 when it is not exactly one unit.
uint16_t ToUtf16Unit(iconv_t cd, const unsigned char* bytes, size_t length) {
  // Resets the conversion state, so that one character's shift state does not carry into the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[4];
  for (size_t i = 0; i < length; ++i) in[i] = static_cast<char>(bytes[i]);
  char out[8];
  char* src = in;
  char* dst = out;
  size_t left = length, room = sizeof out;
  if (iconv(cd, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0)
    return kNoCharacter;
  // Two output bytes are exactly one UTF-16 unit; a surrogate pair gives four bytes and is
  // refused.
  if (dst - out != 2) return kNoCharacter;
  return static_cast<uint16_t>(static_cast<unsigned char>(out[0]) |
                               (static_cast<unsigned char>(out[1]) << 8));
}

// Every double-byte GBK character by its Unicode character (0 where there is none).
struct GbkTable {
  std::array<uint16_t, 0x10000> byUnicode{};

  GbkTable() {
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (!IsDoubleByteTrail(static_cast<unsigned char>(trail))) continue;
        const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                        static_cast<unsigned char>(trail)};
        uint16_t unit = ToUtf16Unit(cd, bytes, 2);
        // The first GBK code of a character wins, as in the forward direction of the code page.
        if (unit != kNoCharacter && byUnicode[unit] == 0)
          byUnicode[unit] = static_cast<uint16_t>(lead << 8 | trail);
      }
    }
    iconv_close(cd);
  }
};

const GbkTable& Gbk() {
  // Initialization of a local static runs once, even across threads, so the iconv pass is done a
  // single time.
  static const auto table = std::make_unique<GbkTable>();
  return *table;
}

// Every Big5 character by its position (lead - 0x81) * 192 + (trail - 0x40), as a GBK code.
struct Big5Table {
  std::array<uint16_t, 126 * 192> toGbk{};

  Big5Table() {
    iconv_t cd = iconv_open("UTF-16LE", "CP950");
    // Falls back to the name "BIG5" where iconv does not know "CP950".
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-16LE", "BIG5");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    const GbkTable& gbk = Gbk();
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (!IsDoubleByteTrail(static_cast<unsigned char>(trail))) continue;
        const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                        static_cast<unsigned char>(trail)};
        uint16_t unit = ToUtf16Unit(cd, bytes, 2);
        // Example: lead 0x81 with trail 0x40 goes to index 0; lead 0xFE with trail 0xFE goes to
        // 125*192+190 = 24190, inside the 126*192 = 24192 entries.
        if (unit != kNoCharacter) toGbk[(lead - 0x81) * 192 + (trail - 0x40)] = gbk.byUnicode[unit];
      }
    }
    iconv_close(cd);
  }
};

const Big5Table& Big5() {
  static const auto table = std::make_unique<Big5Table>();
  return *table;
}

bool AppendCode(std::string& out, uint16_t code) {
  if (code == 0) {
    out.push_back('?');
    return false;
  }
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
  return true;
}

}  // namespace

bool AppendUnicodeAsGbk(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
    return true;
  }
  return AppendCode(out, codePoint < 0x10000 ? Gbk().byUnicode[codePoint] : 0);
}

void AppendBig5AsGbk(std::string& out, unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead == 0xFF || !IsDoubleByteTrail(trail)) {
    out.push_back('?');
    return;
  }
  AppendCode(out, Big5().toGbk[(lead - 0x81) * 192 + (trail - 0x40)]);
}

}  // namespace vantre
