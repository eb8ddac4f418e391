// A document holding every drawing and picture class: it reads back byte for byte, and damage
// anywhere in it ends in a clean refusal, never a crash.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

TEST(ShapeDocument, EveryDrawingAndPictureClassRoundTripsByteForByte) {
  auto doc = samples::MakeDrawingsDocument();
  const std::vector<uint8_t> bytes = WriteNativeDocument(*doc);
  CVexaData read;
  ASSERT_TRUE(ReadNativeDocument(read, bytes, {}, false).ok());
  EXPECT_EQ(WriteNativeDocument(read), bytes);
  std::set<std::string> classes;
  for (int p = 0; p < read.SheetAt(0)->PageCount(); ++p) {
    for (const auto& object : read.SheetAt(0)->PageAt(p)->objects())
      classes.insert(object->GetClassInfo().name);
  }
  EXPECT_EQ(classes,
            (std::set<std::string>{"CArrowLine", "CLine", "CPolyLine", "CDrawRect", "CRectangle",
                                   "CDataRectangle", "CCircle", "COutCirPoly", "CGroupObj",
                                   "CImage", "CFrameImage", "CWMFFrame", "COleObj"}));
  ASSERT_NE(read.SheetAt(0)->BackPicture, nullptr);
}

TEST(ShapeDocument, DamageAnywhereEndsInACleanRefusal) {
  const std::vector<uint8_t> bytes = WriteNativeDocument(*samples::MakeDrawingsDocument());
  for (size_t n = 0; n < bytes.size(); n += 13) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    CVexaData doc;
    EXPECT_FALSE(ReadNativeDocument(doc, cut, {}, false).ok()) << n;
    std::vector<uint8_t> flipped = bytes;
    flipped[n] ^= 0xFF;
    CVexaData other;
    (void)ReadNativeDocument(other, flipped, {}, false);  // may read; must not crash
  }
}

}  // namespace
}  // namespace vantre
