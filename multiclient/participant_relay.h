// The relay as one participant of an employer case sees it. The host sends
// each participant field as a matrix (one item per participant); the case
// readers read plain keys. The relay section is read once per run; each
// participant then gets a small set of values that stand in front of the
// relay file: item n of every matrix and, for designs B and C, the design
// keys taken from their ".2M" / ".3M" twins.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hostmap/case_context.h"
#include "ini/ini_store.h"
#include "multiclient/design_keys.h"

namespace ltc::multiclient {

// Key (upper case) to value.
using RelayValues = std::map<std::string, std::string, std::less<>>;

class ParticipantValues {
 public:
  // The pairs of section "Identifiers" of the relay file, in file order.
  explicit ParticipantValues(const std::vector<std::pair<std::string, std::string>>& section);

  // What participant `n` (from 1) reads in `design`, where it differs from
  // the relay file. A participant beyond a matrix's items reads it empty.
  RelayValues values_of(int n, Design design) const;
  // True for a key (any case) whose value holds one item per participant.
  bool is_matrix(std::string_view key) const;
  // What participant n reads under `key` (any case) in design A: its item of
  // a matrix, or the value all participants share; empty when absent.
  std::string value_of(std::string_view key, int n) const;

 private:
  // The item of `key` (upper case) for participant n; nullopt when absent.
  std::optional<std::string> item(std::string_view key, int n) const;

  RelayValues plain_;
  std::map<std::string, std::vector<std::string>, std::less<>> matrices_;
};

// A store that answers reads of section "Identifiers" of one file from the
// participant's values and passes everything else to the run's store.
class ParticipantStore final : public ini::IniStore {
 public:
  ParticipantStore(ini::IniStore& base, std::string relay_file, RelayValues values)
      : base_(base), relay_file_(std::move(relay_file)), values_(std::move(values)) {}

  std::string read(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view fallback) override;
  void write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) override {
    base_.write(path, section, key, value);
  }
  void delete_section(std::string_view path, std::string_view section) override { base_.delete_section(path, section); }
  void delete_key(std::string_view path, std::string_view section, std::string_view key) override {
    base_.delete_key(path, section, key);
  }
  std::string read_failure(std::string_view path) override { return base_.read_failure(path); }
  std::vector<std::pair<std::string, std::string>> read_section(std::string_view path,
                                                                std::string_view section) override;
  bool remove(std::string_view path) override { return base_.remove(path); }
  void flush() override { base_.flush(); }
  void flush_file(std::string_view path) override { base_.flush_file(path); }
  std::vector<std::string> unsaved_files() const override { return base_.unsaved_files(); }
  bool folder_exists(const std::string& folder) override { return base_.folder_exists(folder); }
  std::optional<std::string> find_file(std::string_view folder, std::string_view name) override {
    return base_.find_file(folder, name);
  }

 private:
  bool is_relay_section(std::string_view path, std::string_view section) const;
  ini::IniStore& base_;
  std::string relay_file_;
  RelayValues values_;
};

// Reads a participant's insureds with the policy-tab rules from the
// participant's view of the relay (FillClientFromVTMultiClient); the benefit
// and period messages of a participant do not name the insured.
void install_participant_reader(hostmap::CaseContext& ctx);

}  // namespace ltc::multiclient
