/*
 * Tests the embedded-object picture: its archive record is loaded and stored byte for byte, it
 * draws its stored presentation or else a framed placeholder, a double-click only shows a message,
 * and an old embedded-object header yields its class name and native data. ObjectWith wraps
 * storage bytes in an item on a fixed rectangle, and Drawn paints one object on a fresh 96 dpi
 * recording canvas and keeps the calls of one kind. The fixture registers the document classes
 * before each test, which the loads need.
 */
#include "engine/pictures/ole_obj.h"

#include <gtest/gtest.h>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "picture_test_util.h"
#include "tests/support/picture_files.h"

namespace vantre {
namespace {

using testing_util::BitmapPresentation;
using testing_util::Bytes;
using testing_util::CompObjStream;
using testing_util::CompoundFile;
using testing_util::GreyBmp;
using testing_util::LoadObject;
using testing_util::PictureClasses;
using testing_util::StoreObject;
using testing_util::StreamBuilder;

using OleObjects = PictureClasses;

std::unique_ptr<COleObj> ObjectWith(const Bytes& storage) {
  auto item = std::make_unique<COleItem>();
  item->SetStorage(storage);
  auto object = std::make_unique<COleObj>(CRect{0, 0, 254, 127});
  object->SetItem(std::move(item));
  return object;
}

// Each call paints on a new canvas, so calls never add up across several Drawn calls on the same
// object.
std::vector<CanvasCall> Drawn(const CBasicObj& object, CanvasCallKind kind) {
  RecordingCanvas canvas({.dpi_x = 96, .dpi_y = 96});
  PaintContext pc(canvas);
  object.Draw(pc);
  return canvas.CallsOf(kind);
}

TEST_F(OleObjects, StoredBytesRoundTripUnchangedInBothLayouts) {
  const Bytes storage = CompoundFile({{"\001CompObj", CompObjStream("Paint Picture")}});
  // The item record is a class header, then a DWord byte count, then exactly that many storage
  // bytes.
  const Bytes item = StreamBuilder()
                         .NewClass("COleItem", 2000)
                         .DWord(static_cast<uint32_t>(storage.size()))
                         .Append(storage)
                         .bytes();
  const Bytes base =
      StreamBuilder().Rect(5, 6, 200, 100).DWord(0).DWord(0).DWord(11).DWord(12).bytes();
  // The wrap block: a Word that loads as round_type, then four DWords.
  const Bytes wrap = StreamBuilder().Word(1).DWord(25).DWord(0).DWord(25).DWord(0).bytes();
  // Schema 2001 holds the base, the item and the wrap block in that order.
  const Bytes newest =
      StreamBuilder().NewClass("COleObj", 2001).Append(base).Append(item).Append(wrap).bytes();
  auto object = LoadObject<COleObj>(newest);
  ASSERT_NE(object->item(), nullptr);
  EXPECT_EQ(object->item()->storage(), storage);
  EXPECT_EQ(object->round_type(), 1);
  EXPECT_EQ(StoreObject(*object), newest);
  // A clone stores the same bytes, so it carries the storage, the round type and the wrap fields.
  EXPECT_EQ(StoreObject(*object->Clone()), newest);

  // The older layout has no wrap block; written back it gets the default one.
  auto older = LoadObject<COleObj>(
      StreamBuilder().NewClass("COleObj", 2000).Append(base).Append(item).bytes());
  // Loaded at schema 2000, the object is written back at 2001 with round type 0 and the fields 25,
  // 0, 25, 0.
  Bytes rewritten = StoreObject(*older);
  EXPECT_EQ(rewritten,
            StreamBuilder()
                .NewClass("COleObj", 2001)
                .Append(base)
                .Append(item)
                .Append(StreamBuilder().Word(0).DWord(25).DWord(0).DWord(25).DWord(0).bytes())
                .bytes());
  // A schema above 2001 is refused with ArchiveError instead of being read.
  EXPECT_THROW(LoadObject<COleObj>(
                   StreamBuilder().NewClass("COleObj", 2002).Append(base).Append(item).bytes()),
               ArchiveError);
}

TEST_F(OleObjects, DrawsTheStoredPresentationElseAFramedPlaceholder) {
  auto with_picture =
      ObjectWith(CompoundFile({{"\001CompObj", CompObjStream("Paint Picture")},
                               {"\002OlePres000", BitmapPresentation(GreyBmp(4, 2))}}));
  auto images = Drawn(*with_picture, CanvasCallKind::Image);
  ASSERT_EQ(images.size(), 1u);
  // The image fills the object's rectangle in device pixels, while image_size keeps the bitmap's
  // own 4 x 2.
  EXPECT_EQ(images[0].rect, (CRect{0, 0, 96, 48}));
  EXPECT_EQ(images[0].image_size, (CSize{4, 2}));

  auto without = ObjectWith(CompoundFile({{"\001CompObj", CompObjStream("Paint Picture")}}));
  EXPECT_TRUE(Drawn(*without, CanvasCallKind::Image).empty());
  // With no presentation stream, the placeholder is one rectangle plus one text naming the class
  // from the class-info stream.
  EXPECT_EQ(Drawn(*without, CanvasCallKind::Rectangle).size(), 1u);
  auto texts = Drawn(*without, CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Paint Picture");

  // Bytes that are no compound file at all still show a frame, with the general kind.
  auto garbage = ObjectWith(Bytes(600, 0xAB));
  texts = Drawn(*garbage, CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  // Drawn text is compared in GBK, so the canvas gets GBK bytes.
  EXPECT_EQ(texts[0].text, Utf8ToGbk("嵌入对象"));
}

TEST_F(OleObjects, OpeningTellsTheUserItCannotBeOpenedHere) {
  SilentUi ui;
  SetUi(&ui);
  auto object = ObjectWith({});
  EXPECT_TRUE(object->OnLButtonDblClk(nullptr, 0, {}));
  // The global UI is reset while `ui` is still alive, so it never points at a destroyed object.
  SetUi(nullptr);
  EXPECT_EQ(ui.last_message(), Utf8ToGbk(kOleUnavailableMessage));
}

TEST(Ole1Object, GivesItsClassAndNativeData) {
  // Two leading DWords, then a length-prefixed name whose count of 8 includes the terminator, two
  // zero DWords, and a length-prefixed native block of 3 bytes.
  const Bytes header = StreamBuilder()
                           .DWord(0x0501)
                           .DWord(2)
                           .DWord(8)
                           .Append({'P', 'B', 'r', 'u', 's', 'h', '.', 0})
                           .DWord(0)
                           .DWord(0)
                           .DWord(3)
                           .Append({1, 2, 3})
                           .bytes();
  std::string name;
  Bytes native;
  ASSERT_TRUE(ReadOle1Object(header, name, native));
  EXPECT_EQ(name, "PBrush.");
  EXPECT_EQ(native, (Bytes{1, 2, 3}));
  // Without its last byte the native block is one byte short of its declared 3, so the read fails.
  EXPECT_FALSE(ReadOle1Object(Bytes(header.begin(), header.end() - 1), name, native));
}

}  // namespace
}  // namespace vantre
