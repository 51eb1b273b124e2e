// Private-profile files: the format every exchange and settings file uses.
// Section and key names compare ignoring case, a missing file reads as empty,
// and writing creates the file, the section and the key as needed. Values are
// Windows-1252 bytes, never re-encoded.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ltc::ini {

class IniStore {
 public:
  virtual ~IniStore() = default;
  // The value of the first matching key of the first matching section,
  // trimmed and without one enclosing pair of quotes; `fallback` when the
  // file, section or key is missing.
  virtual std::string read(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback) = 0;
  // Replaces the first matching key in place or adds it at the end of its
  // section; adds the section at the end of the file. A CR or LF in the
  // section, key or value is written as a blank: one entry, one line. Throws
  // PlatformError.
  virtual void write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) = 0;
  // Deletes every section of that name, or every line of that key in the
  // first section of that name; nothing when there is none.
  virtual void delete_section(std::string_view path, std::string_view section) = 0;
  virtual void delete_key(std::string_view path, std::string_view section, std::string_view key) = 0;
  // Why the file cannot be read ("No such file or directory", "Is a
  // directory", ...); empty when it can.
  virtual std::string read_failure(std::string_view path) = 0;
  // Key/value pairs of a section in file order (empty when missing).
  virtual std::vector<std::pair<std::string, std::string>> read_section(std::string_view path,
                                                                        std::string_view section) = 0;
  // Deletes the file; true when it does not exist afterwards. The file then
  // belongs to this store: it reads as empty, and a later write holds only
  // what was written through this store, never what another process wrote
  // there meanwhile.
  virtual bool remove(std::string_view path) = 0;
  // Makes every write visible in the files. Files are written atomically.
  virtual void flush() = 0;
  // Writes one file when it has unwritten changes. Throws PlatformError.
  virtual void flush_file(std::string_view path) = 0;
  // The files with unwritten changes, in path order.
  virtual std::vector<std::string> unsaved_files() const = 0;

  // Where the run looks for its folders and for files it finds by name
  // ignoring case; a store that keeps its files elsewhere than on disk
  // answers for them. By default, the disk.
  virtual bool folder_exists(const std::string& folder);
  // Why no file can be created in the folder; empty when one can.
  virtual std::string folder_write_failure(const std::string& folder);
  virtual std::optional<std::string> find_file(std::string_view folder, std::string_view name);
};

// What a line "key=value" gives as its value: trimmed of blanks and tabs,
// and without one enclosing pair of quotes.
std::string_view value_as_read(std::string_view written);

// Parsed content of one file, kept line by line so that lines the engine
// never touches (comments, other sections, unknown keys) survive a write
// byte for byte.
class IniDocument {
 public:
  // A UTF-8 byte-order mark at the start is skipped.
  static IniDocument parse(std::string_view bytes);
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  // CR and LF in the names and the value become blanks.
  void set(std::string_view section, std::string_view key, std::string_view value);
  void erase_section(std::string_view section);
  void erase_key(std::string_view section, std::string_view key);
  std::vector<std::pair<std::string, std::string>> section(std::string_view name) const;
  // CRLF line ends.
  std::string serialize() const;

 private:
  // Names compared ignoring ASCII case, looked up by string_view.
  struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
  };
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  // Where the first section of a name keeps each key, and where set()
  // adds one. Built at the first read after a change that moves lines;
  // set() keeps it when it only replaces a line or adds one at the end.
  struct SectionLines {
    std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> keys;
    std::size_t insert_at = 0;
  };
  using SectionIndex = std::unordered_map<std::string, SectionLines, NoCaseHash, NoCaseEqual>;
  const SectionIndex& index() const;
  // set() through the index; false when the change would move lines.
  bool set_indexed(const std::string& section, const std::string& key, std::string& entry);

  std::vector<std::string> lines_;
  // A cache of the lines, so a document is not shared between threads.
  mutable std::optional<SectionIndex> index_;
};

// Files on disk, cached for the run: a file is parsed once, reads and writes
// go to the cache, and flush() writes the changed files by temporary file and
// rename. The run flushes at its end and before another program may read.
// A file that is a symbolic link may be read through, but a change starts
// from an empty file that replaces the link: the target's contents are never
// copied.
class FileIniStore final : public IniStore {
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
  void flush() override;
  void flush_file(std::string_view path) override;
  std::vector<std::string> unsaved_files() const override;
  ~FileIniStore() override;

 private:
  struct Entry {
    IniDocument doc;
    bool dirty = false;
    bool linked = false;
  };
  Entry& load(std::string_view path);
  // The entry about to change; a linked file starts empty.
  Entry& change(std::string_view path);
  // The file a path names, its name matched ignoring case once per run.
  const std::string& real_path(std::string_view path);
  std::map<std::string, Entry, std::less<>> files_;
  std::map<std::string, std::string, std::less<>> resolved_;
};

// Value of a setting without a file: for tests and fakes.
class MemoryIniStore final : public IniStore {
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
  bool exists(std::string_view path) const;
  // Every folder can be written, unless writes fail.
  std::string folder_write_failure(const std::string&) override {
    return fail_writes ? "Read-only file system" : "";
  }
  // Injected failure: every write throws PlatformError while set.
  bool fail_writes = false;

 private:
  std::map<std::string, IniDocument, std::less<>> files_;
};

}  // namespace ltc::ini
