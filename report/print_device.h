// Choosing the print device: the maker's shared setting ("ALDR.ini"), then
// the system's default printer, then the first listed printer that is not a
// fax, else "DISPLAY" (preview only).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/backends.h"
#include "report/canvas.h"

namespace ltc::report {

constexpr std::string_view kDisplayDevice = "DISPLAY";

// Access to the "Device" key of section "All Companies" in "ALDR.ini" in a
// folder; the caller backs it with the INI store.
class AldrSettings {
 public:
  virtual ~AldrSettings() = default;
  // The key's value, or nullopt when the folder holds no ALDR.ini.
  virtual std::optional<std::string> read_device(const std::string& folder) = 0;
  virtual bool folder_exists(const std::string& folder) = 0;
  // Writes the key into ALDR.ini in `folder` (atomically, creating the file).
  virtual void write_device(const std::string& folder, std::string_view value) = 0;
};

// The device named by ALDR.ini, upper-cased; empty when it is "PRINTER" (use
// the system's choice). `first_place` is the host's cases folder under the
// host, else the engine's folder; `second_place` is the maker's common-files
// folder. When neither gives a device, "PRINTER" is written at the first
// place.
std::string GetDevice(AldrSettings& aldr, const std::string& first_place, const std::string& second_place);

// The device the canvas ends up with: `configured` when not empty, else the
// default printer, else the first non-empty listed name (positions 0 to 25
// only) not containing "fax" in any case, else "DISPLAY".
std::string choose_print_device(std::string_view configured, std::string_view default_printer,
                                const std::vector<std::string>& listed);

// Sets the canvas's device from the ALDR.ini answer (`GetDevice`). The
// printer list is asked for only when that answer is empty, so a configured
// device never loads the printing module.
void GetPrintDevice(Canvas& canvas, const std::string& aldr_device, const std::function<PrinterList()>& list_printers);

// True for the preview-only device (compared in upper case).
bool is_display_device(std::string_view device);

}  // namespace ltc::report
