/*
 * Finds the host's application and cases folders by reading its settings files through the run's
 * store, and handles the few files the run removes or creates there. The cases folder depends on
 * the application folder, so an unknown application folder leaves it empty. The agent marker is
 * written with POSIX calls directly, so that it is created exclusively, never through a link, and
 * left read-only.
 */
#include "shell/host_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files.h"
#include "base/text.h"

namespace ltc::shell {
namespace {

std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool is_plain_file_name(std::string_view name) {
  // Accepts 1 to 32 characters, each a letter, digit, '_' or '-'. Without '/' or '.', the name
  // cannot leave the cases folder: "AG-17" is accepted and "../x" is rejected.
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string fstrGetVantorPath(Run& run) {
  auto file = ini::make_ini(run.store(), run.platform.settings.system_settings_dir, "Rodurudi.ini", "Vantor6");
  return file.read_text("AppPath");
}

std::string host_cases_folder_path(Run& run) {
  const std::string host = fstrGetVantorPath(run);
  // An unknown host folder gives an empty result instead of reading Vantor6.ini from a relative
  // path.
  if (host.empty()) return {};
  auto file = ini::make_ini(run.store(), host, "Vantor6.ini", "Path");
  return file.read_text("Cases");
}

std::string host_cases_path(Run& run, std::string_view folder) {
  if (folder.empty() || !run.host()) return run.app_path;
  std::string f(folder);
  // One trailing slash is dropped so that `rfind` finds the parent's slash. For example,
  // "/data/cases/Smith/" becomes "/data/cases/Smith", whose last slash is at index 11, giving
  // "/data/cases/Cases/". Kept, the slash would give ".../Smith/Cases/".
  if (!run.relay_path.empty() && run.relay_path.back() == '/' && run.relay_path != run.app_path && !f.empty() &&
      f.back() == '/') {
    f.pop_back();
  }
  const auto last = f.rfind('/');
  // Requires the last slash to sit at index 2 or later, so short paths fall back to the
  // application folder.
  if (last != std::string::npos && last + 1 >= 3) {
    const std::string candidate = f.substr(0, last + 1) + "Cases/";
    if (run.store().folder_exists(candidate)) return candidate;
  }
  return run.app_path;
}

bool KillFile(Run& run, const std::string& path) {
  // An empty path counts as already removed.
  if (path.empty()) return true;
  return run.store().remove(path);
}

void CreateAgentMarkerFile(Run& run, std::string_view agent_code) {
  const std::string cases = host_cases_folder_path(run);
  if (cases.empty() || agent_code.empty() || !is_plain_file_name(agent_code)) return;
  const std::string path = with_slash(cases) + std::string(agent_code);
  // `O_EXCL` fails when the file exists, and `O_NOFOLLOW` refuses a symbolic link as the last part
  // of the path. So an existing marker is never rewritten.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0444);
  if (fd < 0) return;  // exists already, or cannot be made: both are fine
  constexpr std::string_view kText = "Please do not delete this file.";
  // The write's result is ignored. `fchmod` sets mode 0444 exactly, which `open`'s mode may not do
  // once the umask is applied.
  [[maybe_unused]] const auto written = ::write(fd, kText.data(), kText.size());
  ::fchmod(fd, 0444);
  ::close(fd);
}

}  // namespace ltc::shell
