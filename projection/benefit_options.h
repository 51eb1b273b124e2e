// The benefit-options comparison: each option of the selected coverage
// changed on its own to the next choice the plan offers, priced again, with
// the difference from the case's own annual premium. The changes are not
// cumulative: every row starts from the case as quoted.
#pragma once

#include <string>
#include <vector>

#include "model/client.h"
#include "projection/case_view.h"

namespace ltc::projection {

// One option changed to one other choice.
struct BenefitOptionChange {
  std::string option;      // "Elimination Period"
  std::string changed_to;  // "30 Days"
  model::Insured changed;  // the case with only that option changed
};

// One priced row of the comparison.
struct BenefitOptionRow {
  std::string option;
  std::string changed_to;
  double new_annual = 0;  // annual premium with the change, cents
  double change = 0;      // new_annual less the case's annual premium
};

// The changes the plan allows, in page order: benefit maximum one step down
// and up (10 a day, 500 a month, within the plan's bounds), the neighbouring
// benefit periods and elimination periods, every other inflation option and
// home-care share, then the riders switched (restoration and nonforfeiture
// added or removed; other riders the case carries removed).
std::vector<BenefitOptionChange> benefit_option_changes(const CaseView& view);

// The changes priced by scratch recalculation; a change whose rate row is
// missing is left out, and nothing is returned when the case itself cannot
// be priced. (gDB_CalcBenOpts)
std::vector<BenefitOptionRow> benefit_option_rows(const CaseView& view);

// The rows as the host's grid takes them: option, changed to, new annual
// premium and amount of change, tab-separated, each row ended by "\r";
// decreases in parentheses. (strbenopts)
std::string benefit_options_text(const std::vector<BenefitOptionRow>& rows);

}  // namespace ltc::projection
