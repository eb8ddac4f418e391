/*
 * Serialization, copying and comparison of revision histories. One helper reads and writes an
 * entry's author, kind and time, in that order. CEmend uses it, and CEmendInfo uses it to read the
 * older layout that held a single inline entry. Copying makes a new CEmend for every entry, and
 * the comparisons go over the entries pair by pair.
 */
#include "engine/text/emend.h"

#include <bit>
#include <cstdint>

#include "engine/storage/archive.h"

namespace vantre {

VANTRE_IMPLEMENT_CLASS(CEmend, void, 1);
VANTRE_IMPLEMENT_CLASS(CEmendInfo, void, 2);

namespace {

void SerializeEntryFields(CArchive& ar, CEmend& entry) {
  ar.Text(entry.author);
  ar.Word(entry.kind);
  ar.Double(entry.time);
}

}  // namespace

void CEmend::Serialize(CArchive& ar) {
  // There is only one layout so far; taking the schema keeps it from leaking into a later reader.
  if (ar.IsLoading()) ar.GetObjectSchema();
  SerializeEntryFields(ar, *this);
}

CEmendInfo::CEmendInfo(const CEmendInfo& other) { *this = other; }

CEmendInfo& CEmendInfo::operator=(const CEmendInfo& other) {
  if (this == &other) return *this;
  // The copy is built on the side and moved in only once it is complete, so a throw while
  // allocating leaves this history as it was.
  std::vector<std::unique_ptr<CEmend>> copy;
  copy.reserve(other.entries.size());
  for (const auto& e : other.entries)
    copy.push_back(std::make_unique<CEmend>(e->author, e->kind, e->time));
  entries = std::move(copy);
  return *this;
}

void CEmendInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.SerializeArray(entries);
    return;
  }
  int schema = ar.GetObjectSchema();
  // Schema 1 holds one inline entry, which is appended to whatever entries already holds.
  if (schema == 1) {
    auto entry = std::make_unique<CEmend>();
    SerializeEntryFields(ar, *entry);
    entries.push_back(std::move(entry));
  } else if (schema > 1) {
    ar.SerializeArray(entries);
    for (const auto& e : entries) {
      // SameAs and IdenticalTo dereference every entry, so a null element is refused while
      // loading.
      if (!e) throw ArchiveError(ArchiveCause::BadFormat, "empty revision entry");
    }
  } else {
    throw ArchiveError(ArchiveCause::BadFormat, "unknown revision history layout");
  }
}

void CEmendInfo::Append(std::string author, int16_t kind, double time) {
  entries.push_back(std::make_unique<CEmend>(std::move(author), kind, time));
}

bool CEmendInfo::SameAs(const CEmendInfo& other) const {
  if (entries.size() != other.entries.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->author != other.entries[i]->author ||
        entries[i]->kind != other.entries[i]->kind) {
      return false;
    }
  }
  return true;
}

bool SameHistory(const CEmendInfo* a, const CEmendInfo* b) {
  // Two nulls compare as true; exactly one null compares as false.
  if (!a || !b) return a == b;
  return a->SameAs(*b);
}

bool CEmendInfo::IdenticalTo(const CEmendInfo& other) const {
  if (!SameAs(other)) return false;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Times are compared as bit patterns, so 0.0 and -0.0 differ, while a NaN equals a NaN with
    // the same bits.
    if (std::bit_cast<uint64_t>(entries[i]->time) !=
        std::bit_cast<uint64_t>(other.entries[i]->time)) {
      return false;
    }
  }
  return true;
}

bool IdenticalHistory(const CEmendInfo* a, const CEmendInfo* b) {
  if (!a || !b) return a == b;
  return a->IdenticalTo(*b);
}

}  // namespace vantre
