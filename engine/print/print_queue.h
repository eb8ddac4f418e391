// Handing a PDF to the print system (CUPS). The scheduler is the one libcups finds: the system's,
// or the one CUPS_SERVER names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantre {

struct QueuedJob {
  std::string error;  // UTF-8; empty when the job was accepted
  std::string printer;
  int job_id = 0;
};

// Sends `pdf` as one job named `title` (UTF-8) to `printer`, or to the default printer when the
// name is empty.
QueuedJob SendPdfToPrinter(const std::string& printer, const std::string& title,
                           std::string_view pdf);

// The printers the print system offers, the default one first; empty when there are none or the
// scheduler cannot be reached.
std::vector<std::string> AvailablePrinters();

}  // namespace vantre
