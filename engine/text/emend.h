// Revision history of a run: who inserted or deleted its text, and when. A run's history is a
// CEmendInfo holding CEmend entries, oldest first; the last entry is the run's current state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/persistent.h"

namespace vantre {

enum EmendKind : int16_t {
  kEmendDelete = 1,
  kEmendInsert = 2,
};

class CEmend : public CPersistent {
  VANTRE_DECLARE_CLASS(CEmend)

 public:
  CEmend() = default;
  CEmend(std::string author, int16_t kind, double time)
      : author(std::move(author)), kind(kind), time(time) {}

  // Author text, WORD kind, the time as an 8-byte double.
  void Serialize(CArchive& ar) override;

  // GBK name of the reviser.
  std::string author;
  int16_t kind = kEmendInsert;
  // OLE date: days since 30 December 1899, the fraction being the time of day.
  double time = 0.0;
};

class CEmendInfo : public CPersistent {
  VANTRE_DECLARE_CLASS(CEmendInfo)

 public:
  CEmendInfo() = default;
  CEmendInfo(const CEmendInfo& other);
  CEmendInfo& operator=(const CEmendInfo& other);

  // Written as a counted object array of CEmend. The first stored form held a single entry inline.
  void Serialize(CArchive& ar) override;

  std::unique_ptr<CEmendInfo> Clone() const { return std::make_unique<CEmendInfo>(*this); }

  void Append(std::string author, int16_t kind, double time);
  bool IsEmpty() const { return entries.empty(); }
  // The entry that decides the run's state; null for an empty history.
  const CEmend* Last() const { return entries.empty() ? nullptr : entries.back().get(); }

  // Same count, and pairwise the same author and kind; times do not matter.
  bool SameAs(const CEmendInfo& other) const;
  // Same count, and pairwise the same author, kind and time (bit for bit).
  bool IdenticalTo(const CEmendInfo& other) const;

  std::vector<std::unique_ptr<CEmend>> entries;
};

// Equality of two possibly absent histories: both absent, or both present and the same.
bool SameHistory(const CEmendInfo* a, const CEmendInfo* b);
// Both absent, or both present and identical.
bool IdenticalHistory(const CEmendInfo* a, const CEmendInfo* b);

}  // namespace vantre
