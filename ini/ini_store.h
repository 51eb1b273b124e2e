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
  // section; adds the section at the end of the file. Throws PlatformError.
  virtual void write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) = 0;
  // Key/value pairs of a section in file order (empty when missing).
  virtual std::vector<std::pair<std::string, std::string>> read_section(std::string_view path,
                                                                        std::string_view section) = 0;
  // Deletes the file; true when it does not exist afterwards.
  virtual bool remove(std::string_view path) = 0;
  // Makes every write visible in the files. Files are written atomically.
  virtual void flush() = 0;
};

// Parsed content of one file, kept line by line so that lines the engine
// never touches (comments, other sections, unknown keys) survive a write
// byte for byte.
class IniDocument {
 public:
  static IniDocument parse(std::string_view bytes);
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  void set(std::string_view section, std::string_view key, std::string_view value);
  std::vector<std::pair<std::string, std::string>> section(std::string_view name) const;
  // CRLF line ends.
  std::string serialize() const;

 private:
  std::vector<std::string> lines_;
};

// Files on disk, cached for the run: a file is parsed once, reads and writes
// go to the cache, and flush() writes the changed files by temporary file and
// rename. The run flushes at its end and before another program may read.
class FileIniStore final : public IniStore {
 public:
  std::string read(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view fallback) override;
  void write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) override;
  std::vector<std::pair<std::string, std::string>> read_section(std::string_view path,
                                                                std::string_view section) override;
  bool remove(std::string_view path) override;
  void flush() override;
  ~FileIniStore() override;

 private:
  struct Entry {
    IniDocument doc;
    bool dirty = false;
  };
  Entry& load(std::string_view path);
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
  std::vector<std::pair<std::string, std::string>> read_section(std::string_view path,
                                                                std::string_view section) override;
  bool remove(std::string_view path) override;
  void flush() override {}
  bool exists(std::string_view path) const;
  // Injected failure: every write throws PlatformError while set.
  bool fail_writes = false;

 private:
  std::map<std::string, IniDocument, std::less<>> files_;
};

}  // namespace ltc::ini
