// What the readers of a case work on: the run's reporter, the relay reader,
// the plan state, the two insured records and the flags a reading pass sets
// for every later step. The run owns all of it; the context only refers to it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "ini/ini_file.h"
#include "messages/reporter.h"
#include "model/client.h"
#include "plans/plan_state.h"

namespace ltc::hostmap {

// Flags the client pass sets; the partner pass and the later steps read them.
// shared_plan and partner_coverage live in the plan selection (the
// joint-plan rule sets them); the New York partnership, lifetime-pay and
// four-year ROP flags are also copied into the selection's StateFlags.
struct CaseFlags {
  std::string selected_product;  // after "*" removal, before the New York prefix goes
  bool ny_partnership = false;
  bool partnership_product = false;
  bool lifetime_pay_only_state = false;
  bool rop_available = false;
  bool four_year_rop_state = false;
};

// A reader of one insured from another tab or another kind of case: `who` is
// 1 for the client and 2 for the partner.
using InsuredReader = std::function<void(int who, model::Insured& record)>;

struct CaseContext {
  messages::Reporter& reporter;
  const ini::IniFile& relay;  // relay.ini, section "Identifiers"
  plans::PlanState& plans;
  CaseFlags& flags;
  model::Insured& client;
  model::Insured& partner;
  // A multi-client (employer) run reads its members through multi_client.
  bool multi_client = false;
  // Opens the engine log when it is not open yet; true when it is open
  // afterwards. Empty: a client name cannot switch logging on.
  std::function<bool()> open_log{};
  // Readers of the comparison tabs A and B and of a multi-client member,
  // supplied by the modules that own them.
  InsuredReader comparison_tab_a{};
  InsuredReader comparison_tab_b{};
  InsuredReader multi_client_member{};
  // Error-level messages recorded since the reading pass began.
  std::size_t pass_errors = 0;
};

}  // namespace ltc::hostmap
