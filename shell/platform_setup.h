// The production platform: files on disk, messages on standard error, the
// settings from the environment.
#pragma once

#include <optional>
#include <string>

#include "messages/reporter.h"
#include "shell/run.h"

namespace ltc::shell {

// Prints "<title> <text>" to standard error, converted to UTF-8.
class StderrSink final : public messages::MessageSink {
 public:
  void show(const std::string& title, const std::string& text, messages::Severity severity) override;
};

// Settings from the environment: OSTREL_APP_DIR (else the executable's
// folder), OSTREL_SYSTEM_DIR, OSTREL_COMMON_FILES_DIR.
Settings settings_from_environment();

// Today's date: OSTREL_TODAY (yyyy-mm-dd or m/d/yyyy) when set, else the
// machine's date. nullopt, after a line on standard error naming the value,
// when OSTREL_TODAY is set but not such a date: a test that fixes the date
// must not run on the machine's.
std::optional<base::Date> today_from_environment();

}  // namespace ltc::shell
