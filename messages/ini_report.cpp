/*
 * Wraps INI reads and writes so that a platform failure becomes a severity-3 message through the
 * Reporter instead of an escaping PlatformError.
 */
#include "messages/ini_report.h"

#include "base/errors.h"
#include "ini/ini_file.h"

namespace ltc::messages {

std::string ReadINI(Reporter& reporter, ini::IniStore& store, std::string_view section, std::string_view key,
                    std::string_view path, std::string_view kind, std::optional<std::string_view> fallback) {
  try {
    return ini::read_ini_value(store, section, key, path, kind, fallback);
  } catch (const base::PlatformError& e) {
    Message m;
    m.module = "mINI";
    m.routine = "Function ReadINI";
    m.text = "Error reading plan information from input file: 53 " + std::string(e.what());
    m.severity = kUnexpected;
    m.number = 53;
    // report_message records the message and then calls end_run, which throws, so the failure
    // unwinds the run.
    reporter.report_message(m);
  }
  return {};
}

bool WriteINI(Reporter& reporter, ini::IniStore& store, std::string_view section, std::string_view key,
              std::string_view value, std::string_view path) {
  try {
    store.write(path, section, key, value);
    return true;
  } catch (const base::PlatformError&) {
    // Goes through report, which for severity 3 also ends the run by throwing.
    reporter.report("mINI", "Function WriteINI",
                    "Error writing " + std::string(value) + " to Keyword " + std::string(key) + " in Relay file",
                    kUnexpected);
  }
  return false;
}

}  // namespace ltc::messages
