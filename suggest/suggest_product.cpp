/*
 * Handles the suggest-a-product request from the relay answers to the suggestion fields.
 * SuggestAProduct first sets up the joint-plan settings, the client record and the plan options.
 * It then checks the answers in a fixed order: required fields, income, interest, work status,
 * ages. Each failure goes through fatal, which also blanks the suggestion fields. It then builds
 * the search inputs and the policy case and gives search_design a factory that makes a
 * PolicyPricer for whichever plan the search settles on. Last it writes the suggestion fields or
 * the no-suggestion text.
 */
#include "suggest/suggest_product.h"

#include "base/errors.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "hostmap/fill_client.h"
#include "hostmap/option_rules.h"
#include "plans/plan_options.h"
#include "plans/state_rules.h"
#include "suggest/design_search.h"
#include "suggest/policy_pricing.h"

namespace ltc::suggest {
namespace {

using messages::Severity;

// Every report in this file carries these labels, as does the context guard.
constexpr std::string_view kModule = "mSuggest";
constexpr std::string_view kRoutine = "Sub SuggestAProduct";

constexpr std::string_view kIncomeKey = "FCOL.LTCAnnualIncome";

// The host's texts, as it shows them.
struct Texts {
  static constexpr std::string_view missing_input =
      "Suggest A Product Input Error: You must input all of the following: state, area of the state, level of "
      "interest in home care, annual income, and a valid client's age";
  static constexpr std::string_view zero_income =
      "Suggest A Product Input Error: You must input a non-zero annual income amount to obtain a suggested product.";
  static constexpr std::string_view income_not_numeric =
      "Suggest A Product Input Error: Annual income amount should only contain a valid numerical dollar amount.";
  static constexpr std::string_view income_not_convertible =
      "Suggest A Product Input Error: Annual income amount should be a valid numerical dollar amount.";
  static constexpr std::string_view income_too_low =
      "Suggest A Product Input Error: Annual income amount must be at least $20,000.";
  static constexpr std::string_view income_reset_up =
      "Suggest A Product Input Error: Annual income amount must be at least $20,000.  Resetting amount to the "
      "minimum amount.";
  static constexpr std::string_view income_too_high =
      "Suggest A Product Input Error: Annual income amount must be less than $99,999,999,999.";
  static constexpr std::string_view income_reset_down =
      "Suggest A Product Input Error: Annual income amount must be less than $99,999,999,999.  Resetting amount to "
      "the maximum amount.";
  static constexpr std::string_view interest_missing =
      "Suggest A Product Input Error: You must input a valid level of interest in home care.";
  static constexpr std::string_view work_status_missing =
      "Suggest A Product Input Error: You must input a valid work status.";
  static constexpr std::string_view client_age_invalid =
      "Invalid age for client.  Please enter a valid age for the client.";
  static constexpr std::string_view partner_age_invalid =
      "Invalid age for client.  Please enter a valid age for the spouse/partner.";
  static constexpr std::string_view no_suggestion = "No suggested product for the inputs given.";
  static constexpr std::string_view no_suggestion_field = "No suggested product for input given.";
};

// The answers as the host sent them.
struct Answers {
  std::string income;
  std::string marital_status;
  std::string interest;
  std::string work_status;
  std::string area;
  std::string client_age;
  std::string partner_age;
};

// An input the search cannot use ends the run; the suggestion fields of an
// earlier search are emptied first, as when no design fits.
void fatal(messages::Reporter& reporter, std::string_view text, std::string_view field) {
  blank_suggestion_fields(reporter.updates);
  reporter.report(kModule, kRoutine, text, messages::kFatal, field);
}

// Every answer is trimmed, and the three list answers also pass through CleanSelection. The
// partner's age is read only when a partner is counted; otherwise it stays empty, and check_ages
// does not look at it.
Answers read_answers(const ini::IniFile& relay, bool partner_counted) {
  Answers a;
  a.income = base::trim(relay.read_text(kIncomeKey));
  a.marital_status = base::trim(relay.read_text("FCOL.LTCMaritalStatus"));
  a.interest = hostmap::CleanSelection(base::trim(relay.read_text("FCOL.LTCInterestHHC")));
  a.work_status = hostmap::CleanSelection(base::trim(relay.read_text("FCOL.LTCWorkStatus")));
  a.area = hostmap::CleanSelection(base::trim(relay.read_text("FCOL.LTCResidence")));
  a.client_age = base::trim(relay.read_text("Insured.Age"));
  if (partner_counted) a.partner_age = base::trim(relay.read_text("Insured2.Age"));
  return a;
}

// The age as a number, 0 when it is not one.
double age_read(std::string_view text) {
  // Text that is not numeric and text the conversion rejects both read as 0. So check_required
  // treats "abc", "0" and "-5" alike as a missing age; the stricter whole-year range comes later
  // in check_ages.
  if (!base::IsNumeric(text)) return 0;
  try {
    return base::CDbl(text);
  } catch (const base::VbError&) {
    return 0;
  }
}

bool age_given(std::string_view text) { return age_read(text) > 0; }

// Every answer the search cannot do without; the message names the first
// one missing.
void check_required(messages::Reporter& reporter, const model::Insured& client, const Answers& a) {
  // The order of this table decides which field is named first: state, area, interest, income,
  // then client age.
  const struct {
    bool missing;
    std::string_view field;
  } required[] = {
      {client.state.empty(), "LTC.ProductState"},  {a.area.empty(), "FCOL.LTCResidence"},
      {a.interest.empty(), "FCOL.LTCInterestHHC"}, {a.income.empty(), kIncomeKey},
      {!age_given(a.client_age), "Insured.Age"},
  };
  for (const auto& r : required) {
    if (r.missing) fatal(reporter, Texts::missing_input, r.field);
  }
}

}  // namespace

double checked_income(messages::Reporter& reporter, const std::string& income_text) {
  // Only the exact text "0" is caught here. "0.00" passes on, and since 0 is below the minimum it
  // gets the too-low message, or stand-alone the reset to 20000.
  if (income_text == "0") fatal(reporter, Texts::zero_income, kIncomeKey);
  if (!base::IsNumeric(income_text)) {
    // The income field is emptied before the report, so the host does not keep the rejected text.
    reporter.updates.FillInFields(std::string(kIncomeKey), "");
    fatal(reporter, Texts::income_not_numeric, kIncomeKey);
  }
  double income = 0;
  try {
    income = base::CDbl(income_text);
  } catch (const base::VbError&) {
    fatal(reporter, Texts::income_not_convertible, kIncomeKey);
  }
  const bool host = reporter.flags.under_host;
  // Under the host a breach of a limit is fatal. Stand-alone it becomes a warning and the nearer
  // limit: 15000 becomes 20000, and 1e12 becomes 999999999.
  if (income < kMinimumIncome) {
    if (host) fatal(reporter, Texts::income_too_low, kIncomeKey);
    reporter.report(kModule, kRoutine, Texts::income_reset_up, messages::kWarning, kIncomeKey);
    income = kMinimumIncome;
  } else if (income > kMaximumIncome) {
    if (host) fatal(reporter, Texts::income_too_high, kIncomeKey);
    reporter.report(kModule, kRoutine, Texts::income_reset_down, messages::kWarning, kIncomeKey);
    income = kMaximumIncome;
  }
  // Into the log only: the host field keeps the plain number the next
  // request must read again.
  reporter.trace("Annual income " + base::Format(income, "$###,###,###"));
  return income;
}

namespace {

SearchInputs search_inputs(const model::Insured& client, const Answers& answers, double income,
                           HomeCareInterest interest) {
  // The company code and pricer_for are left for the caller, which holds the request and the
  // pricer.
  SearchInputs in;
  in.state = client.state;
  in.area = answers.area;
  in.income = income;
  in.work_flag = work_flag_of(answers.work_status);
  in.married_flag = married_flag_of(answers.marital_status);
  in.interest = interest;
  in.client_age = age_read(answers.client_age);
  return in;
}

// The case as the policy tab will hold it besides the suggestion: the ages
// and preferred-health answers checked here, the couples discount of the
// case, and the options the copy leaves as they are.
PolicyCase policy_case(const ini::IniFile& relay, const model::Insured& client, const Answers& answers,
                       bool partner_counted) {
  PolicyCase p;
  p.common = client;
  // SuggestAProduct runs check_ages before building this. On that path value_or(0) does not apply,
  // and the int16 cast holds ages of at most 120.
  p.client_age = static_cast<std::int16_t>(valid_age(answers.client_age).value_or(0));
  p.client_preferred = client.preferred_discount;
  p.partner_counted = partner_counted;
  if (partner_counted) {
    p.partner_age = static_cast<std::int16_t>(valid_age(answers.partner_age).value_or(0));
    // spouse_preferred_discount was set only when a partner is counted, so here it is the
    // partner's preferred-health answer.
    p.partner_preferred = client.spouse_preferred_discount;
  }
  p.couples = hostmap::couples_discount_of(relay, false, partner_counted);
  // The client's kept options come from the LTC fields and the partner's from the second FCOL
  // fields. policy_record uses the waiver only on plans that are not daily, and monthly benefits
  // likewise.
  p.client_kept = {relay.read_bool("LTC.WaiverHC"), relay.read_bool("LTC.MonthlyBenefit")};
  p.partner_kept = {relay.read_bool("FCOL.LTCWaiverHC2"), relay.read_bool("FCOL.LTCMonthlyBenefit2")};
  return p;
}

void check_ages(messages::Reporter& reporter, const Answers& a, bool partner_counted) {
  if (!valid_age(a.client_age)) fatal(reporter, Texts::client_age_invalid, "Insured.Age");
  if (partner_counted && !valid_age(a.partner_age)) fatal(reporter, Texts::partner_age_invalid, "Insured2.Age");
}

}  // namespace

std::optional<std::int32_t> valid_age(std::string_view text) {
  if (!base::IsNumeric(text)) return std::nullopt;
  double age = 0;
  try {
    age = base::CDbl(text);
  } catch (const base::VbError&) {
    return std::nullopt;
  }
  // The range test comes first, so the conversion to int32 is reached only for ages from 1 to 120.
  // "65" gives 65, while "65.5", "0" and "121" give nothing.
  if (age < 1 || age > 120 || age != static_cast<double>(static_cast<std::int32_t>(age))) return std::nullopt;
  return static_cast<std::int32_t>(age);
}

void SuggestAProduct(SuggestRequest& request) {
  hostmap::CaseContext& ctx = request.case_context;
  messages::Reporter& reporter = ctx.reporter;
  messages::ContextGuard context(reporter, kModule, kRoutine);
  plans::PlanState& plans = ctx.plans;

  // This fills the joint-plan selection that partner_counted reads on the next line, so it must
  // run first. A partner counts under partner coverage or on a Shared plan.
  plans::get_joint_plan_info(reporter, plans, request.plan_context, 0);
  const bool partner_counted = plans.selection.partner_coverage || plans.selection.shared_plan;
  const Answers answers = read_answers(ctx.relay, partner_counted);
  hostmap::FillCommonFromVT(ctx, ctx.client);
  model::Insured& client = ctx.client;
  plans::set_multi_life_discount_flag(ctx.relay, plans);
  client.preferred_discount = ctx.relay.read_bool("LTC.PreHealthDiscount");
  client.spouse_preferred_discount = partner_counted && ctx.relay.read_bool("LTC.PreHealthDiscount2");
  plans::InitializePlanOptions(reporter, plans, request.plan, client, request.plan_context, 1);

  check_required(reporter, client, answers);
  const double income = checked_income(reporter, answers.income);
  const HomeCareInterest interest = home_care_interest_of(answers.interest);
  if (interest == HomeCareInterest::unknown) fatal(reporter, Texts::interest_missing, "FCOL.LTCInterestHHC");
  if (answers.work_status.empty()) fatal(reporter, Texts::work_status_missing, "FCOL.LTCWorkStatus");
  // Before any search: an age outside the tables would otherwise end as "no
  // suggestion" instead of being refused.
  check_ages(reporter, answers, partner_counted);

  const PolicyCase policy = policy_case(ctx.relay, client, answers, partner_counted);
  // The pricer lives here because the design pricer returned below refers to it. Each call of
  // pricer_for replaces it with one for the newly suggested plan, so any earlier DesignPricer then
  // prices that plan. None of them may be used after this function returns.
  std::optional<PolicyPricer> pricer;
  SearchInputs in = search_inputs(client, answers, income, interest);
  in.company_code = request.company_code;
  in.pricer_for = [&](const SuggestedPlan& suggested) -> DesignPricer {
    // PolicyPricer keeps its own copy of the plan state. Selecting the suggested plan's state-plan
    // row and joint-plan flags there leaves ctx.plans as it is.
    pricer.emplace(reporter, plans, request.plan, policy, suggested);
    return [&pricer](const DesignRow& design) { return (*pricer)(design); };
  };

  reporter.trace("Before call to search the suggested product");
  // The search reads the database and profile of the case's plan tables. A database failure throws
  // out of this function and does not end as "no suggestion".
  const std::optional<SearchResult> found = search_design(*plans.tables.db, plans.tables.profile, in);
  if (!found) {
    // Finding nothing is reported as informative, not fatal. The request ends normally, with the
    // no-suggestion text in the plan field and the suggestion fields blanked.
    reporter.report(kModule, kRoutine, Texts::no_suggestion, messages::kInformative);
    reporter.updates.FillInFields("FCOL.LTCBenPlan", std::string(Texts::no_suggestion_field));
    blank_suggestion_fields(reporter.updates);
    return;
  }
  fill_suggestion_fields(reporter.updates, found->suggestion);
}

}  // namespace ltc::suggest
