/*
 * Runs an employer case participant by participant. For each position whose omit mark is "N" (only
 * position 1 for an all-ages quote), it removes LTC_CFG.ini, clears the premium sections of
 * relay.out and checks the ages. It then hands each selected design to the ParticipantCalculator
 * through a ParticipantStore that shows that participant's matrix items. A ParticipantFailed
 * thrown by any design drops the participant's row and reports end_participant(false). Afterwards
 * it drops the field updates made under matrix keys, sums each design's yearly costs into totals,
 * writes those totals to LTC_CFG.ini, and later turns them into summary rows and currency fields.
 */
#include "multiclient/multi_client.h"

#include <algorithm>
#include <limits>

#include "base/datetime.h"
#include "base/rounding.h"
#include "base/text.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"
#include "calc/modal.h"
#include "ini/relay_text.h"
#include "multiclient/participant_relay.h"
#include "validation/dob.h"

namespace ltc::multiclient {
namespace {

constexpr std::string_view kModule = "mMultiClient";
constexpr std::string_view kRoutine = "Sub ProcessMulticlientIllustration";
constexpr std::string_view kTotalsSection = "Totals For Group";

// The notice every employer case starts with, except an all-ages quote.
constexpr std::string_view kPrimaryStateNotice =
    "These illustrations were run using the primary state of the business.  A participant who resides in another "
    "state needs an illustration for that state, where benefits, options and rates may vary; the application, "
    "forms and licensing follow the participant's resident state.";

// Under the host the break is the two-character text backslash-n, otherwise CR LF; the over-75
// messages end with it, and the tests expect "\\n".
std::string line_break(const messages::Reporter& reporter) { return reporter.flags.under_host ? "\\n" : "\r\n"; }

// Sets the participant on the reporter for the lifetime of the guard.
class ParticipantScope {
 public:
  // The reporter prefixes messages with this text, so a fatal finding appears as "Client number 4:
  // ...". The destructor resets it, including when calculate throws while unwinding, so later
  // messages carry no prefix.
  ParticipantScope(messages::Reporter& reporter, int participant) : reporter_(reporter) {
    reporter_.participant = "Client number " + std::to_string(participant) + ": ";
  }
  ~ParticipantScope() { reporter_.participant.reset(); }
  ParticipantScope(const ParticipantScope&) = delete;
  ParticipantScope& operator=(const ParticipantScope&) = delete;

 private:
  messages::Reporter& reporter_;
};

// The age a participant's insured is priced at: the age the host sent, or,
// when that is 0, the age its date of birth gives today; nullopt when
// neither is there.
std::optional<int> priced_age(std::string_view age_text, std::string_view dob, base::Date today) {
  // As the case reader takes it: a number to a whole year, 0 when it is none.
  const double given = base::IsNumeric(age_text) ? base::Val(age_text) : 0;
  // Clamping to the int16 range keeps CInt within range for a huge number: for example, "99999"
  // becomes 32767.
  constexpr double kLimit = std::numeric_limits<std::int16_t>::max();
  const int age = base::CInt(std::clamp(given, -kLimit, kLimit));
  const std::optional<base::Date> birth = validation::read_dob(dob, today).birth;
  // A blank, zero or non-numeric age with no readable date of birth cannot be priced.
  if (age <= 0 && !birth) return std::nullopt;
  // A nonzero age sent by the host wins over the date, so "75" with a 1949 birth date is priced at
  // 75.
  if (age != 0) return age;
  return validation::age_from_dob(*birth, today);
}

// The age checks that name the participant, on the ages it is priced at;
// true when the participant can be calculated.
bool ages_acceptable(GroupRequest& request, const ParticipantValues& matrices, int n) {
  // Reads item n of a matrix key, or the plain value when the key is not a matrix.
  const auto value = [&matrices, n](std::string_view key) { return matrices.value_of(key, n); };
  const auto error = [&request](const std::string& text) {
    request.reporter.report(kModule, kRoutine, text, messages::kError);
  };
  const std::string number = std::to_string(n);
  bool ok = true;
  const auto client_age = priced_age(value("Insured.Age"), value("Insured.DateOfBirth"), request.today);
  if (!client_age) {
    error("Invalid age and date of birth for primary client " + number);
    ok = false;
  } else if (*client_age > 75) {
    error("The age of the Primary Client of client number " + number + " is over 75." + line_break(request.reporter));
    ok = false;
  }
  // The partner on a plan of its own, as the calculation reads it.
  if (base::upper(value("LTC.JointPlan")) != "Y") return ok;
  const auto partner_age = priced_age(value("Insured2.Age"), value("Insured2.DateOfBirth"), request.today);
  if (!partner_age) {
    error("Invalid age and date of birth for Spouse/Partner " + number);
    ok = false;
  } else if (*partner_age > 75) {
    error("The age of the Spouse/Partner of client number " + number + " is over 75." + line_break(request.reporter));
    ok = false;
  }
  return ok;
}

// The premium sections of relay.out belong to the participant just
// calculated: a partner's sections must not stay behind for the next
// participant, who may have none.
void clear_premium_sections(GroupRequest& request) {
  // relay.out sits in the folder of the relay file. With no '/' present, rfind gives npos, npos +
  // 1 wraps to 0, and the bare name is used.
  const std::string relay_out = request.relay_file.substr(0, request.relay_file.rfind('/') + 1) + "relay.out";
  // Six sections are deleted: Gross Premiums, Net Premiums and Discounts for both Client and
  // Spouse.
  for (const std::string_view who : {"Client ", "Spouse "}) {
    for (const std::string_view part : {"Gross Premiums", "Net Premiums", "Discounts"}) {
      request.store.delete_section(relay_out, std::string(who) + std::string(part));
    }
  }
}

// A participant's check may correct one of its fields on the host (a date
// of birth that disagrees with the age is cleared); sent under the matrix's
// key it would overwrite every participant's value, so it is left out.
void drop_matrix_updates(messages::UpdateList& updates, std::size_t first, const ParticipantValues& matrices) {
  // Indexes are 1-based, and walking down from the end keeps Remove(i) from shifting items not yet
  // checked. Only updates added after `first` are considered, so earlier participants' and the
  // run's own updates stay.
  for (std::size_t i = updates.Count(); i > first; --i) {
    if (matrices.is_matrix(updates.Item(i).key)) updates.Remove(i);
  }
}

// CalcTotalPremiums: each design's total is the sum of its participants'
// yearly costs, rounded to cents; the after-tax cost takes the bracket off.
void calc_total_premiums(GroupOutcome& outcome, const GroupRequest& request) {
  // Only the illustrated designs get totals; the others keep illustrated false and a total of 0.
  for (const Design design : outcome.designs) {
    DesignTotal& total = outcome.totals[index_of(design)];
    total.illustrated = true;
    total.total = 0;
    for (const ParticipantRow& row : outcome.rows) {
      // A row without a cost for this design adds nothing.
      if (const auto& cost = row.designs[index_of(design)]) total.total += *cost;
    }
    // For example, 1000.10 + 2543.04 rounds to 3543.14.
    total.total = base::Round(2, total.total);
    if (request.corp_tax_bracket_type) {
      // At a bracket of 30, 3543.14 × 0.70 = 2480.198, which rounds to 2480.20.
      total.after_tax = base::Round(2, total.total * (1.0 - static_cast<double>(request.corp_tax_bracket) / 100.0));
    }
  }
}

// Design A writes "Total Premium" and B writes "Total Premium.2M". Without a bracket, the
// after-tax cost falls back to the total.
void write_totals(GroupRequest& request, const GroupOutcome& outcome) {
  for (const Design design : kDesigns) {
    const DesignTotal& total = outcome.totals[index_of(design)];
    if (!total.illustrated) continue;
    const std::string suffix(design_suffix(design));
    request.store.write(request.ltc_cfg_path, kTotalsSection, "Total Premium" + suffix,
                        base::Format(total.total, "Fixed"));
    request.store.write(request.ltc_cfg_path, kTotalsSection, "Total After Tax Cost" + suffix,
                        base::Format(total.after_tax.value_or(total.total), "Fixed"));
  }
}

}  // namespace

// The mode picks the net amount by index (0 annual, 1 semi-annual, 2 quarterly, 3 monthly); any
// other mode text is priced as annual with one payment. The net is rounded to cents before
// multiplying, so monthly 350.70 × 12 = 4208.40.
double yearly_cost(const model::Insured& insured, const model::PremiumResults& results) {
  const calc::ModalAmounts amounts = calc::modal_amounts(insured, results);
  std::size_t mode = 0;
  double payments = 1;
  if (insured.payment_mode == "Semi-Annual") {
    mode = 1;
    payments = 2;
  } else if (insured.payment_mode == "Quarterly") {
    mode = 2;
    payments = 4;
  } else if (insured.payment_mode == "Monthly") {
    mode = 3;
    payments = 12;
  }
  return base::Round(2, base::Round(2, amounts.net[mode]) * payments);
}

// B needs design_plan_2m and C needs design_plan_3m in every mode, so with all plans requested but
// nothing defined, only A is returned.
std::vector<Design> selected_designs(const hostmap::PrintSelection& s, std::int16_t display_mode) {
  const bool every = s.all_plans || display_mode == 1;
  std::vector<Design> designs{Design::a};
  if (s.design_plan_2m && (every || s.design_b)) designs.push_back(Design::b);
  if (s.design_plan_3m && (every || s.design_c)) designs.push_back(Design::c);
  return designs;
}

// Every item counts as a position, including empty ones. An empty matrix is one empty item and
// yields nothing, and "N" alone yields {1}.
std::vector<int> participants_to_illustrate(std::string_view omit_matrix) {
  std::vector<int> positions;
  int position = 1;
  std::size_t start = 0;
  while (true) {
    const auto sep = omit_matrix.find(ini::kMatrixSeparator, start);
    // The last item runs to the end of the text.
    const auto item = omit_matrix.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    if (item == "N") positions.push_back(position);
    if (sep == std::string_view::npos) break;
    start = sep + 1;
    ++position;
  }
  return positions;
}

GroupOutcome StartMulticlientIllustration(GroupRequest& request, ParticipantCalculator& calculator) {
  messages::ContextGuard context(request.reporter, kModule, "Sub StartMulticlientIllustration");
  GroupOutcome outcome;
  outcome.designs = selected_designs(request.selection, request.display_mode);
  const bool all_ages = request.selection.all_ages_quote;
  // The notice is reported before any participant, so it is always the first message of a run that
  // is not all-ages.
  if (!all_ages)
    request.reporter.report(kModule, "Sub StartMulticlientIllustration", kPrimaryStateNotice, messages::kInformative);

  // The "Identifiers" section is read once, and every participant is read from this snapshot.
  const ParticipantValues matrices(request.store.read_section(request.relay_file, "Identifiers"));
  const std::vector<int> participants =
      all_ages ? std::vector<int>{1} : participants_to_illustrate(request.omit_matrix);
  // Only display modes -3 to 0 build pages; mode 1 calculates without printing.
  const bool print = request.display_mode >= -3 && request.display_mode <= 0;
  for (const int n : participants) {
    // Whatever the previous participant left in LTC_CFG.ini is removed; the totals survive only
    // because they are written after the loop.
    request.store.remove(request.ltc_cfg_path);
    clear_premium_sections(request);
    // The count is taken before the checks, so drop_matrix_updates covers every update this
    // participant's designs add.
    const std::size_t updates_before = request.reporter.updates.Count();
    // A participant rejected on age gets no calculate call, no end_participant call and no row.
    if (!all_ages && !ages_acceptable(request, matrices, n)) continue;
    ParticipantRow row;
    row.participant = n;
    row.id = matrices.value_of("Insured.ID", n);
    bool failed = false;
    for (const Design design : outcome.designs) {
      RelayValues values = matrices.values_of(n, design);
      if (all_ages) {
        // A table of quotes over ages: no partner is read.
        values["LTC.PARTNERCOVERAGE"] = "N";
        values["LTC.JOINTPLAN"] = "N";
      }
      ParticipantStore view(request.store, request.relay_file, std::move(values));
      // The scope lives inside the design loop, so the prefix is set for each design and reset
      // when ParticipantFailed unwinds.
      ParticipantScope scope(request.reporter, n);
      try {
        const DesignResult result = calculator.calculate(view, n, design, print);
        row.designs[index_of(design)] = result.yearly_total;
        // The first participant to calculate a design supplies that design's record for the cover
        // pages.
        if (!outcome.design_records[index_of(design)]) outcome.design_records[index_of(design)] = result.client;
        // Summary fields come from design A only, which selected_designs always puts first.
        if (design == Design::a) {
          row.name = result.client.primary_name;
          row.partner_name = result.partner_own_plan || result.shared_plan ? result.client.spouse_name : "";
          row.age = result.client.primary_age;
          row.preferred = result.client.preferred_discount;
          row.couples = result.client.couples_discount;
          row.shared_plan = result.shared_plan;
        }
      } catch (const messages::ParticipantFailed&) {
        failed = true;
        // The remaining designs are not calculated, and the row is discarded even when earlier
        // designs succeeded.
        break;
      }
    }
    // Called once for each participant that passed the age checks, with false when any design
    // failed.
    calculator.end_participant(!failed);
    drop_matrix_updates(request.reporter.updates, updates_before, matrices);
    if (!failed) outcome.rows.push_back(std::move(row));
  }
  // Totals are summed only over the rows kept, so failed and omitted participants add nothing.
  calc_total_premiums(outcome, request);
  write_totals(request, outcome);
  return outcome;
}

// All three design columns are filled, each carrying its illustrated flag. multi_life_discount is
// set when any design record has a nonzero discount.
report::MultiClientGroup group_pages(const GroupOutcome& outcome, const GroupRequest& request) {
  report::MultiClientGroup group;
  for (const ParticipantRow& row : outcome.rows) {
    report::ParticipantSummaryRow line;
    line.name = row.name;
    line.partner_name = row.partner_name;
    line.id = row.id;
    line.age = row.age;
    line.preferred = row.preferred;
    line.couples = row.couples;
    line.shared_plan = row.shared_plan;
    line.plans = row.designs;
    group.rows.push_back(std::move(line));
  }
  for (const Design design : kDesigns) {
    const DesignTotal& total = outcome.totals[index_of(design)];
    report::PlanDesignColumn& column = group.plans[index_of(design)];
    column.illustrated = total.illustrated;
    column.record = outcome.design_records[index_of(design)];
    column.total = total.total;
    column.after_tax = total.after_tax;
  }
  if (request.corp_tax_bracket_type) group.tax_rate = request.corp_tax_bracket;
  for (const auto& record : outcome.design_records) {
    if (record && record->multi_life_discount != 0) group.multi_life_discount = true;
  }
  return group;
}

// Always six updates in the order A, B, C, each premium followed by its subtotal. The fields are
// empty when the design was not illustrated or no participant row survived, and the subtotal is
// also empty without an after-tax figure.
void FillInNewMulticlientPremiumFields(messages::UpdateList& updates, const GroupOutcome& outcome) {
  for (const Design design : kDesigns) {
    const DesignTotal& total = outcome.totals[index_of(design)];
    const std::string suffix(design_suffix(design));
    const bool shown = total.illustrated && !outcome.rows.empty();
    updates.FillInFields("Policy.PremiumLTC" + suffix, shown ? base::Format(total.total, "Currency") : "");
    updates.FillInFields("LTC.SubtotalMC" + suffix,
                         shown && total.after_tax ? base::Format(*total.after_tax, "Currency") : "");
  }
}

}  // namespace ltc::multiclient
