// Printing: the paper a sheet asks for, scaling to paper, tiled and oversized layouts with their
// origins and marks, and print jobs drawn on a recording canvas (pages, pieces, background,
// mirrored pages). At 254 dpi one printer pixel is a tenth of a millimetre, which keeps the
// figures readable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/app_settings.h"
#include "engine/base/gbk.h"
#include "engine/base/page_choices.h"
#include "engine/model/print_job.h"
#include "engine/model/print_layout.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/recording_canvas.h"
#include "tests/model/scripted_ui.h"

namespace vantre {
namespace {

constexpr int kDpi = 254;

TEST(PrintLayout, SheetsAskForTheirPaperUpright) {
  struct Case {
    const char* name;
    int32_t width, height, orientation;
    PrinterPaper paper;
  } cases[] = {
      {"A4", 2100, 2970, 1, {kPaperA4, 2100, 2970, 1}},
      {"A3", 2970, 4200, 1, {kPaperA3, 2970, 4200, 1}},
      {"A5", 1480, 2100, 1, {kPaperA5, 1480, 2100, 1}},
      {"B5", 1820, 2570, 1, {kPaperB5, 1820, 2570, 1}},
      {"8开 has no code", 2600, 3680, 1, {kPaperUser, 2600, 3680, 1}},
      {"custom", 1000, 1234, 1, {kPaperUser, 1000, 1234, 1}},
      // A landscape page is A4 turned, not a custom paper that the printer would turn again.
      {"landscape A4", 2970, 2100, 2, {kPaperA4, 2100, 2970, 2}},
      {"landscape custom", 1234, 1000, 2, {kPaperUser, 1000, 1234, 2}},
      {"unknown orientation is portrait", 2970, 2100, 7, {kPaperA4, 2970, 2100, 1}},
      {"orientation 0 is portrait", 2100, 2970, 0, {kPaperA4, 2100, 2970, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The paper comes back upright with its orientation. A landscape page swaps width and height
    // and asks for orientation 2. An orientation other than 1 or 2 becomes 1, and the size passes
    // through as given, even when turned.
    EXPECT_EQ(PaperForPages(c.width, c.height, c.orientation), c.paper);
  }
}

TEST(PrintLayout, ScaleToPaperFitsThePageInBothDirections) {
  struct Case {
    const char* name;
    int paper;  // position in the "按纸型缩放:" list
    int32_t width, height;
    int32_t scale;
  } cases[] = {
      {"A4 page on A3", 1, 2100, 2970, 141}, {"A4 page on A4", 2, 2100, 2970, 100},
      {"A4 page on A5", 3, 2100, 2970, 70},  {"A4 page on 大32开", 8, 2100, 2970, 67},
      {"no scaling", 0, 2100, 2970, 100},    {"past the list", 9, 2100, 2970, 100},
      {"page of no width", 1, 0, 2970, 100}, {"page of negative height", 1, 2100, -5, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Paper indexes count from 1 in the list. 0, an index past the list, and a page without a
    // positive width or height all give 100. A4 on A3 is 141, the smaller of the width and height
    // ratios: 2970/2100 and 4200/2970 are both about 1.414. A5 gives 1480/2100, which is 70.
    EXPECT_EQ(ScaleToPaper(c.paper, c.width, c.height), c.scale);
  }
  // The nine choices include the no-scaling entry 0, which is why index 9 is past the list.
  EXPECT_EQ(ScaleToPaperChoiceCount(), 9);
}

TEST(PrintLayout, PixelConversionsNeverDivideByZero) {
  // 2100 tenths of a millimetre at 100 % is 210 mm, or 8.27 inches, which at 600 dpi is 4961
  // pixels. The reverse conversion gives 2100 back.
  EXPECT_EQ(ToPrinterPixels(2100, 100, 600), 4961);
  EXPECT_EQ(FromPrinterPixels(4961, 100, 600), 2100);
  // A zero scale or dpi gives 0 instead of dividing, and a negative length also gives 0.
  EXPECT_EQ(FromPrinterPixels(4961, 0, 600), 0);
  EXPECT_EQ(FromPrinterPixels(4961, 100, 0), 0);
  EXPECT_EQ(ToPrinterPixels(-10, 100, 600), 0);
}

TEST(PrintLayout, MirrorFactorComesFromTheProfileWithinOneToTwo) {
  MemorySettings profile;
  SetSettings(&profile);
  // With no stored key the factor is 15, which the mirrored-page test uses as 1.5. Stored values
  // are clamped into 10 to 20.
  EXPECT_EQ(MirrorFactor(), 15);
  for (auto [stored, used] : {std::pair{12, 12}, {3, 10}, {45, 20}, {-1, 10}}) {
    profile.SetInt("Settings", "MirrorFactor", stored);
    EXPECT_EQ(MirrorFactor(), used) << stored;
  }
  SetSettings(nullptr);
}

TEST(PrintLayout, TiledCopiesFillThePrintableAreaCentred) {
  struct Case {
    const char* name;
    CSize page, printable;
    int32_t gap_across, gap_down;  // millimetres
    int32_t columns, rows;
    CPoint first, second_row, second_column;  // origins of copies (0,0), (0,1), (1,0)
  } cases[] = {
      // 2.22 across and 5.21 down: ten cards, the block centred.
      {"business cards", {900, 550}, {2000, 2870}, 0, 0, 2, 5, {100, 60}, {100, 610}, {1000, 60}},
      // 2.95 copies make three: the last runs past the area by a tenth of its size at most.
      {"nine tenths make one more", {678, 2870}, {2000, 2870}, 0, 0, 3, 1, {-17, 0}, {}, {661, 0}},
      {"gaps", {900, 550}, {2000, 2870}, 10, 5, 2, 4, {-50, 210}, {-50, 810}, {950, 210}},
      {"page larger than the area", {3000, 4000}, {2000, 2870}, 0, 0, 1, 1, {0, 0}, {}, {}},
      {"page of no size", {0, 0}, {2000, 2870}, 0, 0, 1, 1, {0, 0}, {}, {}},
      {"no printable area", {900, 550}, {0, 0}, 0, 0, 1, 1, {0, 0}, {}, {}},
      {"a page of a tenth of a millimetre",
       {1, 1},
       {2000, 2870},
       0,
       0,
       100,
       100,
       {950, 1385},
       {950, 1386},
       {951, 1385}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 100 is the page scale, and the final true asks for marks. A fraction of a copy of nine
    // tenths or more counts as whole: 2000/678 is 2.95, so three copies of 2034 overhang the area
    // and start at (2000 - 2034) / 2 = -17. 2000/900 is 2.22, so two cards leave 200 and start at
    // 100. Five 550 rows leave 120, so they start at 60. Copies are capped at 100 each way.
    const TiledLayout t =
        LayOutTiled(c.page, c.printable, 100, kDpi, c.gap_across, c.gap_down, true);
    EXPECT_EQ(t.columns, c.columns);
    EXPECT_EQ(t.rows, c.rows);
    // Copies run down each column first. Index 1 is the second row, and index rows starts the
    // second column.
    ASSERT_EQ(t.copies.size(), static_cast<size_t>(c.columns * c.rows));
    EXPECT_EQ(t.copies[0].origin, c.first);
    if (c.rows > 1) {
      EXPECT_EQ(t.copies[1].origin, c.second_row);
    }
    if (c.columns > 1) {
      EXPECT_EQ(t.copies[static_cast<size_t>(c.rows)].origin, c.second_column);
    }
    EXPECT_EQ(t.mark_length, 15);
  }
}

TEST(PrintLayout, TiledMarksCloseTheBlockWithoutGapsAndEveryCopyWithThem) {
  auto marks = [](const TiledCopy& c) {
    return std::string(c.top_left ? "TL" : "") + (c.top_right ? "TR" : "") +
           (c.bottom_left ? "BL" : "") + (c.bottom_right ? "BR" : "");
  };
  // Two 900 cards across and two 550 rows in 1200 make a 2 by 2 block. Without gaps, neighbours
  // share edges, so each copy gets two opposite corners. Only the first column's last row adds BL,
  // and only the first row's last column adds TR.
  const TiledLayout plain = LayOutTiled({900, 550}, {2000, 1200}, 100, kDpi, 0, 0, true);
  ASSERT_EQ(plain.copies.size(), 4u);  // column 0: rows 0, 1; column 1: rows 0, 1
  EXPECT_EQ(marks(plain.copies[0]), "TLBR");
  EXPECT_EQ(marks(plain.copies[1]), "TLBLBR");  // last row of the first column
  EXPECT_EQ(marks(plain.copies[2]), "TLTRBR");  // last column of the first row
  EXPECT_EQ(marks(plain.copies[3]), "TLBR");

  const TiledLayout gaps = LayOutTiled({900, 550}, {2000, 1200}, 100, kDpi, 1, 1, true);
  // With any gap, every copy is marked at all four corners. The final false turns marks off
  // entirely.
  for (const TiledCopy& c : gaps.copies) EXPECT_EQ(marks(c), "TLTRBLBR");
  const TiledLayout none = LayOutTiled({900, 550}, {2000, 1200}, 100, kDpi, 1, 1, false);
  for (const TiledCopy& c : none.copies) EXPECT_EQ(marks(c), "");
}

TEST(PrintLayout, OversizedPagesSpreadOverSheets) {
  struct Case {
    const char* name;
    int32_t mode, basis, across, down, scale;
    CSize printable;
    OversizedLayout layout;
  } cases[] = {
      // Three sheets across on the paper's basis: the page becomes 6000 wide, 8494 high.
      {"across, paper basis", kSpreadAcross, kBasisPaperSize, 3, 0, 100, {2000, 2870}, {286, 3, 3}},
      {"down, paper basis", kSpreadDown, kBasisPaperSize, 0, 2, 100, {2000, 2870}, {193, 3, 2}},
      // The page's own basis: the dialog set the scale to sheets x 100.
      {"across, page basis", kSpreadAcross, kBasisPageSize, 2, 0, 200, {2000, 2870}, {200, 3, 3}},
      {"200 % on A4", kSpreadAtScale, kBasisPaperSize, 0, 0, 200, {2100, 2970}, {200, 2, 2}},
      {"no printable area", kSpreadAtScale, kBasisPaperSize, 0, 0, 200, {0, 0}, {200, 1, 1}},
      {"across with no area", kSpreadAcross, kBasisPaperSize, 3, 0, 100, {0, -1}, {100, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintOptions o;
    o.oversized = true;
    o.oversized_mode = c.mode;
    o.oversized_basis = c.basis;
    o.sheets_across = c.across;
    o.sheets_down = c.down;
    o.scale = c.scale;
    // The page is 2100 by 2970. Three printable widths across make 6000, a scale of 286 %, which
    // leaves 8494 high and needs three sheets down. Two heights down make 5740, which is 193 %,
    // leaving 4053 wide and needing three across. On the page basis the given scale is kept and
    // the counts follow from it: 4200 by 5940 gives 3 by 3.
    const OversizedLayout l = LayOutOversized(o, {2100, 2970}, c.printable, kDpi);
    EXPECT_EQ(l.scale, c.layout.scale);
    EXPECT_EQ(l.across, c.layout.across);
    EXPECT_EQ(l.down, c.layout.down);
  }
  // Default options on a page of no size still give one sheet.
  EXPECT_EQ(LayOutOversized({}, {0, 0}, {2000, 2870}, kDpi).SheetCount(), 1);

  const OversizedLayout three{286, 3, 3};
  // Pieces are numbered from 1 row by row. Piece 3 is column 2, shifted left by two printable
  // widths. Piece 4 starts the next row, shifted up by one printable height.
  EXPECT_EQ(three.Origin(1, {2000, 2870}), (CPoint{0, 0}));
  EXPECT_EQ(three.Origin(3, {2000, 2870}), (CPoint{-4000, 0}));
  EXPECT_EQ(three.Origin(4, {2000, 2870}), (CPoint{0, -2870}));  // row 1, column 0
}

TEST(PrintLayout, PrintSettingsSetTheScaleAsTheDialogsChose) {
  struct Case {
    const char* name;
    PrintSettingsChoice choice;
    PrintOptions before;
    int32_t scale;
    int32_t across, down;
  } cases[] = {
      {"percentage", {.percent = 150}, {}, 150, 0, 0},
      {"percentage below the range", {.percent = 3}, {}, 10, 0, 0},
      {"A3 for an A4 page", {.scale_to_paper = true, .paper = 1}, {}, 141, 0, 0},
      {"no scaling", {.scale_to_paper = true, .percent = 300, .paper = 0}, {}, 100, 0, 0},
      {"oversized across, page basis",
       {.oversized = true,
        .oversized_mode = kSpreadAcross,
        .oversized_sheets = 3,
        .oversized_basis = kBasisPageSize},
       {},
       300,
       3,
       0},
      // On the paper's basis the job computes the scale: the one stored stays.
      {"oversized down, paper basis",
       {.oversized = true, .oversized_mode = kSpreadDown, .oversized_sheets = 12},
       {.scale = 80},
       80,
       0,
       10},
      {"oversized at a scale",
       {.oversized = true, .oversized_mode = kSpreadAtScale, .oversized_percent = 2000},
       {},
       1000,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintOptions options = c.before;
    // The A4 page size is passed so that the scale-to-paper and oversized choices can compute a
    // scale. Percentages are clamped: 3 rises to 10 and 2000 falls to 1000. Paper 0 gives 100 and
    // ignores the percentage. The page basis sets the scale to sheets times 100, while the paper
    // basis keeps the stored scale. 12 sheets become 10.
    ApplyPrintSettings(c.choice, 2100, 2970, options);
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.oversized, c.choice.oversized);
    EXPECT_EQ(options.sheets_across, c.across);
    EXPECT_EQ(options.sheets_down, c.down);
  }

  PrintOptions options;
  ApplyPrintSettings({.mirror = true,
                      .selected_only = true,
                      .monochrome = true,
                      .background = true,
                      .tiled = true,
                      .gap_across = 5,
                      .gap_down = 500,
                      .marks = false,
                      .oversized = true},
                     2100, 2970, options);
  EXPECT_TRUE(options.mirror && options.monochrome && options.background && options.tiled);
  EXPECT_EQ(options.gap_across, 5);
  // The gap is capped, so 500 is stored as 100 while 5 passes unchanged.
  EXPECT_EQ(options.gap_down, 100);
  EXPECT_FALSE(options.marks);
  // Selected objects only and oversized printing last for one job; the rest stays.
  EndPrintJob(options);
  EXPECT_FALSE(options.selected_only);
  EXPECT_FALSE(options.oversized);
  EXPECT_TRUE(options.mirror && options.tiled);
}

// --- Jobs drawn ---------------------------------------------------------------------------------

struct JobFixture {
  JobFixture() {
    while (sheet.PageCount() < 3) sheet.NewPage();
    // A distinctive background colour, so the background fills can be picked out among the
    // recorded calls.
    sheet.BackColor = 0x00336699;
  }
  std::vector<CanvasCall> Draw(const PrintOptions& options, int n, const PrintSurroundings& with,
                               bool* drawn = nullptr) {
    RecordingCanvasOptions o;
    o.dpi_x = o.dpi_y = kDpi;
    o.printing = true;
    RecordingCanvas canvas(o);
    // Each Draw builds a fresh canvas and job, so recorded calls never carry over from one draw to
    // the next.
    PrintJob job(sheet, options, device, 0);
    const bool ok = job.DrawPage(canvas, n, with);
    if (drawn) *drawn = ok;
    return canvas.calls();
  }
  static int Count(const std::vector<CanvasCall>& calls, CanvasCallKind kind) {
    int n = 0;
    for (const CanvasCall& c : calls) n += c.kind == kind;
    return n;
  }

  CVexaData doc;
  CWorkForm& sheet = *doc.SheetAt(0);
  // The device's printable area is 2000 by 2870, offset 50 across and 40 down.
  PrintDevice device{kDpi, {50, 40, 2050, 2910}};
};

TEST(PrintJob, PagesAreTheSheetsPagesOrTheOversizedPieces) {
  JobFixture f;
  PrintJob plain(f.sheet, {}, f.device, 0);
  EXPECT_EQ(plain.PageCount(), 3);
  bool drawn = true;
  // Page 4 of three and page 0 are both out of range, and DrawPage reports false for them.
  f.Draw({}, 4, {}, &drawn);
  EXPECT_FALSE(drawn);
  f.Draw({}, 0, {}, &drawn);
  EXPECT_FALSE(drawn);

  PrintOptions big;
  big.oversized = true;
  big.scale = 200;
  PrintJob oversized(f.sheet, big, f.device, 0);
  EXPECT_EQ(oversized.PageCount(), 9);  // 4200 x 5940 on 2000 x 2870
  // Piece 4 is row 1, column 0: the page moves up by one printable height, from the area's corner.
  const auto calls = f.Draw(big, 4, {});
  ASSERT_GE(JobFixture::Count(calls, CanvasCallKind::SetViewportOrigin), 1);
  for (const CanvasCall& c : calls) {
    if (c.kind == CanvasCallKind::SetViewportOrigin) {
      // The viewport starts at the printable area's corner (50, 40) and moves up one height of
      // 2870 for the second row. Only the first origin set is checked.
      EXPECT_EQ(c.points[0], (CPoint{50, 40 - 2870}));
      break;
    }
  }
}

TEST(PrintJob, BackgroundIsPrintedOnlyWhenAsked) {
  JobFixture f;
  auto fills = [](const std::vector<CanvasCall>& calls) {
    std::vector<CRect> rects;
    for (const CanvasCall& c : calls) {
      if (c.kind == CanvasCallKind::FillRect && c.color == 0x00336699) rects.push_back(c.rect);
    }
    return rects;
  };
  // With default options, no fill in the background colour is drawn.
  EXPECT_TRUE(fills(f.Draw({}, 1, {})).empty());
  PrintOptions o;
  o.background = true;
  o.scale = 50;
  const auto rects = fills(f.Draw(o, 2, {}));
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (CRect{0, 0, 1050, 1485}));  // the page at half size
}

TEST(PrintJob, TiledCopiesCarryTheirMarks) {
  JobFixture f;
  // A business-card page, which tiles ten times on the 2000 by 2870 area as in the layout test.
  f.sheet.PageWidth = 900;
  f.sheet.PageHeight = 550;
  PrintOptions o;
  o.tiled = true;
  o.background = true;
  const auto calls = f.Draw(o, 1, {});
  // Ten cards, each filled once with the background; 2 marks each plus the closing ones: the last
  // row of the first column and the last column of the first row.
  EXPECT_EQ(JobFixture::Count(calls, CanvasCallKind::FillRect), 10);
  EXPECT_EQ(JobFixture::Count(calls, CanvasCallKind::Polyline), 22);
  o.marks = false;
  // Turning marks off removes every polyline.
  EXPECT_EQ(JobFixture::Count(f.Draw(o, 1, {}), CanvasCallKind::Polyline), 0);
}

TEST(PrintJob, MirroredPagesArePicturesOrAnErrorBox) {
  JobFixture f;
  PrintOptions o;
  o.mirror = true;
  testing::ScriptedUi ui;
  PrintSurroundings with;
  with.ui = &ui;
  // Without a raster factory the mirrored page cannot be drawn. No image is drawn, and one message
  // is shown through the ui.
  const auto failed = f.Draw(o, 1, with);
  EXPECT_EQ(JobFixture::Count(failed, CanvasCallKind::Image), 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(GbkToUtf8(ui.messages[0]), kMirrorFailedMessage);

  struct Target : RasterTarget {
    Target(int32_t w, int32_t h) : width(w), height(h) {}
    Canvas& canvas() override { return recording; }
    // Returns a blank image of the requested size, enough for the job to draw it.
    RasterImage TakeImage() override {
      return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    }
    int32_t width, height;
    RecordingCanvas recording;
  };
  std::vector<int> dpis;
  RasterTargetFactory make = [&](int32_t w, int32_t h, int dpi) {
    dpis.push_back(dpi);
    return std::make_unique<Target>(w, h);
  };
  with.raster = &make;
  ui.messages.clear();
  const auto mirrored = f.Draw(o, 1, with);
  EXPECT_TRUE(ui.messages.empty());
  const auto images = [&] {
    std::vector<CanvasCall> found;
    for (const CanvasCall& c : mirrored)
      if (c.kind == CanvasCallKind::Image) found.push_back(c);
    return found;
  }();
  ASSERT_EQ(images.size(), 1u);
  // The picture covers the whole 2100 by 2970 page. It is rendered at 2100 × 1.5 by 2970 × 1.5.
  EXPECT_EQ(images[0].rect, (CRect{0, 0, 2100, 2970}));
  // Rendered at the print scale times 1.5 (the profile's default).
  EXPECT_EQ(images[0].image_size, (CSize{3150, 4455}));
}

}  // namespace
}  // namespace vantre
