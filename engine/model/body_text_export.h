// The body text of sheets as plain GBK text, one paragraph a line.
#pragma once

#include <string>


namespace vantre {

class CVexaData;
class CWorkForm;

// The body-text chain of `sheet` in flow order; every paragraph ends with "\n".
std::string BodyTextOfSheet(const CWorkForm& sheet);
// Every sheet's body text, one after the other.
std::string BodyTextOfDocument(const CVexaData& doc);
// Writes BodyTextOfDocument as UTF-8 to `path` through the atomic writer; on failure answers
// false with `error` set to the errno value.
bool WriteBodyTextFile(const CVexaData& doc, const std::string& path, int& error);

}  // namespace vantre
