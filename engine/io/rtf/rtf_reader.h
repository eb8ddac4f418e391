// The RTF reader: walks an RTF document and hands its text, paragraph and character formats, page
// setup and tables (cells placed from the row definitions, with their own paragraphs) to a document
// builder. Text of fields, embedded objects and shapes is kept; pictures ("\pict": bitmaps, JPEG,
// PNG, Windows and enhanced metafiles) and embedded objects ("\object" with its "\objdata") go to
// the builder where the text has come to; headers, footers, footnotes and the other destinations
// that hold no body text are skipped with their whole group, binary data included.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vantre {

class DocumentBuilder;

enum class RtfReadStatus {
  Ok,
  OutOfMemory,
  Malformed,  // not RTF, unbalanced braces, groups nested too deep, or data cut short
  Cancelled,  // the user cancelled the running progress task
};

struct RtfReadResult {
  RtfReadStatus status = RtfReadStatus::Ok;
  std::string detail;  // what went wrong and where, for logs and tests (ASCII)
  // Characters of the body text that GBK cannot hold, each given as "?".
  size_t replaced_characters = 0;
  bool ok() const { return status == RtfReadStatus::Ok; }
};

// Groups may nest this deep; deeper input is refused rather than followed.
constexpr int kMaxRtfNesting = 256;

// Reads `data` into `builder`. What was read before a failure stays built. The bytes read are
// reported to the running progress task (engine/base/progress.h); when it is cancelled the read
// stops at once, leaving the builder's text unfinished for the caller to throw away.
RtfReadResult ReadRtf(std::span<const uint8_t> data, DocumentBuilder& builder);

}  // namespace vantre
