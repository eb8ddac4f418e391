// The view's picture and embedded-object commands over scripted answers.
#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/pictures/ole_obj.h"
#include "tests/view_controller/controller_fixture.h"

namespace vantre {
namespace {

using PictureCommandTest = SheetControllerTest;

// Objects of other applications cannot be made here: the item is offered while the document may
// change and tells the user so, adding nothing.
TEST_F(PictureCommandTest, InsertingAnEmbeddedObjectTellsTheUserItCannotBeDone) {
  const size_t objects = Page().objects().size();
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    doc_.ProtectMode = mode;
    ui_.messages.clear();
    EXPECT_EQ(controller_->UpdateCommand(cmd::kInsertEmbeddedObject).enabled, mode == 0);
    host_.SendCommand(cmd::kInsertEmbeddedObject);
    EXPECT_EQ(ui_.messages, mode == 0 ? std::vector<std::string>{Utf8ToGbk(kOleUnavailableMessage)}
                                      : std::vector<std::string>{});
    EXPECT_EQ(Page().objects().size(), objects);
  }
}

// An embedded object's verb, from its context menu, says the same; its links are never offered,
// since nothing read here is linked.
TEST_F(PictureCommandTest, AnEmbeddedObjectsVerbTellsTheUserItCannotBeOpened) {
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kEmbeddedObjectVerb).enabled);
  CBasicObj* plain = AddObject({0, 0, 100, 100});
  controller_->Select(plain, false);
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kEmbeddedObjectVerb).enabled);
  CBasicObj* embedded =
      Page().AddObject(controller_.get(), std::make_unique<COleObj>(CRect{200, 200, 400, 300}));
  controller_->Select(embedded, false);
  EXPECT_TRUE(controller_->UpdateCommand(cmd::kEmbeddedObjectVerb).enabled);
  EXPECT_FALSE(controller_->UpdateCommand(cmd::kEmbeddedObjectLinks).enabled);
  host_.SendCommand(cmd::kEmbeddedObjectVerb);
  EXPECT_EQ(ui_.messages, std::vector<std::string>{Utf8ToGbk(kOleUnavailableMessage)});
}

}  // namespace
}  // namespace vantre
