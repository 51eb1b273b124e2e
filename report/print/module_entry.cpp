// Entry point of the printing module, looked up by load_print_module().
#include <memory>

#include "report/print/cups_print_system.h"

extern "C" __attribute__((visibility("default"))) ltc::report::PrintSystem* ostrel_print_create(int abi_version) {
  if (abi_version != ltc::report::kBackendAbiVersion) return nullptr;
  return std::make_unique<ltc::report::CupsPrintSystem>().release();
}
