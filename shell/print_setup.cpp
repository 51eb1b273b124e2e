/*
 * Resolves the print device for a run. GetDevice wraps the run's INI store in IniAldrSettings so
 * the report layer can read, test and write the "Device" key of ALDR.ini. It searches first in the
 * host's cases path (under a host) or the application folder, then in the common-files folder.
 * resolved_print_device keeps an already configured device; otherwise it asks the loaded print
 * module for its printers and lets choose_print_device pick among them.
 */
#include "shell/print_setup.h"

#include "base/errors.h"
#include "base/files.h"
#include "report/module_loader.h"
#include "report/print_device.h"
#include "shell/host_folders.h"

namespace ltc::shell {
namespace {

constexpr std::string_view kAldr = "ALDR.ini";

class IniAldrSettings final : public report::AldrSettings {
 public:
  explicit IniAldrSettings(ini::IniStore& store) : store_(store) {}
  std::optional<std::string> read_device(const std::string& folder) override {
    // A missing ALDR.ini gives nullopt, while a file without the key gives the empty fallback, so
    // the caller can tell the two apart.
    if (!store_.find_file(folder, kAldr)) return std::nullopt;
    return store_.read(with_slash(folder) + std::string(kAldr), "All Companies", "Device", "");
  }
  bool folder_exists(const std::string& folder) override { return store_.folder_exists(folder); }
  void write_device(const std::string& folder, std::string_view value) override {
    store_.write(with_slash(folder) + std::string(kAldr), "All Companies", "Device", value);
  }

 private:
  // Adds '/' only to a nonempty folder that lacks it, so "" stays "" and "/a/" is not doubled.
  static std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
  }
  ini::IniStore& store_;
};

}  // namespace

std::string GetDevice(Run& run) {
  IniAldrSettings aldr(run.store());
  const std::string first = run.host() ? host_cases_path(run, run.temp_folder_path) : run.app_path;
  return report::GetDevice(aldr, first, run.platform.settings.common_files_dir);
}

std::string resolved_print_device(Run& run) {
  if (!run.print_device.empty()) return run.print_device;
  report::PrinterList printers;
  try {
    printers = report::load_print_module(run.app_path)->get().printers();
  } catch (const base::PlatformError&) {
    // Without the printing module there is no printer to choose.
  }
  return report::choose_print_device("", printers.default_name, printers.names);
}

}  // namespace ltc::shell
