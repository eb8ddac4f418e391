// Builds an element tree from the fuzz bytes and reads a table from it, then lays the table out and
// draws it onto a recording canvas on screen and in print. The XML parser is not under test here:
// the bytes choose element names from those the table reader knows (and a few it must skip), their
// texts and their nesting, so every input is a tree the reader may meet. No tree may crash, hang,
// trip a sanitizer or build a table beyond its bounds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/model/headless_text_host.h"
#include "engine/model/vexa_data.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/paint/recording_canvas.h"
#include "engine/table/table_frame.h"
#include "engine/table/table_xml.h"

namespace {

using vantre::XmlElement;

constexpr std::array<std::string_view, 44> kNames = {
    "TableFrame",
    "BasicObj",
    "BorderObj",
    "DefaultCellWidth",
    "DefaultCellHeight",
    "DefaultCellAlignment",
    "VisibleAllCellLine",
    "TableRowArray",
    "TableRow",
    "RowHeight",
    "TableCellArray",
    "TableCell",
    "SimpleText",
    "TextObj",
    "CellWidth",
    "Formula",
    "VerAlignment",
    "Postil",
    "CellAttrib",
    "ObjName",
    "LeftVisible",
    "TopVisible",
    "RightVisible",
    "BottomVisible",
    "LeftColor",
    "TopColor",
    "RightColor",
    "BottomColor",
    "LeftLineStyle",
    "TopLineStyle",
    "RightLineStyle",
    "BottomLineStyle",
    "LeftLineWidth",
    "TopLineWidth",
    "RightLineWidth",
    "BottomLineWidth",
    "ParagraphArray",
    "Paragraph",
    "LeftPos",
    "ObjWidth",
    "Unknown",
    "tablerow",
    "",
    "ImageFrame",
};

// Texts that reach the edges of the number and colour rules.
constexpr std::array<std::string_view, 16> kTexts = {
    "0",     "11",  "12",  "13",  "2100", "2101",        "99999", "-5",
    "1,234", "7.9", "red", "Red", "-1",   "99999999999", "abc",   "=A1+B1",
};

constexpr int kMaxDepth = 7;
constexpr uint8_t kMaxChildren = 15;

class TreeDecoder {
 public:
  TreeDecoder(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Done() const { return at_ >= size_; }

  // One element: a name byte, a text byte (high bit: a chosen text, else that many literal bytes,
  // at most 63), a child-count byte, then the children.
  XmlElement Element(int depth) {
    XmlElement element;
    element.name = std::string(kNames[Next() % kNames.size()]);
    const uint8_t text = Next();
    if (text & 0x80) {
      element.text = std::string(kTexts[text % kTexts.size()]);
    } else {
      for (int i = 0; i < (text & 0x3F) && !Done(); ++i)
        element.text.push_back(static_cast<char>(Next()));
    }
    const int children = depth < kMaxDepth ? Next() % (kMaxChildren + 1) : 0;
    for (int i = 0; i < children && !Done(); ++i) element.children.push_back(Element(depth + 1));
    return element;
  }

 private:
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantre;
  TreeDecoder decoder(data, size);
  XmlElement root{"TableFrame", {}, {}};
  while (!decoder.Done()) root.children.push_back(decoder.Element(1));

  CVexaData doc;
  FixedFontMetrics metrics;
  HeadlessTextHost host(doc, metrics);
  CTableFrame table;
  table.SetRectRaw(200, 200, 600, 600);
  // Rich cell text stands in as its plain character data, so the text path sees the trees too.
  XmlObjectReaders readers;
  readers.textObj = [](CTextObj& text, const XmlElement& element) {
    if (auto* cell = DynamicCast<CTableCell>(&text)) cell->ReplaceText(element.text);
  };
  ReadTableXml(table, root, readers, &host);
  if (table.cells().size() > static_cast<size_t>(kMaxXmlTableCells)) std::abort();
  for (const auto& cell : table.cells()) {
    const CRect r = cell->GetRect();
    if (r.Width() < kMinCellSize || r.Height() < kMinCellSize || r.right >= kFarCellEdge ||
        r.bottom >= kFarCellEdge) {
      std::abort();
    }
  }

  RecordingCanvas canvas;
  for (bool printing : {false, true}) {
    PaintContext pc(canvas);
    pc.text_host = &host;
    pc.view = &host;
    pc.printing = printing;
    pc.print_background = true;
    table.Draw(pc);
    canvas.Clear();
  }
  return 0;
}
