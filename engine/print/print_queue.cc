/*
 * Sends a finished PDF to a CUPS printer as one job and lists the available printers. A send
 * follows the CUPS order: find the destination, copy its details, create a job, start the
 * document, write it in pieces, finish it. Any failure after the job exists cancels the job.
 * QueuedJob carries the printer name, and either the job number or an error that includes the CUPS
 * reason when one is given.
 */
#include "engine/print/print_queue.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace vantre {
namespace {

// Requests are written in pieces the scheduler takes without waiting for the whole file.
constexpr size_t kWriteChunk = 64 * 1024;

std::string LastCupsError(const std::string& what) {
  const char* reason = cupsLastErrorString();
  // Adds ": reason" only when CUPS has a non-empty reason.
  return what + (reason && *reason ? std::string(": ") + reason : std::string());
}

// IPP success codes run from 0 up to IPP_STATUS_OK_CONFLICTING; anything above is an error.
bool Accepted(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

}  // namespace

QueuedJob SendPdfToPrinter(const std::string& printer, const std::string& title,
                           std::string_view pdf) {
  QueuedJob job;
  std::unique_ptr<cups_dest_t, DestFree> dest(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.empty() ? nullptr : printer.c_str(), nullptr));
  if (!dest) {
    job.error = printer.empty() ? LastCupsError("there is no default printer")
                                : LastCupsError("there is no printer '" + printer + "'");
    return job;
  }
  job.printer = dest->name;
  std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info) {
    job.error = LastCupsError("the printer '" + job.printer + "' does not answer");
    return job;
  }
  int id = 0;
  if (!Accepted(cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &id, title.c_str(), 0,
                                  nullptr)) ||
      id <= 0) {
    job.error = LastCupsError("the printer '" + job.printer + "' refused the job");
    return job;
  }
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), id, title.c_str(),
                            CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
    job.error = LastCupsError("the printer '" + job.printer + "' refused the document");
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), id);
    return job;
  }
  bool written = true;
  // The loop stops at the first failed write; an empty PDF writes nothing.
  for (size_t at = 0; at < pdf.size() && written; at += kWriteChunk) {
    const size_t length = std::min(kWriteChunk, pdf.size() - at);
    written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data() + at, length) == HTTP_STATUS_CONTINUE;
  }
  // Finishing is called even after a failed write so the request is closed before the job is
  // cancelled.
  const bool finished = Accepted(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()));
  if (!written || !finished) {
    job.error = LastCupsError("the document could not be sent to '" + job.printer + "'");
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), id);
    return job;
  }
  job.job_id = id;
  return job;
}

std::vector<std::string> AvailablePrinters() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Instances of a printer are skipped; only base destinations are listed.
    if (dests[i].instance) continue;
    if (dests[i].is_default) {
      // The default printer goes first in the list.
      names.insert(names.begin(), dests[i].name);
    } else {
      names.emplace_back(dests[i].name);
    }
  }
  cupsFreeDests(count, dests);
  return names;
}

}  // namespace vantre
