// The files of one batch case, kept in memory: the case's relay.ini goes in,
// relay.upd, relay.out and LTC_CFG.ini come out, and nothing touches the disk.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ini/ini_store.h"

namespace ltc::batch {

// One section of a file: its name and its keys in file order.
struct Section {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;
};

class CaseStore final : public ini::IniStore {
 public:
  std::string read(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view fallback) override;
  void write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) override;
  void delete_section(std::string_view path, std::string_view section) override;
  void delete_key(std::string_view path, std::string_view section, std::string_view key) override;
  std::vector<std::pair<std::string, std::string>> read_section(std::string_view path,
                                                                std::string_view section) override;
  std::string read_failure(std::string_view path) override;
  bool remove(std::string_view path) override;
  void flush() override {}
  void flush_file(std::string_view) override {}
  std::vector<std::string> unsaved_files() const override { return {}; }

  // Only the case's own files are there: a folder holds them, and a file
  // is found among them.
  bool folder_exists(const std::string& folder) override;
  std::optional<std::string> find_file(std::string_view folder, std::string_view name) override;

  // An empty file, as an empty relay.ini is still a case file.
  void create(std::string_view path);
  // Every section of a file in file order; empty when the file is missing.
  std::vector<Section> sections(std::string_view path) const;

 private:
  std::map<std::string, ini::IniDocument, std::less<>> files_;
};

}  // namespace ltc::batch
