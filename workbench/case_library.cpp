#include "workbench/case_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "workbench/case_request.h"

namespace ltc::workbench {
namespace fs = std::filesystem;
namespace {

fs::file_type entry_type(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

// The folder of a saved case: a plain name, and a folder itself, not a link to one.
std::optional<fs::path> case_folder(const std::string& library, const std::string& name) {
  if (!valid_case_name(name)) return std::nullopt;
  fs::path folder = fs::path(library) / name;
  if (entry_type(folder) != fs::file_type::directory) return std::nullopt;
  return folder;
}

// A plain file's bytes; nullopt for a link, a missing file or anything else.
// Opened without blocking, so a pipe in its place cannot hold the request.
std::optional<std::string> read_plain_file(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool CaseLibrary::save(const std::string& name, const std::string& relay_ini, const std::string& relay_out,
                       const std::string& relay_upd) {
  if (!valid_case_name(name)) return false;
  const fs::path dir = fs::path(folder_) / name;
  fs::create_directories(folder_);
  if (entry_type(dir) == fs::file_type::not_found) fs::create_directory(dir);
  if (!case_folder(folder_, name)) return false;
  // Each file is replaced by a rename: a link in its place is replaced, never followed.
  base::write_file_atomic((dir / "relay.ini").string(), relay_ini);
  for (const auto& [file, bytes] : {std::pair{"relay.out", &relay_out}, std::pair{"relay.upd", &relay_upd}}) {
    if (bytes->empty()) {
      base::remove_file((dir / file).string());
    } else {
      base::write_file_atomic((dir / file).string(), *bytes);
    }
  }
  return true;
}

std::vector<std::string> CaseLibrary::names() const {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (case_folder(folder_, name) && entry_type(entry.path() / "relay.ini") == fs::file_type::regular)
      found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<std::string> CaseLibrary::relay_ini(const std::string& name) const {
  const auto folder = case_folder(folder_, name);
  if (!folder) return std::nullopt;
  return read_plain_file(*folder / "relay.ini");
}

std::optional<Answer> CaseLibrary::answer(const std::string& name) const {
  const auto folder = case_folder(folder_, name);
  if (!folder || entry_type(*folder / "relay.ini") != fs::file_type::regular) return std::nullopt;
  const auto out = read_plain_file(*folder / "relay.out");
  const auto upd = read_plain_file(*folder / "relay.upd");
  return parse_answer(out.value_or(""), upd.value_or(""));
}

}  // namespace ltc::workbench
