/*
 * Production platform pieces taken from the process environment: a message sink that writes to
 * standard error, settings from OSTREL_* variables, and today's date. An unset variable and an
 * empty one are treated alike.
 */
#include "shell/platform_setup.h"

#include <cstdio>
#include <cstdlib>

#include "base/cp1252.h"
#include "base/datetime.h"
#include "base/files.h"

namespace ltc::shell {
namespace {

// An unset variable yields an empty string.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

void StderrSink::show(const std::string& title, const std::string& text, messages::Severity) {
  // Severity is ignored, and title and text are converted from CP1252.
  const std::string line = base::cp1252_to_utf8(title) + " " + base::cp1252_to_utf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

Settings settings_from_environment() {
  Settings s;
  s.app_path = env("OSTREL_APP_DIR");
  if (s.app_path.empty()) s.app_path = base::executable_folder();
  // A trailing slash is ensured so file names can be appended directly; "/opt/ltc" becomes
  // "/opt/ltc/".
  if (s.app_path.back() != '/') s.app_path += '/';
  if (auto v = env("OSTREL_SYSTEM_DIR"); !v.empty()) s.system_settings_dir = v;
  if (auto v = env("OSTREL_COMMON_FILES_DIR"); !v.empty()) s.common_files_dir = v;
  s.client_file = env("OSTREL_CLIENT_FILE");
  s.document_copy = env("OSTREL_DOCUMENT_COPY");
  s.proposal_text = env("OSTREL_PROPOSAL_TEXT");
  return s;
}

std::optional<base::Date> today_from_environment() {
  if (auto v = env("OSTREL_TODAY"); !v.empty()) {
    if (auto day = base::ParseDate(v)) return *day;
    const std::string line =
        "ostrel: OSTREL_TODAY=\"" + v + "\" is not a date (yyyy-mm-dd or m/d/yyyy); nothing was run.\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return std::nullopt;
  }
  const auto now = base::LocalNow();
  // The current local time is truncated to whole days.
  return base::Date{std::chrono::floor<std::chrono::days>(now).time_since_epoch()};
}

}  // namespace ltc::shell
