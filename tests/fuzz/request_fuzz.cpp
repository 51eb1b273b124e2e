// libFuzzer target: whole requests in process. The input's first line is the
// engine's first argument (a command code such as "-CALCLTC"; it is cut at
// the first blank or control byte, so it never names another folder), the
// rest is relay.ini of a fresh case folder. The engine answers into that
// folder, which is removed afterwards; the answer files must read back.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "ini/ini_store.h"
#include "shell/run.h"

#ifndef OSTREL_FUZZ_APP_DIR
#error "OSTREL_FUZZ_APP_DIR names the application folder of the fuzz build"
#endif

// Fontconfig keeps its matched patterns for the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

namespace fs = std::filesystem;

class SilentSink final : public ltc::messages::MessageSink {
 public:
  void show(const std::string&, const std::string&, ltc::messages::Severity) override {}
};

// A scratch folder of its own per input.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "ostrel_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string command_of(std::string_view line) {
  std::string command;
  for (const char c : line.substr(0, 64)) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) break;
    command += c;
  }
  return command;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto newline = input.find('\n');
  const std::string command = command_of(input.substr(0, newline));
  const std::string_view relay = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

  ScratchFolder scratch;
  const fs::path case_dir = scratch.path() / "case";
  fs::create_directories(case_dir);
  ltc::base::write_file_atomic((case_dir / "relay.ini").string(), std::string(relay));

  const std::string app_dir = OSTREL_FUZZ_APP_DIR;
  {
    ltc::ini::FileIniStore store;
    SilentSink sink;
    ltc::shell::Settings settings{app_dir, (scratch.path() / "system").string(), (scratch.path() / "common").string()};
    ltc::shell::Platform platform{store, sink, settings, std::chrono::sys_days{std::chrono::year{2026} / 6 / 15},
                                  [] { return ltc::base::DateTime{}; }};
    std::vector<std::string> args;
    if (!command.empty()) args.push_back(command);
    args.push_back(case_dir.string() + "/");
    ltc::shell::Run run(platform, std::move(args));
    ltc::shell::run_request(run);
  }

  // Whatever the run wrote for the host parses and writes back unchanged.
  for (const char* name : {"relay.upd", "relay.out", "PageCount.ini", "LTC_CFG.ini"}) {
    const auto bytes = ltc::base::read_file((case_dir / name).string());
    if (!bytes) continue;
    const std::string text = ltc::ini::IniDocument::parse(*bytes).serialize();
    if (ltc::ini::IniDocument::parse(text).serialize() != text) __builtin_trap();
  }
  // A run that switched logging on wrote into the application folder.
  std::error_code ignored;
  fs::remove(fs::path(app_dir) / "LTC_Errors.log", ignored);
  return 0;
}
