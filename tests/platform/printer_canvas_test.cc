// Printers through the Qt canvas: pages at the printer's resolution. (PDF files have a writer of
// their own, tested in tests/pdf.)
#include <gtest/gtest.h>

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

// The size of one page in points, taken from a MediaBox that starts at 0 0.
struct PageBox {
  double width, height;  // points
};

// Scans the raw PDF for every /MediaBox and reads "[ 0 0 width height" from the next 80
// characters. A box with any other origin is skipped, since its last two numbers would then be
// corners and not sizes.
std::vector<PageBox> MediaBoxes(const std::string& pdf) {
  std::vector<PageBox> boxes;
  static constexpr std::string_view kKey = "/MediaBox";
  for (size_t at = pdf.find(kKey); at != std::string::npos; at = pdf.find(kKey, at + 1)) {
    std::istringstream in(pdf.substr(at + kKey.size(), 80));
    char bracket = 0;
    double left = -1, bottom = -1;
    PageBox box{};
    if (in >> bracket >> left >> bottom >> box.width >> box.height && bracket == '[' && left == 0 &&
        bottom == 0) {
      boxes.push_back(box);
    }
  }
  return boxes;
}

// The font height is 12 points in device units, -MulDiv(12, dpi, 72), so the text keeps its size
// at any printer resolution.
void DrawSamplePage(Canvas& canvas, const std::string& text) {
  FontSpec font;
  font.face = kSong;
  font.height = -MulDiv(12, canvas.DpiY(), 72);
  font.charset = 134;
  canvas.SetFont(font);
  canvas.SetBackground(false, 0xFFFFFF);
  canvas.DrawText({canvas.DpiX(), canvas.DpiY()}, text);
  canvas.SetPen({PenStyle::Dash, 1, 0});
  canvas.DrawLine({canvas.DpiX(), canvas.DpiY() * 2}, {canvas.DpiX() * 3, canvas.DpiY() * 2});
}

// After the canvas's scope closes, the two pages drawn in it should appear in the file as two
// media boxes.
TEST(PrinterCanvas, PrintsAtThePrintersResolution) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString path = dir.filePath(QStringLiteral("printed.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A5));
  // Full-page mode measures from the paper's corner instead of the printable area.
  printer.setFullPage(true);
  {
    PrinterCanvas canvas(printer);
    ASSERT_TRUE(canvas.ok());
    EXPECT_TRUE(canvas.IsPrinting());
    EXPECT_EQ(canvas.DpiX(), printer.resolution());
    DrawSamplePage(canvas, "printed");
    ASSERT_TRUE(canvas.NewPage());
    DrawSamplePage(canvas, "page two");
    EXPECT_TRUE(canvas.Finish());
  }
  // The canvas has been destroyed by this point, and the file is read only afterwards.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  std::string pdf(bytes.constData(), static_cast<size_t>(bytes.size()));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(MediaBoxes(pdf).size(), 2u);
}

}  // namespace
}  // namespace vantre
