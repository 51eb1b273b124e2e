/*
 * Builds, from the plan database in the application folder, the states and plans the page offers,
 * with each plan's choices, and writes them as JSON. read_catalog opens the database and loads the
 * plan tables for the agent's company. It then walks the state plan rows, grouping rows under
 * their state and getting each row's choices from plan_choices. plan_choices works on the one
 * shared PlanState: it records the row as the current state plan, then has the plan parameters
 * filled in and reads their option lists. A failure to open or load sets the failure text and
 * returns with no states.
 */
#include "workbench/catalog.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/datetime.h"
#include "base/text.h"
#include "ini/relay_text.h"
#include "messages/log_writer.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "plans/plan_options.h"
#include "plans/plan_state.h"
#include "plans/plan_tables.h"
#include "plans/state_rules.h"
#include "workbench/answer.h"

namespace ltc::workbench {
namespace {

// Messages of the table loaders are kept, never shown.
class QuietSink final : public messages::MessageSink {
 public:
  // Every message is dropped here.
  void show(const std::string&, const std::string&, messages::Severity) override {}
};

// Splits at commas, removes single quotes and drops empty items: "'90','180',,'365'" gives 90, 180
// and 365.
std::vector<std::string> split_list(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const auto comma = list.find(',');
    std::string item(list.substr(0, comma));
    std::erase(item, '\'');
    if (!item.empty()) items.push_back(item);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return items;
}

std::string trimmed_utf8(std::string_view text) { return base::cp1252_to_utf8(base::trim(text)); }

// The row is recorded on the shared state before SetPlanParameters receives that state. The client
// carries only the row's state code and the product text.
PlanChoices plan_choices(plans::PlanState& state, std::size_t row_index) {
  const plans::StatePlanRow& row = state.tables.state_plan_table[row_index];
  state.selection.current_state_plan = static_cast<std::int16_t>(row_index);
  PlanChoices choices;
  const plans::PlanTypeRow* type = plans::plan_type_of(state.tables, row);
  // Without a plan type the choices stay empty, and read_catalog then leaves the row out.
  if (type == nullptr) return choices;
  choices.product = trimmed_utf8(type->txt);
  choices.plan_code = trimmed_utf8(type->code);

  model::Insured client;
  client.state = row.state_code;
  client.product = type->txt;
  model::PlanInfo plan;
  plans::SetPlanParameters(state, client, plan, 0);

  for (const auto& bp : split_list(plan.benefit_period_list)) {
    const std::string label =
        trimmed_utf8(plans::benefit_period_description(std::stoi(bp), row.state_code, type->code));
    // The description serves as both the value and the label.
    choices.benefit_periods.push_back({label, label});
  }
  for (const auto& ep : split_list(plan.elimination_period_list)) {
    const auto days = static_cast<std::int16_t>(std::stoi(ep));
    // The engine takes the first number of the text: "Zero Days" has none.
    choices.elimination_periods.push_back({ep + " Days", trimmed_utf8(plans::elimination_period_description(days))});
  }
  for (const auto& code : split_list(plan.bio_options)) {
    const std::string label = trimmed_utf8(plans::bio_description(code));
    // Options whose description is empty are not offered.
    if (!label.empty()) choices.inflation.push_back({label, label});
  }
  for (const auto& hc : state.tables.home_care_table) {
    if (hc.id != row.hc_tbl) continue;
    const std::string value = std::to_string(hc.homecare) + "%";
    // Percentages from this row's home care table are kept once each, in table order: 50, 75, 50
    // gives "50%", "75%".
    if (std::none_of(choices.home_care.begin(), choices.home_care.end(),
                     [&](const Choice& c) { return c.value == value; }))
      choices.home_care.push_back({value, value});
  }
  // Read from the selection as it stands after the calls above.
  choices.monthly_maximum = state.selection.monthly_maximum == 1;
  bool first = true;
  for (const auto& range : state.tables.benefit_max_table) {
    if (range.amount_id != row.amt_range_tbl) continue;
    // Across all ranges of the row's amount table, the first range seeds both ends: ranges
    // 1000–5000 and 500–3000 give 500 to 5000. With no matching range, both keep their defaults.
    choices.benefit_max_low = first ? range.min_amount : std::min<std::int32_t>(choices.benefit_max_low, range.min_amount);
    choices.benefit_max_high =
        first ? range.max_amount : std::max<std::int32_t>(choices.benefit_max_high, range.max_amount);
    first = false;
  }
  return choices;
}

std::string choices_json(const std::vector<Choice>& choices) {
  std::string out = "[";
  for (const auto& c : choices) {
    if (out.size() > 1) out += ',';
    out += "{\"value\":" + json_string(c.value) + ",\"label\":" + json_string(c.label) + '}';
  }
  return out + ']';
}

}  // namespace

Catalog read_catalog(const std::string& app_folder, std::string_view agent_code) {
  Catalog catalog;
  QuietSink sink;
  // The log is given a clock that always reads zero seconds.
  messages::LogWriter log([] { return base::DateTime{std::chrono::seconds{0}}; });
  messages::Reporter reporter(sink, log);
  reporter.flags.under_host = true;
  plans::PlanState state;
  const std::uint8_t company = plans::company_code_for_agent(agent_code);
  // The open step's own failure text is passed on as it stands.
  if (const std::string failure = plans::open_database(state.tables, app_folder); !failure.empty()) {
    catalog.failure = failure;
    return catalog;
  }
  try {
    state.tables.profile = plans::company_profile(company, "");
    if (!plans::bfLoadPlanInfoTables(reporter, state, company) ||
        !plans::get_state_plans(reporter, state, company, true)) {
      catalog.failure = "The plan tables could not be read.";
      return catalog;
    }
  } catch (const messages::RunAborted&) {
    // An aborted run gets the same failure text as a false return from a loader.
    catalog.failure = "The plan tables could not be read.";
    return catalog;
  }
  for (std::size_t i = 0; i < state.tables.state_plan_table.size(); ++i) {
    const std::string code = base::upper(base::trim(state.tables.state_plan_table[i].state_code));
    // Only the last state added is compared, so a state's rows must be adjacent in the table to
    // share one entry. Codes are trimmed and upper-cased first.
    if (catalog.states.empty() || catalog.states.back().code != code) {
      catalog.states.push_back({code, trimmed_utf8(ini::state_code_to_name(code)), {}});
    }
    state.selection.current_state_code = code;
    // The state flags are set again for each row, before that row's choices are read.
    plans::SetStateFlags(state, code);
    PlanChoices choices = plan_choices(state, i);
    // A state entry stays in the catalog even when none of its rows gives a plan.
    if (!choices.product.empty()) catalog.states.back().plans.push_back(std::move(choices));
  }
  return catalog;
}

// The output has the form {"failure":..., "states":[{code, name, plans:[...]}]}, where the benefit
// maximum bounds are bare numbers and monthlyMaximum is a boolean.
std::string catalog_json(const Catalog& catalog) {
  std::string out = "{\"failure\":" + json_string(catalog.failure) + ",\"states\":[";
  bool first_state = true;
  for (const auto& s : catalog.states) {
    if (!first_state) out += ',';
    first_state = false;
    out += "{\"code\":" + json_string(s.code) + ",\"name\":" + json_string(s.name) + ",\"plans\":[";
    bool first_plan = true;
    for (const auto& p : s.plans) {
      if (!first_plan) out += ',';
      first_plan = false;
      out += "{\"product\":" + json_string(p.product) + ",\"code\":" + json_string(p.plan_code) +
             ",\"benefitPeriods\":" + choices_json(p.benefit_periods) +
             ",\"eliminationPeriods\":" + choices_json(p.elimination_periods) +
             ",\"inflation\":" + choices_json(p.inflation) + ",\"homeCare\":" + choices_json(p.home_care) +
             ",\"monthlyMaximum\":" + (p.monthly_maximum ? "true" : "false") +
             ",\"benefitMaxLow\":" + std::to_string(p.benefit_max_low) +
             ",\"benefitMaxHigh\":" + std::to_string(p.benefit_max_high) + '}';
    }
    out += "]}";
  }
  return out + "]}";
}

}  // namespace ltc::workbench
