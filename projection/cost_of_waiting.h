// What waiting to buy costs: the same coverage priced at later purchase ages
// for the cost-of-waiting and reasons-to-buy pages and the cost-of-waiting
// preview grid. Figures and table texts only; the report draws them.
//
// Every later price comes from a pricer: the premium code run on a copy of
// the insured with the ages and the benefit moved on (scratch_annual_premium
// in a run). A price the pricer cannot give (no rate row) leaves its row out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/client.h"
#include "projection/case_view.h"

namespace ltc::projection {

// The age premiums are counted to on the pages and in the preview grid.
constexpr int kWaitingHorizon = 85;
// The preview grid's horizon for the limited-pay plan type "LPB".
constexpr int kLimitedPayHorizon = 65;
// Yearly growth of the benefit while the client waits.
constexpr double kWaitingGrowth = 1.05;

// The annual premium of a changed copy of the case's insured, in dollars;
// nullopt when it cannot be priced.
using PremiumPricer = std::function<std::optional<double>(const model::Insured&)>;

// The pricer of a run: the premium code on the copy, priced as the pass's
// insured.
PremiumPricer scratch_pricer(const CaseView& view);

// The age the pages count from: the insured's, or the older of the two
// when both are covered by the case.
int waiting_age(const model::Insured& insured);

// Years of premium paid from purchase at `age` until `horizon`: lifetime
// pays to the horizon, ten-pay at most ten years, pay-to-65 until 65. Never
// negative.
int premium_years(model::PaymentOption option, int age, int horizon);

// The case bought `years` later: both insureds `years` older and the
// benefit grown 5% a year, rounded to whole dollars. nullopt when the grown
// benefit no longer fits the record's benefit field.
std::optional<model::Insured> bought_later(const model::Insured& insured, int years);

struct CostOfWaitingRow {
  std::string label;  // "Today", "In 1 Year", "In 5 Years", "In 10 Years"
  int age = 0;
  double benefit = 0;  // whole dollars, daily or monthly as the plan counts
  double annual_premium = 0;
  double total_premium = 0;  // paid until the horizon
  double cost = 0;           // total less today's total
};

// The rows of the cost-of-waiting table (fstrCalcCostOfWaiting): today and
// bought 1, 5 and 10 years later while the later age does not exceed
// `max_issue_age`. Empty when today's premium cannot be priced; a later row
// that cannot be (for a couple: for both insureds) is left out.
std::vector<CostOfWaitingRow> cost_of_waiting_rows(const model::Insured& insured, int max_issue_age,
                                                   const PremiumPricer& price);

// The rows as the table's data: "Today|64|$150|$1,234|$25,914|$0|;" per row,
// amounts in "$##,###,##0" (negative costs in brackets).
std::string cost_of_waiting_table_text(const std::vector<CostOfWaitingRow>& rows);

// One purchase age of the reasons-to-buy table. No premium when the age is
// past the highest insurable age or the premium cannot be priced.
struct PurchaseAgePremium {
  int years_later = 0;  // 0, 5, 10
  int age = 0;          // the insured's age at purchase
  int spouse_age = 0;   // the other insured's, when both are covered
  std::optional<double> annual_premium;
};

// The premiums of the case bought today, 5 and 10 years later, the benefit
// grown as for the cost of waiting. (gDB_NewCalcCostOfWaiting2)
std::vector<PurchaseAgePremium> purchase_age_premiums(const model::Insured& insured, int max_issue_age,
                                                      const PremiumPricer& price);

// One row of the year-by-year preview: one insured bought `year` - 1 years
// from now.
struct WaitingYear {
  int year = 0;  // 1 = today
  std::string person;
  int age = 0;
  double benefit = 0;
  double annual_premium = 0;
  double paid_to_horizon = 0;
  double change = 0;  // paid_to_horizon less the same person's year-1 figure
};

// The year-by-year rows from today until the horizon less one, while the
// age stays insurable. When both insureds are covered each year has a row
// per insured, each priced alone with `price_person` (the premium of a copy
// whose primary fields describe that person); `price_person` prices the
// insured as given otherwise. A year that cannot be priced for every
// insured is left out. (gDB_CalcCostOfWaiting2002)
std::vector<WaitingYear> waiting_years(const model::Insured& insured, int horizon, int max_issue_age,
                                       const PremiumPricer& price_person);

// The copy of a couple's case that describes the other insured alone.
model::Insured other_insured_alone(const model::Insured& insured);

// The rows as the plan record's cost-of-waiting text (strCOW): cells
// separated by tabs, rows ended by "\r"; amounts as the preview shows them.
std::string waiting_years_text(const std::vector<WaitingYear>& rows);

// One row of the condensed preview (SummarizeCOW): the year's insureds
// added together; the age is the older one's.
struct WaitingSummaryRow {
  std::string label;  // "Today", "In 1 Year", "In 5 Years", "In 10 Years"
  int age = 0;
  double benefit = 0;
  double annual_premium = 0;
  double paid_to_horizon = 0;
  double change = 0;
};

// Years 1, 2, 6 and 11 of the preview, those that are there.
std::vector<WaitingSummaryRow> summarize_waiting_years(const std::vector<WaitingYear>& rows);

// The horizon of the preview grid for a plan type.
int preview_horizon(std::string_view plan_type);

}  // namespace ltc::projection
