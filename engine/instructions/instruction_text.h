// The automatic-instruction language of form text and buttons: one instruction is a name, "(", an
// argument list split at ",", ")"; the name is compared without regard to letter case. A button or
// the instruction dialog holds several, separated by ";". Texts are GBK.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantre {

// What the user is told when an instruction cannot be read or run (UTF-8).
extern const char kInstructionMissingOpenMessage[];   // no "("
extern const char kInstructionMissingCloseMessage[];  // does not end with ")"
extern const char kInstructionArgumentCountMessage[];
extern const char kInstructionUnknownMessage[];
extern const char kInstructionNoSuchPageMessage[];
extern const char kInstructionNoTableMessage[];
extern const char kInstructionCannotOpenFileMessage[];
extern const char kInstructionCannotRunMessage[];  // "%s": the command as written

struct ParsedInstruction {
  std::string name;                    // upper-cased
  std::vector<std::string> arguments;  // as written; an empty list is one empty argument
};

struct InstructionParse {
  // Empty for an empty instruction (which does nothing and succeeds).
  std::optional<ParsedInstruction> instruction;
  // Null when the text reads; else the message the user sees (UTF-8).
  const char* error = nullptr;
};

// Reads one instruction; blanks around it are ignored.
InstructionParse ParseInstruction(std::string_view gbk);

// ASCII letters upper-cased; double-byte characters kept as they are.
std::string UpperAscii(std::string_view gbk);

// Whether `instruction` (any case, surrounding blanks ignored) is the check-box instruction.
bool IsCheckBoxInstruction(std::string_view instruction);
// Whether it begins with "MENU" (any case).
bool IsMenuInstruction(std::string_view instruction);

// An instruction list "A;B;" as it is stored: one trailing ";" is not a piece of its own.
// Answers whether there was one and removed it.
bool DropTrailingSemicolon(std::string& list);
// The pieces between ";", in order; two neighbouring ";" give an empty piece.
std::vector<std::string> SplitInstructionList(std::string_view list);

}  // namespace vantre
