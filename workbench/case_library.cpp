#include "workbench/case_library.h"

#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "workbench/case_request.h"

namespace ltc::workbench {
namespace fs = std::filesystem;

bool CaseLibrary::save(const std::string& name, const std::string& relay_ini, const std::string& relay_out,
                       const std::string& relay_upd) {
  if (!valid_case_name(name)) return false;
  const fs::path dir = fs::path(folder_) / name;
  fs::create_directories(dir);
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
    if (entry.is_directory() && valid_case_name(name) && fs::exists(entry.path() / "relay.ini")) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<std::string> CaseLibrary::relay_ini(const std::string& name) const {
  if (!valid_case_name(name)) return std::nullopt;
  return base::read_file((fs::path(folder_) / name / "relay.ini").string());
}

std::optional<Answer> CaseLibrary::answer(const std::string& name) const {
  if (!valid_case_name(name) || !fs::exists(fs::path(folder_) / name / "relay.ini")) return std::nullopt;
  const auto out = base::read_file((fs::path(folder_) / name / "relay.out").string());
  const auto upd = base::read_file((fs::path(folder_) / name / "relay.upd").string());
  return parse_answer(out.value_or(""), upd.value_or(""));
}

}  // namespace ltc::workbench
