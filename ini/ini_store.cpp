#include "ini/ini_store.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"

namespace ltc::ini {
namespace {

std::string_view trim_view(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// "[name]" lines; the name is what stands between the brackets, trimmed.
std::optional<std::string_view> section_name(std::string_view line) {
  const auto t = trim_view(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const auto close = t.find(']');
  return trim_view(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> key_line(std::string_view line) {
  const auto t = trim_view(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  auto value = trim_view(t.substr(eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return KeyLine{trim_view(t.substr(0, eq)), value};
}

// Resolves the file name ignoring case, as the old file system did.
std::string resolve(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return base::path_no_case("./", path);
  return base::path_no_case(path.substr(0, slash + 1), path.substr(slash + 1));
}

}  // namespace

IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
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

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
  bool in_section = false;
  bool seen_section = false;
  for (const auto& line : lines_) {
    if (auto name = section_name(line)) {
      // Only the first section of a name counts.
      if (in_section) return std::nullopt;
      in_section = !seen_section && base::iequals(*name, section);
      seen_section = seen_section || in_section;
      continue;
    }
    if (!in_section) continue;
    if (auto kv = key_line(line); kv && base::iequals(kv->key, key)) return std::string(kv->value);
  }
  return std::nullopt;
}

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

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string entry = std::string(key) + "=" + std::string(value);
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
  lines_.push_back("[" + std::string(section) + "]");
  lines_.push_back(std::move(entry));
}

std::string IniDocument::serialize() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return out;
}

FileIniStore::~FileIniStore() {
  try {
    flush();
  } catch (const base::PlatformError&) {
    // The run already wrote what it could; a destructor must not throw.
  }
}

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
  if (auto bytes = base::read_file(real)) entry.doc = IniDocument::parse(*bytes);
  return files_.emplace(real, std::move(entry)).first->second;
}

std::string FileIniStore::read(std::string_view path, std::string_view section, std::string_view key,
                               std::string_view fallback) {
  auto value = load(path).doc.get(section, key);
  return value ? *value : std::string(fallback);
}

void FileIniStore::write(std::string_view path, std::string_view section, std::string_view key,
                         std::string_view value) {
  auto& entry = load(path);
  entry.doc.set(section, key, value);
  entry.dirty = true;
}

std::vector<std::pair<std::string, std::string>> FileIniStore::read_section(std::string_view path,
                                                                            std::string_view section) {
  return load(path).doc.section(section);
}

bool FileIniStore::remove(std::string_view path) {
  const std::string real = real_path(path);
  files_.erase(real);
  std::erase_if(resolved_, [&real](const auto& entry) { return entry.second == real; });
  return base::remove_file(real);
}

void FileIniStore::flush() {
  for (auto& [path, entry] : files_) {
    if (!entry.dirty) continue;
    base::write_file_atomic(path, entry.doc.serialize());
    entry.dirty = false;
  }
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
  if (fail_writes) throw base::PlatformError("The file " + std::string(path) + " cannot be written.");
  auto it = files_.find(path);
  if (it == files_.end()) it = files_.emplace(std::string(path), IniDocument{}).first;
  it->second.set(section, key, value);
}

std::vector<std::pair<std::string, std::string>> MemoryIniStore::read_section(std::string_view path,
                                                                              std::string_view section) {
  auto it = files_.find(path);
  return it == files_.end() ? std::vector<std::pair<std::string, std::string>>{} : it->second.section(section);
}

bool MemoryIniStore::remove(std::string_view path) {
  auto it = files_.find(path);
  if (it != files_.end()) files_.erase(it);
  return true;
}

bool MemoryIniStore::exists(std::string_view path) const { return files_.find(path) != files_.end(); }

}  // namespace ltc::ini
