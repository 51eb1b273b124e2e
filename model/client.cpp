/*
 * Resets an Insured by building a default record, moving in the seven fields a reread case keeps,
 * then moving that record over this one.
 */
#include "model/client.h"

#include <utility>

namespace ltc::model {

void Insured::Init() {
  Insured fresh;
  fresh.state_name = std::move(state_name);
  fresh.home_care = std::move(home_care);
  fresh.payment_option = payment_option;
  fresh.existing_policy_holder = existing_policy_holder;
  fresh.monthly_benefits = monthly_benefits;
  fresh.waiver_home_care_elim = waiver_home_care_elim;
  fresh.survivorship = std::move(survivorship);
  *this = std::move(fresh);
}

}  // namespace ltc::model
