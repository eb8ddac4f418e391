// Exporting a sheet's pages as BMP pictures: each page drawn at 100 % as it prints, one file a
// page.
#pragma once

#include <string>
#include <vector>

namespace vantre {

class CWorkForm;
class TextHost;

// The files for `pageCount` pages when the user chose `chosen`: one page goes to `chosen` itself;
// several go to `chosen` without its ".bmp" ending (any letter case) followed by 1, 2, … and
// ".bmp". A name without that ending is kept whole, so no other part of it is cut.
std::vector<std::string> PageImagePaths(const std::string& chosen, int pageCount);

// Lays the sheet out with `host`, then writes every page to PageImagePaths(chosen). Answers an
// empty text, or the message telling why a page could not be written (GBK); the pages before it
// stay written.
std::string ExportPageImages(CWorkForm& sheet, TextHost& host, const std::string& chosen);

}  // namespace vantre
