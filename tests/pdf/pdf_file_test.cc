// Whole files as other programs read them: qpdf checks the structure, poppler's pdftotext and
// pdffonts read the text and the embedded fonts back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/gbk.h"
#include "engine/pdf/pdf_canvas.h"

namespace vantre {
namespace {

bool HasProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command`, answering its standard output and setting `status` to its exit status.
std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  *status = pclose(pipe);
  return out;
}

class PdfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"qpdf", "pdftotext", "pdffonts"}) {
      if (!HasProgram(tool)) GTEST_SKIP() << tool << " is not installed (scripts/common.sh)";
    }
    path_ = std::filesystem::temp_directory_path() /
            ("vantre_pdf_test_" + std::to_string(getpid()) + ".pdf");
  }
  void TearDown() override { std::filesystem::remove(path_); }

  void Write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Tool(const std::string& command, int* status) {
    return RunCommand(command + " '" + path_.string() + "' - 2>&1", status);
  }
  std::string path() const { return path_.string(); }

  std::filesystem::path path_;
};

FontSpec Face(const char* utf8_face, int32_t height) {
  FontSpec font;
  font.face = Utf8ToGbk(utf8_face);
  font.height = height;
  font.charset = 134;
  return font;
}

// Three pages of Chinese and Latin text in the Song and Hei faces, shapes, and one picture that
// every page shows.
std::string SampleDocument() {
  PdfDocument document;
  RasterImage picture{16, 16, std::vector<uint32_t>(256, 0xFF3366CC)};
  picture.pixels[17] = 0x80FFFFFF;  // translucent: needs a soft mask
  for (int n = 1; n <= 3; ++n) {
    Canvas& page = document.NewPage(210, 297);
    page.SetBackground(false, 0xFFFFFF);
    page.SetFont(Face("宋体", -200));
    page.DrawText({600, 600}, Utf8ToGbk("第" + std::to_string(n) + "页 中文测试 Hello PDF"));
    page.SetFont(Face("黑体", -240));
    page.DrawText({600, 1000}, Utf8ToGbk("黑体标题 Title"));
    page.SetFont(Face("Arial", -150));
    page.DrawText({600, 1400}, "Latin only line");
    page.SetBrush({BrushSpec::Kind::Hatched, 0x0000FF, Hatch::DiagonalCross});
    page.DrawEllipse({600, 1800, 2400, 3000});
    page.SetPen({PenStyle::DashDot, 1, 0x008000});
    page.DrawPie({2600, 1800, 4000, 3000}, {4000, 2400}, {3300, 1800});
    page.DrawImage({4200, 1800, 5400, 3000}, picture);
  }
  return document.Finish();
}

TEST_F(PdfFile, OtherProgramsReadItsStructureTextAndFonts) {
  const std::string bytes = SampleDocument();
  Write(bytes);
  int status = -1;
  const std::string check = RunCommand("qpdf --check '" + path() + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << check;
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;

  const std::string text = Tool("pdftotext -enc UTF-8", &status);
  EXPECT_EQ(status, 0);
  for (const char* expected :
       {"第1页", "中文测试", "Hello PDF", "黑体标题", "Title", "Latin only line", "第3页"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
  }

  // Every font is an embedded subset: "ABCDEF+Name" … "CID TrueType Identity-H yes yes yes".
  const std::string fonts = RunCommand("pdffonts '" + path() + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << fonts;
  int font_lines = 0;
  std::istringstream lines(fonts);
  std::string line;
  for (int i = 0; std::getline(lines, line); ++i) {
    if (i < 2) continue;  // the heading and its rule
    ++font_lines;
    EXPECT_EQ(line.find('+'), 6u) << line;
    EXPECT_NE(line.find("Identity-H"), std::string::npos) << line;
    EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;
  }
  EXPECT_GE(font_lines, 3) << fonts;

  // The picture, shown on three pages, is stored once (with its mask).
  size_t images = 0;
  for (size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
       at = bytes.find("/Subtype /Image", at + 1)) {
    ++images;
  }
  EXPECT_EQ(images, 2u);
  EXPECT_NE(bytes.find("/SMask"), std::string::npos);
}

TEST_F(PdfFile, DocumentWithoutPagesStillMakesAValidFile) {
  PdfDocument document;
  Write(document.Finish());
  int status = -1;
  const std::string check = RunCommand("qpdf --check '" + path() + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << check;
}

}  // namespace
}  // namespace vantre
