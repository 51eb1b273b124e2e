#include "batch/case_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "base/text.h"

namespace ltc::batch {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool has_outer_blank(std::string_view text) { return is_blank(text.front()) || is_blank(text.back()); }

std::uint64_t word_at(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether a word holds the byte `c`: a byte of the word equal to it is a
// zero byte of the word's exclusive or with it.
bool word_holds(std::uint64_t word, unsigned char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const std::uint64_t x = word ^ (kOnes * c);
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// Whether the text holds any of the bytes. A case's names and values are
// checked at every write, so they are read eight bytes at a time, the last
// word overlapping the one before.
template <unsigned char... Bytes>
bool holds_any(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 8) {
    for (const char c : text) {
      if (((c == static_cast<char>(Bytes)) || ...)) return true;
    }
    return false;
  }
  for (std::size_t i = 0; i + 8 < n; i += 8) {
    const std::uint64_t word = word_at(text.data() + i);
    if ((word_holds(word, Bytes) || ...)) return true;
  }
  const std::uint64_t last = word_at(text.data() + n - 8);
  return (word_holds(last, Bytes) || ...);
}

// A key ends at "=", a section name at "]", and either at a line break.
bool holds_stop_of_key(std::string_view key) { return holds_any<'=', '\r', '\n'>(key); }
bool holds_stop_of_section(std::string_view name) { return holds_any<']', '\r', '\n'>(name); }

// A key whose line "key=value" reads back as that key, whatever the value.
bool plain_key(std::string_view key) {
  return !key.empty() && !has_outer_blank(key) && key.front() != ';' && key.front() != '[' && !holds_stop_of_key(key);
}

// A name whose line "[name]" reads back as that name.
bool plain_section(std::string_view name) {
  return !name.empty() && !has_outer_blank(name) && !holds_stop_of_section(name);
}

// Whether two texts are spelt alike byte for byte. A case's names and paths
// are short: two words that overlap settle those of eight to sixteen bytes.
bool same_bytes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8 && n <= 16) {
    return word_at(a.data()) == word_at(b.data()) && word_at(a.data() + n - 8) == word_at(b.data() + n - 8);
  }
  return a == b;
}

// Most keys differ in length and most that do not are spelt alike; the
// comparison ignoring case is left for the others.
bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (same_bytes(a, b) || base::iequals(a, b));
}

}  // namespace

CaseFile::Span CaseFile::keep(std::string_view text, bool one_line) {
  const Span span{buffer_.size(), text.size()};
  buffer_.append(text);
  if (one_line && holds_any<'\r', '\n'>(text)) {
    for (std::size_t i = span.at; i < buffer_.size(); ++i) {
      if (buffer_[i] == '\r' || buffer_[i] == '\n') buffer_[i] = ' ';
    }
  }
  return span;
}

std::optional<std::size_t> CaseFile::part_of(std::string_view name) const {
  for (std::size_t p = 0; p < parts_.size(); ++p) {
    if (same_name(view(parts_[p]), name)) return p;
  }
  return std::nullopt;
}

std::size_t CaseFile::signature(std::size_t part, std::string_view key) {
  if (key.empty()) return part % 256;
  // Keys that compare equal ignoring case sign alike: an ASCII byte with its
  // case bit set (a letter and its upper case are one), every other byte as
  // one.
  const auto folded = [](char c) -> std::size_t {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 ? (b | 0x20u) : 0;
  };
  return (part * 7 + key.size() * 13 + folded(key.back()) * 3 + folded(key[key.size() / 2])) % 256;
}

std::uint32_t CaseFile::key_hash(std::string_view key) { return static_cast<std::uint32_t>(base::ihash(key)); }

std::size_t CaseFile::look_up(std::size_t part, std::string_view key, std::uint32_t hash) const {
  const std::size_t i = index_.find(hash, [&](std::size_t at) {
    const Entry& e = entries_[at];
    return e.part == part && same_name(view(e.key), key);
  });
  return i == KeyIndex::npos ? entries_.size() : i;
}

void CaseFile::rebuild_index() {
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.add(i, key_hash(view(entries_[i].key)));
  indexed_ = true;
}

std::optional<std::string> CaseFile::get(std::string_view section, std::string_view key) const {
  if (text_) return text_->get(section, key);
  const auto part = part_of(section);
  if (!part || !may_hold(*part, key)) return std::nullopt;
  if (indexed_) {
    const std::size_t i = look_up(*part, key, key_hash(key));
    if (i == entries_.size()) return std::nullopt;
    return std::string(ini::value_as_read(view(entries_[i].value)));
  }
  for (const Entry& e : entries_) {
    if (e.part == *part && e.key.size == key.size() && same_name(view(e.key), key)) {
      return std::string(ini::value_as_read(view(e.value)));
    }
  }
  return std::nullopt;
}

void CaseFile::set(std::string_view section, std::string_view key, std::string_view value) {
  std::optional<std::size_t> part;
  if (!text_) {
    // A section found is named as plainly as the one it matches.
    part = part_of(section);
    if (!plain_key(key) || (!part && !plain_section(section))) to_text();
  }
  if (text_) {
    text_->set(section, key, value);
    return;
  }
  if (!part) {
    if (parts_.empty()) {
      // A case's files hold a few sections of a few keys each.
      buffer_.reserve(1024);
      parts_.reserve(8);
      entries_.reserve(32);
    }
    part = parts_.size();
    parts_.push_back(keep(section));
  }
  const std::size_t bit = signature(*part, key);
  const std::uint32_t hash = indexed_ ? key_hash(key) : 0;
  if (may_hold(bit)) {
    Entry* found = nullptr;
    if (indexed_) {
      const std::size_t i = look_up(*part, key, hash);
      if (i < entries_.size()) found = &entries_[i];
    } else {
      for (Entry& e : entries_) {
        if (e.part == *part && e.key.size == key.size() && same_name(view(e.key), key)) {
          found = &e;
          break;
        }
      }
    }
    if (found != nullptr) {
      // The whole line is replaced: the key keeps the latest spelling, which
      // hashes alike.
      found->key = keep(key);
      found->value = keep(value, true);
      return;
    }
  }
  const Span key_span = keep(key);
  entries_.push_back({*part, key_span, keep(value, true)});
  sign(bit);
  // Below this many entries a search is as quick as a look-up.
  constexpr std::size_t kSearched = 32;
  if (indexed_) {
    index_.add(entries_.size() - 1, hash);
  } else if (entries_.size() > kSearched) {
    rebuild_index();
  }
}

void CaseFile::erase_section(std::string_view section) {
  if (text_) {
    text_->erase_section(section);
    return;
  }
  while (const auto part = part_of(section)) {
    std::erase_if(entries_, [&](const Entry& e) { return e.part == *part; });
    for (Entry& e : entries_) {
      if (e.part > *part) --e.part;
    }
    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(*part));
  }
  // The sections after it moved up: their keys are signed again.
  seen_ = {};
  for (const Entry& e : entries_) sign(signature(e.part, view(e.key)));
  if (indexed_) rebuild_index();
}

void CaseFile::erase_key(std::string_view section, std::string_view key) {
  if (text_) {
    text_->erase_key(section, key);
    return;
  }
  if (const auto part = part_of(section)) {
    const auto erased =
        std::erase_if(entries_, [&](const Entry& e) { return e.part == *part && same_name(view(e.key), key); });
    if (erased > 0 && indexed_) rebuild_index();
  }
}

std::vector<std::pair<std::string, std::string>> CaseFile::section(std::string_view name) const {
  std::vector<std::pair<std::string, std::string>> out;
  section_into(name, out);
  return out;
}

void CaseFile::section_into(std::string_view name, std::vector<std::pair<std::string, std::string>>& out) const {
  if (text_) {
    out = text_->section(name);
    return;
  }
  std::size_t n = 0;
  if (const auto part = part_of(name)) {
    for (const Entry& e : entries_) {
      if (e.part != *part) continue;
      if (n == out.size()) out.emplace_back();
      out[n].first.assign(view(e.key));
      out[n].second.assign(ini::value_as_read(view(e.value)));
      ++n;
    }
  }
  out.resize(n);
}

void CaseFile::sections_into(std::vector<Section>& out, std::string_view skipped) const {
  const auto skip = [&](std::string_view name) { return !skipped.empty() && same_name(name, skipped); };
  std::size_t n = 0;
  const auto add = [&](std::string_view name) {
    if (skip(name)) return;
    if (n == out.size()) out.emplace_back();
    out[n].name.assign(name);
    section_into(name, out[n].keys);
    ++n;
  };
  if (!text_) {
    for (const Span& name : parts_) add(view(name));
    out.resize(n);
    return;
  }
  // The document keeps lines, not a section list: the serialized text names
  // the sections in file order.
  const std::string text = text_->serialize();
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = base::trim(line);
    start = end + 1;
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') continue;
    add(std::string_view(line).substr(1, line.size() - 2));
  }
  out.resize(n);
}

void CaseFile::to_text() {
  std::string text;
  for (std::size_t p = 0; p < parts_.size(); ++p) {
    text += '[';
    text += view(parts_[p]);
    text += "]\n";
    for (const Entry& e : entries_) {
      if (e.part != p) continue;
      text += view(e.key);
      text += '=';
      text += view(e.value);
      text += '\n';
    }
  }
  text_ = ini::IniDocument::parse(text);
  parts_.clear();
  entries_.clear();
  buffer_.clear();
  indexed_ = false;
}

void CaseFile::clear() {
  buffer_.clear();
  parts_.clear();
  entries_.clear();
  seen_ = {};
  indexed_ = false;
  text_.reset();
}

const CaseFile* CaseStore::find(std::string_view path) const {
  // A run mostly reads or writes one file several times in a row.
  if (last_ < used_ && same_bytes(files_[last_].path, path)) return &files_[last_].file;
  for (std::size_t i = 0; i < used_; ++i) {
    if (same_bytes(files_[i].path, path)) {
      last_ = i;
      return &files_[i].file;
    }
  }
  return nullptr;
}

CaseFile* CaseStore::find(std::string_view path) { return const_cast<CaseFile*>(std::as_const(*this).find(path)); }

std::string CaseStore::read(std::string_view path, std::string_view section, std::string_view key,
                            std::string_view fallback) {
  const CaseFile* file = find(path);
  if (file == nullptr) return std::string(fallback);
  auto value = file->get(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

CaseFile& CaseStore::add(std::string_view path) {
  if (used_ == files_.size()) files_.emplace_back();
  File& f = files_[used_++];
  f.path = path;
  f.file.clear();
  return f.file;
}

void CaseStore::write(std::string_view path, std::string_view section, std::string_view key, std::string_view value) {
  CaseFile* file = find(path);
  if (file == nullptr) file = &add(path);
  file->set(section, key, value);
}

void CaseStore::delete_section(std::string_view path, std::string_view section) {
  if (CaseFile* file = find(path)) file->erase_section(section);
}

void CaseStore::delete_key(std::string_view path, std::string_view section, std::string_view key) {
  if (CaseFile* file = find(path)) file->erase_key(section, key);
}

std::vector<std::pair<std::string, std::string>> CaseStore::read_section(std::string_view path,
                                                                         std::string_view section) {
  const CaseFile* file = find(path);
  return file == nullptr ? std::vector<std::pair<std::string, std::string>>{} : file->section(section);
}

std::string CaseStore::read_failure(std::string_view path) {
  return find(path) != nullptr ? std::string() : std::string("No such file or directory");
}

bool CaseStore::remove(std::string_view path) {
  for (std::size_t i = 0; i < used_;) {
    if (files_[i].path == path) {
      // Kept past the files in use, for its room.
      std::rotate(files_.begin() + static_cast<std::ptrdiff_t>(i), files_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  files_.begin() + static_cast<std::ptrdiff_t>(used_));
      --used_;
    } else {
      ++i;
    }
  }
  return true;
}

void CaseStore::clear() { used_ = 0; }

bool CaseStore::folder_exists(const std::string& folder) {
  std::string prefix = folder;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  return std::any_of(files_.begin(), files_.begin() + static_cast<std::ptrdiff_t>(used_),
                     [&](const File& f) { return f.path.starts_with(prefix); });
}

std::optional<std::string> CaseStore::find_file(std::string_view folder, std::string_view name) {
  std::string prefix(folder);
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  // The first in path order, as a directory listing sorted by name gives.
  std::optional<std::string> found;
  for (std::size_t i = 0; i < used_; ++i) {
    const File& f = files_[i];
    const std::string& path = f.path;
    if (path.size() == prefix.size() + name.size() && path.starts_with(prefix) &&
        base::iequals(std::string_view(path).substr(prefix.size()), name) && (!found || path < *found)) {
      found = path;
    }
  }
  return found;
}

void CaseStore::create(std::string_view path) {
  if (find(path) == nullptr) add(path);
}

void CaseStore::section_into(std::string_view path, std::string_view section,
                             std::vector<std::pair<std::string, std::string>>& out) const {
  if (const CaseFile* file = find(path)) {
    file->section_into(section, out);
  } else {
    out.clear();
  }
}

void CaseStore::sections_into(std::string_view path, std::vector<Section>& out, std::string_view skipped) const {
  if (const CaseFile* file = find(path)) {
    file->sections_into(out, skipped);
  } else {
    out.clear();
  }
}

}  // namespace ltc::batch
