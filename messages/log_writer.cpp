#include "messages/log_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/files.h"

namespace ltc::messages {

bool LogWriter::Init(std::string_view title, const std::string& path, const std::string& header_body) {
  base::remove_file(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  path_ = path;
  append("******* " + std::string(title) + " *******\r\n" +
         "Date and time:  " + base::FormatDateTime(now_(), "dd-mmm-yyyy hh:mm:ss") + "\r\n" + header_body);
  return true;
}

void LogWriter::LogIt(std::string_view text, std::string_view context, std::string_view detail, bool tracing) {
  if (path_.empty()) return;
  std::string body;
  if (!context.empty() || tracing) {
    body = std::string(context) + "\r\n";
    if (!detail.empty()) body += std::string(detail) + "\r\n";
  } else if (!detail.empty()) {
    body = "Call sequence unknown.\r\nLocation: " + std::string(detail) + "\r\n";
  } else {
    body = "Location: Unknown\r\n";
  }
  append(base::ShortDateLongTime(now_()) + " " + body + std::string(text) + "\r\n\r\n");
}

void LogWriter::append(std::string_view bytes) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  // Runs that share an application folder share its log: each entry is
  // written whole under the file's lock. Without the lock the entry is
  // still written; the log must never stop a run.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace ltc::messages
