// One element of an XML document as the import reads it: its name, its character data and its child
// elements in document order. The form uses no attributes, so none are kept. Texts are GBK: the
// XML reader converts entities and UTF-16 input before it builds the tree, so that the object
// readers work on the engine's own encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantre {

struct XmlElement {
  std::string name;
  std::string text;
  std::vector<XmlElement> children;

  // The first child named `childName` (names compare exactly), or null.
  const XmlElement* FindChild(std::string_view childName) const {
    for (const XmlElement& child : children) {
      if (child.name == childName) return &child;
    }
    return nullptr;
  }
  // The text of the first child named `childName`, or `fallback` when there is none.
  std::string_view ChildText(std::string_view childName, std::string_view fallback = {}) const {
    const XmlElement* child = FindChild(childName);
    return child ? std::string_view(child->text) : fallback;
  }
};

}  // namespace vantre
