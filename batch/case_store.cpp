#include "batch/case_store.h"

#include "base/text.h"

namespace ltc::batch {

std::string CaseStore::read(std::string_view path, std::string_view section, std::string_view key,
                            std::string_view fallback) {
  const auto it = files_.find(path);
  if (it == files_.end()) return std::string(fallback);
  auto value = it->second.get(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

void CaseStore::write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) {
  auto it = files_.find(path);
  if (it == files_.end()) it = files_.emplace(std::string(path), ini::IniDocument{}).first;
  it->second.set(section, key, value);
}

void CaseStore::delete_section(std::string_view path, std::string_view section) {
  if (const auto it = files_.find(path); it != files_.end()) it->second.erase_section(section);
}

void CaseStore::delete_key(std::string_view path, std::string_view section, std::string_view key) {
  if (const auto it = files_.find(path); it != files_.end()) it->second.erase_key(section, key);
}

std::vector<std::pair<std::string, std::string>> CaseStore::read_section(std::string_view path,
                                                                         std::string_view section) {
  const auto it = files_.find(path);
  if (it == files_.end()) return {};
  return it->second.section(section);
}

std::string CaseStore::read_failure(std::string_view path) {
  return files_.find(path) != files_.end() ? std::string() : std::string("No such file or directory");
}

bool CaseStore::remove(std::string_view path) {
  if (const auto it = files_.find(path); it != files_.end()) files_.erase(it);
  return true;
}

bool CaseStore::folder_exists(const std::string& folder) {
  std::string prefix = folder;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  for (const auto& [path, doc] : files_) {
    if (path.starts_with(prefix)) return true;
  }
  return false;
}

std::optional<std::string> CaseStore::find_file(std::string_view folder, std::string_view name) {
  std::string prefix(folder);
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  for (const auto& [path, doc] : files_) {
    if (path.size() == prefix.size() + name.size() && path.starts_with(prefix) &&
        base::iequals(std::string_view(path).substr(prefix.size()), name)) {
      return path;
    }
  }
  return std::nullopt;
}

void CaseStore::create(std::string_view path) { files_.try_emplace(std::string(path)); }

std::vector<Section> CaseStore::sections(std::string_view path) const {
  std::vector<Section> out;
  const auto it = files_.find(path);
  if (it == files_.end()) return out;
  // The document keeps lines, not a section list: the serialized text names
  // the sections in file order.
  const std::string text = it->second.serialize();
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = base::trim(line);
    start = end + 1;
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
    Section s;
    s.name = line.substr(1, line.size() - 2);
    s.keys = it->second.section(s.name);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace ltc::batch
