/*
 * Checks how the RTF reader hands pictures and embedded objects on. Each test builds RTF around
 * picture data made here or read from fixture files, and reads it into a RecordingBuilder to see
 * the kind, bytes and size passed. Four tests then read the same RTF again into a BodyTextBuilder
 * on a new document's first text column and look for the CImage, CWMFFrame or CTableFrame objects
 * made there. Hex, Put, Dib and Wmf make the input bytes, and Carried walks rows, runs and table
 * cells for inline objects. Two tests end by writing the document natively, reading it back and
 * requiring a second write to give the same bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/file_io.h"
#include "engine/io/body_text_builder.h"
#include "engine/io/document_view.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/native_file.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/recording_canvas.h"
#include "engine/pictures/image.h"
#include "engine/pictures/ole_obj.h"
#include "engine/pictures/wmf_frame.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "recording_builder.h"

namespace vantre {
namespace {

using testing::RecordingBuilder;
using Bytes = std::vector<uint8_t>;

// Writes two lowercase digits per byte, high nibble first, so 0x4A becomes "4a"; a 48-byte input
// gives 64 digits, a CRLF, then 32 more digits.
std::string Hex(const Bytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
    if (i % 32 == 31) out += "\r\n";  // line ends between digits mean nothing
  }
  return out;
}

// Appends the low n bytes of v, least significant first, so Put(out, 0x020C, 2) adds 0x0C then
// 0x02; bytes of v above n are dropped.
void Put(Bytes& out, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 2 x 1 bitmap of 24 bits without its file header.
Bytes Dib(uint16_t planes = 1) {
  // Header fields in order: its own size 40, width 2, height 1, the plane count, 24 bits per
  // pixel, then six zero fields, 40 bytes in all.
  Bytes d;
  Put(d, 40, 4), Put(d, 2, 4), Put(d, 1, 4), Put(d, planes, 2), Put(d, 24, 2);
  for (int i = 0; i < 6; ++i) Put(d, 0, 4);
  // The one row holds two 3-byte pixels and two bytes of padding to reach a 4-byte boundary, so
  // the whole DIB is 48 bytes.
  Put(d, 0xFF0000FF, 4), Put(d, 0x0000FF00, 4);  // blue, green and padding
  return d;
}

// A metafile that sets its window and draws one rectangle.
Bytes Wmf() {
  // Each record starts with its size in 16-bit words: 5 for the window record (size, function, two
  // values), 7 for the rectangle with four values, 3 for the closing record with function 0; 30
  // bytes together.
  Bytes records;
  Put(records, 5, 4), Put(records, 0x020C, 2), Put(records, 100, 2), Put(records, 200, 2);
  Put(records, 7, 4), Put(records, 0x041B, 2);
  for (int v : {90, 190, 10, 10}) Put(records, v, 2);
  Put(records, 3, 4), Put(records, 0, 2);
  Bytes w;
  // The 18-byte header: type 1, header size 9 words, version 0x300, total size in words ((18 + 30)
  // / 2 = 24), no objects, largest record 7 words, and a final zero.
  Put(w, 1, 2), Put(w, 9, 2), Put(w, 0x300, 2), Put(w, (18 + records.size()) / 2, 4);
  Put(w, 0, 2), Put(w, 7, 4), Put(w, 0, 2);
  w.insert(w.end(), records.begin(), records.end());
  return w;
}

// A failed read is recorded with its detail but the builder is still returned, so a test can go on
// to check what was built before the failure.
RecordingBuilder Read(const std::string& rtf) {
  RecordingBuilder builder;
  RtfReadResult result =
      ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, builder);
  EXPECT_TRUE(result.ok()) << result.detail;
  return builder;
}

TEST(RtfPictures, EachKindOfPictureGoesToTheBuilderWithItsSize) {
  // A bitmap is expected back as a whole BMP file: "BM", the total size 48 + 14 = 62, four zero
  // bytes and the pixel offset 54 = 14 + 40, in front of the DIB.
  Bytes bmp = Dib();
  Bytes file_header{'B', 'M'};
  Put(file_header, static_cast<uint32_t>(bmp.size() + 14), 4), Put(file_header, 0, 4),
      Put(file_header, 54, 4);
  bmp.insert(bmp.begin(), file_header.begin(), file_header.end());
  // These four bytes go into the RTF raw after \bin4, not as hex, and must come back unchanged.
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
  // Sizes are in tenths of a millimetre, truncated: the metafile's \picw1000 (hundredths of a
  // millimetre) is 100, doubled by \picscalex200 to 200; the JPEG's \picwgoal600 twips gives 600 ×
  // 254 / 1440 = 105.8, so 105, and 300 gives 52; the enhanced metafile's 100 gives 10.
  const struct {
    const char* name;
    std::string rtf;
    ImportedPicture::Kind kind;
    Bytes bytes;
    CSize size;
  } cases[] = {
      {"a bitmap scaled to half its width",
       R"({\rtf1 a{\pict\dibitmap0\picscalex50\picw2\pich1 )" + Hex(Dib()) + "}b}",
       ImportedPicture::Kind::Bitmap,
       bmp,
       {2, 2}},
      {"a metafile of 10 x 5 mm at 200 %",
       R"({\rtf1 a{\pict\wmetafile8\picw1000\pich500\picscalex200 )" + Hex(Wmf()) + "}b}",
       ImportedPicture::Kind::Metafile,
       Wmf(),
       {200, 50}},
      {"a JPEG in binary form sized by its goal",
       std::string(
           R"({\rtf1 a{\*\shppict{\pict\jpegblip\picw40\pich20\picwgoal600\pichgoal300\bin4 )") +
           std::string(jpeg.begin(), jpeg.end()) + "}}b}",
       ImportedPicture::Kind::Jpeg,
       jpeg,
       {105, 52}},
      {"an enhanced metafile with an id group of its own",
       R"({\rtf1 a{\pict{\*\blipuid 0123}\emfblip\picw100\pich100 0102}b})",
       ImportedPicture::Kind::EnhancedMetafile,
       {1, 2},
       {10, 10}},
  };
  // Each picture sits between "a" and "b", so "ab" shows that no picture data leaked into the
  // text; in the last case the hex 0123 inside \*\blipuid is not part of the bytes, only 0102 is.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBuilder built = Read(c.rtf);
    EXPECT_EQ(built.Text(), "ab");
    ASSERT_EQ(built.pictures.size(), 1u);
    EXPECT_EQ(built.pictures[0].kind, c.kind);
    EXPECT_EQ(built.pictures[0].bytes, c.bytes);
    EXPECT_EQ(built.pictures[0].size, c.size);
  }
  // The rules of bitmaps refuse more than one plane; the text around stays.
  RecordingBuilder refused = Read(R"({\rtf1 a{\pict\dibitmap0 )" + Hex(Dib(2)) + "}b}");
  EXPECT_TRUE(refused.pictures.empty());
  EXPECT_EQ(refused.Text(), "ab");
  // Binary data cut short ends the read as malformed.
  RecordingBuilder cut;
  // Only the four bytes "ab}}" follow the \bin99 that asks for 99, so the closing braces are taken
  // as data as well and the input ends inside the picture.
  const std::string short_bin = R"({\rtf1 {\pict\jpegblip\bin99 ab}})";
  EXPECT_FALSE(
      ReadRtf({reinterpret_cast<const uint8_t*>(short_bin.data()), short_bin.size()}, cut).ok());
}

TEST(RtfPictures, AnObjectBecomesAnEmbeddedObjectSizedByItsResult) {
  // An OLE1 stream as \objdata carries it: version 0x0501, format 2, the class name with a length
  // of 6 that counts its closing NUL (std::string("Paint", 6) keeps it), two empty names, then the
  // native data size 3 and the data.
  Bytes ole1;
  Put(ole1, 0x0501, 4), Put(ole1, 2, 4), Put(ole1, 6, 4);
  for (char ch : std::string("Paint", 6)) ole1.push_back(static_cast<uint8_t>(ch));
  Put(ole1, 0, 4), Put(ole1, 0, 4), Put(ole1, 3, 4);
  ole1.insert(ole1.end(), {7, 8, 9});
  RecordingBuilder built =
      Read(R"({\rtf1 a{\object\objemb\objw1440\objh720{\*\objclass Paint})"
           R"({\*\objdata )" +
           Hex(ole1) + R"(}{\result{\pict\wmetafile8\picw2000\pich1000 0102}}}b})");
  // The \result picture only sizes the object and is not recorded as a picture; \objw1440 would
  // give 254, but \picw2000 in hundredths of a millimetre gives 200 and \pich1000 gives 100.
  EXPECT_TRUE(built.pictures.empty());
  ASSERT_EQ(built.objects.size(), 1u);
  EXPECT_EQ(built.objects[0].class_name, "Paint");
  // The storage is only the native data after its 3-byte size, not the OLE1 header before it.
  EXPECT_EQ(built.objects[0].storage, (Bytes{7, 8, 9}));
  EXPECT_EQ(built.objects[0].size, (CSize{200, 100}));
  EXPECT_EQ(built.Text(), "ab");
  // Without data there is no object.
  EXPECT_TRUE(Read(R"({\rtf1 {\object\objw1440\objh720}})").objects.empty());
}

TEST(RtfPictures, APictureWrittenByLibreOfficeIsCarriedByTheTextAndSaved) {
  Bytes rtf;
  int error = 0;
  ASSERT_TRUE(ReadWholeFile(VANTRE_TEST_DATA_DIR "/picture_libreoffice.rtf", rtf, error));
  RecordingBuilder built;
  ASSERT_TRUE(ReadRtf(rtf, built).ok());
  // The JPEG of the shape picture; the metafile for readers of old is passed over.
  ASSERT_EQ(built.pictures.size(), 1u);
  EXPECT_EQ(built.pictures[0].kind, ImportedPicture::Kind::Jpeg);
  // The picture has a paragraph of its own, after the first one.
  EXPECT_EQ(built.picture_paragraphs, (std::vector<size_t>{1}));
  EXPECT_EQ(built.pictures[0].size, (CSize{105, 52}));

  // The RTF is read a second time, now into the first text column of page 0 on sheet 0 of a new
  // document.
  CVexaData doc;
  CTextObj& column = *doc.SheetAt(0)->PageAt(0)->text_flow()[0];
  {
    // The builder exists only inside this block, so it is destroyed before the column's rows are
    // searched.
    BodyTextBuilder builder(column, doc.SheetAt(0));
    ASSERT_TRUE(ReadRtf(rtf, builder).ok());
  }
  const CImage* image = nullptr;
  // Keeps the last run whose inline object is a CImage; runs with other objects are passed over.
  for (const auto& row : column.rows()) {
    for (const auto& run : row->runs()) {
      if (auto* found = DynamicCast<CImage>(run->inline_object())) image = found;
    }
  }
  ASSERT_NE(image, nullptr);
  // The picture keeps a width of 40 while its frame takes the 105 × 52 size the recording builder
  // was given.
  EXPECT_EQ(image->picture().Width(), 40);
  EXPECT_EQ(image->GetRect(), (CRect{0, 0, 105, 52}));
  // Writing, reading back and writing again must give identical bytes, so the native format
  // neither loses nor changes anything about the image.
  const std::vector<uint8_t> saved = WriteNativeDocument(doc);
  CVexaData reread;
  ASSERT_TRUE(ReadNativeDocument(reread, saved, {}, false).ok());
  EXPECT_EQ(WriteNativeDocument(reread), saved);
}

// On failure the EXPECT records the file name and the empty vector is returned, so later
// assertions fail instead of the test stopping here.
Bytes ReadData(const char* name) {
  Bytes bytes;
  int error = 0;
  EXPECT_TRUE(ReadWholeFile(std::string(VANTRE_TEST_DATA_DIR "/") + name, bytes, error)) << name;
  return bytes;
}

// The objects of a type the text of `text` carries, also inside the tables it carries.
template <typename T>
std::vector<const T*> Carried(const CTextObj& text) {
  // Depth first, in row and run order: a run's own object is checked before the cells of a table
  // in it, and each cell is searched by this same function, so tables in cells are followed too;
  // since a CTableFrame is itself checked against T, Carried<CTableFrame> lists the tables.
  std::vector<const T*> found;
  for (const auto& row : text.rows()) {
    for (const auto& run : row->runs()) {
      if (const auto* object = DynamicCast<T>(run->inline_object())) found.push_back(object);
      if (const auto* table = DynamicCast<CTableFrame>(run->inline_object())) {
        for (const auto& cell : table->cells()) {
          for (const T* inner : Carried<T>(*cell)) found.push_back(inner);
        }
      }
    }
  }
  return found;
}

// Compares the three low bytes, one 8-bit channel at a time, allowing a difference of 2 and
// ignoring the top byte: 0x807FFE is near 0x7F7FFF, 0x7C7FFF is not.
bool Near(uint32_t pixel, uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                 static_cast<int>((expected >> shift) & 0xFF)) > 2)
      return false;
  }
  return true;
}

TEST(RtfPictures, APngWrittenByLibreOfficeBecomesItsPixelsOverWhite) {
  const Bytes rtf = ReadData("png_picture_libreoffice.rtf");
  RecordingBuilder built;
  ASSERT_TRUE(ReadRtf(rtf, built).ok());
  ASSERT_EQ(built.pictures.size(), 1u);
  EXPECT_EQ(built.pictures[0].kind, ImportedPicture::Kind::Png);
  // 450 × 254 / 1440 = 79.4, truncated to 79; 150 gives 26.5, truncated to 26.
  EXPECT_EQ(built.pictures[0].size, (CSize{79, 26}));  // 450 x 150 twips

  CVexaData doc;
  CTextObj& column = *doc.SheetAt(0)->PageAt(0)->text_flow()[0];
  {
    BodyTextBuilder builder(column, doc.SheetAt(0));
    ASSERT_TRUE(ReadRtf(rtf, builder).ok());
  }
  const std::vector<const CImage*> images = Carried<CImage>(column);
  ASSERT_EQ(images.size(), 1u);
  // No alpha channel is kept: the image has 24 bits per pixel, with transparency already blended
  // over white.
  EXPECT_EQ(images[0]->picture().BitCount(), 24);
  const RasterImage* pixels = images[0]->picture().Pixels();
  ASSERT_NE(pixels, nullptr);
  ASSERT_EQ(pixels->width, 30);
  ASSERT_EQ(pixels->height, 10);
  // Opaque red, blue at half opacity, and clear green, which paper shows as white.
  for (const auto& [x, colour] :
       {std::pair{0, 0xFF0000u}, std::pair{15, 0x7F7FFFu}, std::pair{29, 0xFFFFFFu}}) {
    // Row 5 lies in the middle of the 10 rows, and columns 0, 15 and 29 lie in the first, middle
    // and last thirds of the 30; values read as 0xRRGGBB, so half-opaque blue over white is about
    // 0x7F7FFF.
    EXPECT_TRUE(Near(pixels->At(x, 5), colour)) << x << ": " << std::hex << pixels->At(x, 5);
  }
}

// A shape's picture ("\shppict") that is refused is taken from the older form after it
// ("\nonshppict"), which is otherwise passed over.
TEST(RtfPictures, ARefusedShapePictureIsTakenFromItsOlderForm) {
  // The same older form follows each case: a metafile of 100 × 100 hundredths of a millimetre.
  const std::string older = R"({\nonshppict{\pict\wmetafile8\picw100\pich100 )" + Hex(Wmf()) + "}}";
  const struct {
    const char* name;
    std::string shape_picture;
    std::vector<ImportedPicture::Kind> refused;
    ImportedPicture::Kind expected;
  } cases[] = {
      {"a PNG the builder takes", R"(\pngblip 89504e47)", {}, ImportedPicture::Kind::Png},
      {"a PNG the builder refuses",
       R"(\pngblip 89504e47)",
       {ImportedPicture::Kind::Png},
       ImportedPicture::Kind::Metafile},
      {"a bitmap the rules refuse",
       R"(\dibitmap0 )" + Hex(Dib(2)),
       {},
       ImportedPicture::Kind::Metafile},
  };
  // Each document puts \*\shppict and then the older form between "a" and "b"; built.refused names
  // the kinds the recording builder turns down, and exactly one picture must reach it in every
  // case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rtf =
        R"({\rtf1 a{\*\shppict{\pict\picw10\pich10)" + c.shape_picture + "}}" + older + "b}";
    RecordingBuilder built;
    built.refused = c.refused;
    ASSERT_TRUE(ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, built).ok());
    ASSERT_EQ(built.pictures.size(), 1u);
    EXPECT_EQ(built.pictures[0].kind, c.expected);
    EXPECT_EQ(built.Text(), "ab");
  }
  // LibreOffice's file with its PNG damaged: the metafile it also holds is shown.
  std::string rtf;
  // The fixture is copied byte for byte into a string so that it can be edited.
  for (uint8_t b : ReadData("png_picture_libreoffice.rtf")) rtf += static_cast<char>(b);
  // Zeroing the first hex digits that match the start of the PNG signature leaves data that can no
  // longer be read as a PNG.
  const size_t png = rtf.find("89504e47");
  ASSERT_NE(png, std::string::npos);
  rtf.replace(png, 8, "00000000");
  CVexaData doc;
  CTextObj& column = *doc.SheetAt(0)->PageAt(0)->text_flow()[0];
  {
    BodyTextBuilder builder(column, doc.SheetAt(0));
    ASSERT_TRUE(ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, builder).ok());
  }
  // No CImage is made from the damaged PNG; the metafile from \nonshppict becomes a CWMFFrame
  // instead.
  EXPECT_TRUE(Carried<CImage>(column).empty());
  EXPECT_EQ(Carried<CWMFFrame>(column).size(), 1u);
}

TEST(RtfPictures, APictureInATableCellIsCarriedByTheCellAndSaved) {
  // The RTF puts this 30 × 10 PNG in the one cell of a one-row table whose cell ends at 2880
  // twips, with a paragraph before the table and one after it.
  const Bytes png = ReadData("red_blue_clear_30x10.png");
  const std::string rtf = R"({\rtf1 before\par\trowd\cellx2880\pard\intbl a{\pict\pngblip )" +
                          Hex(png) + R"(}b\cell\row\pard after\par})";
  CVexaData doc;
  CTextObj& column = *doc.SheetAt(0)->PageAt(0)->text_flow()[0];
  {
    BodyTextBuilder builder(column, doc.SheetAt(0));
    ASSERT_TRUE(ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, builder).ok());
  }
  // The image is then searched for only in the table's cell, so the one found is the cell's own.
  const std::vector<const CTableFrame*> tables = Carried<CTableFrame>(column);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->cells().size(), 1u);
  const std::vector<const CImage*> images = Carried<CImage>(*tables[0]->cells()[0]);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->picture().Width(), 30);
  // Laid out, the cell's row is as tall as the picture and the page draws it.
  HeadlessDocumentView view;
  // Row rectangles are only checked after layout; the row must be at least as tall as the image in
  // it.
  view.LayOutDocument(doc);
  EXPECT_GE(tables[0]->cells()[0]->RowAt(0)->GetRect().Height(), images[0]->GetRect().Height());
  RecordingCanvas canvas;
  // A single image call on the recording canvas shows that the cell's picture is drawn once.
  DrawPageImage(canvas, *doc.SheetAt(0)->PageAt(0), 100, nullptr);
  EXPECT_EQ(canvas.CallsOf(CanvasCallKind::Image).size(), 1u);
  const std::vector<uint8_t> saved = WriteNativeDocument(doc);
  CVexaData reread;
  ASSERT_TRUE(ReadNativeDocument(reread, saved, {}, false).ok());
  // After the round trip the image is still found, through the table, in the column that was read
  // back.
  EXPECT_EQ(Carried<CImage>(*reread.SheetAt(0)->PageAt(0)->text_flow()[0]).size(), 1u);
  EXPECT_EQ(WriteNativeDocument(reread), saved);
}

}  // namespace
}  // namespace vantre
