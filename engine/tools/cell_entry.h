// What happens to a table cell when its in-cell editing begins and ends. While a cell is edited the
// user sees and types its plain value (the value format's raw value); when editing ends the typed
// text becomes either the cell's formula ("=" followed by a formula that parses) or its new value,
// which is formatted again and recomputes the formulas that read the cell.
//
// The text tool calls these rules when a cell enters and leaves edit mode; recalculation is reached
// through CellRecalculator so that the rules can be checked against any recalculation.
#pragma once

#include <optional>
#include <string>

namespace vantre {

class CTableCell;
class ObjectView;
class TextHost;

// The recalculation the entry rules drive: the document's in the editor. It notices by itself that
// a cell's formula was set or cleared.
class CellRecalculator {
 public:
  virtual ~CellRecalculator() = default;
  // Computes `cell`'s own formula into its text (through its value format), then the formulas that
  // read the cell. `host`, when given, lays recomputed cells out again.
  virtual void RecalculateCell(CTableCell& cell, TextHost* host) = 0;
  // `cell` holds a new value: the formulas that read it are computed again.
  virtual void CellChanged(CTableCell& cell, TextHost* host) = 0;
};

// Whether the cell is a check box, radio button or other control cell, whose text is never entered.
bool IsControlCell(const CTableCell& cell);

// What the start of editing leaves behind.
struct CellEntryStart {
  // The cell's text as the user starts editing it (the raw value when the format held one).
  std::string text;
  // A cell with a formula: its formula and the text it showed before the raw value came back, for
  // the control's notification 12.
  std::optional<std::string> formula;
  std::string displayed;
};

// The cell enters edit mode: its value format puts the raw value back as the cell's text, so the
// user edits the plain number. `host`, when given, lays the cell out again.
CellEntryStart StartCellEntry(CTableCell& cell, TextHost* host);

enum class CellEntryResult {
  kRedrawn,    // a control cell: nothing is entered, the cell is only redrawn
  kUnchanged,  // the text is still what editing began with: formula and value stay as they were
  kFormula,    // the typed "=..." became the cell's formula and its result replaced the text
  kTextKept,   // a typed "=..." that does not parse: the text stays as typed, without formula, and
               // the cells reading it are recomputed
  kValue,      // a plain value: formatted, formula cleared, the cells reading it recomputed
};

// The cell left edit mode: the typed text is entered. `textAtStart` is StartCellEntry's text when
// the same editing began through it (null when not known: the text then counts as typed). `host`,
// when given, lays the cell out again; `view` (possibly null) repaints the table.
CellEntryResult FinishCellEntry(CTableCell& cell, const std::string* textAtStart,
                                CellRecalculator& recalculator, TextHost* host, ObjectView* view);

}  // namespace vantre
