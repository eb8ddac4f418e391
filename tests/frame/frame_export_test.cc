/*
 * Covers exporting each page of the current sheet as a BMP file through the frame's command.
 * PageImagePaths derives file names from the chosen path. ExportTest builds a COFrame on test
 * panes, with scripted dialog answers and in-memory settings installed for its lifetime. Each
 * export test queues a save path in ScriptedUi, sends cmd::kExportPageBitmaps and inspects the
 * files written into a temporary folder. Write failures must come back as one error message.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/frame/frame.h"
#include "engine/frame/page_image_export.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/view_core/command_ids.h"
#include "tests/frame/frame_test_panes.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

TEST(PageImagePaths, OnePageKeepsTheChosenNameSeveralAreNumbered) {
  struct Case {
    std::string chosen;
    int pages;
    std::vector<std::string> paths;
  };
  // A single page keeps the chosen path. Several pages drop a final ".bmp" regardless of case and
  // add 1, 2, ... with a lower-case ".bmp". Zero pages give no paths.
  const Case cases[] = {
      {"/d/a.bmp", 1, {"/d/a.bmp"}},
      {"/d/a.bmp", 3, {"/d/a1.bmp", "/d/a2.bmp", "/d/a3.bmp"}},
      {"/d/a.BMP", 2, {"/d/a1.bmp", "/d/a2.bmp"}},
      // Only a real ".bmp" ending is cut: nothing else of the name is lost.
      {"/d/page", 2, {"/d/page1.bmp", "/d/page2.bmp"}},
      {"/d/a.png", 2, {"/d/a.png1.bmp", "/d/a.png2.bmp"}},
      {"/d/abmp", 2, {"/d/abmp1.bmp", "/d/abmp2.bmp"}},
      {"/d/a.bmp", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen + " " + std::to_string(c.pages));
    EXPECT_EQ(PageImagePaths(c.chosen, c.pages), c.paths);
  }
}

class ExportTest : public ::testing::Test {
 protected:
  // log is declared before frame, so it already exists when TestPanes receives it. The settings
  // stay installed until the destructor resets them.
  ExportTest() : frame(testing::TestPanes(log)) { SetSettings(&settings); }
  ~ExportTest() override { SetSettings(nullptr); }

  std::string PathOf(const char* name) const {
    return dir.filePath(QString::fromUtf8(name)).toStdString();
  }
  // A picture of an A4 page at 96 dpi, white paper.
  static void ExpectPagePicture(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "bmp") << path;
    QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << path;
    // A4 at 96 dpi: 210 mm / 25.4 * 96 ≈ 793.7 rounds to 794, and 297 mm gives ≈ 1122.5, rounding
    // to 1123.
    EXPECT_EQ(image.width(), 794);
    EXPECT_EQ(image.height(), 1123);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
  }

  MemorySettings settings;
  testing::ScriptedUi ui;
  testing::PaneLog log;
  COFrame frame;
  QTemporaryDir dir;
};

TEST_F(ExportTest, OnePageGoesToTheChosenFile) {
  ASSERT_TRUE(dir.isValid());
  ui.save_paths = {PathOf("a.bmp")};
  EXPECT_TRUE(frame.Send(cmd::kExportPageBitmaps));
  // The filter is passed in GBK, as the dialog receives it.
  EXPECT_EQ(ui.save_filters, std::vector<std::string>{Utf8ToGbk("位图(*.bmp)|*.bmp||")});
  ExpectPagePicture(PathOf("a.bmp"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("a1.bmp")));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ExportTest, ThreePagesGoToNumberedFiles) {
  ASSERT_TRUE(dir.isValid());
  // Two new pages plus the sheet's first make three, so names are numbered.
  frame.document().current_sheet()->NewPage();
  frame.document().current_sheet()->NewPage();
  ui.save_paths = {PathOf("a.bmp")};
  EXPECT_TRUE(frame.Send(cmd::kExportPageBitmaps));
  for (const char* name : {"a1.bmp", "a2.bmp", "a3.bmp"}) ExpectPagePicture(PathOf(name));
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.bmp")));
}

TEST_F(ExportTest, CancelledDialogWritesNothingAndAnUnwritableFolderIsReported) {
  ASSERT_TRUE(dir.isValid());
  // With no save path queued the export may report either result, but it must not write anything.
  EXPECT_FALSE(frame.Send(cmd::kExportPageBitmaps) &&
               !std::filesystem::is_empty(dir.path().toStdString()));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path().toStdString()));
  // The subfolder does not exist, so writing fails and exactly one error message must be shown.
  ui.save_paths = {PathOf("missing/a.bmp")};
  frame.Send(cmd::kExportPageBitmaps);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.icons.back(), MessageIcon::Error);
}

}  // namespace
}  // namespace vantre
