#include "report/print/cups_print_system.h"

#include <cups/cups.h>
#include <sys/stat.h>

#include <cstring>

namespace ltc::report {
namespace {

constexpr int kConnectTimeoutMs = 300;

// Printer error codes of the canvas.
constexpr int kCannotOpenFile = 1;
constexpr int kPrinterNotAvailable = 3;
constexpr int kPrinterNotResponding = 4;
constexpr int kDeviceIncapable = 7;

// A connection to the print server, or null at once when there is none: a
// missing local socket is not waited for, a remote one only briefly.
http_t* connect_server() {
  const char* server = cupsServer();
  if (server == nullptr || *server == '\0') return nullptr;
  if (server[0] == '/') {
    struct stat st;
    if (::stat(server, &st) != 0) return nullptr;
  }
  return httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
}

}  // namespace

PrinterList CupsPrintSystem::printers() {
  PrinterList list;
  http_t* http = connect_server();
  if (http == nullptr) return list;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http, &dests);
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance != nullptr) continue;
    list.names.emplace_back(dests[i].name);
    if (dests[i].is_default) list.default_name = dests[i].name;
  }
  cupsFreeDests(count, dests);
  httpClose(http);
  return list;
}

int CupsPrintSystem::print_pdf(const std::string& printer, const std::string& pdf_path, const std::string& title) {
  struct stat st;
  if (::stat(pdf_path.c_str(), &st) != 0) return kCannotOpenFile;
  http_t* http = connect_server();
  if (http == nullptr) return kPrinterNotResponding;
  // A queue the server does not know is a printer that is not available.
  cups_dest_t* dest = cupsGetNamedDest(http, printer.c_str(), nullptr);
  if (dest == nullptr) {
    httpClose(http);
    return kPrinterNotAvailable;
  }
  cupsFreeDests(1, dest);
  cups_option_t* options = nullptr;
  int count = cupsAddOption("media", "Letter", 0, &options);
  count = cupsAddOption("document-format", "application/pdf", count, &options);
  const int job = cupsPrintFile2(http, printer.c_str(), pdf_path.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  const ipp_status_t status = cupsLastError();
  httpClose(http);
  if (job > 0) return 0;
  switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return kPrinterNotAvailable;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES:
      return kDeviceIncapable;
    default:
      return kPrinterNotResponding;
  }
}

}  // namespace ltc::report
