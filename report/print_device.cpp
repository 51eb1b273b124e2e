/*
 * Resolves the print device in stages. GetDevice reads the ALDR.ini setting from a first folder,
 * then from a second folder when that exists, and writes PRINTER at the first when neither gives a
 * value. GetPrintDevice uses that answer directly, or falls back to choose_print_device over the
 * system's printer list, whose last resort is the display device.
 */
#include "report/print_device.h"

#include "base/text.h"

namespace ltc::report {

std::string GetDevice(AldrSettings& aldr, const std::string& first_place, const std::string& second_place) {
  std::string device;
  if (auto value = aldr.read_device(first_place)) {
    device = base::upper(*value);
  } else {
    if (aldr.folder_exists(second_place)) device = base::upper(aldr.read_device(second_place).value_or(""));
    if (device.empty()) {
      device = "PRINTER";
      aldr.write_device(first_place, "PRINTER");
    }
  }
  // PRINTER becomes the empty string, meaning that the system chooses.
  return device == "PRINTER" ? std::string() : device;
}

std::string choose_print_device(std::string_view configured, std::string_view default_printer,
                                const std::vector<std::string>& listed) {
  if (!configured.empty()) return std::string(configured);
  if (!default_printer.empty()) return std::string(default_printer);
  constexpr std::size_t kLastPosition = 25;
  // Checks at most the first 26 entries, indices 0 to 25.
  for (std::size_t i = 0; i < listed.size() && i <= kLastPosition; ++i) {
    if (!listed[i].empty() && !base::icontains(listed[i], "fax")) return listed[i];
  }
  return std::string(kDisplayDevice);
}

void GetPrintDevice(Canvas& canvas, const std::string& aldr_device, const std::function<PrinterList()>& list_printers) {
  if (!aldr_device.empty()) {
    canvas.device(aldr_device);
    return;
  }
  const PrinterList printers = list_printers();
  canvas.device(choose_print_device("", printers.default_name, printers.names));
}

bool is_display_device(std::string_view device) { return base::upper(device) == kDisplayDevice; }

}  // namespace ltc::report
