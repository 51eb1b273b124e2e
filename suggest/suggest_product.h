// The "SUGGESTPRODUCT" request: a plan design for the client from a few
// needs-analysis answers (income, marital and work status, interest in home
// care, area of the state), priced against a share of the income and
// returned to the host as the suggestion fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hostmap/case_context.h"
#include "messages/reporter.h"
#include "model/plan_info.h"
#include "plans/case_context.h"

namespace ltc::suggest {

// Income limits; the upper message names a larger amount than the one compared.
inline constexpr double kMinimumIncome = 20000;
inline constexpr double kMaximumIncome = 999999999;

// What the request works on; the run owns all of it.
struct SuggestRequest {
  hostmap::CaseContext& case_context;  // reporter, relay, plan state, client, partner
  plans::CaseContext& plan_context;
  model::PlanInfo& plan;
  std::string company_code;  // agent code of the case
};

// Reads the answers, reports the input messages (fatal under the host; the
// income limits are warnings stand-alone, with the income reset), searches
// and writes the suggestion fields, or reports that nothing fits and blanks
// them. (SuggestAProduct)
void SuggestAProduct(SuggestRequest& request);

// The annual income after its checks, in order: "0", not a number (the
// host field is emptied first), not convertible, below the minimum, above
// the limit. Under the host each problem is fatal; stand-alone an income
// outside the limits is reset to the nearer limit with a warning.
double checked_income(messages::Reporter& reporter, const std::string& income_text);

// An age from the host: a whole number of years from 1 to 120, else empty.
std::optional<std::int32_t> valid_age(std::string_view text);

}  // namespace ltc::suggest
