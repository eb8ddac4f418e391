// A print job as a PDF file: the pages the job prints, drawn through the same job renderer as the
// printer and the preview, each on a sheet of paper the size of the sheet's page.
#pragma once

#include <string>

#include "engine/model/print_job.h"

namespace vantre {

// The pages of a job to print: `first` to `last` (from 1; a last of 0 means the job's last page),
// the whole range `copies` times over, each copy complete before the next (collated).
struct PrintRange {
  int first = 1;
  int last = 0;
  int copies = 1;
};
// Most copies of a job: each copy is drawn, so the number must stay something a person asks for.
constexpr int kMostPrintCopies = 999;

// Answers an error message (UTF-8), empty on success with the file in `pdf`: a range outside the
// job's pages, or no copies, prints nothing.
std::string WritePrintJobPdf(const PrintJob& job, const CWorkForm& sheet, const PrintRange& range,
                             const PrintSurroundings& with, std::string* pdf);

// Page sizes come from files: a PDF page needs some area, and no paper is larger than 10 m.
constexpr int32_t kLargestPaper = 100000;
bool PrintablePaper(const CWorkForm& sheet);

// The device the PDF job draws on: the whole paper printable at the writer's resolution.
PrintDevice PdfPrintDevice(const CWorkForm& sheet);

}  // namespace vantre
