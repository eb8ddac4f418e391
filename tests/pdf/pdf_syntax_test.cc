// Numbers as content streams carry them, and Flate streams that a reader inflates back.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/pdf/pdf_syntax.h"

namespace vantre::pdf {
namespace {

// Each case pairs a value with the exact text expected. Rounding is to the nearest thousandth, so
// 2.0005 gives 2.001 and 9.9995 carries over to 10, and a value that rounds to zero, such as
// -0.0004, loses its minus sign.
TEST(PdfSyntax, NumbersHaveAtMostThreeDecimalsWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {12, "12"},
      {-7, "-7"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {0.1, "0.1"},
      {1.25, "1.25"},
      {-12.125, "-12.125"},
      {2.0004, "2"},
      {2.0005, "2.001"},
      {-0.0004, "0"},
      {-0.0006, "-0.001"},
      {9.9995, "10"},
      {123456.789, "123456.789"},
      {-1e11 - 0.5, "-100000000000.5"},
      {0.030000000000000002, "0.03"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendNumber(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(PdfSyntax, DeflatedDataInflatesBack) {
  std::string data;
  for (int i = 0; i < 5000; ++i)
    data += "BT /F0 37 Tf 1 0 0 -1 " + std::to_string(i) + " 0 Tm [<0041>] TJ ET\n";
  for (int level : {1, 6, 9}) {
    const std::string packed = Deflate(data, level);
    ASSERT_FALSE(packed.empty());
    // The 5000 lines differ only in their number, so every level must shrink them to less than a
    // quarter of their size.
    EXPECT_LT(packed.size(), data.size() / 4);
    std::string unpacked(data.size(), '\0');
    uLongf size = unpacked.size();
    // uncompress reads the zlib format, so this also checks that Deflate writes zlib's header and
    // checksum rather than bare deflate data.
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
              Z_OK);
    unpacked.resize(size);
    EXPECT_EQ(unpacked, data) << "level " << level;
  }
  // Even empty input must give a complete stream, never an empty string.
  EXPECT_FALSE(Deflate("", 1).empty());
}

}  // namespace
}  // namespace vantre::pdf
