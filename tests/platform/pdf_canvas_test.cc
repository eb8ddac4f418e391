// PDFs and printers through the Qt canvas: text stays text, each page has its own size.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/muldiv.h"
#include "platform/qt_canvas.h"

namespace vantre {
namespace {

const std::string kSong = "\xCB\xCE\xCC\xE5";  // 宋体

// One page's size, read from a MediaBox whose origin is 0 0.
struct PageBox {
  double width, height;  // points
};

// Finds each /MediaBox in the raw PDF text and parses up to 80 characters after it; each search
// restarts one byte past the last hit, so every occurrence is read once.
std::vector<PageBox> MediaBoxes(const std::string& pdf) {
  std::vector<PageBox> boxes;
  static constexpr std::string_view kKey = "/MediaBox";
  for (size_t at = pdf.find(kKey); at != std::string::npos; at = pdf.find(kKey, at + 1)) {
    std::istringstream in(pdf.substr(at + kKey.size(), 80));
    char bracket = 0;
    double left = -1, bottom = -1;
    PageBox box{};
    // A box is kept only if its first two numbers are 0 0, because only then are its corner
    // coordinates also its width and height.
    if (in >> bracket >> left >> bottom >> box.width >> box.height && bracket == '[' && left == 0 &&
        bottom == 0) {
      boxes.push_back(box);
    }
  }
  return boxes;
}

// The 12-point font becomes a negative device height, for example -MulDiv(12, 1200, 72) = -200 at
// 1200 dpi. The text starts one inch in from the corner, and the dashed line runs from one to
// three inches across, two inches down.
void DrawSamplePage(Canvas& canvas, const std::string& text) {
  FontSpec font;
  font.face = kSong;
  font.height = -MulDiv(12, canvas.DpiY(), 72);
  font.charset = 134;
  canvas.SetFont(font);
  // With a transparent background the gaps of the dashed pen are left unfilled.
  canvas.SetBackground(false, 0xFFFFFF);
  canvas.DrawText({canvas.DpiX(), canvas.DpiY()}, text);
  canvas.SetPen({PenStyle::Dash, 1, 0});
  canvas.DrawLine({canvas.DpiX(), canvas.DpiY() * 2}, {canvas.DpiX() * 3, canvas.DpiY() * 2});
}

// The tolerance of 10 device units allows for page sizes rounded to whole points.
void ExpectPageClip(const Canvas& canvas, int width, int height) {
  CRect clip = canvas.ClipBox();
  EXPECT_EQ(clip.TopLeft(), (CPoint{0, 0}));
  EXPECT_NEAR(clip.right, width, 10);
  EXPECT_NEAR(clip.bottom, height, 10);
}

TEST(PdfCanvas, WritesVectorTextOnPagesOfTheirOwnSizes) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    PdfCanvas pdf(&buffer, QSizeF(210, 297));
    ASSERT_TRUE(pdf.ok());
    EXPECT_TRUE(pdf.IsPrinting());
    EXPECT_EQ(pdf.DpiX(), 1200);
    // The A4 page at 1200 dpi, in device units (the writer keeps page sizes in whole points).
    ExpectPageClip(pdf, 9921, 14031);
    DrawSamplePage(pdf, "Vantre \xD6\xD0\xCE\xC4");  // Vantre 中文
    // A moved origin and a narrowed clip are set just before NewPage, so the checks after it show
    // both being reset.
    pdf.SetViewportOrigin({100, 100});
    pdf.IntersectClip({0, 0, 50, 50});
    ASSERT_TRUE(pdf.NewPage(QSizeF(210, 148)));
    // The new page starts afresh: no origin, the whole page as clip.
    EXPECT_EQ(pdf.ViewportOrigin(), (CPoint{0, 0}));
    // 148 mm at 1200 dpi is 148 / 25.4 x 1200, about 6992 units.
    ExpectPageClip(pdf, 9921, 6992);
    DrawSamplePage(pdf, "second page");
    // Finish runs before the buffer goes out of scope, and the bytes are read only after the block
    // closes.
    EXPECT_TRUE(pdf.Finish());
  }
  std::string pdf(bytes.constData(), static_cast<size_t>(bytes.size()));
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("/Font"), std::string::npos);
  EXPECT_NE(pdf.find("/FontFile2"), std::string::npos);  // embedded TrueType outlines
  std::vector<PageBox> boxes = MediaBoxes(pdf);
  ASSERT_EQ(boxes.size(), 2u);
  // Millimetres become points as mm / 25.4 x 72: 210 gives 595.3, 297 gives 841.9 and 148 gives
  // 419.5.
  EXPECT_NEAR(boxes[0].width, 595.3, 0.5);
  EXPECT_NEAR(boxes[0].height, 841.9, 0.5);
  EXPECT_NEAR(boxes[1].width, 595.3, 0.5);
  EXPECT_NEAR(boxes[1].height, 419.5, 0.5);
}

TEST(PdfCanvas, PathNotOpenForWritingIsReported) {
  // The path is inside a folder that does not exist, so the file cannot be opened and ok() is
  // false.
  PdfCanvas pdf(QStringLiteral("/nonexistent-folder/out.pdf"), QSizeF(210, 297));
  EXPECT_FALSE(pdf.ok());
  // Drawing on it is harmless.
  DrawSamplePage(pdf, "nothing");
  // Once the canvas has failed, both NewPage and Finish report false.
  EXPECT_FALSE(pdf.NewPage(QSizeF(100, 100)));
  EXPECT_FALSE(pdf.Finish());
}

TEST(PrinterCanvas, PrintsAtThePrintersResolution) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString path = dir.filePath(QStringLiteral("printed.pdf"));
  // The printer writes a PDF to a temporary file. With full-page mode set, the page origin is the
  // paper's own corner.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A5));
  printer.setFullPage(true);
  {
    PrinterCanvas canvas(printer);
    ASSERT_TRUE(canvas.ok());
    EXPECT_TRUE(canvas.IsPrinting());
    // The canvas takes its resolution from the printer, not from a fixed value.
    EXPECT_EQ(canvas.DpiX(), printer.resolution());
    DrawSamplePage(canvas, "printed");
    ASSERT_TRUE(canvas.NewPage());
    DrawSamplePage(canvas, "page two");
    EXPECT_TRUE(canvas.Finish());
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  std::string pdf(bytes.constData(), static_cast<size_t>(bytes.size()));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(MediaBoxes(pdf).size(), 2u);
}

}  // namespace
}  // namespace vantre
