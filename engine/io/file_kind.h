// What a path names: the kind of document by its extension, and whether it is a remote location.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/file_io.h"

namespace vantre {

enum class DocumentKind {
  Native,   // qwd, pqn
  Text,     // txt
  Rtf,      // rtf
  Word,     // doc
  Xml,      // xml, xst
  Unknown,  // anything else, or no extension
};

// The kind by the extension of the file name, compared in lower case (ASCII letters only).
DocumentKind KindOfPath(std::string_view path);
// The extension after the last "." of the file name, in lower case; empty when there is none.
std::string LowerExtension(std::string_view path);

// Whether the extension of `path` says a kind other than the native one, of those the system
// reads or writes (text, RTF, Word, XML, PDF, PNG, BMP): native bytes never go under such a name.
bool NamesOtherKind(std::string_view path);

// A path whose first 7 characters, upper-cased, are "HTTP://".
bool IsHttpPath(std::string_view path);
// A path whose first 4 characters, upper-cased, are "FTP:".
bool IsFtpPath(std::string_view path);

// The name a remote file takes inside a private local folder: the part of `remotePath` after its
// last "/" (of an http address, the last "/" of its path, before any "?" or "#"). Refused (nothing)
// when that part is empty, "." or "..", holds a separator ("\" too) or a control character.
std::optional<std::string> LocalNameOfRemote(std::string_view remotePath);

// Whether `text` holds a control character (below 0x20, or 0x7F): such text never reaches a
// command sent to a server.
bool HasControlCharacter(std::string_view text);

}  // namespace vantre
