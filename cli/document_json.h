// The document as JSON: fields, sheets, pages, objects with class names and rectangles, and the
// rows and runs of text objects with their text (UTF-8) and formats, and tables (on pages or
// carried by text) with their cells by name, text, formula and value format. Passwords are never
// printed, only whether one is set.
#pragma once

#include <string>

namespace vantre {
class CVexaData;
}

namespace vantre::cli {

std::string DocumentToJson(const CVexaData& doc);

}  // namespace vantre::cli
