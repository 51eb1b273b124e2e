// Saved cases: one folder per plain name under the library folder, holding
// the case's relay.ini and the answer of its last run (relay.out, relay.upd).
// An entry that is a symbolic link, or anything but a folder or a plain
// file, is no saved case: never listed, read or written through.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/answer.h"

namespace ltc::workbench {

class CaseLibrary {
 public:
  explicit CaseLibrary(std::string folder) : folder_(std::move(folder)) {}

  // Names are checked with valid_case_name: false (nothing written) for any
  // other, and for a name whose entry is a link or not a folder. Saving
  // again replaces the case; an empty answer keeps none. Throws when a file
  // cannot be written.
  bool save(const std::string& name, const std::string& relay_ini, const std::string& relay_out,
            const std::string& relay_upd);
  // Saved names in byte order.
  std::vector<std::string> names() const;
  // The saved relay.ini bytes; empty for an unknown or invalid name.
  std::optional<std::string> relay_ini(const std::string& name) const;
  std::optional<Answer> answer(const std::string& name) const;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace ltc::workbench
