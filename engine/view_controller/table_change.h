// One change to the structure of the current table as the view makes it: the cell being edited
// enters its text first, the change is one undo step keeping the cells themselves, every formula is
// computed again (formulas name cells by place), the text around the table follows its size, and
// the active cell is edited again when it was. Shared by the table commands and the line drags.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace vantre {

class CTableCell;
class CTableFrame;
class SheetController;
class TextHost;

using TableChange = std::function<bool(CTableFrame& table, TextHost* host,
                                       std::vector<std::unique_ptr<CTableCell>>& removed)>;

// Refused (nothing happens) while the document is protected. `change` answers whether it changed
// the table; a change it refused must leave the table as it was.
void ChangeTableStructure(SheetController& view, CTableFrame& table, const TableChange& change);

}  // namespace vantre
