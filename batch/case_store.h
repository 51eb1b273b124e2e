// The files of one batch case, kept in memory: the case's relay.ini goes in,
// relay.upd, relay.out and LTC_CFG.ini come out, and nothing touches the disk.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/key_index.h"
#include "ini/ini_store.h"

namespace ltc::batch {

// One section of a file: its name and its keys in file order.
struct Section {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;
};

// One file of a case. Every line in it was written through the store, so
// it is kept as sections of keys and values rather than as text; a write
// whose line would read back otherwise than as written (a key with "=" or
// outer blanks, a section name with "]", ...) turns the file into the text
// document every other store keeps, and it stays so.
class CaseFile {
 public:
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  void set(std::string_view section, std::string_view key, std::string_view value);
  void erase_section(std::string_view section);
  void erase_key(std::string_view section, std::string_view key);
  std::vector<std::pair<std::string, std::string>> section(std::string_view name) const;
  // The same into `out`, whose strings keep the room they have.
  void section_into(std::string_view name, std::vector<std::pair<std::string, std::string>>& out) const;
  // Every section in file order into `out`, whose strings keep the room they
  // have; a section named `skipped` is left out.
  void sections_into(std::vector<Section>& out, std::string_view skipped = {}) const;
  // Empty again, its room kept for the next case.
  void clear();

 private:
  // A piece of the file's buffer.
  struct Span {
    std::size_t at = 0;
    std::size_t size = 0;
  };
  struct Entry {
    std::size_t part = 0;  // its section, by position in parts_
    Span key;
    Span value;  // as written: outer blanks and quotes are kept
  };
  // Spans always lie within the buffer.
  std::string_view view(Span span) const { return {buffer_.data() + span.at, span.size}; }
  // Appends a name, or a value with its line breaks as blanks.
  Span keep(std::string_view text, bool one_line = false);
  std::optional<std::size_t> part_of(std::string_view name) const;
  // Whether the key may be in the section: most keys a run asks for are
  // absent, and this answers for them without a search.
  static std::size_t signature(std::size_t part, std::string_view key);
  bool may_hold(std::size_t bit) const { return (seen_[bit / 64] >> (bit % 64) & 1) != 0; }
  bool may_hold(std::size_t part, std::string_view key) const { return may_hold(signature(part, key)); }
  void sign(std::size_t bit) { seen_[bit / 64] |= std::uint64_t{1} << (bit % 64); }
  // The entry of the key in the section, or entries_.size(), in the index
  // of a file of many keys (`hash` is key_hash(key)); the few entries of an
  // ordinary file are searched in place.
  std::size_t look_up(std::size_t part, std::string_view key, std::uint32_t hash) const;
  static std::uint32_t key_hash(std::string_view key);
  void rebuild_index();
  void to_text();

  // Every name and value written, those since replaced among them: a case's
  // files are small and short-lived, and one buffer saves an allocation per
  // key.
  std::string buffer_;
  std::vector<Span> parts_;              // section names in file order
  std::vector<Entry> entries_;           // keys in file order within each section
  std::array<std::uint64_t, 4> seen_{};  // signatures of the keys ever written
  // The entries by key (ignoring case), once the file holds more than a
  // search reads quickly; a case whose file had many keys leaves the next
  // case only the index's room.
  KeyIndex index_;
  bool indexed_ = false;
  std::optional<ini::IniDocument> text_;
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
  // No file left; the room of those there were is kept, so that a job that
  // runs case after case in one store does not allocate it again.
  void clear();
  // As read_section, and every section of a file in file order, into `out`
  // (see CaseFile::section_into); empty when the file is missing.
  void section_into(std::string_view path, std::string_view section,
                    std::vector<std::pair<std::string, std::string>>& out) const;
  void sections_into(std::string_view path, std::vector<Section>& out, std::string_view skipped = {}) const;

 private:
  struct File {
    std::string path;
    CaseFile file;
  };
  CaseFile* find(std::string_view path);
  const CaseFile* find(std::string_view path) const;
  CaseFile& add(std::string_view path);
  // A case has a handful of files. Those from used_ on are gone, kept for
  // their room.
  std::vector<File> files_;
  std::size_t used_ = 0;
  mutable std::size_t last_ = 0;  // the file found last
};

}  // namespace ltc::batch
