/*
 * Provides POSIX file helpers: looking up a fixed name in a folder while ignoring case, telling
 * files from folders, explaining why a file cannot be read or a folder cannot take a new file,
 * reading whole files, and writing through a temporary file that is then renamed over the target.
 * Small private helpers do the shared work: joining paths, testing entries with lstat, closing
 * handles on scope exit and turning an errno value into a PlatformError message. find_file_no_case
 * feeds path_no_case. write_file_atomic relies on FdCloser and fail for its cleanup and its
 * reporting.
 */
#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "base/errors.h"

namespace ltc::base {
namespace {

// A '/' is added only when the folder is non-empty and lacks one: "a" + "b" and "a/" + "b" both
// give "a/b", while "" + "b" gives the bare "b", relative to the working folder.
std::string join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

// lstat is used so that a dangling symbolic link still counts as an entry. Both the exact-name
// check and remove_file depend on this.
bool entry_exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// unique_ptr deleter, so the directory stream is closed on every return path of find_file_no_case.
struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Closes a non-negative descriptor on scope exit. Code that closes the descriptor itself sets fd
// to -1 first, so it is not closed twice.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// For example, ENOENT gives "No such file or directory", the text the tests expect.
std::string error_text(int error) { return std::error_code(error, std::generic_category()).message(); }

// The message reads "<what> <path>: <reason>.", as checked in AtomicWriteFailureThrows.
[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
  throw PlatformError(what + " " + path + ": " + error_text(error) + ".");
}

}  // namespace

std::optional<std::string> find_file_no_case(std::string_view folder, std::string_view name) {
  // A fixed name is one entry of the folder, never a path leading elsewhere.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string exact = join(folder, name);
  if (entry_exists(exact)) return exact;
  // An empty folder means the working folder for opendir, which matches join returning the bare
  // name.
  const std::string dir_path = folder.empty() ? "." : std::string(folder);
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(dir_path.c_str()));
  if (!dir) return std::nullopt;
  const std::string wanted(name);
  std::optional<std::string> best;
  // Several names may match; the smallest one wins so the answer does not
  // depend on the directory order.
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    // The exact name was already tried, so any hit here differs only in case. The byte-wise
    // smallest wins: for "Db.Mdb" against "db.mdb" and "DB.MDB", 'D' (0x44) < 'd' (0x64) gives
    // "DB.MDB".
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0 && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  if (!best) return std::nullopt;
  return join(folder, *best);
}

std::string path_no_case(std::string_view folder, std::string_view name) {
  if (auto found = find_file_no_case(folder, name)) return *found;
  return join(folder, name);
}

bool file_exists(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a file counts as a file.
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folder_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Tries open, fstat and a one-byte read in that order and returns the text for the first failure.
// The folder test is explicit because opening a folder read-only succeeds.
std::string read_failure(const std::string& path) {
  const FdCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return error_text(errno);
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return error_text(errno);
  if (S_ISDIR(st.st_mode)) return error_text(EISDIR);
  char byte = 0;
  if (::read(file.fd, &byte, 1) < 0) return error_text(errno);
  return {};
}

std::string folder_write_failure(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return error_text(errno);
  if (!S_ISDIR(st.st_mode)) return error_text(ENOTDIR);
  // Creating an entry needs both write and search permission on the folder, hence W_OK | X_OK.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return error_text(errno);
  return {};
}

// Reads in 64 KiB chunks until read returns 0, retrying on EINTR. Any other error gives nullopt,
// never partial bytes.
std::optional<std::string> read_file(const std::string& path) {
  const FdCloser file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;  // also a folder (EISDIR)
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void write_file_atomic(const std::string& path, std::string_view bytes, unsigned mode) {
  const auto slash = path.rfind('/');
  // The temporary file sits in the target's own folder so that rename stays within one file
  // system: "/d/relay.upd" gives "/d/.relay.upd.XXXXXX".
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string base_name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = folder + "." + base_name + ".XXXXXX";
  FdCloser file{::mkostemp(temp.data(), O_CLOEXEC)};
  if (file.fd < 0) fail("Could not create a temporary file for", path, errno);

  // Closes the file and sets fd to -1 so FdCloser does nothing, removes the temporary file, then
  // throws.
  auto abandon = [&](int error) {
    ::close(file.fd);
    file.fd = -1;
    ::unlink(temp.c_str());
    fail("Could not write the file", path, error);
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    written += static_cast<std::size_t>(n);
  }
  // fchmod sets the exact mode, unaffected by the umask.
  if (::fchmod(file.fd, static_cast<mode_t>(mode)) != 0) abandon(errno);
  // Errors from close are checked too. fd is cleared first so the destructor never closes the
  // number again.
  if (::close(file.fd) != 0) {
    file.fd = -1;
    const int error = errno;
    ::unlink(temp.c_str());
    fail("Could not write the file", path, error);
  }
  file.fd = -1;
  // rename replaces a symbolic link at `path` itself instead of its target.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    fail("Could not write the file", path, error);
  }
}

// The result of unlink is ignored; success is judged by whether any entry is left. A missing file
// therefore counts as removed, and a folder, which unlink refuses, counts as a failure.
bool remove_file(const std::string& path) {
  if (path.empty()) return true;
  ::unlink(path.c_str());
  return !entry_exists(path);
}

std::string executable_folder() {
  std::string buffer(4096, '\0');
  const auto n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "./";
  buffer.resize(static_cast<std::size_t>(n));
  return buffer.substr(0, buffer.rfind('/') + 1);
}

}  // namespace ltc::base
