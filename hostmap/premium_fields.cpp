#include "hostmap/premium_fields.h"

#include <string>

#include "base/rounding.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"

namespace ltc::hostmap {
namespace {

struct FieldKeys {
  std::string premium, discount, subtotal, total, premium2, discount2, subtotal2;
};

FieldKeys policy_keys() {
  return {"FCOL.LTCPolicy.Premium", "LTC.Discount",      "LTC.Subtotal",     "LTC.TotalPremium",
          "FCOL.LTCPremium2",       "FCOL.LTCDiscount2", "FCOL.LTCSubtotal2"};
}

FieldKeys scenario_keys(std::string_view suffix) {
  const std::string s(suffix);
  return {"FCOL.LTCPremium" + s,  "FCOL.LTCDiscount" + s,  "FCOL.LTCSubtotal" + s, "FCOL.LTCTotalPremium" + s,
          "FCOL.LTCPremium2" + s, "FCOL.LTCDiscount2" + s, "FCOL.LTCSubtotal2" + s};
}

// Gross, discount and net of one insured's chosen mode.
struct Figures {
  double gross = 0, discount = 0, net = 0;
};

double read_number(ini::IniStore& store, std::string_view path, const std::string& section, const std::string& key) {
  return base::Val(store.read(path, section, key, "0"));
}

Figures read_figures(const PremiumFieldSource& src, std::string_view prefix, std::string_view mode) {
  const std::string p(prefix);
  const std::string m(mode);
  return {read_number(src.store, src.relay_out_path, p + "Gross Premiums", m + " Premium"),
          read_number(src.store, src.relay_out_path, p + "Discounts", m + " Discount"),
          read_number(src.store, src.relay_out_path, p + "Net Premiums", "Net " + m + " Premium")};
}

// The fields' money text in the "Currency" format.
class CurrencyText {
 public:
  std::string operator()(double amount) const {
    // Read once: the format is a literal and the object immutable.
    static const base::NumberFormat currency("Currency");
    std::string text;
    base::append_format(text, amount, currency);
    return text;
  }
};

constexpr std::string_view kZeroShown = "0.00";

void shared_plan_fields(messages::UpdateList& u, const FieldKeys& k, const PremiumFieldSource& src,
                        const Figures& joint, const CurrencyText& currency) {
  // On a shared plan every section is read with the client's mode.
  const Figures partner = read_figures(src, "Spouse ", src.client.payment_mode);
  const double client_net = joint.net - partner.net;
  const bool pref = src.client.preferred_discount;
  const bool spouse_pref = src.client.spouse_preferred_discount;
  if (pref && spouse_pref) {
    const double client_gross = joint.gross - partner.gross;
    FillInFields(u, k.premium2, currency(partner.gross));
    FillInFields(u, k.subtotal2, currency(partner.net));
    FillInFields(u, k.premium, currency(client_gross));
    FillInFields(u, k.subtotal, currency(client_net));
    FillInFields(u, k.discount, currency(client_gross - client_net));
    FillInFields(u, k.discount2, currency(partner.gross - partner.net));
  } else if (pref) {
    FillInFields(u, k.discount, currency(joint.discount));
    FillInFields(u, k.discount2, kZeroShown);
    FillInFields(u, k.subtotal2, currency(partner.net));
    FillInFields(u, k.premium2, currency(partner.net));
    FillInFields(u, k.subtotal, currency(client_net));
    FillInFields(u, k.premium, currency(joint.discount + client_net));
  } else if (spouse_pref) {
    FillInFields(u, k.discount, kZeroShown);
    FillInFields(u, k.discount2, currency(joint.discount));
    FillInFields(u, k.subtotal2, currency(partner.net));
    FillInFields(u, k.premium2, currency(joint.discount + partner.net));
    FillInFields(u, k.subtotal, currency(client_net));
    FillInFields(u, k.premium, currency(client_net));
  } else {
    FillInFields(u, k.discount, kZeroShown);
    FillInFields(u, k.discount2, kZeroShown);
    FillInFields(u, k.subtotal2, currency(partner.net));
    FillInFields(u, k.premium2, currency(partner.net));
    FillInFields(u, k.subtotal, currency(client_net));
    FillInFields(u, k.premium, currency(client_net));
  }
}

}  // namespace

void FillInFields(messages::UpdateList& updates, std::string_view key, std::string_view text) {
  updates.FillInFields(std::string(key), std::string(text));
}

void FillInPremiumFieldsFromCalc(messages::UpdateList& u, const PremiumFieldSource& src, messages::Command command,
                                 messages::Scenario scenario) {
  using messages::Command;
  FieldKeys k;
  if (command == Command::calc_ltc || command == Command::transfer_to_esub || command == Command::illustration) {
    k = policy_keys();
  } else if (command == Command::calc_scenario) {
    k = scenario_keys(messages::scenario_letter(scenario));
  } else {
    return;
  }

  const CurrencyText currency;
  const Figures client = read_figures(src, "Client ", src.client.payment_mode);
  if (!src.shared_plan) {
    FillInFields(u, k.premium, currency(client.gross));
    FillInFields(u, k.discount, currency(client.discount));
    FillInFields(u, k.subtotal, currency(client.net));
  }
  if (!src.partner_coverage) FillInFields(u, k.total, currency(client.net));
  const double client_net = base::Round(2, client.net);

  if (src.shared_plan) {
    shared_plan_fields(u, k, src, client, currency);
    return;
  }
  if (!src.partner_coverage) {
    FillInFields(u, k.premium2, "");
    FillInFields(u, k.discount2, "");
    FillInFields(u, k.subtotal2, "");
    return;
  }
  const Figures partner = read_figures(src, "Spouse ", src.partner.payment_mode);
  FillInFields(u, k.premium2, currency(partner.gross));
  FillInFields(u, k.discount2, currency(partner.discount));
  FillInFields(u, k.subtotal2, currency(partner.net));
  FillInFields(u, k.total, currency(client_net + base::Round(2, partner.net)));
}

void FillInPremiumFieldsFromGroupCalc(messages::UpdateList& u, ini::IniStore& store, std::string_view relay_out_path,
                                      bool corp_tax_bracket_type) {
  const std::string section = "Totals For Group";
  const CurrencyText currency;
  FillInFields(u, "Policy.PremiumLTC", currency(read_number(store, relay_out_path, section, "Total Premium")));
  FillInFields(u, "LTC.SubtotalMC",
               corp_tax_bracket_type ? currency(read_number(store, relay_out_path, section, "Total After Tax Cost"))
                                     : std::string());
}

}  // namespace ltc::hostmap
