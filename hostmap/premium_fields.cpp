#include "hostmap/premium_fields.h"

#include <array>
#include <string>

#include "base/rounding.h"
#include "base/vb_format.h"
#include "base/vb_runtime.h"

namespace ltc::hostmap {
namespace {

// The field names of one set of premium fields; views of constants or of
// the caller's scenario names.
struct FieldKeys {
  std::string_view premium, discount, subtotal, total, premium2, discount2, subtotal2;
};

constexpr FieldKeys kPolicyKeys = {"FCOL.LTCPolicy.Premium", "LTC.Discount",     "LTC.Subtotal",
                                   "LTC.TotalPremium",       "FCOL.LTCPremium2", "FCOL.LTCDiscount2",
                                   "FCOL.LTCSubtotal2"};

// The scenario's names: the policy-options field names of the premium
// columns followed by the scenario letter.
class ScenarioKeys {
 public:
  explicit ScenarioKeys(std::string_view suffix) {
    for (std::size_t i = 0; i < kStems.size(); ++i) names_[i].assign(kStems[i]).append(suffix);
  }
  FieldKeys keys() const { return {names_[0], names_[1], names_[2], names_[3], names_[4], names_[5], names_[6]}; }

 private:
  static constexpr std::array<std::string_view, 7> kStems = {
      "FCOL.LTCPremium",  "FCOL.LTCDiscount",  "FCOL.LTCSubtotal", "FCOL.LTCTotalPremium",
      "FCOL.LTCPremium2", "FCOL.LTCDiscount2", "FCOL.LTCSubtotal2"};
  std::array<std::string, 7> names_;
};

// Gross, discount and net of one insured's chosen mode.
struct Figures {
  double gross = 0, discount = 0, net = 0;
};

double read_number(ini::IniStore& store, std::string_view path, std::string_view section, std::string_view key) {
  return base::Val(store.read(path, section, key, "0"));
}

Figures read_figures(const PremiumFieldSource& src, std::string_view prefix, std::string_view mode) {
  // One section name and one key, rebuilt in place for each figure.
  std::string section;
  std::string key;
  const auto figure = [&](std::string_view name, std::string_view key_prefix, std::string_view key_suffix) {
    section.assign(prefix).append(name);
    key.assign(key_prefix).append(mode).append(key_suffix);
    return read_number(src.store, src.relay_out_path, section, key);
  };
  Figures f;
  f.gross = figure("Gross Premiums", "", " Premium");
  f.discount = figure("Discounts", "", " Discount");
  f.net = figure("Net Premiums", "Net ", " Premium");
  return f;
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

constexpr char kZeroShown[] = "0.00";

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

// The premium fields named by `k`, from the premium sections of relay.out.
void fill_premium_fields(messages::UpdateList& u, const FieldKeys& k, const PremiumFieldSource& src) {
  const CurrencyText currency;
  const Figures client = read_figures(src, "Client ", src.client.payment_mode);
  // A figure's text depends on its value alone: the net, shown as the
  // subtotal and as the total of one insured, and equal to the gross when
  // nothing is taken off, is formatted once.
  std::string net_text;
  if (!src.shared_plan) {
    std::string gross_text = currency(client.gross);
    net_text = client.net == client.gross ? gross_text : currency(client.net);
    FillInFields(u, k.premium, std::move(gross_text));
    FillInFields(u, k.discount, currency(client.discount));
    FillInFields(u, k.subtotal, net_text);
  }
  if (!src.partner_coverage) FillInFields(u, k.total, src.shared_plan ? currency(client.net) : std::move(net_text));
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

}  // namespace

void FillInFields(messages::UpdateList& updates, std::string_view key, std::string text) {
  updates.FillInFields(std::string(key), std::move(text));
}

void FillInPremiumFieldsFromCalc(messages::UpdateList& u, const PremiumFieldSource& src, messages::Command command,
                                 messages::Scenario scenario) {
  using messages::Command;
  if (command == Command::calc_ltc || command == Command::transfer_to_esub || command == Command::illustration) {
    fill_premium_fields(u, kPolicyKeys, src);
  } else if (command == Command::calc_scenario) {
    const ScenarioKeys names(messages::scenario_letter(scenario));
    fill_premium_fields(u, names.keys(), src);
  }
}

void FillInPremiumFieldsFromGroupCalc(messages::UpdateList& u, ini::IniStore& store, std::string_view relay_out_path,
                                      bool corp_tax_bracket_type) {
  constexpr std::string_view section = "Totals For Group";
  const CurrencyText currency;
  FillInFields(u, "Policy.PremiumLTC", currency(read_number(store, relay_out_path, section, "Total Premium")));
  FillInFields(u, "LTC.SubtotalMC",
               corp_tax_bracket_type ? currency(read_number(store, relay_out_path, section, "Total After Tax Cost"))
                                     : std::string());
}

}  // namespace ltc::hostmap
