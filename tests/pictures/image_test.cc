/*
 * Checks the picture objects: CDibmap, which holds BMP file bytes, and CImage and CFrameImage,
 * which hold a CDibmap with a drawing mode. It covers how they are stored, read back and drawn.
 * Stored forms are built with StreamBuilder and compared byte for byte with what StoreObject
 * writes, and LoadObject reads them back or throws ArchiveError. Drawing goes to a RecordingCanvas
 * at 96 dots an inch, and the recorded calls are checked against device pixels worked out from
 * object units of 254 an inch.
 */
#include "engine/pictures/image.h"

#include <gtest/gtest.h>

#include "engine/objects/fill_paint.h"
#include "engine/objects/filled_obj.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "picture_test_util.h"

namespace vantre {
namespace {

using testing_util::Bytes;
using testing_util::GreyBmp;
using testing_util::GreyPicture;
using testing_util::LoadObject;
using testing_util::PictureClasses;
using testing_util::StoreObject;
using testing_util::StreamBuilder;

using ImageRecords = PictureClasses;
using ImageDrawing = PictureClasses;

// A picture is stored as its byte count in a DWord, followed by the BMP file bytes.
Bytes PictureCell(const Bytes& bmp) {
  return StreamBuilder().DWord(static_cast<uint32_t>(bmp.size())).Append(bmp).bytes();
}

// A failed load must leave the picture empty, and a good one exposes the BMP header's width,
// height and bit count.
TEST_F(ImageRecords, DibmapHoldsTheFileBytesOrNothing) {
  const Bytes bmp = GreyBmp(3, 2);
  CDibmap picture;
  EXPECT_FALSE(picture.LoadFromBytes({'P', 'K', 3, 4}));
  EXPECT_TRUE(picture.empty());
  ASSERT_TRUE(picture.LoadFromBytes(bmp));
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 2);
  EXPECT_EQ(picture.BitCount(), 24);
  EXPECT_EQ(StoreObject(picture),
            StreamBuilder().NewClass("CDibmap", 2000).Append(PictureCell(bmp)).bytes());

  auto empty = LoadObject<CDibmap>(StreamBuilder().NewClass("CDibmap", 2000).DWord(0).bytes());
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(empty->Pixels(), nullptr);
  // A count beyond the bytes is refused before anything is allocated.
  EXPECT_THROW(
      LoadObject<CDibmap>(StreamBuilder().NewClass("CDibmap", 2000).DWord(0xFFFFFFF0).bytes()),
      ArchiveError);
}

TEST_F(ImageRecords, ImageKeepsItsBytesExactlyEvenWhenTheyDoNotDecode) {
  // A picture this reader cannot draw (a 7-bit one) is still written back as it was read.
  Bytes odd = GreyBmp(2, 2);
  // Byte 28 of a BMP file is the bit count in its information header; 7 is no depth the reader
  // decodes, so Pixels stays null.
  odd[28] = 7;
  const Bytes stored = StreamBuilder()
                           .NewClass("CImage", 2000)
                           .Rect(10, 20, 300, 400)
                           .DWord(1)
                           .DWord(0)
                           .Append(PictureCell(odd))
                           .DWord(1)
                           .bytes();
  auto image = LoadObject<CImage>(stored);
  EXPECT_EQ(image->picture_mode(), kPictureTiled);
  EXPECT_EQ(image->GetLock(), 1);
  EXPECT_EQ(image->picture().Pixels(), nullptr);
  // The loaded bytes are written back unchanged, both from the object itself and from the copy
  // made by Clone.
  EXPECT_EQ(StoreObject(*image), stored);
  EXPECT_EQ(StoreObject(*image->Clone()), stored);
}

// Every schema starts with image_part, and each schema from 2001 to 2004 adds one more part to the
// tail. Fields that a schema lacks read as 0, 0, an empty name and kNewImageKeptValue.
TEST_F(ImageRecords, FrameImageReadsEveryLayoutAndWritesTheNewest) {
  const Bytes bmp = GreyBmp(2, 2);
  const Bytes image_part = StreamBuilder()
                               .Rect(0, 0, 100, 50)
                               .DWord(0)
                               .DWord(1)
                               .Append(PictureCell(bmp))
                               .DWord(0)
                               .DWord(0)  // line style: solid
                               .DWord(0xFF)
                               .DWord(3)
                               .bytes();
  const Bytes kept = StreamBuilder().DWord(7).bytes();
  const Bytes wrap = StreamBuilder().Word(2).DWord(1).DWord(2).DWord(3).DWord(4).bytes();
  const Bytes name = StreamBuilder().Text("Obj3").bytes();
  const Bytes image_value = StreamBuilder().DWord(0x0A0B0C0D).bytes();
  const struct {
    uint16_t schema;
    std::vector<Bytes> tail;
    int32_t kept;
    int32_t round_type;
    const char* name;
    int32_t image_value;
  } cases[] = {
      {2000, {}, 0, 0, "", kNewImageKeptValue},
      {2001, {kept}, 7, 0, "", kNewImageKeptValue},
      {2002, {kept, wrap}, 7, 2, "", kNewImageKeptValue},
      {2003, {kept, wrap, name}, 7, 2, "Obj3", kNewImageKeptValue},
      {2004, {kept, wrap, name, image_value}, 7, 2, "Obj3", 0x0A0B0C0D},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.schema);
    StreamBuilder stream;
    stream.NewClass("CFrameImage", c.schema).Append(image_part);
    for (const Bytes& part : c.tail) stream.Append(part);
    auto frame = LoadObject<CFrameImage>(stream.bytes());
    EXPECT_EQ(frame->picture_mode(), kPictureCentred);
    EXPECT_EQ(frame->GetNoPrint(), 1);
    EXPECT_EQ(frame->GetLineStyle(), 0);
    EXPECT_EQ(frame->GetLineColor(), 0xFFu);
    EXPECT_EQ(frame->GetLineWidth(), 3);
    EXPECT_EQ(frame->frame_kept_value(), c.kept);
    EXPECT_EQ(frame->round_type(), c.round_type);
    EXPECT_EQ(frame->GetObjectName(), c.name);
    EXPECT_EQ(frame->kept_value(), c.image_value);
    // Written back in the newest layout, with the fields an older one lacked at their defaults.
    Bytes written = StoreObject(*frame);
    // Byte 2 of the stream holds the schema's low byte, so every case is written as 2004 whatever
    // schema it was read as. Reading that back and writing it again must give the same bytes.
    EXPECT_EQ(written[2], 2004 & 0xFF);
    EXPECT_EQ(StoreObject(*LoadObject<CFrameImage>(written)), written);
  }
  // A schema newer than 2004 is refused.
  EXPECT_THROW(LoadObject<CFrameImage>(
                   StreamBuilder().NewClass("CFrameImage", 2005).Append(image_part).bytes()),
               ArchiveError);
}

TEST_F(ImageRecords, NaturalSizeFollowsTheScreenResolution) {
  CImage image;
  image.SetPicture(nullptr, GreyPicture(100, 50));
  // 100 pixels at 96 dots an inch give 100 * 254 / 96, about 264.6, which rounds to 265; 50 pixels
  // give 132.3, so 132. At 192 dots an inch, 100 pixels give the same 132.
  EXPECT_EQ(image.natural_size(), (CSize{265, 132}));
  EXPECT_EQ(PixelsToNaturalSize(100, 192), 132);
}

struct Drawn {
  std::vector<CanvasCall> images;
  std::vector<CanvasCall> rectangles;
};

// Draws the object on a canvas of 96 dots an inch, with printing set on both the canvas and the
// paint context, and keeps only the image and rectangle calls.
Drawn DrawOn(const CBasicObj& object, bool printing = false) {
  RecordingCanvas canvas({.dpi_x = 96, .dpi_y = 96, .printing = printing});
  PaintContext pc(canvas);
  pc.printing = printing;
  object.Draw(pc);
  return {canvas.CallsOf(CanvasCallKind::Image), canvas.CallsOf(CanvasCallKind::Rectangle)};
}

std::unique_ptr<CImage> ImageOf(int32_t mode, const CRect& rect, const CDibmap& picture) {
  auto image = std::make_unique<CImage>(rect);
  image->SetPicture(nullptr, picture);
  image->set_picture_mode(mode);
  return image;
}

TEST_F(ImageDrawing, EachModeFillsTheObjectItsOwnWay) {
  const CDibmap picture = GreyPicture(100, 50);  // 100 x 50 device pixels at 100 %

  // Centred in a smaller object: the bitmap's middle is on the object's middle, the rest cut off.
  Drawn centred = DrawOn(*ImageOf(kPictureCentred, {0, 0, 100, 100}, picture));
  ASSERT_EQ(centred.images.size(), 1u);
  // The 100-unit object is 100 * 96 / 254, about 37.8, so 38 pixels square. Its middle at 19 puts
  // the 100 x 50 bitmap at 19 - 50 = -31 and 19 - 25 = -6, and the clip keeps the object's 38 x
  // 38.
  EXPECT_EQ(centred.images[0].rect, (CRect{-31, -6, 69, 44}));
  EXPECT_EQ(centred.images[0].clip, (CRect{0, 0, 38, 38}));

  // Tiled over two and a half widths: two whole tiles and the left half of a third.
  Drawn tiled = DrawOn(*ImageOf(kPictureTiled, {0, 0, 663, 132}, picture));
  // 663 units make 250.6, so 251 pixels wide, and 132 units make 50 pixels high. Tiles start at 0,
  // 100 and 200, and the third one is clipped at 251.
  ASSERT_EQ(tiled.images.size(), 3u);
  EXPECT_EQ(tiled.images[0].rect, (CRect{0, 0, 100, 50}));
  EXPECT_EQ(tiled.images[2].rect, (CRect{200, 0, 300, 50}));
  EXPECT_EQ(tiled.images[2].clip, (CRect{0, 0, 251, 50}));

  // The object spans pixels 96 to 192, and the whole 100 x 50 source is scaled into that square.
  Drawn stretched = DrawOn(*ImageOf(kPictureStretched, {254, 0, 508, 254}, picture));
  ASSERT_EQ(stretched.images.size(), 1u);
  EXPECT_EQ(stretched.images[0].rect, (CRect{96, 0, 192, 96}));
  EXPECT_EQ(stretched.images[0].image_size, (CSize{100, 50}));
}

TEST_F(ImageDrawing, NothingToDrawMeansNoImage) {
  // A 1 x 1 bitmap at 10 % is less than a device pixel: tiling it would never end.
  auto tiny = ImageOf(kPictureTiled, {0, 0, 2000, 2000}, GreyPicture(1, 1));
  RecordingCanvas canvas({.dpi_x = 96, .dpi_y = 96});
  PaintContext pc(canvas);
  pc.zoom = 10;
  tiny->Draw(pc);
  EXPECT_TRUE(canvas.CallsOf(CanvasCallKind::Image).empty());

  // A CImage with no picture draws no image at all.
  CImage empty({0, 0, 100, 100});
  EXPECT_TRUE(DrawOn(empty).images.empty());
}

TEST_F(ImageDrawing, FrameDrawsItsOutlineAndStaysOffPaperWhenAsked) {
  CFrameImage frame({0, 0, 254, 254});
  frame.SetPicture(nullptr, GreyPicture(4, 4));
  EXPECT_TRUE(DrawOn(frame).rectangles.empty());  // style 5: no outline
  frame.SetLineStyle(0);
  frame.SetLineColor(0xFF);
  Drawn outlined = DrawOn(frame);
  ASSERT_EQ(outlined.rectangles.size(), 1u);
  // The outline covers the object's 254 units, which are 96 pixels, in the pen colour set above.
  EXPECT_EQ(outlined.rectangles[0].rect, (CRect{0, 0, 96, 96}));
  EXPECT_EQ(outlined.rectangles[0].pen.color, 0xFFu);

  // With no-print set, the frame still draws its image on screen but draws none when printing.
  frame.SetNoPrint(1);
  EXPECT_EQ(DrawOn(frame, false).images.size(), 1u);
  EXPECT_TRUE(DrawOn(frame, true).images.empty());
}

TEST_F(ImageDrawing, FillPictureCoversTheFilledObject) {
  CFilledObj box({0, 0, 254, 254});
  auto picture = std::make_unique<CImage>();
  picture->SetPicture(nullptr, GreyPicture(8, 8));
  box.SetFillPicture(std::move(picture));
  RecordingCanvas canvas({.dpi_x = 96, .dpi_y = 96});
  PaintContext pc(canvas);
  // The fill image covers exactly the device rectangle given to PaintFill.
  PaintFill(pc, box, {10, 10, 106, 106}, FillShape::Ellipse);
  auto images = canvas.CallsOf(CanvasCallKind::Image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rect, (CRect{10, 10, 106, 106}));
}

}  // namespace
}  // namespace vantre
