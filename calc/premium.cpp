/*
 * Prices one case from values handed in: CalcDiscountsVT turns a table of whole-number discount
 * percents into multipliers and totals, and calculate_case then prices each insured through
 * price_insured and sums premiums and discounts into a PremiumResults. price_insured goes from
 * benefit units and an adjusted rate to the base premium, the riders of CalcRiderPremiums, the
 * return-of-premium factor and the preferred-health, couples and multi-life discounts, rounding to
 * cents at each step. SaveCalcVals and, for a shared plan, SaveSharedSpouseCalcVals then split the
 * totals by payment mode, and premium_preview_text formats a finished outcome. A non-null
 * StepRecorder receives each named figure.
 */
#include "calc/premium.h"

#include <array>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/rounding.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "calc/modal.h"

namespace ltc::calc {
namespace {

using base::Round;

// Money pattern of every preview figure, read once into the static NumberFormat of
// append_premium_line.
constexpr std::string_view kMoney = "$##,###,##0.00";

// Survivorship texts as the host sends them.
constexpr std::string_view kEnhancedSurvivorship = "Enhanced Survivorship 7-Year";
// Compared exactly in CalcRiderPremiums: a survivorship text matching neither constant adds no
// rider.
constexpr std::string_view kSurvivorship10 = "Survivorship 10-Year";

// True only for NJ and NY cases on a limited-pay option; price_insured then leaves out the row's
// limited-pay factor, which every other case multiplies in.
bool limited_pay_state(const model::Insured& client) {
  return (client.state == "NJ" || client.state == "NY") && model::limited_pay(client.payment_option);
}

// Returns 0 for an unselected rider without recording anything; otherwise records the charge, then
// returns charge × base premium rounded to cents, so a 0.32 charge on 1000.00 gives 320.00.
double rider(bool selected, double charge, double base_premium, StepRecorder* recorder = nullptr,
             std::string_view name = {}) {
  if (!selected) return 0.0;
  if (recorder) recorder->figure(std::string(name) + " charge", charge);
  return round_step(recorder, name, 2, charge * base_premium);
}

// Positions index the table as passed, so a position at or past its size raises VbError 9 instead
// of reading outside the span.
const DiscountPercents& discount_row(std::span<const DiscountPercents> table, std::size_t position) {
  if (position >= table.size()) {
    throw base::VbError(9, "CalcDiscountsVT", "Subscript out of range");
  }
  return table[position];
}

// Divides in double and narrows to float: 40 gives 0.40f, the total of a 10% preferred, 25%
// couples and 5% multi-life discount.
float percent_to_multiplier(int percent) { return static_cast<float>(percent / 100.0); }

// Writes the label, the annual premium and the Semi-Annual, Quarterly and Monthly amounts,
// tab-separated and ended by a carriage return; each modal amount is the premium times the float
// factor widened to double, so 110.70 × 0.51f prints as $56.46.
void append_premium_line(std::string& text, std::string_view label, double premium) {
  // Read once: the format is a literal and the object immutable.
  static const base::NumberFormat money(kMoney);
  text += label;
  text += '\t';
  base::append_format(text, premium, money);
  for (const float factor : {kSemiAnnualFactor, kQuarterlyFactor, kMonthlyFactor}) {
    text += '\t';
    base::append_format(text, premium * static_cast<double>(factor), money);
  }
  text += '\r';
}

// The modal conversion of one premium section, for the worksheet.
void record_sections(StepRecorder* rec, const PremiumSections& sections) {
  // Without a recorder there is no worksheet; the sections are already computed, so returning
  // early changes no figure.
  if (!rec) return;
  constexpr std::array<std::string_view, 4> kModes = {"Annual", "Semi-Annual", "Quarterly", "Monthly"};
  // Index m pairs each mode name with its factor and with position m of the gross, discount and
  // net arrays; the annual factor is 1.
  const std::array<float, 4> factors = {1.0f, kSemiAnnualFactor, kQuarterlyFactor, kMonthlyFactor};
  rec->part(sections.prefix + "modal premiums");
  for (std::size_t m = 0; m < kModes.size(); ++m) {
    const std::string mode(kModes[m]);
    rec->figure(mode + " factor", static_cast<double>(factors[m]));
    rec->figure(mode + " premium", sections.amounts.gross[m]);
    rec->figure(mode + " discount", sections.amounts.discount[m]);
    rec->figure(mode + " net premium", sections.amounts.net[m]);
  }
}

}  // namespace

// The ten entries are the base premium and the nine riders in the order RiderPremiums declares
// them; total is left out so the discount sums never count the riders twice.
PremiumComponents components_of(double base_premium, const RiderPremiums& r) {
  return {base_premium,   r.nonforfeiture, r.restoration,     r.waiver_home_care_elim, r.monthly_benefits,
          r.survivorship, r.informal_care, r.assisted_living, r.ind_inf_supplement,    r.ind_inf_care};
}

// A monthly maximum of 4500 gives 45.0 units and a daily 150 gives 15.0; 155 monthly is 1.55,
// rounded up to 1.6.
double units_of(const model::BenefitMaximum& maximum) {
  return maximum.per == model::BenefitMaximum::Per::month ? Round(1, maximum.amount / 100.0)
                                                          : Round(1, maximum.amount / 10.0);
}

// Each rider is its charge times the same base premium, rounded to cents on its own, so no rider
// feeds another; the total rounds the sum of those rounded amounts, 320.00 + 60.00 = 380.00 for
// informal care with monthly benefits.
RiderPremiums CalcRiderPremiums(const model::Insured& client, double nfo_percentage, double rob_factor,
                                double base_premium, bool monthly_maximum, StepRecorder* recorder) {
  RiderPremiums r;
  // New Jersey limited-pay policies carry no separate nonforfeiture charge.
  const bool nfo_allowed = !(client.state == "NJ" && client.payment_option != model::PaymentOption::lifetime);
  r.nonforfeiture =
      rider(client.nonforfeiture && nfo_allowed, nfo_percentage, base_premium, recorder, "Nonforfeiture rider");
  r.restoration =
      rider(client.restoration_benefit, rob_factor, base_premium, recorder, "Restoration of benefits rider");
  r.waiver_home_care_elim =
      rider(client.waiver_home_care_elim, 0.09, base_premium, recorder, "Home care elimination waiver rider");
  r.monthly_benefits = rider(client.monthly_benefits, 0.06, base_premium, recorder, "Monthly benefits rider");
  // Exact text match: the enhanced rider costs 5% with a monthly maximum and 15% with a daily one,
  // the 10-year rider 9%; any other text leaves survivorship at 0.
  if (client.survivorship == kEnhancedSurvivorship) {
    r.survivorship = rider(true, monthly_maximum ? 0.05 : 0.15, base_premium, recorder, "Survivorship rider");
  } else if (client.survivorship == kSurvivorship10) {
    r.survivorship = rider(true, 0.09, base_premium, recorder, "Survivorship rider");
  }
  r.informal_care = rider(client.informal_care, 0.32, base_premium, recorder, "Informal care rider");
  r.assisted_living = rider(client.assisted_living, 0.10, base_premium, recorder, "Assisted living rider");
  r.ind_inf_supplement =
      rider(client.ind_inf_home_care_sup, 0.10, base_premium, recorder, "Independent home care supplement rider");
  r.ind_inf_care = rider(client.ind_inf_home_care, 0.10, base_premium, recorder, "Independent home care rider");
  r.total = round_step(recorder, "Riders in all", 2,
                       r.nonforfeiture + r.restoration + r.waiver_home_care_elim + r.monthly_benefits + r.survivorship +
                           r.informal_care + r.assisted_living + r.ind_inf_supplement + r.ind_inf_care);
  return r;
}

double CalcPrefHealthDiscPremiums(const model::Insured& /*client*/, double rop_factor, double multiplier,
                                  const PremiumComponents& components) {
  double sum = 0;
  for (const double c : components) sum += Round(2, Round(2, multiplier * c) * rop_factor);
  return Round(2, sum);
}

double CalcCouplesDiscPremiums(const model::Insured& client, const model::Discounts& discounts, double rop_factor,
                               const PremiumComponents& components) {
  // A shared plan never takes the couples discount, whatever the multipliers hold.
  if (!client.couples_discount || client.spouse_plan) return 0.0;
  // Both multipliers are cut to two places first; each component then gets a two-policy and a
  // one-policy share, each rounded to cents, and a zero multiplier adds nothing, so 25% two-policy
  // on 123.00 and 11.07 gives 30.75 + 2.77 = 33.52.
  const double m1 = Round(2, discounts.couples_one_policy);
  const double m2 = Round(2, discounts.couples_two_policies);
  double sum = 0;
  for (const double c : components) {
    const double x = rop_factor * c;
    sum += Round(2, x * m2) + Round(2, x * m1);
  }
  return Round(2, sum);
}

// Inserts who twice; the separator after the first sentence is a backslash followed by n, as the
// expected text in the tests also has.
std::string ny_combined_discount_message(std::string_view who) {
  std::string text = "The maximum combined discount allowed in New York is 35%.";
  text += "\\n";
  text += "This has been attained by the combination of the preferred health and couples discounts for ";
  text += who;
  text += ", so the small business discount will not be applied for ";
  text += who;
  text += ".";
  text +=
      "If either the preferred health or couples discount is not applied at policy issue, the policy will be "
      "considered for the small business discount.";
  text +=
      "All applications eligible for the small business discount will be counted toward the five lives minimum "
      "qualification regardless of whether the discount is applied.";
  return text;
}

// Works in whole percents and converts to multipliers only when storing; the preferred multipliers
// are stored even when that discount is not chosen, while the totals count only chosen discounts.
DiscountOutcome CalcDiscountsVT(const DiscountInputs& in, const model::Insured& client) {
  DiscountOutcome out;
  model::Discounts& d = out.discounts;
  d.multi_life = client.multi_life_discount;
  const bool ny = client.state == "NY";
  // New York reads its fixed preferred percentages from row 6, other states from row 0.
  const std::size_t fixed_position = ny ? 6 : 0;

  // Preferred health.
  const std::size_t pref_position = client.couples_discount ? fixed_position : in.disc_tbl;
  int primary_pct = discount_row(in.table, pref_position).preferred;
  int spouse_pct = discount_row(in.table, fixed_position).preferred;
  d.client_pref_health = percent_to_multiplier(primary_pct);
  d.spouse_pref_health = percent_to_multiplier(spouse_pct);
  // Zeroing after the multipliers are stored keeps client_pref_health and spouse_pref_health
  // filled while leaving an unchosen preferred discount out of every total.
  if (!client.preferred_discount) primary_pct = 0;
  if (!client.spouse_preferred_discount) spouse_pct = 0;

  // Couples.
  int couples_pct = 0;
  if (client.couples_discount && (client.couples_one_policy || client.couples_two_policies)) {
    // Row 2 is the two-policy default; one policy reads row 7 in NY and 1 elsewhere, two policies
    // read row 3 in CT and, in NY, row 8 with a preferred discount or 9 without, which the tests
    // give as 20% and 30%.
    std::size_t position = 2;
    if (client.couples_one_policy) {
      position = ny ? 7 : 1;
    } else if (client.state == "CT") {
      position = 3;
    } else if (ny) {
      position = client.preferred_discount ? 8 : 9;
    }
    const DiscountPercents& row = discount_row(in.table, position);
    couples_pct = row.couples;
    d.couples_total = percent_to_multiplier(row.couples);
    d.couples_one_policy = percent_to_multiplier(row.couples1);
    d.couples_two_policies = percent_to_multiplier(row.couples2);
  }

  // New York caps the combined discount at 35%.
  if (ny && !in.joint_plan) {
    const std::uint8_t flag = in.insured == 2 ? in.spouse_multi_life_flag : in.multi_life_flag;
    if (flag != 0 && client.preferred_discount && client.couples_two_policies) {
      d.multi_life = 0;
      out.ny_message = ny_combined_discount_message(in.insured == 2 ? "Spouse/Partner" : "Primary Client");
    } else if (in.insured == 2) {
      d.multi_life = in.spouse_multi_life_flag;
    }
  }

  // Multi-life counts 5 points whenever the final flag is nonzero; the totals add whole percents,
  // so 10 + 25 + 5 = 40 becomes 0.40.
  const int multi_life_pct = d.multi_life != 0 ? 5 : 0;
  d.primary_total = percent_to_multiplier(primary_pct + couples_pct + multi_life_pct);
  d.spouse_total = percent_to_multiplier(spouse_pct + couples_pct + multi_life_pct);
  d.pref_health_total = percent_to_multiplier(primary_pct + spouse_pct);
  return out;
}

// The rate steps run in a fixed order, base rate to cents, optional bio waiver, plan and
// limited-pay factors, then the NY partnership factor, and reordering them moves where cents are
// lost; with 15 daily units, 12.35 × 0.95 × 1.15 = 13.4924 → 13.49 and 15 × 13.49 = 202.35.
InsuredPremium price_insured(const model::Insured& client, const model::Discounts& discounts, const RateRow& row,
                             const PricingInputs& in, int i, double rop_factor) {
  StepRecorder* const rec = in.recorder;
  InsuredPremium p;
  p.rop_factor = rop_factor;
  using Per = model::BenefitMaximum::Per;
  const double benefit_max = static_cast<double>(client.benefit_max);
  figure_step(rec, in.monthly_maximum ? "Monthly benefit maximum" : "Daily benefit maximum", benefit_max);
  // The same maximum counts per month or per day by in.monthly_maximum: 4500 monthly and 450 daily
  // both make 45.0 units.
  const double units = units_of({benefit_max, in.monthly_maximum ? Per::month : Per::day});
  figure_step(rec, "Units", units);
  const double plan_factor = round_step(rec, "Plan factor", 2, in.plan_factor);

  double rate = round_step(rec, "Base rate", 2, row.BaseRate);
  // Rounded to whole units: 12.35 × 0.85 = 10.4975 becomes 10.
  if (client.bio_waiver) rate = round_step(rec, "Rate with the inflation waiver (x 0.85)", 0, rate * 0.85);
  if (limited_pay_state(client)) {
    rate = rate * plan_factor;
  } else {
    rate = rate * plan_factor * round_step(rec, "Limited-pay factor", 2, row.LimitedPayRate);
  }
  rate = round_step(rec, "Rate after the plan factor", 2, rate);
  // Only a NY partnership case without waiver of premium pays the row's WPPercentage, itself
  // rounded to cents first: 1.065 becomes 1.07 and 18.50 × 1.07 = 19.795 → 19.80.
  if (!client.waiver_of_premium && in.ny_partnership) {
    rate = round_step(rec, "Rate without waiver of premium", 2,
                      round_step(rec, "Waiver of premium factor", 2, row.WPPercentage) * rate);
  }
  p.base_premium = round_step(rec, "Base premium (units x rate)", 2, units * rate);

  // NFOPercentage is a whole percent: 23 becomes 0.23.
  const double nfo = round_step(rec, "Nonforfeiture factor", 2, row.NFOPercentage * 0.01);
  // A positive ROBPercentage is a multiplier whose excess over 1 is the rider charge, 1.12 giving
  // 0.12; zero or less passes through unchanged.
  const double rob =
      row.ROBPercentage > 0 ? round_step(rec, "Restoration factor", 2, row.ROBPercentage - 1.0) : row.ROBPercentage;
  p.riders = CalcRiderPremiums(client, nfo, rob, p.base_premium, in.monthly_maximum, rec);
  const PremiumComponents components = components_of(p.base_premium, p.riders);

  // Only the insured's own chosen preferred discount applies, with the primary's multiplier for i
  // 1 and the spouse's for i 2, each cut to two places.
  if (i == 1 && client.preferred_discount) {
    p.preferred = CalcPrefHealthDiscPremiums(client, rop_factor, Round(2, discounts.client_pref_health), components);
  } else if (i == 2 && client.spouse_preferred_discount) {
    p.preferred = CalcPrefHealthDiscPremiums(client, rop_factor, Round(2, discounts.spouse_pref_health), components);
  }

  // Base and rider total are rounded before the return-of-premium factor and again after: (202.35
  // + 216.51) × 1.25 = 523.575 → 523.58.
  p.premium = round_step(rec, "Premium before return of premium", 2, p.riders.total + p.base_premium);
  figure_step(rec, "Return-of-premium factor", rop_factor);
  p.premium = round_step(rec, "Annual premium", 2, p.premium * rop_factor);
  if (p.preferred != 0) figure_step(rec, "Preferred health discount", p.preferred);
  // Called for every insured; CalcCouplesDiscPremiums itself returns 0 when the couples discount
  // is off or the plan is shared.
  p.couples = CalcCouplesDiscPremiums(client, discounts, rop_factor, components);
  if (p.couples != 0) figure_step(rec, "Couples discount", p.couples);

  if (discounts.multi_life != 0) {
    // The amount passes through its two-decimal text into a single.
    const double amount = (p.premium - (p.preferred + p.couples)) * 0.05;
    const float shown = static_cast<float>(base::fixed_value(amount));
    figure_step(rec, "Multi-life discount (5% after the other discounts)", amount);
    p.multi_life = round_step(rec, "Multi-life discount", 2, shown);
  }
  return p;
}

// Priced as the primary, i 1, with every discount empty; only premium is kept, and the recorder in
// `in` still receives each step.
double grid_premium(const model::Insured& client, const RateRow& row, const PricingInputs& in, double rop_factor) {
  // The gross premium does not depend on the discounts.
  return price_insured(client, model::Discounts{}, row, in, 1, rop_factor).premium;
}

CaseOutcome calculate_case(const model::Insured& client, const model::Discounts& discounts,
                           std::array<const RateRow*, 2> rows, const PricingInputs& in, double rop_factor,
                           std::int16_t row_count) {
  CaseOutcome out;
  out.rows = row_count;
  model::PremiumResults& r = out.results;
  r.discounts = discounts;

  // The second rate row is read only for a shared plan; otherwise rows[1] is ignored.
  const int last = client.spouse_plan ? 2 : 1;
  for (int i = 1; i <= last; ++i) {
    const RateRow* row = rows[static_cast<std::size_t>(i - 1)];
    // A missing rate row leaves that insured's slot empty and adds nothing to any total.
    if (row == nullptr) continue;
    if (i == 2 && in.recorder) in.recorder->part("Spouse on the shared plan");
    const InsuredPremium p = price_insured(client, discounts, *row, in, i, rop_factor);
    // Running totals: the annual premium and multi-life amount accumulate in float, and
    // total_annual_discount is rebuilt each pass from all three so after the loop it covers both
    // insureds, as 26.00 preferred + 11.70 multi-life = 37.70.
    out.preferred_total = Round(2, out.preferred_total + p.preferred);
    r.annual_premium = static_cast<float>(r.annual_premium + p.premium);
    out.couples_total += p.couples;
    r.multi_life_amount = static_cast<float>(r.multi_life_amount + p.multi_life);
    r.total_annual_discount =
        static_cast<float>(Round(2, out.couples_total + out.preferred_total) + r.multi_life_amount);
    out.insured[static_cast<std::size_t>(i - 1)] = p;
  }

  // Overwrites the percent sum from CalcDiscountsVT with the ratio actually reached, 52.37 /
  // 523.58 → 0.10; a zero premium, as when no row was found, gives 0 instead of dividing by zero.
  r.discounts.pref_health_total =
      r.annual_premium == 0 ? 0.0f : static_cast<float>(Round(2, out.preferred_total / r.annual_premium));

  // The modal sections are built after the loop so they see both insureds' totals.
  out.sections = SaveCalcVals(client, r, row_count, out.preferred_total);
  record_sections(in.recorder, out.sections);
  // Spouse sections need a shared plan and a priced spouse; each set of sections is recorded only
  // after it exists.
  if (client.spouse_plan && out.insured[1]) {
    out.spouse_sections = SaveSharedSpouseCalcVals(client, r.discounts, *out.insured[1]);
    record_sections(in.recorder, *out.spouse_sections);
  }
  return out;
}

std::string premium_preview_text(const CaseOutcome& out) {
  std::string text;
  // A row count of 0 or less marks a scratch recalculation, which gets an empty preview.
  if (out.rows <= 0) return text;
  // Room for every line of the preview, a shared plan's ten included.
  text.reserve(768);
  // Slot 0 is labelled "Principal Insured" and slot 1 "Spouse"; empty slots print nothing, and the
  // case's table and any spouse table follow.
  for (std::size_t i = 0; i < out.insured.size(); ++i) {
    if (out.insured[i]) append_premium_line(text, i == 0 ? "Principal Insured" : "Spouse", out.insured[i]->premium);
  }
  append_preview_table(text, out.sections.amounts);
  if (out.spouse_sections) append_preview_table(text, out.spouse_sections->amounts);
  return text;
}

}  // namespace ltc::calc
