/*
 * Keeps one name-to-class map, filled by RegisterClass and searched by FindClass when a class tag
 * is read.
 */
#include "engine/storage/class_registry.h"

#include <string>
#include <unordered_map>

namespace vantre {
namespace {

// Keys view the ClassInfo names, which must outlive the map.
std::unordered_map<std::string_view, const ClassInfo*>& Registry() {
  static std::unordered_map<std::string_view, const ClassInfo*> registry;
  return registry;
}

}  // namespace

void RegisterClass(const ClassInfo& info) { Registry()[info.name] = &info; }

const ClassInfo* FindClass(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second;
}

}  // namespace vantre
