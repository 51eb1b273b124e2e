// What the engine tells a person who starts it by hand: its usage and its
// version.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ltc::shell {

// Major and minor joined by a point ("3.12"); a revision above 0 follows
// with " Beta" ("3.12.4 Beta").
std::string engine_version();

// The text to print for "-h", "--help" or "--version" as the only argument,
// else nullopt. A host never sends any of them without a case folder, so such
// a run touches no folder.
std::optional<std::string> first_use_text(const std::vector<std::string>& args);

}  // namespace ltc::shell
