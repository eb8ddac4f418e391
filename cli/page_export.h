// Pages of a document as PDF files (drawn on the PDF writer's canvas) and PNG pictures (through the
// Qt canvas on the offscreen platform). The document is laid out first, as a window would lay out
// the pages it shows; layout measures through the Qt font metrics.
#pragma once

#include <string>

namespace vantre {
class CVexaData;
class FontMetrics;
class HeadlessTextHost;
}  // namespace vantre

namespace vantre::cli {

struct PictureChoice {
  int sheet = 1;   // 1-based
  int page = 1;    // 1-based, within the sheet
  int zoom = 100;  // percent, at 96 dpi
};

// Every page of every sheet, in order, each at its sheet's paper size, text as text with the fonts
// embedded. Answers an error message (UTF-8), empty on success; a failed export leaves no file.
// `laidOutWith`, when given, are the Qt font metrics the document was just laid out with in full:
// it is drawn as it stands instead of being laid out again.
std::string ExportPdf(CVexaData& doc, const std::string& path, FontMetrics* laidOutWith = nullptr);

// Every page of every sheet of `doc`, laid out through `host`, as the bytes of a PDF file in
// `pdf`. Answers an error message, empty on success.
std::string WritePdf(CVexaData& doc, HeadlessTextHost& host, std::string* pdf);

// One page as a PNG picture. Answers an error message (UTF-8), empty on success.
std::string ExportPng(CVexaData& doc, const std::string& path, const PictureChoice& choice);

}  // namespace vantre::cli
