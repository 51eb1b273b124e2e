// Writes the seed corpora of the fuzz targets from the golden cases, so the
// seeds follow the cases: every INI file of a case folder for the INI
// reader, and for the request target one input per case and variant (its
// command line, a line break, then its relay.ini with the variant's keys).
//
//   make_fuzz_corpus <tests/cases> <ini seed folder> <request seed folder>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/files.h"
#include "ini/ini_store.h"
#include "tests/e2e/case_runner.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_fuzz_corpus <cases folder> <ini seeds> <request seeds>\n";
    return 2;
  }
  const fs::path cases = argv[1], ini_seeds = argv[2], request_seeds = argv[3];
  fs::create_directories(ini_seeds);
  fs::create_directories(request_seeds);
  int ini_count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(cases)) {
    const auto ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".ini" && ext != ".upd" && ext != ".out")) continue;
    fs::copy_file(entry.path(), ini_seeds / ("seed" + std::to_string(++ini_count)),
                  fs::copy_options::overwrite_existing);
  }
  int request_count = 0;
  for (const auto& golden : ltc::e2e::discover_cases(cases.string())) {
    auto doc = ltc::ini::IniDocument::parse(ltc::base::read_file(golden.source_dir + "relay.ini").value_or(""));
    for (const auto& [key, value] : golden.overrides) doc.set("Identifiers", key, value);
    std::ofstream(request_seeds / golden.name, std::ios::binary) << golden.command << '\n' << doc.serialize();
    ++request_count;
  }
  std::cout << ini_count << " INI seeds, " << request_count << " request seeds\n";
  return ini_count > 0 && request_count > 0 ? 0 : 1;
}
