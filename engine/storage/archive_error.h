// The one exception of the engine: a stream that cannot be read (or an object that cannot be
// written). Readers catch it at the top of a read and fall back to a new empty document.
#pragma once

#include <stdexcept>
#include <string>

namespace vantre {

enum class ArchiveCause {
  EndOfFile,  // the stream ended early, or a text or count runs past its end
  BadIndex,   // an object or class index that was never defined, or a shared reference where an
              // owner was expected
  BadClass,   // an unknown or over-long class name, or an object of the wrong class
  BadSchema,  // a stored schema a class without versioning cannot accept; a class that cannot be
              // written
  BadFormat,  // a record layout the class does not know, or nesting beyond the reader's bound
};

class ArchiveError : public std::runtime_error {
 public:
  ArchiveError(ArchiveCause cause, const std::string& what)
      : std::runtime_error(what), cause_(cause) {}
  ArchiveCause cause() const { return cause_; }

 private:
  ArchiveCause cause_;
};

}  // namespace vantre
