// A reporter for tests: runs as under the host (messages are collected, not
// shown), with a fixed clock and no log file.
#pragma once

#include <string>
#include <vector>

#include "messages/reporter.h"

namespace ltc::testsupport {

// Keeps what a stand-alone run would have shown.
class CollectingSink final : public messages::MessageSink {
 public:
  struct Shown {
    std::string title;
    std::string text;
    messages::Severity severity;
  };
  void show(const std::string& title, const std::string& text, messages::Severity severity) override {
    shown.push_back({title, text, severity});
  }
  std::vector<Shown> shown;
};

struct TestReporter {
  TestReporter();
  CollectingSink sink;
  messages::LogWriter log;
  messages::Reporter reporter;

  // "<severity>|<field>|<text>" of every recorded message, in order.
  std::vector<std::string> messages() const;
};

}  // namespace ltc::testsupport
