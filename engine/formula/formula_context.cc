/*
 * Defaults of the FormulaContext hooks: no variables, messages passed to the UI services, local
 * time and empty field answers.
 */
#include "engine/formula/formula_context.h"

#include <ctime>

namespace vantre {

std::optional<std::string> FormulaContext::Variable(std::string_view) const { return std::nullopt; }

void FormulaContext::ShowMessage(std::string_view text, MessageIcon icon) const {
  Ui().ShowMessage(text, icon);
}

std::tm FormulaContext::LocalTime() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills this local struct, not a shared static one.
  localtime_r(&now, &local);
  return local;
}

std::string FormulaContext::RequestFieldValue(std::string_view) const { return {}; }

}  // namespace vantre
