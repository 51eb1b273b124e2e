// The plan-design keys of an employer case: the option keys of the policy
// tab that make up one plan design, for the client and for the partner.
// Design A uses them as they are, design B with ".2M" and design C with
// ".3M". Reading a participant's designs and the PLANB / PLANC copies both
// take their keys from this one table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/collections.h"

namespace ltc::multiclient {

enum class Design { a, b, c };

inline constexpr Design kDesigns[] = {Design::a, Design::b, Design::c};

// "" for A, ".2M" for B, ".3M" for C.
std::string_view design_suffix(Design design);
// "A", "B" or "C".
std::string_view design_letter(Design design);

// Every design key, client keys first, each once.
std::vector<std::string_view> design_keys();

// Reads a relay key; nullopt when the host did not send it.
using KeyReader = std::function<std::optional<std::string>(std::string_view key)>;

// The copies of one design into another as field updates: for every design
// key the host sent under `from`, the same value under `to` (TransferPlanDesign).
// PLANB copies A to B, PLANC B to C.
void copy_design(const KeyReader& read, Design from, Design to, messages::UpdateList& updates);

}  // namespace ltc::multiclient
