// Failure types shared by every layer.
#pragma once

#include <stdexcept>
#include <string>

namespace ltc::base {

// A platform layer (files, database, printing, rendering) failed; the text is
// a plain sentence fit for a message.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A run-time failure with the old runtime's error number (5 invalid call,
// 6 overflow, 9 subscript out of range, 11 division by zero, 13 type
// mismatch, 53 file not found, 3061/3078 database errors), so messages and
// the log keep the numbers the support staff know.
class VbError : public std::runtime_error {
 public:
  VbError(int number, std::string source, const std::string& description)
      : std::runtime_error(description), number_(number), source_(std::move(source)) {}
  int number() const { return number_; }
  const std::string& source() const { return source_; }

 private:
  int number_;
  std::string source_;
};

}  // namespace ltc::base
