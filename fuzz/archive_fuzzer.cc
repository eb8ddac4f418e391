// Feeds arbitrary bytes to the archive reader: an op byte chooses the next cell (an owned object,
// an object that may be a back-reference, a text, a counted run of bytes, a list), until the input
// is used up or the reader refuses it. A refusal must be an ArchiveError; anything else (a crash, a
// sanitizer report, an allocation beyond the input's size, a hang) is a bug of the reader.
//
// The classes below stand for the engine's records: they ask for their schema and branch on it,
// hold owned children and shared references, texts, counts and fixed cells, so every reading path
// of the archive is reached without depending on the document model.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/archive.h"
#include "engine/storage/class_registry.h"

namespace vantre {
namespace {

// Schema 3: value, text; from schema 2 a list of child nodes; from schema 3 a shared reference.
class CFuzzNode : public CPersistent {
  VANTRE_DECLARE_CLASS(CFuzzNode)

 public:
  void Serialize(CArchive& ar) override {
    int schema = ar.IsLoading() ? ar.GetObjectSchema() : GetClassInfo().schema;
    ar.DWord(value);
    ar.Text(text);
    if (schema >= 2) ar.SerializeList(children);
    if (schema >= 3) {
      if (ar.IsLoading()) {
        shared = ar.ReadObjectReference(nullptr, shared_owner);
      } else {
        ar.WriteObject(shared);
      }
    }
  }

  int32_t value = 0;
  std::string text;
  std::vector<std::unique_ptr<CFuzzNode>> children;
  CPersistent* shared = nullptr;  // not owned unless it was read here for the first time
  std::unique_ptr<CPersistent> shared_owner;
};

// Schema 1, a node with fixed cells after the node's record.
class CFuzzLeaf : public CFuzzNode {
  VANTRE_DECLARE_CLASS(CFuzzLeaf)

 public:
  void Serialize(CArchive& ar) override {
    CFuzzNode::Serialize(ar);
    ar.Rect(rect);
    ar.Double(number);
    ar.WordAsInt(small);
  }

  CRect rect;
  double number = 0;
  int32_t small = 0;
};

// Schema 5, unrelated to the nodes: a counted array of WORDs.
class CFuzzWords : public CPersistent {
  VANTRE_DECLARE_CLASS(CFuzzWords)

 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsLoading()) {
      uint32_t n = ar.ReadCount(2);
      words.resize(n);
      for (uint16_t& w : words) w = ar.ReadWord();
    } else {
      ar.WriteCount(static_cast<uint32_t>(words.size()));
      for (uint16_t w : words) ar.WriteWord(w);
    }
  }

  std::vector<uint16_t> words;
};

// Registered without versioning: only its exact schema may be read.
class CFuzzFixed : public CPersistent {
  VANTRE_DECLARE_CLASS(CFuzzFixed)

 public:
  void Serialize(CArchive& ar) override { ar.Text(text); }

  std::string text;
};

VANTRE_IMPLEMENT_CLASS(CFuzzNode, void, 3);
VANTRE_IMPLEMENT_CLASS(CFuzzLeaf, CFuzzNode, 1);
VANTRE_IMPLEMENT_CLASS(CFuzzWords, void, 5);
VANTRE_IMPLEMENT_CLASS(CFuzzFixed, void, kUnversionedSchema);

void RegisterFuzzClasses() {
  RegisterClass(CFuzzNode::kClass);
  RegisterClass(CFuzzLeaf::kClass);
  RegisterClass(CFuzzWords::kClass);
  RegisterClass(CFuzzFixed::kClass);
}

void ReadCells(CArchive& ar) {
  // The archive keeps plain pointers to every object it read, for back-references: all of them stay
  // alive until the archive is done, as a document owns its objects during a read.
  std::vector<std::unique_ptr<CPersistent>> kept;
  while (ar.Remaining() > 0) {
    switch (ar.ReadByte() % 7) {
      case 0: kept.push_back(ar.ReadOwnedObject(nullptr)); break;
      case 1: kept.push_back(ar.ReadOwned<CFuzzNode>()); break;
      case 2: {
        std::unique_ptr<CPersistent> owner;
        ar.ReadObjectReference(&CFuzzNode::kClass, owner);
        kept.push_back(std::move(owner));
        break;
      }
      case 3: ar.ReadText(); break;
      case 4: {
        uint32_t n = ar.ReadCount(1);
        std::vector<uint8_t> bytes(n);
        ar.ReadBytes(bytes.data(), n);
        break;
      }
      case 5: {
        std::vector<std::unique_ptr<CFuzzNode>> list;
        ar.SerializeList(list);
        for (auto& node : list) kept.push_back(std::move(node));
        break;
      }
      case 6:
        // Asked outside any record the answer is always "unknown".
        if (ar.GetObjectSchema() != -1) __builtin_trap();
        break;
    }
  }
}

}  // namespace
}  // namespace vantre

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (vantre::RegisterFuzzClasses(), true);
  (void)registered;
  vantre::CArchive ar(std::span<const uint8_t>(data, size));
  try {
    vantre::ReadCells(ar);
  } catch (const vantre::ArchiveError&) {
    // A refused stream is the expected outcome for most inputs.
  }
  return 0;
}
