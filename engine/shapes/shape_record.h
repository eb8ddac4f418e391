// The schema of a drawing object's record: asked once, before the base record is read (a fill
// picture read inside the base record would take the question), and checked against the layouts
// the class knows.
#pragma once

#include "engine/storage/archive.h"

namespace vantre {

// The schema of the record at hand: the stored one when reading, which must lie in
// [`oldest`, the class's own], the class's own when writing.
inline int RecordSchema(CArchive& ar, const ClassInfo& cls, int oldest) {
  if (!ar.IsLoading()) return cls.schema;
  const int schema = ar.GetObjectSchema();
  if (schema < oldest || schema > cls.schema) {
    throw ArchiveError(ArchiveCause::BadFormat,
                       std::string(cls.name) + " record of an unknown layout");
  }
  return schema;
}

}  // namespace vantre
