// Registers every class a native document can hold, so that a reader can create it by name.
#pragma once

namespace vantre {

// Idempotent and cheap after the first call.
void RegisterDocumentClasses();

}  // namespace vantre
