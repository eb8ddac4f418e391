/*
 * Checks that every value-format class survives a trip through CArchive and that its record has a
 * fixed byte layout. Store writes a class-tagged object and Load reads it back as an owned
 * CCell_Attrib. RecordBytes calls Serialize directly, giving only the record without the tag.
 * Classes must be registered before Load can rebuild them from their tag, which SetUp does.
 * Truncated records must throw ArchiveError instead of yielding a partial object.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/formula/cell_attrib.h"
#include "engine/formula/formula_classes.h"
#include "engine/storage/archive.h"
#include "engine/storage/archive_error.h"

namespace vantre {
namespace {

class ValueFormatRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFormulaClasses(); }

  static std::vector<uint8_t> Store(const CCell_Attrib& format) {
    CArchive out;
    out.WriteObject(&format);
    return out.TakeBytes();
  }
  static std::unique_ptr<CCell_Attrib> Load(const std::vector<uint8_t>& bytes) {
    CArchive in{std::span<const uint8_t>(bytes)};
    return in.ReadOwned<CCell_Attrib>();
  }
  // The record's bytes after the class tag: the stored bytes without the tag the archive adds.
  static std::vector<uint8_t> RecordBytes(const CCell_Attrib& format) {
    CArchive out;
    // Serialize is called on a const reference, hence the const_cast.
    const_cast<CCell_Attrib&>(format).Serialize(out);
    return out.TakeBytes();
  }
};

TEST_F(ValueFormatRecordTest, EveryClassRoundTrips) {
  CAttrib_Amount amount(1, 3, 2);
  amount.hasRaw = 1;
  amount.rawValue = "-12.5";
  CAttrib_Money money(5, 0, 3);
  CAttrib_Accountant accountant(3, 4);
  accountant.hasRaw = 1;
  accountant.rawValue = "1000";
  CAttrib_Special special(2);
  CAttrib_Text text;
  for (const CCell_Attrib* format :
       std::initializer_list<const CCell_Attrib*>{&amount, &money, &accountant, &special, &text}) {
    SCOPED_TRACE(format->GetClassInfo().name);
    auto loaded = Load(Store(*format));
    ASSERT_NE(loaded, nullptr);
    // Class infos are compared by address, so the loaded object must be the same class, not merely
    // share a name.
    EXPECT_EQ(&loaded->GetClassInfo(), &format->GetClassInfo());
    EXPECT_EQ(RecordBytes(*loaded), RecordBytes(*format));
    EXPECT_EQ(loaded->rawValue, format->rawValue);
    EXPECT_EQ(loaded->GetDecimals(), format->GetDecimals());
    EXPECT_EQ(loaded->GetNegativeStyle(), format->GetNegativeStyle());
  }
}

TEST_F(ValueFormatRecordTest, RecordLayout) {
  CAttrib_Amount amount(1, 2, 3);
  amount.hasRaw = 1;
  amount.rawValue = "7";
  // WORD type, DWORD hasRaw, TEXT raw, DWORD thousands, DWORD decimals, WORD negative style.
  const std::vector<uint8_t> expected = {101, 0, 1, 0, 0, 0, 1, '7', 1, 0, 0, 0, 2, 0, 0, 0, 3, 0};
  EXPECT_EQ(RecordBytes(amount), expected);
  // Without a raw value the text is left out.
  CAttrib_Special special(1);
  EXPECT_EQ(RecordBytes(special), (std::vector<uint8_t>{105, 0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(ValueFormatRecordTest, PercentDecimalsAreNotStored) {
  CAttrib_Percent percent(3);
  percent.hasRaw = 1;
  percent.rawValue = "0.125";
  // Type 2 + hasRaw 4 + length byte 1 + "0.125" 5 = 12 bytes, with no decimals field after the
  // text.
  EXPECT_EQ(RecordBytes(percent).size(), 2u + 4u + 1u + 5u);
  auto loaded = Load(Store(percent));
  ASSERT_NE(loaded, nullptr);
  // The 3 given to the constructor is lost, so a loaded percent falls back to automatic decimals.
  EXPECT_EQ(loaded->GetDecimals(), -1);
  EXPECT_EQ(loaded->rawValue, "0.125");
}

TEST_F(ValueFormatRecordTest, TruncatedRecordsAreRefused) {
  CAttrib_Money money(1, 2, 0);
  money.hasRaw = 1;
  money.rawValue = "123";
  std::vector<uint8_t> bytes = Store(money);
  // Every prefix from zero bytes up to one byte short must throw; none may load a partial object.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(Load(cut), ArchiveError) << n;
  }
}

}  // namespace
}  // namespace vantre
