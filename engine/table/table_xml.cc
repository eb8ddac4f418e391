#include "engine/table/table_xml.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/formula/xml_value.h"
#include "engine/table/table_frame.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/editing/text_input.h"
#include "engine/text/text_row.h"

namespace vantre {

namespace {

// Line style that draws nothing.
constexpr int32_t kNoLine = 5;
// Line spacing (row-format attribute 15) of plain imported cell text.
constexpr int32_t kSimpleTextLineSpace = 10;

int32_t ClampSize(int32_t value) { return std::clamp(value, kMinCellSize, kMaxXmlCellSize); }

// Plain text appended to the cell, one paragraph per line of the text, every row given the plain
// cell text's row format.
void AppendSimpleText(CTableCell& cell, std::string_view gbk, int32_t alignment) {
  RunList runs = RunsFromUnits(PlainTextToUnits(gbk), cell.default_char_format());
  if (runs.empty()) return;
  RowFormat format = cell.default_row_format();
  format.LineSpace = kSimpleTextLineSpace;
  format.Alignment = alignment;
  CTextRow* row = cell.IsEmpty() ? nullptr : cell.RowAt(cell.RowCount() - 1);
  if (!row) row = cell.AppendRow(std::make_unique<CTextRow>());
  row->mutable_format() = format;
  for (auto& run : runs) row->AppendRun(std::move(run));
}

// The border of one cell: its right and bottom lines.
void ReadCellBorder(CTableCell& cell, const XmlElement& border) {
  for (const XmlElement& key : border.children) {
    const std::string& n = key.name;
    if (n == "RightLineStyle")
      cell.rightLineStyle = XmlNumber(key.text);
    else if (n == "RightColor")
      cell.rightLineColour = static_cast<int32_t>(XmlColour(key.text));
    else if (n == "RightLineWidth")
      cell.rightLineWidth = XmlNumber(key.text);
    else if (n == "BottomLineStyle")
      cell.bottomLineStyle = XmlNumber(key.text);
    else if (n == "BottomColor")
      cell.bottomLineColour = static_cast<int32_t>(XmlColour(key.text));
    else if (n == "BottomLineWidth")
      cell.bottomLineWidth = XmlNumber(key.text);
  }
}

// The table's outer border: four visibility flags, and one colour, style and width for all sides
// (the last side read wins).
void ReadTableBorder(CTableFrame& table, const XmlElement& border) {
  static constexpr std::string_view kSides[] = {"Left", "Top", "Right", "Bottom"};
  for (const XmlElement& key : border.children) {
    const std::string_view n = key.name;
    for (size_t side = 0; side < std::size(kSides); ++side) {
      if (!n.starts_with(kSides[side])) continue;
      const std::string_view what = n.substr(kSides[side].size());
      if (what == "Visible")
        table.borderVisible[side] = XmlNumber(key.text);
      else if (what == "Color")
        table.borderColour = static_cast<int32_t>(XmlColour(key.text));
      else if (what == "LineStyle")
        table.borderStyle = XmlNumber(key.text);
      else if (what == "LineWidth")
        table.borderWidth = XmlNumber(key.text);
    }
  }
}

class TableXmlReader {
 public:
  TableXmlReader(CTableFrame& table, const XmlObjectReaders& readers)
      : table_(table), readers_(readers) {}

  void Read(const XmlElement& element) {
    for (const XmlElement& child : element.children) {
      const std::string& n = child.name;
      if (n == "BasicObj") {
        if (readers_.basicObj) readers_.basicObj(table_, child);
      } else if (n == "BorderObj") {
        ReadTableBorder(table_, child);
      } else if (n == "DefaultCellWidth") {
        table_.DefaultCellWidth = ClampSize(XmlNumber(child.text));
      } else if (n == "DefaultCellHeight") {
        table_.DefaultCellHeight = ClampSize(XmlNumber(child.text));
      } else if (n == "DefaultCellAlignment") {
        table_.DefaultCellAlignment = XmlNumber(child.text);
      } else if (n == "VisibleAllCellLine") {
        table_.VisibleAllCellLine = XmlNumber(child.text);
      } else if (n == "TableRowArray") {
        for (const XmlElement& row : child.children) {
          if (row.name == "TableRow") ReadRow(row);
        }
      } else if (n == "ObjName") {
        table_.SetObjectName(child.text);
      }
    }
    table_.RebuildIndex();
    WidenShortRows();
  }

 private:
  bool RoomForCell() const { return cell_count_ < kMaxXmlTableCells; }

  // The table's width as the rows see it while they are read: at least one cell, and short of the
  // far cell edge.
  int32_t TableWidth() const {
    return std::clamp(table_.GetRect().Width(), kMinCellSize, kFarCellEdge - 1);
  }

  std::unique_ptr<CTableCell> NewCell(int32_t top, int32_t width, int32_t height) {
    auto cell = std::make_unique<CTableCell>(CRect{0, top, width, top + height});
    // The text reader asks the cell for its table (paragraph defaults of table cells).
    cell->SetParent(&table_);
    if (table_.VisibleAllCellLine == 0) {
      cell->rightLineStyle = kNoLine;
      cell->bottomLineStyle = kNoLine;
    }
    ++cell_count_;
    return cell;
  }

  void ReadRow(const XmlElement& rowElement) {
    const int32_t top = next_row_top_;
    if (top >= kFarCellEdge || !RoomForCell()) return;
    int32_t height = table_.DefaultCellHeight;
    std::vector<std::unique_ptr<CTableCell>> cells;
    int32_t x = 0;
    for (const XmlElement& child : rowElement.children) {
      if (child.name == "RowHeight") {
        height = ClampSize(XmlNumber(child.text));
      } else if (child.name == "TableCellArray") {
        for (const XmlElement& cellElement : child.children) {
          if (cellElement.name != "TableCell" || x >= kFarCellEdge || !RoomForCell()) continue;
          auto cell = NewCell(top, table_.DefaultCellWidth, height);
          ReadCell(*cell, cellElement);
          // The text reader may have moved or sized the cell through its base keys; only a width a
          // table can hold is kept.
          const int32_t width = ClampSize(cell->GetRect().Width());
          if (x + width >= kFarCellEdge) {
            x = kFarCellEdge;
            continue;
          }
          cell->SetRectRaw(x, top, x + width, top + height);
          x += width;
          cells.push_back(std::move(cell));
        }
      }
    }
    // A row reaching the far edge would lie outside the table's extent: it is not made.
    if (top + height >= kFarCellEdge) {
      next_row_top_ = kFarCellEdge;
      return;
    }
    const int32_t tableWidth = TableWidth();
    if (cells.empty()) {
      cells.push_back(NewCell(top, tableWidth, height));
    } else if (CTableCell& last = *cells.back(); last.GetRect().right < tableWidth) {
      last.SetRectRaw(last.GetLeft(), top, tableWidth, top + height);
    }
    for (auto& cell : cells) {
      const CRect r = cell->GetRect();
      cell->SetRectRaw(r.left, top, r.right, top + height);
      table_.AddCell(std::move(cell));
    }
    next_row_top_ = top + height;
  }

  void ReadCell(CTableCell& cell, const XmlElement& element) {
    for (const XmlElement& child : element.children) {
      const std::string& n = child.name;
      if (n == "SimpleText") {
        AppendSimpleText(cell, child.text, table_.DefaultCellAlignment);
      } else if (n == "TextObj") {
        if (readers_.textObj) readers_.textObj(cell, child);
      } else if (n == "BorderObj") {
        ReadCellBorder(cell, child);
      } else if (n == "CellWidth") {
        if (const int32_t width = XmlNumber(child.text); width > kMinCellSize) {
          const CRect r = cell.GetRect();
          cell.SetRectRaw(r.left, r.top, r.left + std::min(width, kMaxXmlCellSize), r.bottom);
        }
      } else if (n == "Formula") {
        cell.Formula = child.text;
      } else if (n == "VerAlignment") {
        cell.VerAlignment = XmlNumber(child.text);
      } else if (n == "Postil") {
        cell.Postil = child.text;
      } else if (n == "ObjName") {
        cell.SetObjectName(child.text);
      }
      // CellAttrib and unknown elements: nothing.
    }
  }

  // Once the widest row is known, every shorter row is closed with its last cell.
  void WidenShortRows() {
    const int32_t width = table_.GetRect().Width();
    bool widened = false;
    for (int i = 0; i < table_.RowCount(); ++i) {
      CTableRC* row = table_.RowAt(i);
      if (!row || row->cells.empty()) continue;
      CTableCell* last = row->cells.back();
      const CRect r = last->GetRect();
      if (r.right < width) {
        last->SetRectRaw(r.left, r.top, width, r.bottom);
        widened = true;
      }
    }
    if (widened) table_.RebuildIndex();
  }

  CTableFrame& table_;
  const XmlObjectReaders& readers_;
  int32_t next_row_top_ = 0;
  int cell_count_ = 0;
};

}  // namespace

void ReadTableXml(CTableFrame& table, const XmlElement& element, const XmlObjectReaders& readers,
                  TextHost* host) {
  TableXmlReader(table, readers).Read(element);
  if (host) table.LayoutCells(*host);
}

}  // namespace vantre
