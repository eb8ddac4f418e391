// The body text of sheets as plain text, one paragraph a line.
#pragma once

#include <string>

namespace vantre {

class CVexaData;
class CWorkForm;

// The body-text chain of `sheet` in flow order; every paragraph ends with "\n".
std::string BodyTextOfSheet(const CWorkForm& sheet);
// Every sheet's body text, one after the other.
std::string BodyTextOfDocument(const CVexaData& doc);
// The document's body text as the bytes of a text file for any desktop: UTF-8 behind a byte-order
// mark (so programs that would guess the local code page read it right; every GBK character has
// its UTF-8 form), each paragraph ended by CR LF.
std::string BodyTextFileOfDocument(const CVexaData& doc);
// Writes BodyTextFileOfDocument to `path` through the atomic writer; on failure answers
// false with `error` set to the errno value.
bool WriteBodyTextFile(const CVexaData& doc, const std::string& path, int& error);

}  // namespace vantre
