/*
 * Checks the Windows metafile path. ConvertWmfToEmf turns WMF bytes built by WmfBuilder or
 * WmfDrawing into an enhanced metafile plus 24 placement bytes, PlayEmf draws it into a
 * RecordingCanvas scaled to a destination rectangle, and CWMFFrame stores, reloads and draws a
 * metafile inside an object. Each conversion failure must name its reason in the error text, and
 * playing a damaged metafile must stop while still restoring the canvas.
 */
#include <gtest/gtest.h>

#include "engine/objects/paint_context.h"
#include "engine/paint/recording_canvas.h"
#include "engine/pictures/emf_player.h"
#include "engine/pictures/wmf_converter.h"
#include "engine/pictures/wmf_frame.h"
#include "picture_test_util.h"
#include "tests/support/picture_files.h"

namespace vantre {
namespace {

using testing_util::Bytes;
using testing_util::LoadObject;
using testing_util::PictureClasses;
using testing_util::StoreObject;
using testing_util::StreamBuilder;
using testing_util::WmfBuilder;
using testing_util::WmfDrawing;

// Plays emf into dest and describes only the rectangles, lines, polygons and text, one call per
// line, so that two plays can be compared as strings.
std::string Play(const Bytes& emf, const CRect& dest) {
  RecordingCanvas canvas;
  EmfPlayResult result = PlayEmf(emf, canvas, dest);
  EXPECT_TRUE(result.ok) << result.error;
  std::string shapes;
  for (const CanvasCall& call : canvas.calls()) {
    if (call.kind == CanvasCallKind::Rectangle || call.kind == CanvasCallKind::Line ||
        call.kind == CanvasCallKind::Polygon || call.kind == CanvasCallKind::Text) {
      shapes += call.Describe() + "\n";
    }
  }
  return shapes;
}

TEST(WindowsMetafile, BecomesAnEnhancedMetafileThatDrawsItsRecords) {
  std::string error;
  std::optional<WmfConversion> plain = ConvertWmfToEmf(WmfDrawing().Build(false), &error);
  ASSERT_TRUE(plain) << error;
  std::optional<EmfHeader> header = ReadEmfHeader(plain->emf);
  ASSERT_TRUE(header);
  // 1000 units of a metafile without placeable header are pixels at 96 an inch.
  EXPECT_EQ(header->frame, (CRect{0, 0, 26458, 13229}));
  // With no placeable header, the placement bytes are all zero.
  EXPECT_EQ(plain->placement, (std::array<uint8_t, 24>{}));

  RecordingCanvas canvas;
  ASSERT_TRUE(PlayEmf(plain->emf, canvas, {0, 0, 200, 100}).ok);
  auto rectangles = canvas.CallsOf(CanvasCallKind::Rectangle);
  ASSERT_EQ(rectangles.size(), 1u);
  EXPECT_EQ(rectangles[0].rect, (CRect{20, 20, 100, 80}));
  EXPECT_EQ(rectangles[0].pen.color, 0xFFu);
  EXPECT_EQ(rectangles[0].pen.width, 2);
  EXPECT_EQ(rectangles[0].brush.color, 0xFF0000u);
  auto lines = canvas.CallsOf(CanvasCallKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{0, 0}, {200, 100}}));
  auto polygons = canvas.CallsOf(CanvasCallKind::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].points, (std::vector<CPoint>{{0, 0}, {20, 0}, {0, 20}}));
  auto texts = canvas.CallsOf(CanvasCallKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Hi");
  EXPECT_EQ(texts[0].points[0], (CPoint{2, 4}));
}

TEST(WindowsMetafile, PlaceableOrNotDrawsTheSamePicture) {
  std::optional<WmfConversion> plain = ConvertWmfToEmf(WmfDrawing().Build(false));
  std::optional<WmfConversion> placeable = ConvertWmfToEmf(WmfDrawing().Build(true));
  ASSERT_TRUE(plain && placeable);
  // The placement keeps the placeable header: it starts with the key's first byte 0xD7, byte 14
  // holds the low byte of 1440 units an inch, and byte 22 is zero.
  EXPECT_EQ(placeable->placement[0], 0xD7);
  EXPECT_EQ(placeable->placement[14], 1440 & 0xFF);
  EXPECT_EQ(placeable->placement[22], 0);
  // Both must draw the same shapes into the same rectangle.
  EXPECT_EQ(Play(plain->emf, {10, 10, 410, 210}), Play(placeable->emf, {10, 10, 410, 210}));
}

TEST(WindowsMetafile, RefusesWhatItCannotConvert) {
  Bytes cut = WmfDrawing().Build(false);
  cut.resize(cut.size() - 10);
  // A single record with no window size set before it.
  Bytes no_size = WmfBuilder().Record(0x041B, {1, 1, 0, 0}).Build(false);
  Bytes overlong = WmfDrawing().Build(false);
  // The WMF header is 18 bytes, so byte 18 is the low byte of the first record's size.
  overlong[18] = 0xFF;  // the first record claims more words than the file has
  const struct {
    const char* name;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"an unknown record", WmfDrawing().Record(0x0B2F, {1, 2}).Build(false), "0x0B2F"},
      {"a third metafile type", WmfDrawing().Build(false, 3), "not a Windows metafile"},
      {"a file shorter than its header says", cut, "shorter"},
      {"a record past the end", overlong, "past the end"},
      {"no window size", no_size, "no size"},
      {"a polygon longer than its record",
       WmfBuilder().Record(0x020C, {5, 5}).Record(0x0324, {40, 1}).Build(false), "polygon"},
      {"a placeable header alone", Bytes{0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, "placeable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ConvertWmfToEmf(c.bytes, &error));
    // Each refusal must mention its reason, such as the unknown record's number.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(EnhancedMetafile, StopsAtDamageWithWhatItDrew) {
  Bytes emf = ConvertWmfToEmf(WmfDrawing().Build(false))->emf;
  // 40 bytes are too few for an EMF header.
  EXPECT_FALSE(ReadEmfHeader(Bytes(emf.begin(), emf.begin() + 40)));
  // The eighth record claims to run past the end: the records before it are drawn.
  size_t at = 0;
  // Each EMF record holds its size at bytes 4 to 7, so adding the low two bytes of eight sizes
  // lands on the start of the next record. Byte 6 there is that record's third size byte, so 0x7F
  // makes the record claim far more bytes than remain.
  for (int i = 0; i < 8; ++i) at += emf[at + 4] | (emf[at + 5] << 8);
  emf[at + 6] = 0x7F;
  RecordingCanvas canvas;
  EmfPlayResult result = PlayEmf(emf, canvas, {0, 0, 100, 100});
  EXPECT_FALSE(result.ok);
  // The eight records before the damaged one still count as played.
  EXPECT_EQ(result.records_played, 8);
  // The canvas is left as it was found.
  EXPECT_EQ(canvas.calls().back().kind, CanvasCallKind::Restore);
}

using MetafileRecords = PictureClasses;

TEST_F(MetafileRecords, FrameKeepsTheMetafileBytesAndDrawsThem) {
  CWMFFrame frame({0, 0, 254, 127});
  ASSERT_TRUE(frame.meta_file().LoadWmf(WmfDrawing().Build(true)));
  frame.SetLineStyle(0);
  const Bytes emf = frame.meta_file().emf();
  const Bytes stored = StoreObject(frame);
  StreamBuilder expected;
  // The frame is stored as schema 2001 with its rectangle and six DWords, then a nested CMetaFile
  // of schema 2000 holding the 24 placement bytes, the EMF byte count and the EMF bytes.
  expected.NewClass("CWMFFrame", 2001)
      .Rect(0, 0, 254, 127)
      .DWord(0)
      .DWord(0)
      .DWord(0)
      .DWord(0)
      .DWord(1)
      .DWord(1)
      .NewClass("CMetaFile", 2000)
      .Append(Bytes(frame.meta_file().placement().begin(), frame.meta_file().placement().end()))
      .DWord(static_cast<uint32_t>(emf.size()))
      .Append(emf);
  EXPECT_EQ(stored, expected.bytes());
  auto back = LoadObject<CWMFFrame>(stored);
  EXPECT_EQ(StoreObject(*back), stored);
  EXPECT_EQ(StoreObject(*back->Clone()), stored);

  RecordingCanvas canvas({.dpi_x = 96, .dpi_y = 96});
  PaintContext pc(canvas);
  back->Draw(pc);
  // The picture's rectangle, then the frame's outline around the object.
  auto rectangles = canvas.CallsOf(CanvasCallKind::Rectangle);
  ASSERT_EQ(rectangles.size(), 2u);
  // The object's 254 x 127 units are 96 x 48 pixels, which the outline covers; the metafile's own
  // rectangle is drawn inside it first.
  EXPECT_EQ(rectangles[0].rect, (CRect{10, 10, 48, 38}));
  EXPECT_EQ(rectangles[1].rect, (CRect{0, 0, 96, 48}));

  // No metafile cell reads as an empty metafile; another layout is refused.
  Bytes without = StreamBuilder()
                      .NewClass("CWMFFrame", 2001)
                      .Rect(0, 0, 1, 1)
                      .DWord(0)
                      .DWord(0)
                      .DWord(5)
                      .DWord(0)
                      .DWord(1)
                      .DWord(1)
                      .Word(0)
                      .bytes();
  EXPECT_TRUE(LoadObject<CWMFFrame>(without)->meta_file().empty());
  // Byte 2 holds the frame's schema, so this turns 2001 into 2000.
  without[2] = 2000 & 0xFF;
  EXPECT_THROW(LoadObject<CWMFFrame>(without), ArchiveError);
}

}  // namespace
}  // namespace vantre
