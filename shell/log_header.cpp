/*
 * Builds the header text for the engine's error log and opens the log with it. The header draws on
 * operating-system queries (uname, sysinfo, getrlimit, statvfs, readdir) and on fields of `Run`.
 * build_log_header joins the sections in a fixed order, ending every line with CRLF.
 * open_engine_log calls it once per attempt: first for run.error_log_path, then for LTC_Errors.log
 * in the relay folder. It updates run.error_log_path only when that second file opens.
 */
#include "shell/log_header.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "shell/print_setup.h"

namespace ltc::shell {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Integer division truncates, so 1,572,863 bytes prints as "1 MB".
std::string mb(unsigned long long bytes) { return std::to_string(bytes / (1024ULL * 1024ULL)) + " MB"; }

// Kernel release "6.1.0-18-amd64" as major.minor.build.
std::string version_numbers(const char* release) {
  int major = 0, minor = 0, build = 0;
  // sscanf stops at the first field that does not match, and any field it did not fill stays 0. So
  // "6.1.0-18-amd64" gives 6.1.0, and "6.1" gives 6.1.0.
  std::sscanf(release, "%d.%d.%d", &major, &minor, &build);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

std::string system_lines() {
  std::string out;
  struct utsname u {};
  if (::uname(&u) == 0) {
    // The system as it is: its name, release and machine.
    out += "Operating System: " + std::string(u.sysname) + " " + std::string(u.release) + " " +
           std::string(u.machine) + std::string(kCrLf);
    out += "Windows Version Number = " + version_numbers(u.release) + std::string(kCrLf);
  } else {
    out += "***** ERROR: Unable to get Operating System information. *****\r\n";
    out += "Location: SysInfo module gfGetOperatingSystem function.\r\n";
  }

  struct sysinfo si {};
  if (::sysinfo(&si) == 0) {
    // sysinfo reports sizes as counts of mem_unit bytes; a zero unit is taken as 1 so that every
    // size is not multiplied to 0.
    const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
    const unsigned long long ram = si.totalram * unit;
    // Buffer memory counts as available RAM along with free memory.
    const unsigned long long ram_free = (si.freeram + si.bufferram) * unit;
    const unsigned long long swap = si.totalswap * unit;
    const unsigned long long swap_free = si.freeswap * unit;
    struct rlimit lim {};
    unsigned long long virt = ram + swap;
    // Total virtual memory is RAM plus swap unless an address-space limit is set; a set limit
    // replaces it. For example, 8 GB RAM, 2 GB swap and a 4 GB limit give 4096 MB.
    if (::getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) virt = lim.rlim_cur;
    out += "Memory Status:\r\n";
    out += "Total RAM = " + mb(ram) + std::string(kCrLf);
    out += "Available RAM = " + mb(ram_free) + std::string(kCrLf);
    out += "Total PageFile = " + mb(swap) + std::string(kCrLf);
    out += "Available PageFile = " + mb(swap_free) + std::string(kCrLf);
    out += "Total Virtual Memory = " + mb(virt) + std::string(kCrLf);
    // Available virtual memory never exceeds the total computed above.
    out += "Available Virtual Memory = " + mb(std::min(virt, ram_free + swap_free)) + std::string(kCrLf);
    out += "Total Memory = " + mb(ram + swap) + std::string(kCrLf);
    out += "Available Memory = " + mb(ram_free + swap_free) + std::string(kCrLf);
    // The percentage is truncated, and a zero RAM total gives 0 instead of dividing by zero.
    const auto pct = ram ? (ram_free * 100ULL) / ram : 0ULL;
    out += "Percentage Available RAM Memory Free = " + std::to_string(pct) + "%" + std::string(kCrLf);
  } else {
    out += "Memory Status: Could not obtain.\r\n";
  }
  return out;
}

std::string drive_lines(const std::string& folder) {
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) != 0) return "Drive Free Space: Could not obtain.\r\n";
  const unsigned long long size = static_cast<unsigned long long>(fs.f_blocks) * fs.f_frsize;
  // f_bavail is the count of blocks open to unprivileged processes, not every free block.
  const unsigned long long free = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
  return "Drive Size = " + mb(size) + std::string(kCrLf) + "Free Space = " + mb(free) + std::string(kCrLf);
}

std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  // An unreadable folder yields an empty list; the section heading is still written.
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  // readdir gives no set order, so names are sorted bytewise, placing uppercase before lowercase.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string build_log_header(Run& run) {
  std::string out;
  out += "LTC Version:  " + run.engine_version + "\r\n\r\n";
  out += "System Information:\r\n\r\n";
  out += system_lines();
  out += drive_lines(run.app_path);
  // No display is attached to the engine.
  out += "Screen resolution: 0 X 0\r\n\r\n";
  out += "Print Device: " + resolved_print_device(run) + "\r\n";
  out += "Print Device Resolution: Unknown\r\n";
  out += "Print Device Driver: Unknown\r\n";
  out += "Printers Available: \r\n";
  out += "Relay.ini contents: \r\n\r\n";
  // relay.ini is looked up case-insensitively in the relay folder. A missing or unreadable file
  // leaves this section empty.
  const auto relay = base::find_file_no_case(run.relay_path, "relay.ini");
  if (relay) {
    if (auto bytes = base::read_file(*relay)) {
      // CRLF is collapsed to LF first, then every LF is expanded. Mixed line endings thus all
      // become CRLF, without producing "\r\r\n".
      std::string text = base::replace_all(*bytes, "\r\n", "\n");
      out += base::replace_all(text, "\n", "\r\n");
      // A file without a final newline still ends its last line before the next section.
      if (!text.empty() && text.back() != '\n') out += "\r\n";
    }
  }
  out += "\r\n";
  out += "Application Folder: " + run.app_path + "\r\n\r\n";
  out += "Application Folder contents: \r\n";
  for (const auto& name : folder_entries(run.app_path)) out += name + "\r\n";
  out += "\r\n***** Begin Code Trace: *****\r\n\r\n";
  return out;
}

bool open_engine_log(Run& run) {
  // The header is rebuilt for each attempt, so a fallback log gets a complete header of its own.
  if (run.log.Init("Ostrel Calc Engine", run.error_log_path, build_log_header(run))) return true;
  const std::string fallback = run.relay_path + "LTC_Errors.log";
  // When the fallback path is the one that just failed, no second attempt is made.
  if (fallback == run.error_log_path) return false;
  if (!run.log.Init("Ostrel Calc Engine", fallback, build_log_header(run))) return false;
  // The path is updated only after the fallback opens, so run.error_log_path names the file
  // actually in use.
  run.error_log_path = fallback;
  return true;
}

}  // namespace ltc::shell
