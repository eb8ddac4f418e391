// A whole sheet as clipboard bytes: one CWorkForm written with the archive's object tagging. The
// bytes a paste reads come from outside (any program may put them there), so reading answers
// nothing instead of throwing when they do not hold exactly one sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vantre {

class CWorkForm;

// The MIME type of the "Vexa WorkForm" clipboard format.
inline constexpr char kWorkFormMimeType[] = "application/x-vexa-workform";

std::vector<uint8_t> WriteSheetBytes(const CWorkForm& sheet);
// The sheet the bytes hold; null when they are not one readable sheet.
std::unique_ptr<CWorkForm> ReadSheetBytes(std::span<const uint8_t> bytes);

}  // namespace vantre
