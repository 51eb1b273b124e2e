/*
 * Builds the test reporter with a log clock fixed at zero seconds and under_host set, and flattens
 * its recorded errors into strings that tests compare.
 */
#include "testsupport/messages_fixture.h"

namespace ltc::testsupport {

TestReporter::TestReporter() : log([] { return base::DateTime{std::chrono::seconds{0}}; }), reporter(sink, log) {
  reporter.flags.under_host = true;
}

std::vector<std::string> TestReporter::messages() const {
  std::vector<std::string> out;
  for (const auto& e : reporter.errors.items()) {
    out.push_back(std::to_string(messages::severity_number(e.severity)) + "|" + e.field + "|" + e.description);
  }
  return out;
}

}  // namespace ltc::testsupport
