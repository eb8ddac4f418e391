// RTF tables: the reader's cells, geometry, merges and alignment against a recording builder, its
// handling of damaged tables, and whole documents whose body text carries the tables it read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/gbk.h"
#include "engine/io/body_text_builder.h"
#include "engine/io/document_view.h"
#include "engine/io/rtf/rtf_reader.h"
#include "engine/model/body_text_export.h"
#include "engine/model/native_file.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/paint/recording_canvas.h"
#include "engine/table/table_frame.h"
#include "tests/io/recording_builder.h"

namespace vantre {
namespace {

using testing::RecordedCell;
using testing::RecordingBuilder;

RtfReadResult Read(std::string_view rtf, RecordingBuilder& builder) {
  return ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, builder);
}

std::vector<std::string> CellTexts(const std::vector<RecordedCell>& table) {
  std::vector<std::string> texts;
  for (const RecordedCell& cell : table) texts.push_back(cell.Text());
  return texts;
}

std::vector<CRect> CellRects(const std::vector<RecordedCell>& table) {
  std::vector<CRect> rects;
  for (const RecordedCell& cell : table) rects.push_back(cell.rect);
  return rects;
}

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// Reads a table between two body paragraphs, with bold, italic, centred and code-page-escaped cell
// text, and checks that the body, the four cells, their rectangles, their formats and the single
// end call all come out of one pass of the reader.
TEST(RtfTables, ATwoByTwoTableKeepsItsCellTextFormatsAndTheBodyAround) {
  RecordingBuilder builder;
  const std::string rtf =
      R"({\rtf1\ansi\ansicpg936 before\par)"
      R"(\trowd\trleft0\cellx1440\cellx2880\pard\intbl {\b bold}\cell \qc two\par lines\cell\row)"
      R"(\trowd\trleft0\cellx1440\cellx2880\pard\intbl {\i it}\cell \'d6\'d0\cell\row)"
      R"(\pard after\par})";
  ASSERT_TRUE(Read(rtf, builder).ok());
  // The body text marks the place of each table with a single "#" line, so the cells' own text
  // never appears in it.
  EXPECT_EQ(builder.Text(), "before\n#\nafter");
  ASSERT_EQ(builder.tables.size(), 1u);
  const auto& table = builder.tables[0];
  // Cells are listed row by row, left to right, and a paragraph break inside a cell is joined with
  // "\n".
  EXPECT_EQ(CellTexts(table), (std::vector<std::string>{"bold", "two\nlines", "it", "中"}));
  // 1440 twips give 254 units, so each \cellx1440 step adds one 254-wide column, and the default
  // row height gives 85 per row.
  EXPECT_EQ(CellRects(table),
            (std::vector<CRect>{
                {0, 0, 254, 85}, {254, 0, 508, 85}, {0, 85, 254, 170}, {254, 85, 508, 170}}));
  // Weight 700 comes from the {\b} group; the group ends before "lines", which falls back to the
  // normal 400.
  EXPECT_EQ(builder.FormatOf("bold")->Weight, 700);
  EXPECT_EQ(builder.FormatOf("lines")->Weight, 400);
  EXPECT_EQ(builder.FormatOf("it")->Italic, 1);
  // "\par" inside a cell makes a paragraph of the cell, with the format of its own.
  ASSERT_EQ(table[1].paragraphs.size(), 2u);
  EXPECT_EQ(table[1].paragraphs[0].format.Alignment, kAlignCenter);
  // The builder's end is called once for the whole document, not once per table.
  EXPECT_EQ(builder.ended, 1);
}

// --- Geometry
// ---------------------------------------------------------------------------------------

struct GeometryCase {
  const char* name;
  std::string row;  // the words between \trowd and the cell text
  std::vector<CRect> cells;
};

class RtfTableGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

// Each case supplies only the row's definition words; the one cell "x" and the closing paragraph
// are the same for every case.
TEST_P(RtfTableGeometryTest, PlacesTheCellsOfTheRow) {
  RecordingBuilder builder;
  const std::string rtf =
      "{\\rtf1\\trowd" + GetParam().row + "\\pard\\intbl x\\cell\\row\\pard end}";
  ASSERT_TRUE(Read(rtf, builder).ok());
  ASSERT_EQ(builder.tables.size(), 1u);
  EXPECT_EQ(CellRects(builder.tables[0]), GetParam().cells);
}

// Heights convert at the same 1440-to-254 rate: 400 twips are 70.56 and become 71, 1440 become
// 254, and -720 is taken as 720, giving 127. Both extreme values end at the same bound of 5588
// high and 19999 wide. With \trleft-108, \cellx1332 spans 1440 twips from the row's edge, so the
// cell is still 254 wide; \trleft720 with \cellx2160 gives the same. A boundary at or left of the
// one before it still gets a cell 12 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTableGeometryTest,
    ::testing::Values(
        // 480 twips are 84.67 units: rounded up.
        GeometryCase{"DefaultHeight", "\\cellx1440", {{0, 0, 254, 85}}},
        GeometryCase{"HeightRoundsUp", "\\trrh400\\cellx1440", {{0, 0, 254, 71}}},
        GeometryCase{"WholeHeight", "\\trrh1440\\cellx1440", {{0, 0, 254, 254}}},
        GeometryCase{"ZeroHeightIsTheDefault", "\\trrh0\\cellx1440", {{0, 0, 254, 85}}},
        GeometryCase{"HeightWithoutValueIsTheDefault", "\\trrh\\cellx1440", {{0, 0, 254, 85}}},
        GeometryCase{"NegativeHeightCountsAsItsSize", "\\trrh-720\\cellx1440", {{0, 0, 254, 127}}},
        GeometryCase{"HugeHeightIsBounded", "\\trrh2147483647\\cellx1440", {{0, 0, 254, 5588}}},
        GeometryCase{
            "MostNegativeHeightIsBounded", "\\trrh-2147483648\\cellx1440", {{0, 0, 254, 5588}}},
        GeometryCase{"BoundariesCountFromTheRowsLeftEdge",
                     "\\trleft-108\\cellx1332\\cellx2772",
                     {{0, 0, 254, 85}, {254, 0, 508, 85}}},
        GeometryCase{"IndentedRow", "\\trleft720\\cellx2160", {{0, 0, 254, 85}}},
        GeometryCase{"RepeatedBoundaryLeavesANarrowCell",
                     "\\cellx1440\\cellx1440\\cellx2880",
                     {{0, 0, 254, 85}, {254, 0, 266, 85}, {266, 0, 508, 85}}},
        GeometryCase{"BackwardBoundaryLeavesANarrowCell",
                     "\\cellx2880\\cellx1440",
                     {{0, 0, 508, 85}, {508, 0, 520, 85}}},
        GeometryCase{"BoundaryLeftOfTheRow", "\\trleft500\\cellx100", {{0, 0, 12, 85}}},
        GeometryCase{"HugeBoundaryIsBounded", "\\cellx2147483647", {{0, 0, 19999, 85}}},
        GeometryCase{
            "MostNegativeLeftEdge", "\\trleft-2147483648\\cellx2147483647", {{0, 0, 19999, 85}}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

// Checks which \clvmrg cells join the merge started by \clvmgf above them: only those whose
// boundaries match the cell above.
TEST(RtfTables, VerticallyMergedCellsGrowDownOverTheRowsBelow) {
  RecordingBuilder builder;
  const std::string rtf = R"({\rtf1)"
                          R"(\trowd\clvmgf\cellx1440\cellx2880\pard\intbl merged\cell a\cell\row)"
                          R"(\trowd\clvmrg\cellx1440\cellx2880\pard\intbl\cell b\cell\row)"
                          R"(\trowd\clvmrg\cellx1440\clvmrg\cellx2880\pard\intbl\cell c\cell\row)"
                          // Boundaries that differ from the cell above: an ordinary cell.
                          R"(\trowd\clvmrg\cellx1000\cellx2880\pard\intbl d\cell e\cell\row)"
                          R"(\pard end})";
  ASSERT_TRUE(Read(rtf, builder).ok());
  ASSERT_EQ(builder.tables.size(), 1u);
  const auto& table = builder.tables[0];
  EXPECT_EQ(CellTexts(table), (std::vector<std::string>{"merged", "a", "b", "c", "d", "e"}));
  // The merged first cell spans three rows of 85, so it ends at 255. The fourth row's first
  // boundary, 1000 twips, becomes 176 and breaks the match, so that row's cells start fresh at
  // 255.
  EXPECT_EQ(CellRects(table), (std::vector<CRect>{{0, 0, 254, 255},
                                                  {254, 0, 508, 85},
                                                  {254, 85, 508, 170},
                                                  // continued without a first cell above
                                                  {254, 170, 508, 255},
                                                  {0, 255, 176, 340},
                                                  {176, 255, 508, 340}}));
}

// \clvertalt, \clvertalc and \clvertalb set the next cell as 0, 1 and 2; the fourth cell has none
// and keeps 0.
TEST(RtfTables, CellsTakeTheirVerticalAlignment) {
  RecordingBuilder builder;
  ASSERT_TRUE(
      Read(R"({\rtf1\trowd\clvertalt\cellx100\clvertalc\cellx200\clvertalb\cellx300\cellx400)"
           R"(\pard\intbl a\cell b\cell c\cell d\cell\row})",
           builder)
          .ok());
  ASSERT_EQ(builder.tables.size(), 1u);
  std::vector<int32_t> alignments;
  for (const RecordedCell& cell : builder.tables[0]) alignments.push_back(cell.ver_alignment);
  EXPECT_EQ(alignments, (std::vector<int32_t>{0, 1, 2, 0}));
}

// --- Where tables begin and end, and damaged tables
// -------------------------------------------------

struct ShapeCase {
  const char* name;
  std::string body;                              // between "{\rtf1" and "}"
  const char* text;                              // the body text, "#" for each table
  std::vector<std::vector<std::string>> tables;  // the cell texts of each table
};

class RtfTableShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// For every case, all text must end up either in the body (with "#" for each table) or in a
// table's cells, and the builder must still be ended exactly once.
TEST_P(RtfTableShapeTest, KeepsEveryTextInACellOrTheBody) {
  RecordingBuilder builder;
  ASSERT_TRUE(Read("{\\rtf1" + GetParam().body + "}", builder).ok());
  EXPECT_EQ(builder.Text(), GetParam().text);
  std::vector<std::vector<std::string>> tables;
  for (const auto& table : builder.tables) tables.push_back(CellTexts(table));
  EXPECT_EQ(tables, GetParam().tables);
  EXPECT_EQ(builder.ended, 1);
}

// 64 cells: the six cells beyond them join the last one.
std::vector<std::string> BoundedRow() {
  // Seventy cells are written against seventy boundaries: 63 keep their own text, and the 64th
  // takes its own text plus the six beyond it, joined by tabs.
  std::vector<std::string> cells(63, "c");
  cells.push_back("c" + Repeat("\tc", 6));
  return cells;
}

// A row height of 1 keeps each row as low as possible, so that 1001 of these rows are cut by the
// row count and not by the table's height; the 1001st row opens a second table.
const std::string kLowRow = "\\trowd\\trrh1\\cellx1000\\pard\\intbl x\\cell\\row";

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfTableShapeTest,
    ::testing::Values(
        ShapeCase{"TwoTablesWithTextBetween",
                  "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard between\\par"
                  "\\trowd\\cellx1000\\pard\\intbl b\\cell\\row\\pard end",
                  "#\nbetween\n#\nend",
                  {{"a"}, {"b"}}},
        ShapeCase{"AnEmptyParagraphSeparatesTables",
                  "\\trowd\\cellx1000\\pard\\intbl "
                  "a\\cell\\row\\pard\\par\\trowd\\cellx1000\\pard\\intbl b\\cell\\row",
                  "#\n\n#",
                  {{"a"}, {"b"}}},
        ShapeCase{"RowsWithoutADefinitionOfTheirOwnReuseTheLastOne",
                  "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\intbl b\\cell\\row\\pard end",
                  "#\nend",
                  {{"a", "b"}}},
        ShapeCase{"RowPropertiesRepeatedBeforeTheRowEnd",
                  "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell "
                  "b\\cell{\\trowd\\cellx1000\\cellx2000\\row}"
                  "\\pard end",
                  "#\nend",
                  {{"a", "b"}}},
        ShapeCase{"TextBeforeTheTableInTheSameParagraph",
                  "x\\trowd\\cellx1000 y\\cell\\row\\pard z",
                  "x#\nz",
                  {{"y"}}},
        ShapeCase{"EmptyCellsAndCellsLeftOut",
                  "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl\\cell b\\row",
                  "#",
                  {{"", "b", ""}}},
        ShapeCase{"AParagraphEndBeforeTheCellEndMakesNoEmptyParagraph",
                  "\\trowd\\cellx1000\\pard\\intbl a\\par\\cell\\row",
                  "#",
                  {{"a"}}},
        ShapeCase{"CellsWithoutARowDefinitionAreSeparatedByTabs",
                  "\\pard\\intbl a\\cell b\\cell\\row\\pard after",
                  "a\tb\nafter",
                  {}},
        ShapeCase{"BoundariesWithoutARowDefinitionMakeNoTable",
                  "\\cellx1000\\pard\\intbl a\\cell\\row",
                  "a",
                  {}},
        ShapeCase{"ADefinitionWithoutBoundariesMakesNoTable",
                  "\\trowd\\pard\\intbl a\\cell b\\cell\\row\\pard c",
                  "\na\tb\nc",
                  {}},
        ShapeCase{
            "ARowWithoutCellsMakesNoTable", "\\trowd\\cellx1000\\row\\pard after", "\nafter", {}},
        ShapeCase{"MoreCellsThanBoundariesJoinTheLastCell",
                  "\\trowd\\cellx1000\\pard\\intbl a\\cell b\\cell c\\cell\\row",
                  "#",
                  {{"a\tb\tc"}}},
        ShapeCase{"ATableOpenAtTheEndIsKept", "\\trowd\\cellx1000\\pard\\intbl a", "#", {{"a"}}},
        ShapeCase{"NestedTablesAreReadFlat",
                  "\\trowd\\cellx2000\\pard\\intbl outer\\par\\itap2 in1\\nestcell in2\\nestcell"
                  "{\\*\\nesttableprops\\trowd\\cellx500\\cellx1000\\nestrow}"
                  "\\itap1\\cell\\row\\pard end",
                  "#\nend",
                  {{"outer\nin1\tin2"}}},
        ShapeCase{"BoundariesPerRowAreBounded",
                  "\\trowd" + Repeat("\\cellx100", 70) + "\\pard\\intbl" + Repeat(" c\\cell", 70) +
                      "\\row",
                  "#",
                  {BoundedRow()}},
        ShapeCase{"RowsPerTableAreBounded",
                  Repeat(kLowRow, 1001),
                  "#\n#",
                  {std::vector<std::string>(1000, "x"), {"x"}}},
        ShapeCase{"TallTablesGoOnAsNewTables",
                  Repeat("\\trowd\\trrh31680\\cellx1000\\pard\\intbl x\\cell\\row", 4),
                  "#\n#",
                  {{"x", "x", "x"}, {"x"}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// 20000 / 64 is 312.5, so 312 full rows fit. The remaining 8 rows of the 320 are not tabled, and
// each adds one "\nx" line to the body after the table's "#".
TEST(RtfTables, CellsBeyondWhatADocumentMayHoldGoToTheBodyText) {
  // 64 cells a row: 312 rows fill 19968 cells, the next row would pass 20000.
  const std::string row =
      "\\trowd\\trrh1" + Repeat("\\cellx100", 64) + "\\pard\\intbl x\\cell\\row";
  RecordingBuilder builder;
  ASSERT_TRUE(Read("{\\rtf1" + Repeat(row, 320) + "}", builder).ok());
  ASSERT_EQ(builder.tables.size(), 1u);
  EXPECT_EQ(builder.tables[0].size(), 312u * 64u);
  EXPECT_EQ(builder.Text(), "#" + Repeat("\nx", 8));
}

// --- Tables in a document
// ---------------------------------------------------------------------------

// The tables carried by the body text of the first sheet.
std::vector<const CTableFrame*> CarriedTables(const CVexaData& doc) {
  // Walks pages, then their text columns, rows and runs in order, so the tables come back in the
  // order the body text carries them.
  std::vector<const CTableFrame*> tables;
  for (const auto& page : doc.SheetAt(0)->pages()) {
    for (const auto& column : page->text_flow()) {
      for (const auto& row : column->rows()) {
        for (const auto& run : row->runs()) {
          if (const auto* table = DynamicCast<CTableFrame>(run->inline_object()))
            tables.push_back(table);
        }
      }
    }
  }
  return tables;
}

class RtfTableDocumentTest : public ::testing::Test {
 protected:
  // Every import goes into the first text column of the first page of the first sheet.
  CTextObj& Column() { return *doc_.SheetAt(0)->PageAt(0)->text_flow()[0]; }
  // Finish must run before the layout pass, which is what gives the tables and their cells their
  // rows and rectangles.
  void Import(std::string_view rtf) {
    BodyTextBuilder builder(Column(), doc_.SheetAt(0));
    ASSERT_TRUE(ReadRtf({reinterpret_cast<const uint8_t*>(rtf.data()), rtf.size()}, builder).ok());
    builder.Finish();
    view_.LayOutDocument(doc_);
  }
  // Cell text is stored in GBK and converted to UTF-8 so it can be compared with literals.
  static std::vector<std::string> Texts(const CTableFrame& table) {
    std::vector<std::string> texts;
    for (const auto& cell : table.cells()) texts.push_back(GbkToUtf8(cell->GetText()));
    return texts;
  }

  CVexaData doc_;
  HeadlessDocumentView view_;
};

// The second cell of the first row is bottom-aligned, and the last cell holds two paragraphs, "d"
// and "e".
constexpr char kTwoByTwo[] =
    R"({\rtf1\ansi\ansicpg936 before\par)"
    R"(\trowd\cellx1440\clvertalb\cellx2880\pard\intbl {\b \'d6\'d0}\cell b\cell\row)"
    R"(\trowd\cellx1440\cellx2880\pard\intbl c\cell d\par e\cell\row)"
    R"(\pard after\par})";

TEST_F(RtfTableDocumentTest, TheBodyTextCarriesTheTableLaidOut) {
  Import(kTwoByTwo);
  EXPECT_EQ(GbkToUtf8(BodyTextOfDocument(doc_)).find("before"), 0u);
  // A second import into the same document adds a second table, which is how the test sees that
  // names are not reused.
  Import(R"({\rtf1\trowd\cellx1440\pard\intbl second\cell\row})");
  const auto tables = CarriedTables(doc_);
  ASSERT_EQ(tables.size(), 2u);
  const CTableFrame& table = *tables[0];
  // Each table has a name of its own for formulas.
  EXPECT_EQ(table.TableName(), "Tab1");
  EXPECT_EQ(tables[1]->TableName(), "Tab2");
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.ColumnCount(), 2);
  // Width 508 is two columns of 254 and height 170 is two rows of 85, the same geometry the reader
  // reported.
  EXPECT_EQ(table.GetRect().Width(), 508);
  EXPECT_EQ(table.GetRect().Height(), 170);
  // Inside a stored cell, the paragraph break between "d" and "e" reads back as "\r".
  EXPECT_EQ(Texts(table), (std::vector<std::string>{"中", "b", "c", "d\re"}));
  // Cell (0, 1) is the one declared with \clvertalb in kTwoByTwo.
  EXPECT_EQ(table.CellAt(0, 1)->VerAlignment, kVerAlignBottom);
  // The row of the body text that carries the table is as high as the table.
  const CTextObj& column = Column();
  bool carried = false;
  for (const auto& row : column.rows()) {
    for (const auto& run : row->runs()) {
      if (run->inline_object() != &table) continue;
      carried = true;
      // The body row must be at least 170 high, the table's height, or the text after the table
      // would overlap it.
      EXPECT_GE(row->GetRect().Height(), 170);
    }
  }
  EXPECT_TRUE(carried);
  // The cells' text was laid out: their rows have a size, and a bottom-aligned cell's text sits
  // low.
  const CTableCell& low = *table.CellAt(0, 1);
  ASSERT_GE(low.RowCount(), 1);
  EXPECT_GT(low.RowAt(0)->GetRect().Height(), 0);
  // Both cells are in the same table row, so a larger top for the bottom-aligned cell's first text
  // row shows that the alignment was applied.
  EXPECT_GT(low.RowAt(0)->GetRect().top, table.CellAt(0, 0)->RowAt(0)->GetRect().top);
  // The "d\par e" cell is laid out as two text rows.
  EXPECT_EQ(table.CellAt(1, 1)->RowCount(), 2);
  // The page draws the cells' text below the text before the table.
  RecordingCanvas canvas;
  // The first page is drawn into a recording canvas, and every text call is collected as UTF-8.
  DrawPageImage(canvas, *doc_.SheetAt(0)->PageAt(0), 100, nullptr);
  std::vector<std::string> drawn;
  for (const CanvasCall& call : canvas.CallsOf(CanvasCallKind::Text))
    drawn.push_back(GbkToUtf8(call.text));
  // Checks only that each piece is drawn somewhere; on a failure, the missing text is printed.
  for (const char* text : {"before", "中", "b", "c", "d", "e", "after"}) {
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << text;
  }
}

TEST_F(RtfTableDocumentTest, TheTableSavesAndReadsBackWithItsCells) {
  Import(kTwoByTwo);
  // Round-trips the imported document through the native writer and reader, then compares the
  // table before and after.
  const std::vector<uint8_t> written = WriteNativeDocument(doc_);
  CVexaData again;
  ASSERT_TRUE(ReadNativeDocument(again, written, {}, false).ok());
  const auto before = CarriedTables(doc_);
  const auto after = CarriedTables(again);
  ASSERT_EQ(after.size(), 1u);
  const CTableFrame& original = *before.at(0);
  const CTableFrame& read = *after[0];
  EXPECT_EQ(Texts(read), Texts(original));
  ASSERT_EQ(read.cells().size(), original.cells().size());
  for (size_t i = 0; i < read.cells().size(); ++i) {
    // Cells are compared by index, so the reader must restore them in the order they were written.
    EXPECT_EQ(read.cells()[i]->GetRect(), original.cells()[i]->GetRect());
    EXPECT_EQ(read.cells()[i]->VerAlignment, original.cells()[i]->VerAlignment);
  }
  EXPECT_EQ(GbkToUtf8(BodyTextOfDocument(again)), GbkToUtf8(BodyTextOfDocument(doc_)));
}

TEST_F(RtfTableDocumentTest, TheTableGoesInAtTheCaretBetweenTheTextAround) {
  {
    // The braces end this builder's life before the caret is read, so "headtail" is already in the
    // column.
    BodyTextBuilder text(Column(), nullptr);
    text.AppendText("headtail", CharFormat{});
  }
  TextPos caret = Column().caret();
  caret.offset -= 8;  // after "head" in the stored two-byte form
  Column().set_caret(caret);
  Import(R"({\rtf1\par\trowd\cellx1440\pard\intbl cell\cell\row\pard\par})");
  const std::string body = GbkToUtf8(BodyTextOfDocument(doc_));
  // The import lands at the caret: "head" stays first, "tail" follows, and the cell text appears
  // only in the table.
  EXPECT_EQ(body.find("head"), 0u) << body;
  EXPECT_NE(body.find("tail"), std::string::npos) << body;
  EXPECT_EQ(body.find("cell"), std::string::npos) << "cell text stays in the cell: " << body;
  const auto tables = CarriedTables(doc_);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(Texts(*tables[0]), (std::vector<std::string>{"cell"}));
}

}  // namespace
}  // namespace vantre
