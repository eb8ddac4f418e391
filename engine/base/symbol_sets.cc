/*
 * Builds the symbol dialog's sets once, on the first call to SymbolSets, by turning each UTF-8
 * string into GBK and cutting it into two-byte cells. SymbolAt indexes those cells, and
 * SymbolCellAt maps a pixel of the grid to a cell number that SymbolAt accepts.
 */
#include "engine/base/symbol_sets.h"

#include "engine/base/gbk.h"

namespace vantre {
namespace {

std::vector<std::string> CellsOf(std::string_view utf8) {
  const std::string gbk = Utf8ToGbk(utf8);
  std::vector<std::string> cells;
  // Only a pair that starts with a lead byte becomes a cell; single bytes are skipped, a lead byte
  // at the very end is left out, and filling stops at kSymbolCells.
  for (size_t i = 0; i + 1 < gbk.size() && cells.size() < kSymbolCells;) {
    if (!IsGbkLeadByte(static_cast<unsigned char>(gbk[i]))) {
      ++i;
      continue;
    }
    cells.push_back(gbk.substr(i, 2));
    i += 2;
  }
  return cells;
}

}  // namespace

const std::vector<SymbolSet>& SymbolSets() {
  static const std::vector<SymbolSet> sets = {
      {"符号", CellsOf("、。·ˉˇ¨〃々—～‖…‘’“”《》「」『』〖〗【】±×÷∶∧∨∑∏∪∩∈∷√⊥∥∠⌒⊙∮∫≡≌≈∽∝≠≮≯≤≥∞"
                       "∵∴♂♀°′″℃＄¤￠￡‰§№☆★○●◎◇◆□■△▲※→←↑↓￥〓")},
      {"数字", CellsOf("零壹贰叁肆伍陆柒捌玖拾佰仟万廿卅⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽⑾⑿⒀⒁⒂⒃⒄⒅⒆⒇①②③④⑤⑥⑦⑧⑨⑩"
                       "㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹ")},
      {"希腊字符",
       CellsOf("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρστυφχψω︵︶︹︺︿﹀︽︾﹁﹂﹃﹄︻︼"
               "︷︸︱︳")},
  };
  return sets;
}

std::optional<std::string> SymbolAt(int set, int cell) {
  const std::vector<SymbolSet>& sets = SymbolSets();
  if (set < 0 || set >= static_cast<int>(sets.size()) || cell < 0) return std::nullopt;
  const std::vector<std::string>& cells = sets[set].cells;
  if (cell >= static_cast<int>(cells.size())) return std::nullopt;
  return cells[cell];
}

std::optional<int> SymbolCellAt(int x, int y, int cellSize, int gap) {
  const int pitch = cellSize + gap;
  // A pitch of zero or less would make the divisions below meaningless, so it finds no cell.
  if (x < 0 || y < 0 || pitch <= 0) return std::nullopt;
  const int column = x / pitch;
  const int row = y / pitch;
  if (column >= kSymbolColumns || row >= kSymbolRows) return std::nullopt;
  // Worked example: cellSize 20, gap 4 gives pitch 24; (50, 30) is column 2, row 1, and its
  // offsets 2 and 6 are inside the cell, so the answer is 1 * 9 + 2 = 11; at x = 45 the offset 21
  // falls on the gap.
  if (x % pitch >= cellSize || y % pitch >= cellSize) return std::nullopt;
  return row * kSymbolColumns + column;
}

}  // namespace vantre
