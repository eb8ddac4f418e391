// The symbol dialog: the chosen character is typed at the caret, exactly as a typed character.
#include <optional>
#include <string>

#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/view_controller/sheet_controller.h"
#include "engine/view_controller/view_commands.h"
#include "engine/view_core/command_ids.h"

namespace vantre {

void RegisterSymbolCommands(ViewCommandRegistry& r) {
  r.Add(
      cmd::kInsertSymbol,
      [](SheetController& v, int) {
        const std::optional<std::string> symbol = Ui().AskSymbol();
        // Only a double-byte character is a symbol; anything else would type control bytes.
        if (!symbol || symbol->size() != 2 || !IsGbkLeadByte(static_cast<uint8_t>((*symbol)[0])))
          return;
        v.OnCharacters({*symbol});
      },
      [](SheetController& v, int) {
        return CommandState{v.ProtectMode() == 0, false};
      });
}

}  // namespace vantre
