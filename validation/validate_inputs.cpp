/*
 * Validates a quote's inputs against the table sets named by the selected state-plan row,
 * reporting each failed check as a fatal message. ValidateInputs runs the checks on a copy of the
 * insured in a fixed order. The product check comes first and chooses the row that the later
 * checks read. After it come the age or state check, spouse, inflation, discounts, benefit
 * maximum, benefit and elimination periods, and partnership options. Several checks correct the
 * copy by filling an age, blanking a date or clearing discounts or restoration. A guard object
 * copies those corrections out even when a check throws. A set or row the tables do not hold
 * throws an error that ValidateInputs reports as unexpected.
 */
#include "validation/validate_inputs.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "base/errors.h"
#include "base/text.h"
#include "model/product_family.h"
#include "plans/plan_options.h"
#include "plans/state_rules.h"
#include "validation/dob.h"

namespace ltc::validation {
namespace {

using messages::ContextGuard;
using messages::kFatal;

// The host's empty date mask. It is written over a date of birth that is set aside, either because
// it disagrees with the typed age or because it is unusable while an age was given.
constexpr std::string_view kEmptyMask = "  /  /    ";
// Benefit period code listed as the word Unlimited in messages.
constexpr std::int32_t kUnlimited = 99999;

void fail(ValidationContext& ctx, std::string_view routine, std::string_view text) {
  ctx.reporter.report(kValidationModule, routine, text, kFatal);
}

// The old runtime's "subscript out of range": a set or row the tables do not hold.
[[noreturn]] void out_of_range(std::string_view what) {
  // Number 9 is passed on as the message number when ValidateInputs catches this error.
  throw base::VbError(9, std::string(what), "Subscript out of range");
}

const plans::StatePlanRow& current_row(const ValidationContext& ctx) {
  // A null row, meaning none is selected, becomes the out-of-range error, which ends run_checks at
  // once.
  const plans::StatePlanRow* row = plans::selected_state_plan(ctx.plans);
  if (row == nullptr) out_of_range("StatePlanTbl");
  return *row;
}

// One insured's part of the age check; `problem` and `label` stay empty when
// it passes.
struct AgeCheck {
  std::string problem;
  std::string label;
};

// Binds the checker to one insured's fields by reference, so a filled age or a blanked date lands
// in the checked copy.
struct InsuredAge {
  bool partner = false;
  std::string& dob;
  std::int16_t& age;
};

// Decides which of age and date to trust. With both, the typed age wins and a disagreeing date is
// blanked; with only a date, the age is computed from it; with only an age, the date is blanked.
// The age that remains is then checked against the band whose id is age_set.
void check_insured_age(ValidationContext& ctx, InsuredAge insured, std::uint8_t age_set, AgeCheck& check) {
  const DobReading dob = read_dob(insured.dob, ctx.today);
  const std::string& reason = dob.problem;
  // An age of zero counts as not typed.
  const bool has_age = insured.age != 0;
  const bool valid_date = reason.empty();
  if (!has_age && !valid_date) {
    check.problem = insured.partner ? "  No Age or Date of Birth has been entered for the Partner."
                                    : "  No Age entered or Date of Birth is invalid for the Primary client.";
    // The date's own reason is appended, e.g. "  No Age entered or Date of Birth is invalid for
    // the Primary client.No date of birth given for the client."
    check.problem += reason;
    check.label = insured.partner ? "Partner Age and Date of Birth" : "Primary Client Age and Date of Birth";
    return;
  }
  if (valid_date) {
    const std::int16_t computed = age_from_dob(*dob.birth, ctx.today);
    if (!has_age) {
      insured.age = computed;
    } else if (computed != insured.age) {
      insured.dob = std::string(kEmptyMask);
      if (ctx.reporter.flags.under_host) {
        ctx.reporter.updates.FillInFields(insured.partner ? "Insured2.DateOfBirth" : "Insured.DateOfBirth", "");
      }
    }
  } else {
    // An age held as a number can only be invalid by its sign.
    if (insured.age < 0) {
      check.problem = insured.partner ? "Partner Age entered is not a valid age."
                                      : "Primary Client Age entered is not a valid age.";
      check.label = insured.partner ? "Partner Age" : "Primary Client Age";
      return;
    }
    // A usable age with an unusable date: the date is replaced by the empty mask.
    insured.dob = std::string(kEmptyMask);
  }

  // The band is the first age row with id age_set. E.g. with a band of 18 to 79, a typed age of 80
  // gives "The given primary client age of 80 is greater than the maximum issue age of 79."
  const auto band = std::find_if(ctx.plans.tables.plan_age_table.begin(), ctx.plans.tables.plan_age_table.end(),
                                 [age_set](const plans::PlanAgeRow& r) { return r.id == age_set; });
  if (band == ctx.plans.tables.plan_age_table.end()) out_of_range("PlanAgeTbl");
  if (insured.age >= band->min && insured.age <= band->max) return;
  const std::string given =
      std::string(insured.partner ? "The given Partner age of " : "The given primary client age of ") +
      std::to_string(insured.age);
  if (insured.age > band->max) {
    check.problem = given + " is greater than the maximum issue age of " + std::to_string(band->max) + ".";
  } else {
    check.problem = given + " is less than the minimum issue age of " + std::to_string(band->min) + ".";
  }
  check.label = insured.partner ? "Partner Age" : "Primary Client Age";
}

// One step trace; the text is built only when tracing is on.
void trace_step(ValidationContext& ctx, std::string_view when, std::string_view name) {
  if (ctx.reporter.flags.trace_on) ctx.reporter.trace(std::string(when).append(name));
}

// Runs one step of ValidateInputs between its two traces.
template <typename Step>
auto traced(ValidationContext& ctx, std::string_view name, Step&& step) {
  trace_step(ctx, "Before call to ", name);
  // Void and value-returning steps share one wrapper; a value is held across the closing trace and
  // then returned, so the two traces always surround the step.
  if constexpr (std::is_void_v<decltype(step())>) {
    step();
    trace_step(ctx, "After call to ", name);
  } else {
    auto result = step();
    trace_step(ctx, "After call to ", name);
    return result;
  }
}

void run_checks(ValidationContext& ctx, model::Insured& client) {
  // The index from verify_product, or -1, is stored in the selection before current_row looks the
  // row up.
  ctx.plans.selection.current_state_plan =
      traced(ctx, "gpVerifyProductVT", [&] { return verify_product(ctx, client); });
  const plans::StatePlanRow& row = current_row(ctx);
  // An all-ages quote checks only the state; otherwise ages are checked only when running under
  // the host.
  if (ctx.all_ages_quote) {
    traced(ctx, "gfbValidState", [&] { plans::valid_state(ctx.reporter, client); });
  } else if (ctx.reporter.flags.under_host) {
    traced(ctx, "gpVerifyAgeVT", [&] { verify_age(ctx, client, row.age_range_tbl); });
  }
  traced(ctx, "gpVerifySpouseVT", [&] { verify_spouse(ctx, client); });
  // verify_bio returns true only when its own CA or NY check passed; any false runs check_bio with
  // the row's bio set.
  const bool settled = traced(ctx, "gpVerifyBIOVT", [&] { return verify_bio(ctx, client); });
  if (!settled) traced(ctx, "gpCheckBIOVT", [&] { check_bio(ctx, model::code_of(client.inflation), row.bio_tbl); });
  traced(ctx, "gpCheckDiscounts", [&] { check_discounts(ctx, client, row.disc_tbl); });
  traced(ctx, "gpVerifyBenMax", [&] { verify_benefit_max(ctx, client, row.amt_range_tbl); });
  traced(ctx, "gpVerifyBenPeriod", [&] { verify_benefit_period(ctx, client, row.bp_tbl); });
  traced(ctx, "gpVerifyElimPeriod", [&] { verify_elimination_period(ctx, client.elimination_period, row.ep_tbl); });
  // Partnership options are set only for partnership plans, so ctx.plan's option codes are
  // otherwise left as they were.
  if (ctx.plan.partnership) traced(ctx, "gpVerifyPartnership", [&] { verify_partnership(ctx, client); });
}

// Copies the corrected fields of the checked insured into the corrections
// when it goes away.
class CorrectionsKept {
 public:
  // Holds references only. `checked` must outlive this object, which ValidateInputs ensures by
  // declaring it first.
  CorrectionsKept(const model::Insured& checked, InputCorrections& out) : checked_(checked), out_(out) {}
  ~CorrectionsKept() {
    // apply_to copies nothing back unless this is set.
    out_.filled = true;
    out_.primary_age = checked_.primary_age;
    out_.spouse_age = checked_.spouse_age;
    out_.primary_dob = checked_.primary_dob;
    out_.spouse_dob = checked_.spouse_dob;
    out_.short_product = checked_.short_product;
    out_.preferred_discount = checked_.preferred_discount;
    out_.spouse_preferred_discount = checked_.spouse_preferred_discount;
    out_.couples_discount = checked_.couples_discount;
    out_.restoration_benefit = checked_.restoration_benefit;
  }
  CorrectionsKept(const CorrectionsKept&) = delete;
  CorrectionsKept& operator=(const CorrectionsKept&) = delete;

 private:
  const model::Insured& checked_;
  InputCorrections& out_;
};

}  // namespace

// Any code outside 1 to 4 gives an empty name, which adds a bare blank to check_bio's list of
// valid options.
std::string_view inflation_option_name(std::int16_t code) {
  switch (code) {
    case 1:
      return "None";
    case 2:
      return "Equal";
    case 3:
      return "Compound";
    case 4:
      return "Compound2";
    default:
      return "";
  }
}

void InputCorrections::apply_to(model::Insured& insured) const {
  // Nothing is copied unless filled is set, which the CorrectionsKept destructor does.
  if (!filled) return;
  insured.primary_age = primary_age;
  insured.spouse_age = spouse_age;
  insured.primary_dob = primary_dob;
  insured.spouse_dob = spouse_dob;
  insured.short_product = short_product;
  insured.preferred_discount = preferred_discount;
  insured.spouse_preferred_discount = spouse_preferred_discount;
  insured.couples_discount = couples_discount;
  insured.restoration_benefit = restoration_benefit;
}

// `client` is never changed here; callers receive the corrected fields only through `corrections`,
// e.g. via apply_to.
void ValidateInputs(ValidationContext& ctx, const model::Insured& client, InputCorrections& corrections) {
  constexpr std::string_view kRoutine = "Sub ValidateInputs";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  // The checks correct a copy, which the later checks read; what they
  // corrected is handed back however they end.
  model::Insured checked = client;
  // Declared after `checked`, so it is destroyed first, while `checked` still holds the
  // corrections. This holds on normal return and also when an exception escapes the handlers
  // below.
  const CorrectionsKept kept(checked, corrections);
  try {
    run_checks(ctx, checked);
  } catch (const base::VbError& e) {
    messages::Message m;
    m.module = std::string(kValidationModule);
    m.routine = std::string(kRoutine);
    m.text = e.what();
    m.number = e.number();
    m.severity = messages::kUnexpected;
    ctx.reporter.report_message(m);
  } catch (const std::exception& e) {
    ctx.reporter.report(kValidationModule, kRoutine, e.what(), messages::kUnexpected);
  }
}

std::int16_t verify_product(ValidationContext& ctx, model::Insured& client) {
  constexpr std::string_view kRoutine = "Function gpVerifyProductVT";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  const std::string_view state = client.state;
  const unsigned char first = state.empty() ? 0 : base::upper_byte(state.front());
  const unsigned char last = state.empty() ? 0 : base::upper_byte(state.back());
  // Most rows are another state's: their length, first or last letter
  // already tells.
  const auto other_state = [&](const std::string& code) {
    return code.size() != state.size() ||
           (!code.empty() && (base::upper_byte(code.front()) != first || base::upper_byte(code.back()) != last));
  };
  // The index counts every row, skipped ones included, so it is the row's position in
  // state_plan_table. State and product text are both compared without regard to case.
  std::int16_t index = 0;
  for (const plans::StatePlanRow& row : ctx.plans.tables.state_plan_table) {
    const std::int16_t at = index++;
    if (other_state(row.state_code) || !base::iequals(row.state_code, state)) continue;
    const plans::PlanTypeRow* type = plans::plan_type_of(ctx.plans.tables, row);
    if (type == nullptr || !base::iequals(type->txt, client.product)) continue;
    client.short_product = type->code;
    return at;
  }
  // No row matched: the fatal message is reported and -1 is returned as the selection.
  fail(ctx, kRoutine, "Product/state combination invalid, please check both.");
  return -1;
}

void verify_age(ValidationContext& ctx, model::Insured& client, std::uint8_t age_set) {
  constexpr std::string_view kRoutine = "Sub gpVerifyAgeVT";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  AgeCheck check;
  check_insured_age(ctx, {false, client.primary_dob, client.primary_age}, age_set, check);
  // The partner is checked only on a spouse plan and only when the primary passed, so at most one
  // insured's problem is reported.
  if (check.problem.empty() && client.spouse_plan) {
    check_insured_age(ctx, {true, client.spouse_dob, client.spouse_age}, age_set, check);
  }
  // Uses the ages as corrected above, so an age just computed from a date counts. A 1945 birth
  // quoted in 2026 with an unlimited period fails even if no age was typed.
  if ((client.primary_age >= 80 || client.spouse_age >= 80) && client.benefit_period == kUnlimited) {
    constexpr std::string_view kUnlimitedText = "Unlimited is not available for age(s) over 79.";
    if (check.problem.empty()) {
      check.problem = kUnlimitedText;
      check.label = "Covered Period option";
    } else {
      // "\r\r" separates the two problems, and the label grows to name both fields, e.g. "Partner
      // Age & Covered Period option".
      check.problem += std::string("\r\r") + "Also, " + std::string(kUnlimitedText);
      check.label += " & Covered Period option";
    }
  }
  if (check.problem.empty()) return;
  messages::Message m;
  m.module = std::string(kValidationModule);
  m.routine = std::string(kRoutine);
  // The label ends the text and is also the message title, e.g. "... or select another Covered
  // Period option."
  m.text = check.problem + " Verify client age or date of birth, or select another " + check.label + ".";
  m.severity = kFatal;
  m.title = check.label;
  ctx.reporter.report_message(m);
}

bool verify_spouse(ValidationContext& ctx, const model::Insured& client) {
  constexpr std::string_view kRoutine = "Function gpVerifySpouseVT";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  // Reads the row chosen by verify_product; a row whose plan type is not found throws instead of
  // passing.
  const plans::PlanTypeRow* type = plans::plan_type_of(ctx.plans.tables, current_row(ctx));
  if (type == nullptr) out_of_range("PlanTypeTbl");
  // On failure, false is returned after the fatal message; run_checks does not use the result.
  if (model::shared_benefit(model::product_family(type->code)) && !client.spouse_plan) {
    fail(ctx, kRoutine, "Spouse required on Shared Benefit Plan.");
    return false;
  }
  return true;
}

bool verify_bio(ValidationContext& ctx, const model::Insured& client) {
  ContextGuard context(ctx.reporter, kValidationModule, "Function gpVerifyBIOVT");
  // Only the age rule of "CA" and "NY" is settled here; "IN" and "CT" are
  // checked against their plan's set like any other plan.
  if (client.state != "CA" && client.state != "NY") return false;
  // The rule decides the set. plan_set leaves the check to run_checks, older_ages uses the row's
  // own bio set, and any other answer uses kCompoundOnlySet.
  const plans::PartnershipInflation rule = plans::partnership_inflation(client, ctx.plans.selection.flags, 0);
  if (rule == plans::PartnershipInflation::plan_set) return false;
  constexpr std::uint8_t kCompoundOnlySet = 5;
  return check_bio(ctx, model::code_of(client.inflation),
                   rule == plans::PartnershipInflation::older_ages ? current_row(ctx).bio_tbl : kCompoundOnlySet);
}

bool check_bio(ValidationContext& ctx, std::int16_t option, std::uint8_t set) {
  constexpr std::string_view kRoutine = "Function gpCheckBIOVT";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  const auto& table = ctx.plans.tables.bio_table;
  const auto in_set = [set](const auto& row) { return row.id == set; };
  // Passes when any row of the set carries the option code. Otherwise the set's options are named
  // in table order, e.g. rows 2 and 3 give "Valid option(s):  Equal Compound".
  if (std::any_of(table.begin(), table.end(), [&](const auto& row) { return in_set(row) && row.bio == option; })) {
    return true;
  }
  std::string list;
  for (const auto& row : table) {
    if (in_set(row)) list += " " + std::string(inflation_option_name(row.bio));
  }
  fail(ctx, kRoutine,
       "Inflation Protection option not valid for selected plan/state!" + std::string(" Valid option(s): ") + list);
  return false;
}

void check_discounts(ValidationContext& ctx, model::Insured& client, std::uint8_t set) {
  constexpr std::string_view kRoutine = "Sub gpCheckDiscounts";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  // The set is a direct index into discount_table rather than a search on id, so sets must sit at
  // their own positions; a set past the end throws.
  if (set >= ctx.plans.tables.discount_table.size()) out_of_range("DiscountTbl");
  const plans::DiscountRow& row = ctx.plans.tables.discount_table[set];
  std::string problem;
  // Clearing the preferred discount clears the spouse's too. Both problems can share one message,
  // e.g. "Invalid option(s):  preferred discount check Couple's Discount".
  if (client.preferred_discount && row.preferred == 0) {
    client.preferred_discount = false;
    client.spouse_preferred_discount = false;
    problem += " preferred discount";
  }
  if (client.couples_discount && row.couples == 0) {
    client.couples_discount = false;
    problem += " check Couple's Discount";
  }
  if (!problem.empty()) fail(ctx, kRoutine, "Invalid option(s): " + problem);
}

void verify_benefit_max(ValidationContext& ctx, const model::Insured& client, std::uint8_t set) {
  constexpr std::string_view kRoutine = "Sub gpVerifyBenMax";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  // The older insured's age picks the row; a spouse age of 0 does not lower it.
  const int age = std::max<int>(client.primary_age, client.spouse_age);
  for (const auto& row : ctx.plans.tables.benefit_max_table) {
    // The first row of the set whose age range holds that age wins. With no such row, the limits
    // already in ctx.plan stay and are used in the test below.
    if (row.amount_id == set && age >= row.min_age && age <= row.max_age) {
      ctx.plan.benefit_min = row.min_amount;
      ctx.plan.benefit_max = row.max_amount;
      break;
    }
  }
  // Bounds are inclusive. With limits 50 and 300, 300 passes and 301 fails with "Benefit Maximum
  // must be between 50 and 300".
  if (client.benefit_max < ctx.plan.benefit_min || client.benefit_max > ctx.plan.benefit_max) {
    fail(ctx, kRoutine,
         "Benefit Maximum must be between " + std::to_string(ctx.plan.benefit_min) + " and " +
             std::to_string(ctx.plan.benefit_max));
  }
}

void verify_benefit_period(ValidationContext& ctx, model::Insured& client, std::uint8_t set) {
  constexpr std::string_view kRoutine = "Sub gpVerifyBenPeriod";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  const auto& table = ctx.plans.tables.benefit_period_table;
  const bool found = std::any_of(table.begin(), table.end(), [&](const plans::BPRow& row) {
    return row.id == set && row.bp == client.benefit_period;
  });
  if (!found) {
    std::string list;
    for (const auto& row : table) {
      // E.g. a set holding 99999, 1095 and 730 lists " Unlimited 1095 730".
      if (row.id == set) list += " " + (row.bp == kUnlimited ? std::string("Unlimited") : std::to_string(row.bp));
    }
    fail(ctx, kRoutine, "Invalid coverage period selected.  Allowable answers are: " + list);
  }
  // Runs even when the period was rejected above, so one call can report two problems; restoration
  // is switched off in the checked copy.
  if (client.benefit_period == kUnlimited && client.restoration_benefit) {
    client.restoration_benefit = false;
    fail(ctx, kRoutine, "Restoration of Benefits is not available with Unlimited.");
  }
}

void verify_elimination_period(ValidationContext& ctx, std::int16_t period, std::uint8_t set) {
  constexpr std::string_view kRoutine = "Sub gpVerifyElimPeriod";
  ContextGuard context(ctx.reporter, kValidationModule, kRoutine);
  const auto& table = ctx.plans.tables.elimination_period_table;
  const auto in_set = [set](const auto& row) { return row.id == set; };
  // On failure the set's periods are listed in table order, e.g. "Allowable options are:  0 30 90
  // 365."
  if (std::any_of(table.begin(), table.end(), [&](const auto& row) { return in_set(row) && row.ep == period; })) return;
  std::string list;
  for (const auto& row : table) {
    if (in_set(row)) list += " " + std::to_string(row.ep);
  }
  fail(ctx, kRoutine, "Invalid elimination period selected.  Allowable options are: " + list + ".");
}

void verify_partnership(ValidationContext& ctx, model::Insured& client) {
  ContextGuard context(ctx.reporter, kValidationModule, "Sub gpVerifyPartnership");
  // The message carries module "Main" and routine "Sub SetUpAndPrintProposal" rather than this
  // routine's name; restoration is cleared in the checked copy.
  if (client.restoration_benefit && (client.state == "NY" || client.state == "CA")) {
    client.restoration_benefit = false;
    ctx.reporter.report("Main", "Sub SetUpAndPrintProposal", "Restoration of Benefits is not available for this plan.",
                        kFatal);
  }
  model::PlanInfo& plan = ctx.plan;
  const bool on = plan.partnership;
  // The ihc and lifetime codes run opposite to alc: a chosen benefit gives 1 for those two but 2
  // for alc, and 0 for all three when partnership is off.
  plan.alc_option = !on ? 0 : (client.assisted_living ? 2 : 1);
  plan.ihc_option = !on ? 0 : (client.informal_care ? 1 : 2);
  plan.level_lifetime_max_option = !on ? 0 : (client.bio_waiver ? 1 : 2);
}

}  // namespace ltc::validation
