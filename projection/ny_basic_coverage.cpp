/*
 * Prices basic New York partnership coverage: for each plan in kPlans it builds an insured with
 * the minimum partnership benefits and reprices that insured at each elimination period.
 * state_plan_row finds the plan's row among the state-plan rows of the insured's state. A
 * SelectedRowSwap makes that row current during the scratch recalculations and puts the previous
 * row back when it leaves scope. first_number and smallest read comma lists from the plan record
 * to pick the first inflation code and the smallest positive benefit period.
 */
#include "projection/ny_basic_coverage.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"
#include "base/vb_runtime.h"
#include "projection/scratch.h"

namespace ltc::projection {
namespace {

struct PartnershipPlan {
  std::string_view name;       // the plan-type text of the database
  std::string_view home_care;  // percent of the benefit maximum paid for home care
};

// The order of this array is the order of the rows that basic_coverage_premiums returns, and
// `home_care` is copied as text into the insured.
constexpr PartnershipPlan kPlans[] = {
    {"Dollar for Dollar 50", "50"},
    {"Dollar for Dollar 100", "100"},
    {"Total Asset 50", "50"},
    {"Total Asset 100", "100"},
};

// Selects another state-plan row for the scratch recalculations and puts
// the case's row back however the pricing leaves.
class SelectedRowSwap {
 public:
  // The current row is saved before it is overwritten. The destructor writes it back, so the
  // restore also happens when pricing throws. Copying is deleted so that only one object restores
  // the row.
  SelectedRowSwap(plans::PlanState& state, std::int16_t row)
      : state_(state), saved_(state.selection.current_state_plan) {
    state_.selection.current_state_plan = row;
  }
  ~SelectedRowSwap() { state_.selection.current_state_plan = saved_; }
  SelectedRowSwap(const SelectedRowSwap&) = delete;
  SelectedRowSwap& operator=(const SelectedRowSwap&) = delete;

 private:
  plans::PlanState& state_;
  std::int16_t saved_;
};

// The row of the case's state whose plan type is named `name`; -1 when the
// state does not offer it.
std::int16_t state_plan_row(const plans::PlanState& state, std::string_view name, std::string_view state_code) {
  const auto& types = state.tables.plan_type_table;
  const auto& rows = state.tables.state_plan_table;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows of other states are skipped, and so are rows whose plan-type index is past the end of
    // plan_type_table. Names compare case-insensitively and the first matching row wins.
    if (rows[i].state_code != state_code || rows[i].plan_type_tbl >= types.size()) continue;
    if (base::iequals(types[rows[i].plan_type_tbl].txt, name)) return static_cast<std::int16_t>(i);
  }
  return -1;
}

std::int32_t first_number(std::string_view list) {
  // The item is the text before the first comma, or the whole list when there is none. It is
  // trimmed and its single quotes removed, so "'30','60'" gives 30. An empty item gives 0.
  std::string item = base::trim(list.substr(0, list.find(',')));
  std::erase(item, '\'');
  return item.empty() ? 0 : base::CLng(base::Val(item));
}

std::int32_t smallest(std::string_view list) {
  std::int32_t least = 0;
  // Items that are zero or negative never count, so "0,730,365" gives 365, and a list with no
  // positive item gives 0.
  for (std::string_view rest = list; !rest.empty();) {
    const std::int32_t n = first_number(rest);
    if (n > 0 && (least == 0 || n < least)) least = n;
    const std::size_t comma = rest.find(',');
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return least;
}

}  // namespace

model::Insured minimum_partnership_insured(const CaseView& view, std::string_view home_care) {
  model::Insured m = view.insured;
  // Each override applies only when the plan record yields a positive value; otherwise the case's
  // own benefit maximum, benefit period or inflation option is kept.
  if (view.plan.benefit_min > 0) m.benefit_max = view.plan.benefit_min;
  if (const std::int32_t period = smallest(view.plan.benefit_period_list); period > 0) m.benefit_period = period;
  if (const std::int32_t code = first_number(view.plan.bio_options); code > 0) {
    m.inflation = model::option_of<model::Inflation>(static_cast<std::int16_t>(code));
  }
  m.home_care = std::string(home_care);
  m.restoration_benefit = false;
  m.nonforfeiture = false;
  m.waiver_home_care_elim = false;
  m.monthly_benefits = false;
  m.ind_inf_home_care = false;
  m.ind_inf_home_care_sup = false;
  m.survivorship.clear();
  m.return_of_premium = model::ReturnOfPremium::none;
  return m;
}

std::vector<BasicCoverageRow> basic_coverage_premiums(const CaseView& view) {
  std::vector<BasicCoverageRow> rows;
  for (const PartnershipPlan& p : kPlans) {
    const std::int16_t row = state_plan_row(view.plans, p.name, view.insured.state);
    if (row < 0) continue;
    // The swap lives for this whole loop pass, so every elimination period is priced on this
    // plan's row and the case's row is back before the next plan is looked up.
    SelectedRowSwap swap(view.plans, row);
    model::Insured insured = minimum_partnership_insured(view, p.home_care);
    insured.product = std::string(p.name);
    BasicCoverageRow out{std::string(p.name), {}};
    // The same insured is reused and only its elimination period changes; a period whose scratch
    // premium has no value leaves its cell empty.
    for (std::size_t k = 0; k < kBasicCoverageElimPeriods.size(); ++k) {
      insured.elimination_period = kBasicCoverageElimPeriods[k];
      out.annual[k] = scratch_annual_premium(view, insured);
    }
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace ltc::projection
