/*
 * Deletes what earlier runs left in the relay folder before this run writes anew.
 * `ClearEarlierOutputs` sorts the command with two predicates, and illustration and
 * transfer_to_esub satisfy both, so both steps run for them. The document step lists the folder,
 * collects the matching names, then deletes them and PageCount.ini. The premium step edits
 * LTC_CFG.ini in place through the run's store, removing whole sections and single keys.
 */
#include "shell/earlier_outputs.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <memory>

#include "base/files.h"
#include "base/text.h"
#include "shell/host_folders.h"

namespace ltc::shell {
namespace {

constexpr std::array<std::string_view, 6> kPremiumSections = {"Client Gross Premiums", "Client Net Premiums",
                                                              "Client Discounts",      "Spouse Gross Premiums",
                                                              "Spouse Net Premiums",   "Spouse Discounts"};

constexpr std::string_view kGroupTotalsSection = "Totals For Group";

struct GridKey {
  std::string_view section;
  std::string_view key;
};
// Only these two keys are deleted. The rest of "Grid Data" and "Premiums" stays.
constexpr std::array<GridKey, 2> kGridKeys = {
    {{"Grid Data", "Number of Rows"}, {"Premiums", "Initial Annual Premium"}}};

using messages::Command;

bool produces_document(Command command) {
  return command == Command::illustration || command == Command::product_features ||
         command == Command::average_cost_of_care || command == Command::transfer_to_esub;
}

bool calculates(Command command) {
  return command == Command::illustration || command == Command::calc_ltc || command == Command::calc_scenario ||
         command == Command::transfer_to_esub;
}

// "page" & n & ".emf" or ".png", any case.
bool is_page_file(std::string_view name) {
  // Nine characters is the shortest match: "page", one digit and a four-character extension.
  // "Page12.PNG" passes with number "12". "page.emf" has 8 characters and fails. "pagex1.emf"
  // fails on "x1".
  if (name.size() < 9 || !base::istarts_with(name, "page")) return false;
  const std::string_view ext = name.substr(name.size() - 4);
  if (!base::iequals(ext, ".emf") && !base::iequals(ext, ".png")) return false;
  const std::string_view number = name.substr(4, name.size() - 8);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

void delete_document(Run& run) {
  std::vector<std::string> doomed;
  // The listing closes when this `if` ends, before any file is removed. A folder that cannot be
  // opened deletes no page files, but PageCount.ini is still removed.
  if (const std::unique_ptr<DIR, DirCloser> dir(::opendir(run.relay_path.c_str())); dir) {
    while (const dirent* entry = ::readdir(dir.get())) {
      const std::string_view name = entry->d_name;
      if (is_page_file(name) || base::iequals(name, "Illustration.pdf"))
        doomed.push_back(run.relay_path + entry->d_name);
    }
  }
  // A file that cannot be deleted here is replaced, or reported, when the
  // document is written.
  for (const auto& path : doomed) base::remove_file(path);
  KillFile(run, run.relay_path + "PageCount.ini");
}

void delete_premiums(Run& run) {
  // With no LTC_CFG.ini in the relay folder there are no premiums to clear.
  const auto cfg = run.store().find_file(run.relay_path, "LTC_CFG.ini");
  if (!cfg) return;
  struct stat st {};
  if (::lstat(cfg->c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    KillFile(run, *cfg);
    return;
  }
  // Only the premium sections and grid keys go, so the other settings in the file stay in place.
  for (const auto section : kPremiumSections) run.store().delete_section(*cfg, section);
  for (const auto& grid : kGridKeys) run.store().delete_key(*cfg, grid.section, grid.key);
  // The group totals are the employer run's answer: a run that fails must
  // not leave the last run's figures to be read as its own.
  if (run.host() && is_employer_case(*run.relay)) run.store().delete_section(*cfg, kGroupTotalsSection);
}

}  // namespace

bool is_employer_case(const ini::IniFile& relay) {
  return base::icontains(relay.read_text("pol_ProductName"), "Multi-Client");
}

void ClearEarlierOutputs(Run& run) {
  const Command command = run.command();
  // These are two independent checks, so a command satisfying both predicates clears the document
  // first and then the premiums.
  if (produces_document(command)) delete_document(run);
  if (calculates(command)) delete_premiums(run);
}

}  // namespace ltc::shell
