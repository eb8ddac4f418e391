/*
 * Reads instruction text in GBK. A list is cut at ";" into pieces. Each piece is trimmed and read
 * as a name up to the first "(", then comma-separated arguments up to the final ")". Names are
 * upper-cased only in their ASCII letters, leaving double-byte characters intact. Errors come back
 * as one of the message strings below rather than being shown here.
 */
#include "engine/instructions/instruction_text.h"

#include <cstddef>

#include "engine/base/gbk.h"

namespace vantre {

const char kInstructionMissingOpenMessage[] = "自动指令错误，缺少\"(\"!";
const char kInstructionMissingCloseMessage[] = "自动指令错误，缺少\")\"!";
const char kInstructionArgumentCountMessage[] = "参数个数不符合!";
const char kInstructionUnknownMessage[] = "自动指令错误或不存在!";
const char kInstructionNoSuchPageMessage[] = "指定页不存在!";
const char kInstructionNoTableMessage[] = "找不到表格!";
const char kInstructionCannotOpenFileMessage[] = "打不开文件!";
const char kInstructionCannotRunMessage[] = "不能执行应用程序:%s!";

namespace {

// Line ends count as blanks here, unlike the runner's Trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// "(", ")", "," and ";" lie below the range of second bytes of double-byte characters, so a plain
// byte search finds only the characters themselves.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    // Each separator ends a piece, so "a,,b" gives "a", "" and "b", and empty text gives one empty
    // piece.
    pieces.emplace_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

std::string UpperAscii(std::string_view gbk) {
  std::string out(gbk);
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    // The second byte of a double-byte character is skipped, since GBK second bytes include the a
    // to z range and must stay unchanged. A lead byte at the very end is left as it is.
    if (IsGbkLeadByte(c) && i + 1 < out.size()) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

InstructionParse ParseInstruction(std::string_view gbk) {
  const std::string_view text = Trim(gbk);
  // Blank text answers neither an instruction nor an error.
  if (text.empty()) return {};
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return {std::nullopt, kInstructionMissingOpenMessage};
  // Only the last character is checked, so "A(x) y" fails here.
  if (text.back() != ')') return {std::nullopt, kInstructionMissingCloseMessage};
  ParsedInstruction parsed;
  parsed.name = UpperAscii(text.substr(0, open));
  // The last ")" closes the list; the text between holds the arguments ("A()" has one, empty).
  const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  parsed.arguments = SplitAt(inside, ',');
  return {std::move(parsed), nullptr};
}

bool IsCheckBoxInstruction(std::string_view instruction) {
  return UpperAscii(Trim(instruction)) == "CHECKBOX()";
}

bool IsMenuInstruction(std::string_view instruction) {
  // Only the first four bytes are compared, so any text starting with these letters, in any case,
  // matches.
  return UpperAscii(Trim(instruction).substr(0, 4)) == "MENU";
}

bool DropTrailingSemicolon(std::string& list) {
  // Removes at most one ";" per call; the answer tells whether it did.
  if (list.empty() || list.back() != ';') return false;
  list.pop_back();
  return true;
}

std::vector<std::string> SplitInstructionList(std::string_view list) {
  // An empty list yields no pieces, where SplitAt would give one empty piece.
  if (list.empty()) return {};
  return SplitAt(list, ';');
}

}  // namespace vantre
