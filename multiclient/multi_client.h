// An employer (multi-client) case: every participant whose omit mark is "N",
// in matrix order, with the plan designs A, B and C; the group totals, the
// design premium fields and the rows of the participants summary.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "hostmap/print_selection.h"
#include "ini/ini_store.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "model/premium_results.h"
#include "multiclient/design_keys.h"
#include "report/multi_client_pages.h"

namespace ltc::multiclient {

// One design of one participant as its calculation left it.
struct DesignResult {
  model::Insured client;
  model::Insured partner;
  // The partner is calculated on a plan of its own (not a shared plan).
  bool partner_own_plan = false;
  bool shared_plan = false;
  // The yearly cost of the client's and the partner's chosen payment modes.
  double yearly_total = 0;
};

// What the run does for one design of one participant: reads the case
// through `participant_store` (the relay as the participant sees it),
// validates and prices it and, when `print`, adds the participant's
// proposal pages to the document. While the reporter's participant is set a
// fatal finding throws messages::ParticipantFailed.
class ParticipantCalculator {
 public:
  virtual ~ParticipantCalculator() = default;
  virtual DesignResult calculate(ini::IniStore& participant_store, int participant, Design design, bool print) = 0;
  // After the last design of a participant: `kept` is false when one of its
  // designs failed, and then none of its pages may stay in the document.
  virtual void end_participant(bool kept) = 0;
};

struct GroupRequest {
  messages::Reporter& reporter;
  ini::IniStore& store;
  std::string relay_file;    // relay.ini of the case folder
  std::string ltc_cfg_path;  // LTC_CFG.ini of the case folder
  std::int16_t display_mode = 0;
  hostmap::PrintSelection selection;
  std::string omit_matrix;  // "FCOL.WSOmit"
  bool corp_tax_bracket_type = false;
  float corp_tax_bracket = 0;
  // The day ages are worked out on, as the participants' checks do.
  base::Date today{};
};

// A row of the participants summary.
struct ParticipantRow {
  int participant = 0;
  std::string name;
  std::string partner_name;
  std::string id;
  std::int16_t age = 0;
  bool preferred = false;
  bool couples = false;
  bool shared_plan = false;
  // Yearly cost of each design; empty where the design was not illustrated.
  std::array<std::optional<double>, 3> designs{};
};

struct DesignTotal {
  bool illustrated = false;
  double total = 0;
  // Empty unless the group has a C-corporation tax bracket.
  std::optional<double> after_tax;
};

struct GroupOutcome {
  std::vector<Design> designs;  // the designs illustrated, in order
  std::vector<ParticipantRow> rows;
  std::array<DesignTotal, 3> totals{};
  // The first calculated client record of each design (the plan-design
  // table of the cover pages).
  std::array<std::optional<model::Insured>, 3> design_records{};
};

// What one insured pays in a year: the net (after-discount) premium of the
// chosen payment mode times the payments a year (1, 2, 4 or 12), to the
// cent; the figure the insured's own pages show. (getYearlyPaymentTotal)
double yearly_cost(const model::Insured& insured, const model::PremiumResults& results);

// The designs a run illustrates: A always; B and C when the host defined
// them and the all-plans flag, display mode 1 or their print flag asks.
std::vector<Design> selected_designs(const hostmap::PrintSelection& selection, std::int16_t display_mode);

// The positions (from 1) whose omit item is exactly "N"; any other item
// ("Y", "Q", a blank, a control byte) omits its participant. The start-up
// check that some participant is left uses the same list. (the loop of
// StartMulticlientIllustration)
std::vector<int> participants_to_illustrate(std::string_view omit_matrix);

// Runs every participant (StartMulticlientIllustration, ProcessMulticlientIllustration);
// computes the totals (CalcTotalPremiums) and writes them to LTC_CFG.ini,
// section "Totals For Group".
GroupOutcome StartMulticlientIllustration(GroupRequest& request, ParticipantCalculator& calculator);

// The design fields "Policy.PremiumLTC" and "LTC.SubtotalMC", with ".2M"
// and ".3M" for designs B and C, "Currency"; empty for a design not
// illustrated and for a subtotal the group does not have. (FillInNewMulticlientPremiumFields)
void FillInNewMulticlientPremiumFields(messages::UpdateList& updates, const GroupOutcome& outcome);

// What the group pages of the document show.
report::MultiClientGroup group_pages(const GroupOutcome& outcome, const GroupRequest& request);

// Position of a design in the outcome's arrays.
constexpr std::size_t index_of(Design design) { return static_cast<std::size_t>(design); }

}  // namespace ltc::multiclient
