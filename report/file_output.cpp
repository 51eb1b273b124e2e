/*
 * Writes a file by creating a temporary file beside it, writing every byte, then renaming it over
 * the target, so readers see either the old file or the complete new one. Any failure removes the
 * temporary file and throws base::PlatformError naming the path and the system's reason.
 */
#include "report/file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/errors.h"

namespace ltc::report {
namespace {

std::string folder_of(const std::string& path) {
  // Keeps the trailing slash, so "a/b.emf" gives "a/". A bare name gives "", which puts the
  // temporary file in the working directory.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

[[noreturn]] void fail(const std::string& path, const char* what) {
  throw base::PlatformError("Cannot write the file " + path + ": " + what + ".");
}

}  // namespace

void write_file_replacing(const std::string& path, std::string_view bytes) {
  // The temporary file sits in the target's folder because rename() cannot move a file across file
  // systems.
  std::string temp = folder_of(path) + ".ostrel-XXXXXX";
  // mkstemp replaces the XXXXXX in place, so it needs the string's writable buffer.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) fail(path, std::strerror(errno));
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // A write interrupted by a signal is retried. A short write advances the pointer and loops
      // for the rest.
      if (errno == EINTR) continue;
      // errno is saved first because close and unlink may overwrite it.
      const int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      fail(path, std::strerror(err));
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  ::fchmod(fd, 0644);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    fail(path, std::strerror(err));
  }
  // rename() replaces a symbolic link at `path` rather than writing through it.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    fail(path, std::strerror(err));
  }
}

void remove_if_exists(const std::string& path) {
  // A file that is already absent (ENOENT) is not an error.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw base::PlatformError("Cannot delete the file " + path + ": " + std::strerror(errno) + ".");
}

}  // namespace ltc::report
