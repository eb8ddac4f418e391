// Pictures for the picture tests: small BMP files and the class registration the loads need.
#pragma once

#include <vector>

#include "engine/model/document_classes.h"
#include "engine/pictures/dibmap.h"
#include "tests/support/bmp_builder.h"
#include "tests/text/archive_test_util.h"

namespace vantre::testing_util {

// A 24-bit BMP file of `width` x `height` grey pixels.
inline std::vector<uint8_t> GreyBmp(int32_t width, int32_t height) {
  BmpSpec layout;
  layout.width = width;
  layout.height = height;
  layout.pixels.assign(static_cast<size_t>(((width * 24 + 31) / 32) * 4) * height, 0x80);
  return BuildBmp(layout);
}

inline CDibmap GreyPicture(int32_t width, int32_t height) {
  CDibmap picture;
  picture.LoadFromBytes(GreyBmp(width, height));
  return picture;
}

// Every class of a document, pictures among them.
class PictureClasses : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDocumentClasses(); }
};

}  // namespace vantre::testing_util
