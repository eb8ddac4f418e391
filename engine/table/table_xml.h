// Reading a table from the element the XML import hands over. The import owns the readers of the
// element kinds that are not table-specific (base-object keys, rich text) and passes them in, so
// the table reader never depends on the document-level reader.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/storage/xml_element.h"

namespace vantre {

class CBasicObj;
class CTableFrame;
class CTextObj;
class TextHost;

// The readers of shared element kinds. An empty function reads nothing.
struct XmlObjectReaders {
  // A `BasicObj` element applied to an object (the table itself).
  std::function<void(CBasicObj&, const XmlElement&)> basicObj;
  // A `TextObj` element read into a text object (a cell; its parent is already its table).
  std::function<void(CTextObj&, const XmlElement&)> textObj;
};

// A table holds at most this many imported cells; cell elements beyond it are skipped. It keeps a
// hostile file from building millions of text objects, and is far above any form a person makes.
constexpr int kMaxXmlTableCells = 10000;
// Imported default and explicit sizes stay within these (0.1 mm): no cell below the table minimum,
// none wider or higher than an A4 page is wide.
constexpr int32_t kMaxXmlCellSize = 2100;

// Reads the children of a `TableFrame` element into `table`, which holds no cells yet and already
// has its rectangle. Element texts are GBK. Numbers follow XmlNumber (unreadable: 0). Rows and
// cells that would start at or beyond the far cell edge are skipped, like cells past
// kMaxXmlTableCells. With a `host`, every cell is laid out once its final size is known; without
// one the caller lays the table out (CTableFrame::LayoutCells).
void ReadTableXml(CTableFrame& table, const XmlElement& element, const XmlObjectReaders& readers,
                  TextHost* host = nullptr);

}  // namespace vantre
