/*
 * Keeps private-profile files as lists of lines and edits them in place, so untouched lines are
 * written back unchanged. IniDocument parses bytes into lines and answers reads through a lazily
 * built index of the first section of each name and the first line of each key in it. Edits go
 * through that index, or, when a change would shift lines, through a full scan that drops the
 * index. FileIniStore caches one document per resolved file path, marks changed ones dirty and
 * writes them out on flush or on destruction. MemoryIniStore keeps documents in a map with no file
 * behind them and can be made to fail every write.
 */
#include "ini/ini_store.h"

#include <sys/stat.h>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"

namespace ltc::ini {
namespace {

// Blanks and tabs off both ends, a byte at a time: most values have none.
std::string_view trim_view(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// E.g. `  'abc'  ` gives abc, while `"x` stays `"x`: both ends must hold the same quote and the
// value must be at least two bytes long.
std::string_view value_as_read(std::string_view written) {
  auto value = trim_view(written);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

namespace {

// "[name]" lines; the name is what stands between the brackets, trimmed.
std::optional<std::string_view> section_name(std::string_view line) {
  const auto t = trim_view(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const auto close = t.find(']');
  // Any trimmed line starting with "[" counts, even "[a]=b". Without a closing bracket the rest of
  // the line is the name, e.g. "[ Main" gives "Main".
  return trim_view(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// Comment lines (";" first) and lines without "=" are not keys. The split is at the first "=", so
// "a=b=c" is key "a" with value "b=c".
std::optional<KeyLine> key_line(std::string_view line) {
  const auto t = trim_view(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trim_view(t.substr(0, eq)), value_as_read(t.substr(eq + 1))};
}

// A line break inside a name or value would start a line of its own, which a
// reader takes for another key or section.
std::string one_line(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

bool is_link(const std::string& path) {
  struct stat st {};
  // lstat looks at the path itself, not at what a link points to.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Resolves the file name ignoring case, as the old file system did.
std::string resolve(std::string_view path) {
  const auto slash = path.rfind('/');
  // A bare name is looked up in the current folder.
  if (slash == std::string_view::npos) return base::path_no_case("./", path);
  return base::path_no_case(path.substr(0, slash + 1), path.substr(slash + 1));
}

}  // namespace

bool IniStore::folder_exists(const std::string& folder) { return base::folder_exists(folder); }

std::string IniStore::folder_write_failure(const std::string& folder) { return base::folder_write_failure(folder); }

std::optional<std::string> IniStore::find_file(std::string_view folder, std::string_view name) {
  return base::find_file_no_case(folder, name);
}

// Splits at LF and drops one CR before it, so CRLF and LF files give the same lines. A final line
// break adds no empty line, e.g. "a\r\nb\r\n" gives "a" and "b"; empty bytes give no lines.
IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  // Every mark at the start goes: one left behind would be dropped by the
  // next read of the file as written, and the file would change under it.
  while (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    auto end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    auto line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    doc.lines_.emplace_back(line);
    pos = end + 1;
  }
  return doc;
}

std::size_t IniDocument::NoCaseHash::operator()(std::string_view text) const { return base::ihash(text); }

bool IniDocument::NoCaseEqual::operator()(std::string_view a, std::string_view b) const { return base::iequals(a, b); }

const IniDocument::SectionIndex& IniDocument::index() const {
  if (index_) return *index_;
  SectionIndex index;
  // Only the first section of a name counts, and in it the first line of a
  // key.
  SectionLines* section = nullptr;
  // A later section of a repeated name leaves section null, so its lines are neither indexed nor
  // an insert point. insert_at ends just past the section's last non-blank line, or just past its
  // header when it has none.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (auto name = section_name(lines_[i])) {
      const auto [at, added] = index.try_emplace(std::string(*name));
      section = added ? &at->second : nullptr;
      if (section != nullptr) section->insert_at = i + 1;
      continue;
    }
    if (section == nullptr || trim_view(lines_[i]).empty()) continue;
    section->insert_at = i + 1;
    if (auto kv = key_line(lines_[i])) section->keys.try_emplace(std::string(kv->key), i);
  }
  return index_.emplace(std::move(index));
}

bool IniDocument::set_indexed(const std::string& section, const std::string& key, std::string& entry) {
  // The line must read back as the key it was written for.
  const auto written = key_line(entry);
  // Rejects an entry whose key reads back differently, e.g. key "a=b" gives "a=b=v", read as key
  // "a", or one that parses as a section header. The full scan in set() handles those.
  if (!written || !base::iequals(written->key, key) || section_name(entry)) return false;
  index();
  auto found = index_->find(section);
  if (found == index_->end()) {
    // A new section goes at the end, after any blank lines there go.
    std::string header = "[" + section + "]";
    // A name holding "]" or edge blanks would not read back as itself.
    if (const auto name = section_name(header); !name || *name != section) return false;
    while (!lines_.empty() && trim_view(lines_.back()).empty()) lines_.pop_back();
    lines_.push_back(std::move(header));
    SectionLines& added = (*index_)[section];
    // The line number is taken before the push, so it is the index the entry lands at.
    added.keys.try_emplace(std::string(written->key), lines_.size());
    lines_.push_back(std::move(entry));
    added.insert_at = lines_.size();
    return true;
  }
  SectionLines& lines = found->second;
  if (const auto at = lines.keys.find(key); at != lines.keys.end()) {
    lines_[at->second] = std::move(entry);
    return true;
  }
  // Appending keeps the index valid only when the section's insert point is the end of the file.
  // Inserting elsewhere would shift the stored line numbers of every later key.
  if (lines.insert_at != lines_.size()) return false;
  lines.keys.try_emplace(std::string(written->key), lines_.size());
  lines_.push_back(std::move(entry));
  lines.insert_at = lines_.size();
  return true;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
  const auto& sections = index();
  const auto found = sections.find(section);
  if (found == sections.end()) return std::nullopt;
  const auto line = found->second.keys.find(key);
  if (line == found->second.keys.end()) return std::nullopt;
  // Indexed lines are key lines, and set_indexed only replaces one with an entry that reads back
  // as its key, so key_line yields a value here.
  return std::string(key_line(lines_[line->second])->value);
}

// Pairs come from the first section of the name only; the loop stops at the next header, even one
// with the same name.
std::vector<std::pair<std::string, std::string>> IniDocument::section(std::string_view name) const {
  std::vector<std::pair<std::string, std::string>> out;
  bool in_section = false;
  for (const auto& line : lines_) {
    if (auto s = section_name(line)) {
      if (in_section) break;
      in_section = base::iequals(*s, name);
      continue;
    }
    if (!in_section) continue;
    if (auto kv = key_line(line)) out.emplace_back(kv->key, kv->value);
  }
  return out;
}

void IniDocument::set(std::string_view section_in, std::string_view key_in, std::string_view value) {
  const std::string section = one_line(section_in);
  const std::string key = one_line(key_in);
  std::string entry = key + "=" + one_line(value);
  if (set_indexed(section, key, entry)) return;
  // The full scan edits by position, so the index is dropped. It matches the first section of the
  // name and the first key line in it, and inserts after its last non-blank line, so blank lines
  // at its end stay below the new key.
  index_.reset();
  std::size_t i = 0;
  while (i < lines_.size()) {
    auto name = section_name(lines_[i]);
    ++i;
    if (!name || !base::iequals(*name, section)) continue;
    std::size_t insert_at = i;
    for (; i < lines_.size() && !section_name(lines_[i]); ++i) {
      auto kv = key_line(lines_[i]);
      if (kv && base::iequals(kv->key, key)) {
        lines_[i] = std::move(entry);
        return;
      }
      if (!trim_view(lines_[i]).empty()) insert_at = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(entry));
    return;
  }
  while (!lines_.empty() && trim_view(lines_.back()).empty()) lines_.pop_back();
  lines_.push_back("[" + section + "]");
  lines_.push_back(std::move(entry));
}

// Drops every section of the name, from its header up to the next header; lines before the first
// header are kept.
void IniDocument::erase_section(std::string_view section) {
  index_.reset();
  std::vector<std::string> kept;
  bool dropping = false;
  for (auto& line : lines_) {
    if (auto name = section_name(line)) dropping = base::iequals(*name, section);
    if (!dropping) kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
}

void IniDocument::erase_key(std::string_view section, std::string_view key) {
  index_.reset();
  bool in_section = false;
  bool seen_section = false;
  std::vector<std::string> kept;
  for (auto& line : lines_) {
    if (auto name = section_name(line)) {
      // seen_section keeps later sections of the same name out, so only the first is searched.
      in_section = !seen_section && base::iequals(*name, section);
      seen_section = seen_section || in_section;
    } else if (in_section) {
      if (auto kv = key_line(line); kv && base::iequals(kv->key, key)) continue;
    }
    kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
}

// Each line, the last included, ends in CRLF; an empty document gives an empty string.
std::string IniDocument::serialize() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// Writes every dirty file. A PlatformError on one file is swallowed, so the remaining files are
// still tried.
FileIniStore::~FileIniStore() {
  for (const auto& path : unsaved_files()) {
    try {
      flush_file(path);
    } catch (const base::PlatformError&) {
      // The run already reported what it could not write; a destructor must
      // not throw.
    }
  }
}

// Keyed by the path as given, so each spelling is resolved once. Spellings that resolve to the
// same file share one entry in files_.
const std::string& FileIniStore::real_path(std::string_view path) {
  auto known = resolved_.find(path);
  if (known == resolved_.end()) known = resolved_.emplace(std::string(path), resolve(path)).first;
  return known->second;
}

FileIniStore::Entry& FileIniStore::load(std::string_view path) {
  const std::string& real = real_path(path);
  auto it = files_.find(real);
  if (it != files_.end()) return it->second;
  Entry entry;
  entry.linked = is_link(real);
  // A file that cannot be read gives an empty document, so a missing file reads as empty.
  if (auto bytes = base::read_file(real)) entry.doc = IniDocument::parse(*bytes);
  return files_.emplace(real, std::move(entry)).first->second;
}

FileIniStore::Entry& FileIniStore::change(std::string_view path) {
  auto& entry = load(path);
  // A link's parsed contents are dropped, so the change starts from an empty file and the atomic
  // write then replaces the link.
  if (entry.linked) {
    entry.doc = IniDocument{};
    entry.linked = false;
  }
  entry.dirty = true;
  return entry;
}

std::string FileIniStore::read(std::string_view path, std::string_view section, std::string_view key,
                               std::string_view fallback) {
  auto value = load(path).doc.get(section, key);
  return value ? *value : std::string(fallback);
}

void FileIniStore::write(std::string_view path, std::string_view section, std::string_view key,
                         std::string_view value) {
  change(path).doc.set(section, key, value);
}

void FileIniStore::delete_section(std::string_view path, std::string_view section) {
  change(path).doc.erase_section(section);
}

void FileIniStore::delete_key(std::string_view path, std::string_view section, std::string_view key) {
  change(path).doc.erase_key(section, key);
}

std::vector<std::pair<std::string, std::string>> FileIniStore::read_section(std::string_view path,
                                                                            std::string_view section) {
  return load(path).doc.section(section);
}

std::string FileIniStore::read_failure(std::string_view path) { return base::read_failure(real_path(path)); }

bool FileIniStore::remove(std::string_view path) {
  const std::string real = real_path(path);
  files_.erase(real);
  // Every spelling that resolved to this file is forgotten, so no later lookup reuses the old
  // resolution.
  std::erase_if(resolved_, [&real](const auto& entry) { return entry.second == real; });
  const bool gone = base::remove_file(real);
  // From now on the file is this run's alone: an empty entry that is never
  // read from disk again, so a file another process writes meanwhile is
  // replaced by this run's content, not merged into it.
  const std::string own(path);
  // Mapping the path to itself skips the case-insensitive lookup, and the clean empty entry keeps
  // load() from reading the disk again.
  resolved_[own] = own;
  files_[own] = Entry{};
  return gone;
}

void FileIniStore::flush() {
  for (const auto& path : unsaved_files()) flush_file(path);
}

void FileIniStore::flush_file(std::string_view path) {
  auto it = files_.find(real_path(path));
  if (it == files_.end() || !it->second.dirty) return;
  base::write_file_atomic(it->first, it->second.doc.serialize());
  // Cleared only after the write returns, so a throwing write leaves the file dirty for a later
  // flush.
  it->second.dirty = false;
}

// files_ is an ordered map, so paths come out sorted.
std::vector<std::string> FileIniStore::unsaved_files() const {
  std::vector<std::string> out;
  for (const auto& [path, entry] : files_) {
    if (entry.dirty) out.push_back(path);
  }
  return out;
}

std::string MemoryIniStore::read(std::string_view path, std::string_view section, std::string_view key,
                                 std::string_view fallback) {
  auto it = files_.find(path);
  if (it == files_.end()) return std::string(fallback);
  auto value = it->second.get(section, key);
  return value ? *value : std::string(fallback);
}

void MemoryIniStore::write(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view value) {
  // The check comes before any change, so a failing write leaves the document as it was.
  if (fail_writes) throw base::PlatformError("The file " + std::string(path) + " cannot be written.");
  auto it = files_.find(path);
  if (it == files_.end()) it = files_.emplace(std::string(path), IniDocument{}).first;
  it->second.set(section, key, value);
}

void MemoryIniStore::delete_section(std::string_view path, std::string_view section) {
  if (fail_writes) throw base::PlatformError("The file " + std::string(path) + " cannot be written.");
  if (auto it = files_.find(path); it != files_.end()) it->second.erase_section(section);
}

void MemoryIniStore::delete_key(std::string_view path, std::string_view section, std::string_view key) {
  if (fail_writes) throw base::PlatformError("The file " + std::string(path) + " cannot be written.");
  if (auto it = files_.find(path); it != files_.end()) it->second.erase_key(section, key);
}

std::vector<std::pair<std::string, std::string>> MemoryIniStore::read_section(std::string_view path,
                                                                              std::string_view section) {
  auto it = files_.find(path);
  return it == files_.end() ? std::vector<std::pair<std::string, std::string>>{} : it->second.section(section);
}

bool MemoryIniStore::remove(std::string_view path) {
  auto it = files_.find(path);
  if (it != files_.end()) files_.erase(it);
  // After the erase the path is absent either way, so the result is always true.
  return true;
}

std::string MemoryIniStore::read_failure(std::string_view path) {
  return exists(path) ? std::string() : std::string("No such file or directory");
}

bool MemoryIniStore::exists(std::string_view path) const { return files_.find(path) != files_.end(); }

}  // namespace ltc::ini
