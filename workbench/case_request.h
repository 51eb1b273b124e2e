// What the workbench page sends: the command to run and the case as INI
// text, checked and turned into the relay.ini the engine reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ltc::workbench {

// Request bodies above this are refused before they are read further.
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

// The commands the page offers, each with the command-line code the engine
// receives after its hyphen.
enum class Command {
  calc_ltc,
  calc_scenario,
  illustration,
  product_features,
  average_cost_of_care,
  suggest_product,
  use_suggest,
  use_a,
  use_b,
  transfer_to_partner,
  transfer_scenario_a,
  transfer_scenario_b,
  transfer_address,
  plan_b,
  plan_c,
};

struct CommandInfo {
  Command command;
  std::string_view name;  // as the page shows and sends it
  std::string_view code;  // command-line code
  bool prints;            // produces document pages
};

inline constexpr CommandInfo kCommands[] = {
    {Command::calc_ltc, "CALCLTC", "CALCLTC", false},
    {Command::calc_scenario, "CALCSCENARIO", "CALCSCENARIO", false},
    {Command::illustration, "Illustration", "I", true},
    {Command::product_features, "Product Features", "P", true},
    {Command::average_cost_of_care, "Average Nursing Home Cost of Care", "A", true},
    {Command::suggest_product, "SUGGESTPRODUCT", "SUGGESTPRODUCT", false},
    {Command::use_suggest, "USESUGGEST", "USESUGGEST", false},
    {Command::use_a, "USEA", "USEA", false},
    {Command::use_b, "USEB", "USEB", false},
    {Command::transfer_to_partner, "TRANSFERTOPARTNER", "TRANSFERTOPARTNER", false},
    {Command::transfer_scenario_a, "TRANSFERSCENARIOA", "TRANSFERSCENARIOA", false},
    {Command::transfer_scenario_b, "TRANSFERSCENARIOB", "TRANSFERSCENARIOB", false},
    {Command::transfer_address, "TRANSFERADDRESS", "TRANSFERADDRESS", false},
    {Command::plan_b, "PLANB", "PLANB", false},
    {Command::plan_c, "PLANC", "PLANC", false},
};

// The command of a name the page sent; empty for anything else.
std::optional<CommandInfo> command_named(std::string_view name);

// A saved case's name: 1 to 64 letters, digits, blanks, "_", "." or "-",
// and never "." or ".." (which would name a folder).
bool valid_case_name(std::string_view name);

struct RelayEntry {
  std::string section;
  std::string key;
  std::string value;  // Windows-1252 bytes
};

// The case text of a changing request's body: the string member "case" of
// a JSON object, UTF-8. nullopt when the body is anything else: other JSON,
// a member that is not a string, a bad escape, a control character in a
// string, or text after the object.
std::optional<std::string> case_text_of_json(std::string_view body);

// Reads INI text as the page sends it (UTF-8): "[section]" lines and
// "key=value" lines; blank lines, comments (";") and lines without "=" are
// skipped. Entries before any section line belong to "Identifiers". Values
// are trimmed and converted to Windows-1252.
std::vector<RelayEntry> parse_case_text(std::string_view utf8_text);

// The relay.ini bytes for the entries, written by the engine's own INI
// document (a later entry of the same key replaces the earlier one). The
// host's log switches ("MAKE_LOG", "LOGTRACE" in Agent.Addr2) are left out:
// they would have the engine write its log into the application folder.
std::string relay_ini_bytes(const std::vector<RelayEntry>& entries);

}  // namespace ltc::workbench
