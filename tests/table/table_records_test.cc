#include <gtest/gtest.h>

#include "../text/archive_test_util.h"
#include "engine/formula/cell_attrib.h"
#include "engine/table/table_classes.h"
#include "table_test_support.h"

namespace vantre {
namespace {

using testing_util::Bytes;
using testing_util::StoreObject;
using testing_util::StreamBuilder;

template <typename T>
std::unique_ptr<T> Load(const Bytes& bytes) {
  RegisterTableClasses();
  return testing_util::LoadObject<T>(bytes);
}

bool EndsWith(const Bytes& bytes, const Bytes& tail) {
  return bytes.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), bytes.rbegin());
}

// The same stream with the schema of its first class tag replaced and `cut` bytes removed from the
// end: the layout an older writer made.
Bytes OlderLayout(Bytes bytes, uint16_t schema, size_t cut) {
  bytes[2] = static_cast<uint8_t>(schema & 0xFF);
  bytes[3] = static_cast<uint8_t>(schema >> 8);
  bytes.resize(bytes.size() - cut);
  return bytes;
}

ArchiveCause CauseOfLoading(const Bytes& bytes) {
  try {
    Load<CTableFrame>(bytes);
  } catch (const ArchiveError& e) {
    return e.cause();
  }
  ADD_FAILURE() << "the stream was accepted";
  return ArchiveCause::EndOfFile;
}

// A 2 x 2 table whose top-left cell carries every cell property.
std::unique_ptr<CTableFrame> RichTable() {
  auto table = table_test::MakeGrid(2, 2, 300, 100, {100, 200});
  table->borderVisible = {1, 0, 1, 0};
  table->borderStyle = 103;
  table->borderColour = 0x00FF00;
  table->borderWidth = 5;
  table->tableNumber = 7;
  table->autoFormat = 3;
  table->tableName = "Sales";
  table->set_round_type(1);
  table->set_round_margins({1, 2, 3, 4});
  CTableCell& cell = *table->CellAt(0, 0);
  cell.ReplaceText("12.5");
  cell.Formula = "=B1+1";
  cell.VerAlignment = 2;
  cell.rightLineStyle = 1;
  cell.bottomLineStyle = 5;
  cell.rightLineColour = 0x0000FF;
  cell.bottomLineColour = 0x00FF00;
  cell.Postil = "note";
  cell.SetValueFormat(std::make_unique<CAttrib_Amount>(1, 2, 0));
  cell.enterMovesDown = 1;
  cell.controlKind = kCellCheckBox;
  cell.hideZero = 1;
  return table;
}

TEST(TableRecords, NewObjectsHaveTheirDefaults) {
  CTableFrame table;
  EXPECT_EQ(table.pencilMode, 0);
  EXPECT_EQ(table.borderVisible, (std::array<int32_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(table.autoFormat, -1);
  EXPECT_EQ(table.borderStyle, 100);
  EXPECT_EQ(table.borderWidth, 2);
  EXPECT_EQ(table.DefaultCellWidth, 200);
  EXPECT_EQ(table.DefaultCellHeight, 80);
  EXPECT_EQ(table.DefaultCellAlignment, 1);
  EXPECT_EQ(table.VisibleAllCellLine, 1);
  // A table is not a filled object by its class record, though it has a fill.
  EXPECT_FALSE(table.IsKindOf(CFilledObj::kClass));
  EXPECT_TRUE(table.IsKindOf(CBasicObj::kClass));

  CTableCell cell;
  EXPECT_EQ(cell.GetInnerMargins(), (CRect{5, 5, 5, 0}));
  EXPECT_EQ(cell.default_row_format().Alignment, kAlignCenter);
  EXPECT_EQ(cell.default_row_format().LineSpace, 20);
  EXPECT_EQ(cell.VerAlignment, 1);
  EXPECT_EQ(cell.rightLineWidth, 2);
  EXPECT_EQ(cell.bottomLineWidth, 2);
  EXPECT_TRUE(cell.IsTableCell());
}

TEST(TableRecords, TableRoundTripsByteForByte) {
  auto table = RichTable();
  Bytes stored = StoreObject(*table);
  EXPECT_EQ(stored[2] | stored[3] << 8, 2003);
  // borderVisible, style, colour, width, number, autoFormat, wrap block, name.
  Bytes tail = StreamBuilder()
                   .DWord(1)
                   .DWord(0)
                   .DWord(1)
                   .DWord(0)
                   .DWord(103)
                   .DWord(0x00FF00)
                   .DWord(5)
                   .Word(7)
                   .DWord(3)
                   .Word(1)
                   .DWord(1)
                   .DWord(2)
                   .DWord(3)
                   .DWord(4)
                   .Text("Sales")
                   .bytes();
  EXPECT_TRUE(EndsWith(stored, tail));

  auto back = Load<CTableFrame>(stored);
  EXPECT_EQ(StoreObject(*back), stored);
  EXPECT_EQ(back->GetRect(), (CRect{100, 200, 700, 400}));
  EXPECT_EQ(back->RowCount(), 2);
  EXPECT_EQ(back->ColumnCount(), 2);
  EXPECT_EQ(back->borderVisible, (std::array<int32_t, 4>{1, 0, 1, 0}));
  EXPECT_EQ(back->TableName(), "Sales");
  EXPECT_EQ(back->tableNumber, 7);
  EXPECT_EQ(back->autoFormat, 3);
  const CTableCell& cell = *back->CellAt(0, 0);
  EXPECT_EQ(cell.GetParent(), back.get());
  EXPECT_EQ(cell.GetText(), "12.5");
  EXPECT_EQ(cell.Formula, "=B1+1");
  EXPECT_EQ(cell.VerAlignment, 2);
  EXPECT_EQ(cell.rightLineStyle, 1);
  EXPECT_EQ(cell.bottomLineStyle, 5);
  EXPECT_EQ(cell.rightLineColour, 0x0000FF);
  EXPECT_EQ(cell.bottomLineColour, 0x00FF00);
  EXPECT_EQ(cell.Postil, "note");
  ASSERT_NE(cell.value_format(), nullptr);
  EXPECT_EQ(cell.value_format()->GetDecimals(), 2);
  EXPECT_EQ(cell.enterMovesDown, 1);
  EXPECT_EQ(cell.controlKind, kCellCheckBox);
  EXPECT_EQ(cell.hideZero, 1);
  // Not stored: view state and line widths.
  EXPECT_EQ(cell.checkState, 0);
}

TEST(TableRecords, CellWithOnlyDefaultsWritesAnEmptyAttributeList) {
  CTableCell cell(CRect{0, 0, 100, 50});
  Bytes stored = StoreObject(cell);
  // No embedded objects, no attributes, no value format, then the three schema-dependent fields.
  EXPECT_TRUE(
      EndsWith(stored, StreamBuilder().Word(0).Word(0).Word(0).DWord(0).DWord(0).DWord(0).bytes()));

  cell.Postil = "p";
  Bytes withPostil = StoreObject(cell);
  // One attribute: its class tag, its code and the text.
  EXPECT_TRUE(EndsWith(
      withPostil, StreamBuilder().Word(25).Text("p").Word(0).DWord(0).DWord(0).DWord(0).bytes()));
  EXPECT_EQ(Load<CTableCell>(withPostil)->Postil, "p");
}

TEST(TableRecords, OlderTableLayoutsReadWithDefaultsAndWriteBackAsTheNewest) {
  auto table = RichTable();
  table->autoFormat = -1;
  table->tableName.clear();
  table->set_round_type(0);
  table->set_round_margins({25, 0, 25, 0});
  const Bytes newest = StoreObject(*table);
  struct Case {
    uint16_t schema;
    size_t cut;  // the empty name (1), the wrap block (18), autoFormat (4)
  };
  for (Case c : {Case{2002, 1}, Case{2001, 1 + 18}, Case{2000, 1 + 18 + 4}}) {
    SCOPED_TRACE(c.schema);
    auto rich = RichTable();
    Bytes old = OlderLayout(StoreObject(*rich), c.schema, c.cut + rich->tableName.size());
    auto back = Load<CTableFrame>(old);
    EXPECT_TRUE(back->tableName.empty());
    EXPECT_EQ(back->TableName(), "Tab7");
    if (c.schema < 2002) {
      EXPECT_EQ(back->round_type(), 0);
      EXPECT_EQ(back->round_margins(), (CRect{25, 0, 25, 0}));
    }
    if (c.schema < 2001) {
      EXPECT_EQ(back->autoFormat, -1);
    }
    EXPECT_EQ(back->borderStyle, 103);
    EXPECT_EQ(back->CellAt(0, 0)->Formula, "=B1+1");
    if (c.schema == 2000) {
      EXPECT_EQ(StoreObject(*back), newest);
    }
  }
}

TEST(TableRecords, OlderCellLayoutsLackTheirLaterFields) {
  CTableCell cell(CRect{0, 0, 100, 50});
  cell.Formula = "1+2";
  cell.enterMovesDown = 1;
  cell.controlKind = kCellRadioButton;
  cell.hideZero = 1;
  const Bytes newest = StoreObject(cell);
  struct Case {
    uint16_t schema;
    int32_t enterMovesDown, controlKind, hideZero;
  };
  for (Case c : {Case{2002, 1, 3, 0}, Case{2001, 1, 0, 0}, Case{2000, 0, 0, 0}}) {
    SCOPED_TRACE(c.schema);
    auto back =
        Load<CTableCell>(OlderLayout(newest, c.schema, static_cast<size_t>(2003 - c.schema) * 4));
    EXPECT_EQ(back->Formula, "1+2");
    EXPECT_EQ(back->enterMovesDown, c.enterMovesDown);
    EXPECT_EQ(back->controlKind, c.controlKind);
    EXPECT_EQ(back->hideZero, c.hideZero);
  }
}

TEST(TableRecords, HandMadeFirstLayoutTableReads) {
  // A schema-2000 table of one schema-2000 cell written field by field.
  Bytes bytes = StreamBuilder()
                    .NewClass("CTableFrame", 2000)
                    .Rect(10, 20, 99, 99)
                    .DWord(0)
                    .DWord(0)  // base: rectangle, Lock, NoPrinte
                    .DWord(1)  // NoFill
                    .Word(1)   // one row
                    .NewClass("CTableRC", 2000)
                    .Word(1)  // one cell
                    .NewClass("CTableCell", 2000)
                    .Rect(0, 0, 150, 60)
                    .DWord(0)
                    .DWord(0)
                    .DWord(1)  // text object's filled base
                    .Word(0)   // no text rows
                    .Word(0)   // no box-format attributes
                    .Word(0)   // no embedded objects
                    .Word(0)   // no cell attributes
                    .Word(0)   // no value format
                    .DWord(1)
                    .DWord(1)
                    .DWord(0)
                    .DWord(1)  // borderVisible
                    .DWord(0)
                    .DWord(0x123456)
                    .DWord(3)  // style, colour, width
                    .Word(4)   // tableNumber
                    .bytes();
  auto table = Load<CTableFrame>(bytes);
  // The rectangle follows from the cells.
  EXPECT_EQ(table->GetRect(), (CRect{10, 20, 160, 80}));
  EXPECT_EQ(table->borderVisible, (std::array<int32_t, 4>{1, 1, 0, 1}));
  EXPECT_EQ(table->borderColour, 0x123456);
  EXPECT_EQ(table->borderWidth, 3);
  EXPECT_EQ(table->autoFormat, -1);
  EXPECT_EQ(table->TableName(), "Tab4");
  ASSERT_NE(table->CellAt(0, 0), nullptr);
  EXPECT_EQ(table->CellAt(0, 0)->GetRect(), (CRect{0, 0, 150, 60}));
}

TEST(TableRecords, UnknownLayoutsAreRefused) {
  const Bytes table = StoreObject(*table_test::MakeGrid(1, 1));
  for (uint16_t schema : {1999, 2004}) {
    SCOPED_TRACE(schema);
    EXPECT_EQ(CauseOfLoading(OlderLayout(table, schema, 0)), ArchiveCause::BadFormat);
    CTableCell cell(CRect{0, 0, 10, 10});
    EXPECT_THROW(Load<CTableCell>(OlderLayout(StoreObject(cell), schema, 0)), ArchiveError);
  }
}

TEST(TableRecords, DamagedTablesAreRefused) {
  // The value format of the only cell is the 2-byte null tag just before the last 12 bytes of the
  // cell record, which are followed by the table's own 39 bytes (no name).
  auto grid = table_test::MakeGrid(1, 1);
  const Bytes stored = StoreObject(*grid);
  const size_t tableTail = 16 + 12 + 2 + 4 + 18 + 1;
  const size_t formatAt = stored.size() - tableTail - 12 - 2;
  ASSERT_EQ(stored[formatAt], 0);
  ASSERT_EQ(stored[formatAt + 1], 0);

  auto replaceFormat = [&](const Bytes& with) {
    Bytes damaged(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(formatAt));
    damaged.insert(damaged.end(), with.begin(), with.end());
    damaged.insert(damaged.end(), stored.begin() + static_cast<std::ptrdiff_t>(formatAt) + 2,
                   stored.end());
    return damaged;
  };
  // A value format of a class that is not one.
  EXPECT_EQ(
      CauseOfLoading(replaceFormat(StreamBuilder().NewClass("CTableRC", 2000).Word(0).bytes())),
      ArchiveCause::BadClass);

  // A cell in a row entry's place, and a row entry in a cell's place.
  Bytes cellAsRow = StreamBuilder()
                        .NewClass("CTableFrame", 2003)
                        .Rect(0, 0, 1, 1)
                        .DWord(0)
                        .DWord(0)
                        .DWord(1)
                        .Word(1)
                        .NewClass("CTableCell", 2003)
                        .bytes();
  EXPECT_EQ(CauseOfLoading(cellAsRow), ArchiveCause::BadClass);
  Bytes rowAsCell = StreamBuilder()
                        .NewClass("CTableFrame", 2003)
                        .Rect(0, 0, 1, 1)
                        .DWord(0)
                        .DWord(0)
                        .DWord(1)
                        .Word(1)
                        .NewClass("CTableRC", 2000)
                        .Word(1)
                        .NewClass("CTableRC", 2000)
                        .Word(0)
                        .bytes();
  EXPECT_EQ(CauseOfLoading(rowAsCell), ArchiveCause::BadClass);

  // Every truncation fails cleanly.
  for (size_t n = 0; n < stored.size(); ++n) {
    Bytes cut(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(Load<CTableFrame>(cut), ArchiveError) << n;
  }
}

TEST(TableRecords, CellsOutsideAnyTableAreRefused) {
  // The cell rectangle is the first field after the cell's class tag; rewrite it.
  for (CRect bad : {CRect{-1, 0, 10, 10}, CRect{0, -5, 10, 10}, CRect{10, 0, 10, 10},
                    CRect{0, 10, 10, 5}, CRect{0, 0, 2000000, 10}}) {
    SCOPED_TRACE(bad.left * 1000 + bad.top);
    auto table = std::make_unique<CTableFrame>();
    table->AddCell(std::make_unique<CTableCell>(bad));
    EXPECT_EQ(CauseOfLoading(StoreObject(*table)), ArchiveCause::BadFormat);
  }
}

}  // namespace
}  // namespace vantre
