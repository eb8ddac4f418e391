/*
 * Checks the XML import of tables: first the number and colour parsers it relies on, then
 * ReadTableXml on element trees built with the small E, Cell, Row and Rows builders. Every table
 * test goes through Read, which gives the frame a 400-wide rectangle at (200,200) before the rows
 * are read, so the widths below are traced against 400. Cells are reached through CellAt or
 * cells() and have rectangles relative to the table, while the table's own rectangle stays in
 * document coordinates. The tests cover defaults, clamping of sizes between a minimum of 12 and an
 * upper bound, widening of short rows, border attributes, reader callbacks, oversized element
 * counts and layout with a text host.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../painting/painting_support.h"
#include "engine/formula/xml_value.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_xml.h"
#include "engine/text/text_row.h"

namespace vantre {
namespace {

// A leaf element that holds only text; the empty default text lets a test use an element whose
// presence is all that matters.
XmlElement E(std::string name, std::string text = {}) {
  return XmlElement{std::move(name), std::move(text), {}};
}
// A container element with children and no text of its own.
XmlElement E(std::string name, std::vector<XmlElement> children) {
  return XmlElement{std::move(name), {}, std::move(children)};
}
XmlElement Cell(std::vector<XmlElement> children = {}) {
  return E("TableCell", std::move(children));
}
// Elements in `before`, such as RowHeight, are placed ahead of the TableCellArray inside the
// TableRow, so a row's own settings come before its cells.
XmlElement Row(std::vector<XmlElement> cells, std::vector<XmlElement> before = {}) {
  before.push_back(E("TableCellArray", std::move(cells)));
  return E("TableRow", std::move(before));
}
XmlElement Rows(std::vector<XmlElement> rows) { return E("TableRowArray", std::move(rows)); }

// A table as the XML import makes it: (200, 200, 600, 600), so 400 wide while rows are read.
std::unique_ptr<CTableFrame> Read(std::vector<XmlElement> children,
                                  const XmlObjectReaders& readers = {}, TextHost* host = nullptr) {
  auto table = std::make_unique<CTableFrame>();
  table->SetRectRaw(200, 200, 600, 600);
  ReadTableXml(*table, E("TableFrame", std::move(children)), readers, host);
  return table;
}

// Returns {-1,-1,-1,-1} when no cell sits at that row and column, so a missing cell fails the
// comparison instead of being dereferenced.
CRect RectAt(const CTableFrame& table, int row, int column) {
  const CTableCell* cell = table.CellAt(row, column);
  return cell ? cell->GetRect() : CRect{-1, -1, -1, -1};
}

// XmlNumber reads a decimal with optional thousands commas and surrounding spaces, truncates
// toward zero ("-7.9" gives -7) and saturates at the int32 limits. A leading plus sign, an inner
// space, or empty or non-numeric text gives 0. XmlColour accepts lower-case names only ("Red"
// gives 0) and otherwise reads a decimal COLORREF, whose low byte is red, so "65280" is pure green
// and "-1" wraps to 0xFFFFFFFF.
TEST(XmlValue, NumbersAndColours) {
  struct NumberCase {
    const char* text;
    int32_t value;
  };
  for (NumberCase c : {NumberCase{"12", 12},
                       {"-7.9", -7},
                       {"7.9", 7},
                       {"1,234", 1234},
                       {" 42 ", 42},
                       {"+5", 0},
                       {"1 2", 0},
                       {"", 0},
                       {"abc", 0},
                       {"99999999999", std::numeric_limits<int32_t>::max()},
                       {"-99999999999", std::numeric_limits<int32_t>::min()}}) {
    EXPECT_EQ(XmlNumber(c.text), c.value) << c.text;
  }
  struct ColourCase {
    const char* text;
    COLORREF value;
  };
  for (ColourCase c : {ColourCase{"black", 0},
                       {"white", 0xFFFFFF},
                       {"red", 0xFF},
                       {"Red", 0},
                       {"green", 0x008000},
                       {"gray", 0xC0C0C0},
                       {"yellow", 0x80FFFF},
                       {"65280", 0xFF00},
                       {"-1", 0xFFFFFFFF}}) {
    EXPECT_EQ(XmlColour(c.text), c.value) << c.text;
  }
}

// Two rows of three cells with DefaultCellWidth 100. The first row takes the default height of 80
// and the second its RowHeight of 50, so the table's bottom becomes 200 + 80 + 50 = 330 while its
// width stays 400.
TEST(TableXml, TwoRowsOfThreeCells) {
  auto text = [](const char* t) { return E("SimpleText", t); };
  auto table = Read({E("DefaultCellWidth", "100"), E("DefaultCellAlignment", "2"),
                     Rows({Row({Cell({text("a")}), Cell({text("b")}), Cell({text("c")})}),
                           Row({Cell({text("d")}), Cell({text("e")}), Cell({text("f")})},
                               {E("RowHeight", "50")})})});
  ASSERT_EQ(table->RowCount(), 2);
  ASSERT_EQ(table->ColumnCount(), 3);
  EXPECT_EQ(table->GetRect(), (CRect{200, 200, 600, 330}));
  EXPECT_EQ(RectAt(*table, 0, 0), (CRect{0, 0, 100, 80}));
  EXPECT_EQ(RectAt(*table, 0, 1), (CRect{100, 0, 200, 80}));
  // The last cell of each row reaches the table's width.
  EXPECT_EQ(RectAt(*table, 0, 2), (CRect{200, 0, 400, 80}));
  EXPECT_EQ(RectAt(*table, 1, 2), (CRect{200, 80, 400, 130}));
  // Each cell holds exactly one text row. Its alignment comes from DefaultCellAlignment (2), its
  // line space is 10, and the cell's parent is the table.
  const char* expected[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      const CTableCell* cell = table->CellAt(r, c);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->GetText(), expected[r][c]);
      EXPECT_EQ(cell->GetParent(), table.get());
      ASSERT_EQ(cell->RowCount(), 1);
      EXPECT_EQ(cell->RowAt(0)->format().LineSpace, 10);
      EXPECT_EQ(cell->RowAt(0)->format().Alignment, 2);
    }
  }
}

// With nothing set, the defaults are width 200, height 80, alignment 1, all four borders visible
// and style 100. The single cell still spans the full 400 width because it closes its row.
TEST(TableXml, DefaultsOfTableAndCell) {
  auto table = Read({Rows({Row({Cell()})})});
  EXPECT_EQ(table->DefaultCellWidth, 200);
  EXPECT_EQ(table->DefaultCellHeight, 80);
  EXPECT_EQ(table->DefaultCellAlignment, 1);
  EXPECT_EQ(table->VisibleAllCellLine, 1);
  EXPECT_EQ(table->borderVisible, (std::array<int32_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(table->borderStyle, 100);
  ASSERT_EQ(table->cells().size(), 1u);
  const CTableCell& cell = *table->cells()[0];
  EXPECT_EQ(cell.GetRect(), (CRect{0, 0, 400, 80}));
  EXPECT_EQ(cell.VerAlignment, 1);
  EXPECT_EQ(cell.rightLineStyle, 0);
  EXPECT_EQ(cell.bottomLineStyle, 0);
  EXPECT_TRUE(cell.Formula.empty());
  EXPECT_TRUE(cell.IsEmpty());
  // No rows at all: no cells, nothing to index.
  EXPECT_TRUE(Read({E("DefaultCellWidth", "50")})->cells().empty());
}

// Row heights below 12 become 12, including 0, negatives and text that parses to 0. Fractions are
// truncated by XmlNumber, and large values stop at kMaxXmlCellSize.
TEST(TableXml, RowHeightsAndDefaultSizesAreKeptInRange) {
  struct Case {
    const char* text;
    int32_t height;
  };
  for (Case c : {Case{"11", 12},
                 {"12", 12},
                 {"0", 12},
                 {"-5", 12},
                 {"abc", 12},
                 {"90.7", 90},
                 {"13", 13},
                 {"99999", kMaxXmlCellSize}}) {
    auto table = Read({Rows({Row({Cell()}, {E("RowHeight", c.text)})})});
    EXPECT_EQ(table->RowHeight(0), c.height) << c.text;
  }
  // DefaultCellWidth and DefaultCellHeight are clamped the same way. The first of four cells shows
  // the width unchanged, since only a row's last cell is stretched.
  for (Case c : {Case{"-100", 12}, {"5", 12}, {"150", 150}, {"99999999999", kMaxXmlCellSize}}) {
    auto table = Read({E("DefaultCellWidth", c.text), E("DefaultCellHeight", c.text),
                       Rows({Row({Cell(), Cell(), Cell(), Cell()})})});
    EXPECT_EQ(table->DefaultCellWidth, c.height) << c.text;
    EXPECT_EQ(table->RowHeight(0), c.height) << c.text;
    EXPECT_EQ(table->CellAt(0, 0)->GetRect().Width(), c.height) << c.text;
  }
}

// A CellWidth of 12 or less, or text that parses to 0 or below, leaves the cell at the default
// 100. Larger values are truncated and capped at 2100, and the next cell starts where this one
// ends.
TEST(TableXml, CellWidthAbove12SetsTheWidthUpTo2100) {
  struct Case {
    const char* text;
    int32_t width;
  };
  // The tested cell is first of two, so that the row's closing does not widen it.
  for (Case c :
       {Case{"12", 100}, {"13", 13}, {"55.9", 55}, {"5000", 2100}, {"abc", 100}, {"-40", 100}}) {
    auto table =
        Read({E("DefaultCellWidth", "100"), Rows({Row({Cell({E("CellWidth", c.text)}), Cell()})})});
    EXPECT_EQ(RectAt(*table, 0, 0), (CRect{0, 0, c.width, 80})) << c.text;
    EXPECT_EQ(RectAt(*table, 0, 1).left, c.width) << c.text;
  }
}

// VisibleAllCellLine 0 gives every cell right and bottom line style 5, while 1 leaves them at 0.
// The empty second row still yields a cell, so two cells are checked.
TEST(TableXml, HiddenCellLinesAndBorders) {
  for (const char* visible : {"0", "1"}) {
    auto table = Read({E("VisibleAllCellLine", visible), Rows({Row({Cell()}), Row({})})});
    const int32_t style = visible[0] == '0' ? 5 : 0;
    ASSERT_EQ(table->cells().size(), 2u);
    for (const auto& cell : table->cells()) {
      EXPECT_EQ(cell->rightLineStyle, style) << visible;
      EXPECT_EQ(cell->bottomLineStyle, style) << visible;
    }
  }
  // The table's BorderObj sets visibility per side in left, top, right, bottom order, plus one
  // shared colour, style and width; an unrecognised child is skipped. A cell's BorderObj sets only
  // that cell's right and bottom lines, with colours given by name or by number.
  auto table = Read(
      {E("BorderObj", {E("LeftVisible", "0"), E("BottomVisible", "0"), E("TopColor", "red"),
                       E("RightColor", "green"), E("LeftLineStyle", "101"),
                       E("BottomLineWidth", "7"), E("Unknown", "9")}),
       Rows({Row(
           {Cell({E("BorderObj", {E("RightLineStyle", "3"), E("RightColor", "yellow"),
                                  E("RightLineWidth", "4"), E("BottomLineStyle", "2"),
                                  E("BottomColor", "12345"), E("BottomLineWidth", "6")})})})})});
  EXPECT_EQ(table->borderVisible, (std::array<int32_t, 4>{0, 1, 1, 0}));
  EXPECT_EQ(table->borderColour, 0x008000);  // the last colour read
  EXPECT_EQ(table->borderStyle, 101);
  EXPECT_EQ(table->borderWidth, 7);
  const CTableCell& cell = *table->cells()[0];
  EXPECT_EQ(cell.rightLineStyle, 3);
  EXPECT_EQ(cell.rightLineColour, 0x80FFFF);
  EXPECT_EQ(cell.rightLineWidth, 4);
  EXPECT_EQ(cell.bottomLineStyle, 2);
  EXPECT_EQ(cell.bottomLineColour, 12345);
  EXPECT_EQ(cell.bottomLineWidth, 6);
}

// Row 0 closes at 400, so its last cell spans 100..400. The empty row 1 gets one cell of height
// 40. Row 2's two 250-wide cells reach 500, so the table grows to 500 and the earlier rows' last
// cells are stretched to 500. The height is 80 + 40 + 80 = 200.
TEST(TableXml, ShortRowsAreWidenedAndEmptyRowsGetOneCell) {
  auto wide = [] { return Cell({E("CellWidth", "250")}); };
  auto table =
      Read({E("DefaultCellWidth", "100"),
            Rows({Row({Cell(), Cell()}), Row({}, {E("RowHeight", "40")}), Row({wide(), wide()})})});
  // While read, rows close at the table's 400; the 500-wide last row then widens the others.
  EXPECT_EQ(table->GetRect(), (CRect{200, 200, 700, 400}));
  ASSERT_EQ(table->RowCount(), 3);
  EXPECT_EQ(RectAt(*table, 0, 0), (CRect{0, 0, 100, 80}));
  EXPECT_EQ(table->RowAt(0)->cells.back()->GetRect(), (CRect{100, 0, 500, 80}));
  ASSERT_EQ(table->RowAt(1)->cells.size(), 1u);
  EXPECT_EQ(table->RowAt(1)->cells[0]->GetRect(), (CRect{0, 80, 500, 120}));
  EXPECT_EQ(table->RowAt(2)->cells.back()->GetRect(), (CRect{250, 120, 500, 200}));
}

// BasicObj is passed to readers.basicObj together with the table itself, and a cell's TextObj is
// passed to readers.textObj together with the cell, which is already attached to its table. A
// Formula inside CellAttrib does not replace the cell's own Formula, and Postil keeps its bytes
// exactly as given.
TEST(TableXml, CellContentNamesAndReaders) {
  std::vector<const CBasicObj*> basicTargets;
  std::vector<std::string> textsRead;
  XmlObjectReaders readers;
  readers.basicObj = [&](CBasicObj& object, const XmlElement&) { basicTargets.push_back(&object); };
  readers.textObj = [&](CTextObj& text, const XmlElement& element) {
    const auto* cell = DynamicCast<CTableCell>(&text);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->table(), nullptr);
    textsRead.push_back(element.text);
  };
  const std::string comment = painting::Gbk("合计");
  auto table =
      Read({E("BasicObj", {E("LeftPos", "5")}), E("ObjName", "T1"),
            Rows({Row({Cell({E("Formula", "=A2+B2"), E("Postil", comment), E("VerAlignment", "2"),
                             E("ObjName", "total"), E("CellAttrib", {E("Formula", "=ignored")}),
                             E("TextObj", "rich")}),
                       Cell({E("SimpleText", "x\r\ny")})})})},
           readers);
  EXPECT_EQ(basicTargets, (std::vector<const CBasicObj*>{table.get()}));
  EXPECT_EQ(textsRead, (std::vector<std::string>{"rich"}));
  EXPECT_EQ(table->GetObjectName(), "T1");
  const CTableCell& cell = *table->CellAt(0, 0);
  EXPECT_EQ(cell.Formula, "=A2+B2");
  EXPECT_EQ(cell.Postil, comment);
  EXPECT_EQ(cell.VerAlignment, 2);
  EXPECT_EQ(cell.GetObjectName(), "total");
  // A line break in plain text is a paragraph mark.
  EXPECT_EQ(table->CellAt(0, 1)->GetText(), "x\ry");
}

// A single row with too many 13-wide cells must stay narrower than kFarCellEdge and within
// kMaxXmlTableCells. Twenty rows of 1000 cells stop at exactly kMaxXmlTableCells.
TEST(TableXml, HostileSizesStayBounded) {
  // Far more cell elements than a table takes, in one row and in many rows.
  std::vector<XmlElement> many(kMaxXmlTableCells + 500, Cell({E("CellWidth", "13")}));
  auto oneRow = Read({Rows({Row(many)})});
  EXPECT_LT(oneRow->GetRect().Width(), kFarCellEdge);
  EXPECT_LE(oneRow->cells().size(), static_cast<size_t>(kMaxXmlTableCells));
  std::vector<XmlElement> rows(20,
                               Row(std::vector<XmlElement>(1000, Cell({E("CellWidth", "13")}))));
  auto manyRows = Read({Rows(rows)});
  EXPECT_EQ(manyRows->cells().size(), static_cast<size_t>(kMaxXmlTableCells));
  // Rows never reach the far edge: the 15th row of 2100 would end beyond it.
  std::vector<XmlElement> tall(100, Row({Cell()}, {E("RowHeight", "99999")}));
  // Each RowHeight of 99999 is capped at 2100, so 14 rows totalling 29400 are kept and the
  // remaining 86 are dropped.
  auto high = Read({Rows(tall)});
  EXPECT_EQ(high->RowCount(), 14);
  EXPECT_LT(high->GetRect().Height(), kFarCellEdge);
}

// With a TextHost, cells are laid out once the table's sizes are final. Sixty 'w' characters in
// the 100-wide first cell wrap into several text rows, and drawing the table produces canvas
// calls.
TEST(TableXml, WithAHostCellsAreLaidOutAtTheirFinalSize) {
  painting::FakeHost host;
  const std::string longText(60, 'w');
  auto table =
      Read({E("DefaultCellWidth", "100"), Rows({Row({Cell({E("SimpleText", longText)}), Cell()})})},
           {}, &host);
  const CTableCell& cell = *table->CellAt(0, 0);
  EXPECT_GT(cell.RowCount(), 1);
  EXPECT_EQ(cell.GetText(), longText);
  painting::Painter p;
  table->Draw(p.pc);
  EXPECT_FALSE(p.canvas.calls().empty());
}

}  // namespace
}  // namespace vantre
