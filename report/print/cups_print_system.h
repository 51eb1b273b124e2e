// The printing system through CUPS: the printer list, the default printer
// and sending a PDF on Letter paper.
#pragma once

#include "report/backends.h"

namespace ltc::report {

class CupsPrintSystem : public PrintSystem {
 public:
  PrinterList printers() override;
  int print_pdf(const std::string& printer, const std::string& pdf_path, const std::string& title) override;
};

}  // namespace ltc::report
