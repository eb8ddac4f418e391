// vantre-cli writing pages: PDF files of whole documents and PNG pictures of single pages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QImage>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/text/sentence.h"
#include "engine/text/text_obj.h"
#include "engine/text/text_row.h"
#include "tests/support/sample_documents.h"

namespace vantre {
namespace {

// The exit status of one vantre-cli run, or -1 if it ended without one, plus everything it wrote
// to standard error.
struct CliResult {
  int status;
  std::string err;
};

class CliExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantre-cli-export-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  CliResult Cli(const std::string& args) const {
    const std::string err = Path("stderr");
    // Standard output is thrown away and standard error goes to a file in the test directory. The
    // arguments are not quoted, so paths must hold no spaces.
    const std::string command = std::string(VANTRE_CLI_PATH) + " " + args + " >/dev/null 2>" + err;
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(err)};
  }

  static std::string Slurp(const std::string& path) {
    // Binary mode keeps PDF and PNG bytes as they are. A file that does not exist reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Writes `doc` as a native file named `name` and answers its path.
  std::string Save(CVexaData& doc, const std::string& name) const {
    std::string message;
    EXPECT_TRUE(WriteNativeFile(doc, Path(name), &message)) << message;
    return Path(name);
  }

  std::filesystem::path dir_;
};

// A line of large Chinese and Latin text at the top of the first page's body text.
void WriteHeadline(CVexaData& doc) {
  // Takes the first sheet's first page, the first block of its body text, and the first run of
  // that block's first row. The stored text starts with a paragraph-mark unit, followed by the GBK
  // text converted to the stored form.
  CTextRow* row = doc.SheetAt(0)->PageAt(0)->text_flow()[0]->RowAt(0);
  CSentence* run = row->RunAt(0);
  std::string stored;
  AppendUnit(stored, kParagraphMark);
  run->SetText(stored + PlainToStored(Utf8ToGbk("文字处理软件的页面输出测试")));
  run->mutable_format().FontNum = 28;
}

// The page boxes of a PDF in points, in page order, as its page dictionaries give them.
std::vector<std::vector<double>> MediaBoxes(const std::string& pdf) {
  // Scans the raw file text for each "/MediaBox" key. After the key it skips blanks and needs a
  // '[' and a later ']'. The four numbers are read in the classic locale, so '.' is the decimal
  // point whatever the environment sets. A key that fails any of these steps adds no box.
  static constexpr std::string_view kKey = "/MediaBox";
  std::vector<std::vector<double>> boxes;
  for (size_t at = pdf.find(kKey); at != std::string::npos; at = pdf.find(kKey, at + kKey.size())) {
    const size_t open = pdf.find_first_not_of(" \r\n", at + kKey.size());
    const size_t close = open == std::string::npos ? open : pdf.find(']', open);
    if (open == std::string::npos || pdf[open] != '[' || close == std::string::npos) continue;
    std::istringstream numbers(pdf.substr(open + 1, close - open - 1));
    numbers.imbue(std::locale::classic());
    std::vector<double> box(4);
    if (numbers >> box[0] >> box[1] >> box[2] >> box[3]) boxes.push_back(box);
  }
  return boxes;
}

// There are 254 tenths of a millimetre per inch and 72 points per inch. For example, 2100 gives
// about 595.3 and 2970 about 841.9.
double Points(int32_t tenthsOfMm) { return tenthsOfMm / 254.0 * 72.0; }

TEST_F(CliExportTest, PdfHasEveryPageOfEverySheetAtItsPaperSize) {
  CVexaData doc;
  WriteHeadline(doc);
  CWorkForm* first = doc.SheetAt(0);
  // The first sheet now has two A4 portrait pages. The second sheet swaps width and height, so
  // three boxes are expected in this order: portrait, portrait, landscape.
  first->NewPage();
  CWorkForm* second = doc.AddSheet(Utf8ToGbk("横向"));
  second->PageWidth = 2970;
  second->PageHeight = 2100;
  second->ApplyPageSetup();
  const std::string in = Save(doc, "two-sheets.qwd");

  CliResult run = Cli("convert " + in + " " + Path("out.pdf"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pdf = Slurp(Path("out.pdf"));
  // rfind with start position 0 can only match at offset 0, so this checks that the file begins
  // with the PDF header.
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  const std::vector<std::vector<double>> boxes = MediaBoxes(pdf);
  ASSERT_EQ(boxes.size(), 3u);
  const double expected[3][2] = {
      {Points(2100), Points(2970)}, {Points(2100), Points(2970)}, {Points(2970), Points(2100)}};
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(boxes[i][2] - boxes[i][0], expected[i][0], 0.5) << "page " << i + 1;
    EXPECT_NEAR(boxes[i][3] - boxes[i][1], expected[i][1], 0.5) << "page " << i + 1;
  }
  // The text is text: the fonts it is drawn in travel with the file.
  EXPECT_NE(pdf.find("/FontFile"), std::string::npos);
}

TEST_F(CliExportTest, PngShowsOnePageAtTheChosenZoomWithInkWhereTheTextIs) {
  CVexaData doc;
  WriteHeadline(doc);
  const std::string in = Save(doc, "headline.qwd");

  struct Case {
    std::string options;
    int width, height;
  } cases[] = {
      {"", 794, 1123},
      {"--zoom 50", 397, 561},
      {"--sheet 1 --page 1 --zoom 150", 1191, 1684},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string out = Path("page.png");
    CliResult run = Cli("convert " + in + " " + out + " " + c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);

    // The headline's row (about 2 cm from the top, 1 cm high) has dark pixels; the empty middle of
    // the page has none.
    const double scale = c.width / 794.0;
    // The rectangle is given in 100% pixels and scaled to the image's zoom. Pixel (76, 76) is
    // about 2 cm from the top-left corner. A pixel counts as ink when its grey level is below 128.
    auto inkIn = [&](int left, int top, int right, int bottom) {
      int ink = 0;
      for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale); ++y) {
        for (int x = static_cast<int>(left * scale); x < static_cast<int>(right * scale); ++x) {
          if (qGray(image.pixel(x, y)) < 128) ++ink;
        }
      }
      return ink;
    };
    EXPECT_GT(inkIn(76, 76, 718, 130), 100);
    EXPECT_EQ(inkIn(76, 400, 718, 800), 0);
  }
}

TEST_F(CliExportTest, EveryDrawingAndPictureIsPaintedIntoPngAndPdf) {
  auto doc = samples::MakeDrawingsDocument();
  const std::string in = Save(*doc, "drawings.qwd");

  const std::string png = Path("pictures.png");
  CliResult run = Cli("convert " + in + " " + png + " --page 2");
  ASSERT_EQ(run.status, 0) << run.err;
  QImage image(QString::fromStdString(png));
  ASSERT_EQ(image.width(), 794);
  // Pixels of colour (not grey, not white) inside an object's rectangle, given in 0.1 mm.
  auto colourIn = [&](int left, int top, int right, int bottom) {
    int colour = 0;
    // Converts tenths of a millimetre to 96-dpi pixels and pulls each edge in by 2 pixels so
    // outlines are not counted. For example, left 300 gives 300*96/254 = 113, plus 2 = 115. A
    // pixel counts as colour when its channels spread by more than 60, which rules out white and
    // every grey.
    for (int y = top * 96 / 254 + 2; y < bottom * 96 / 254 - 2; ++y) {
      for (int x = left * 96 / 254 + 2; x < right * 96 / 254 - 2; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) >
            60)
          ++colour;
      }
    }
    return colour;
  };
  const struct {
    const char* what;
    int left, top, right, bottom;
  } objects[] = {
      {"centred bitmap", 300, 250, 500, 450},  {"tiled bitmap", 750, 150, 1250, 550},
      {"framed bitmap", 1350, 150, 1850, 550}, {"photograph", 150, 700, 650, 1075},
      {"metafile", 750, 700, 1250, 950},       {"embedded picture", 1350, 700, 1850, 950},
      {"picture fill", 150, 1200, 650, 1600},
  };
  for (const auto& o : objects)
    EXPECT_GT(colourIn(o.left, o.top, o.right, o.bottom), 200) << o.what;
  // Between the objects the page shows its pale background picture, not white paper.
  EXPECT_EQ(colourIn(700, 1700, 1900, 2800), 0);
  // These are pixel coordinates, not tenths of a millimetre.
  EXPECT_NE(image.pixelColor(500, 800), QColor(Qt::white));
  // The embedded object without a picture of itself is a frame around its kind.
  int ink = 0;
  for (int y = 1050 * 96 / 254; y < 1300 * 96 / 254; ++y) {
    // This threshold of 180 is lighter than the 128 used for headline ink, so thin or light frame
    // lines still count.
    for (int x = 1350 * 96 / 254; x < 1850 * 96 / 254; ++x) ink += qGray(image.pixel(x, y)) < 180;
  }
  EXPECT_GT(ink, 100);

  const std::string pdfPath = Path("drawings.pdf");
  run = Cli("convert " + in + " " + pdfPath);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pdf = Slurp(pdfPath);
  // The PDF is converted from the same file, so it must hold both pages and at least one image
  // object.
  EXPECT_EQ(MediaBoxes(pdf).size(), 2u);
  EXPECT_NE(pdf.find("/Image"), std::string::npos);
}

TEST_F(CliExportTest, BadNumbersAndMissingPagesAreRefusedClearly) {
  CVexaData doc;
  const std::string in = Save(doc, "one.qwd");
  // The leading space lets the output path be appended straight after the input path.
  const std::string png = " " + Path("p.png");
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"convert " + in + png + " --zoom abc", 2, "--zoom needs a whole number above 0, not 'abc'"},
      {"convert " + in + png + " --zoom 0", 2, "--zoom needs a whole number above 0"},
      {"convert " + in + png + " --zoom 12x", 2, "not '12x'"},
      {"convert " + in + png + " --zoom 900", 2, "--zoom must be between 5 and 800 percent"},
      {"convert " + in + png + " --page -1", 2, "--page needs a whole number above 0"},
      {"convert " + in + png + " --page", 2, "--page needs a value"},
      {"convert " + in + png + " --page 2", 1, "there is no page 2 in sheet 1 (it has 1)"},
      {"convert " + in + png + " --sheet 3", 1, "there is no sheet 3 (the document has 1)"},
      {"convert " + in + " " + Path("p.pdf") + " --page 1", 2,
       "--sheet, --page and --zoom choose the page of a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CliResult run = Cli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Every case uses the same two output paths, so one check after the loop shows that no refused
  // case wrote a file.
  EXPECT_FALSE(std::filesystem::exists(Path("p.png")));
  EXPECT_FALSE(std::filesystem::exists(Path("p.pdf")));
}

// A text converted straight to PDF is laid out once, with the fonts the PDF is drawn in; it must
// come out as the same text saved natively first (laid out at the open) and then converted, whose
// export lays it out again.
TEST_F(CliExportTest, TextConvertedStraightToPdfMatchesTheTwoStepConversion) {
  std::string text;
  // Each paragraph adds 0 to 6 extra phrases (i % 7), so paragraph lengths vary and the text runs
  // over at least three pages. Chinese and Latin are mixed in every line.
  for (int i = 0; i < 160; ++i) {
    text += "第" + std::to_string(i) + "段 mixed 中文 and Latin text 排版测试，";
    for (int k = 0; k < i % 7; ++k) text += "继续写下去的内容 words ";
    text += "\n";
  }
  const std::string in = Path("long.txt");
  std::ofstream(in, std::ios::binary) << text;

  ASSERT_EQ(Cli("convert " + in + " " + Path("straight.pdf")).status, 0);
  ASSERT_EQ(Cli("convert " + in + " " + Path("long.qwd")).status, 0);
  ASSERT_EQ(Cli("convert " + Path("long.qwd") + " " + Path("two-step.pdf")).status, 0);
  const std::string straight = Slurp(Path("straight.pdf"));
  EXPECT_GE(MediaBoxes(straight).size(), 3u);
  // The whole files are compared byte for byte, so any difference in line or page breaks fails the
  // test.
  EXPECT_EQ(straight, Slurp(Path("two-step.pdf")));
}

}  // namespace
}  // namespace vantre
