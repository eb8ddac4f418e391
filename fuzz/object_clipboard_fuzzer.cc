// Object clipboard data ("Vexa Object"): any bytes either read as a list of free page objects that
// can be written again, or fail as a whole, without crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/objects/basic_obj.h"
#include "engine/view_core/object_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vantre::DecodedObjects decoded = vantre::DecodeObjects(std::span<const uint8_t>(data, size));
  if (!decoded.ok) {
    if (!decoded.objects.empty()) std::abort();
    return 0;
  }
  std::vector<vantre::CBasicObj*> objects;
  for (const auto& object : decoded.objects) {
    if (!object) std::abort();
    objects.push_back(object.get());
  }
  // What was read writes back (unless the archive refuses an object) and reads again to as many.
  const std::vector<uint8_t> again = vantre::EncodeObjects(objects);
  if (!again.empty() && vantre::DecodeObjects(again).objects.size() != objects.size()) std::abort();
  return 0;
}
