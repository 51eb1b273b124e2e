// Insured: one insured's case as read: identity, plan selections and the
// discounts asked for. What a calculation derives from it is a
// PremiumResults (model/premium_results.h). The primary_... fields describe
// the insured the record belongs to, the spouse_... fields the other person
// of a couple.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace ltc::model {

// Inflation protection (InfProtection). The codes are those of the
// stand-alone keys, the database and the rate table names ("VAR23").
enum class Inflation : std::int16_t {
  not_set = 0,
  none = 1,
  simple_5 = 2,    // 5% simple (equal)
  compound_5 = 3,  // 5% compound
  compound_3 = 4,  // 3% compound
};

// Payment option (PaymentOption); the code is the pay-factor code of the
// rate queries.
enum class PaymentOption : std::int16_t {
  lifetime = 0,
  ten_pay = 1,
  pay_to_65 = 2,
};

// Return-of-premium rider (ROPBenefit).
enum class ReturnOfPremium : std::uint8_t {
  none = 0,
  after_10_years = 1,
  graded = 2,
  after_4_years = 3,
};

// The numeric code of an option as files and the database carry it, and
// back. A code outside the list is kept as it was read.
template <typename Option>
requires std::is_enum_v<Option>
constexpr auto code_of(Option option) { return static_cast<std::underlying_type_t<Option>>(option); }
template <typename Option>
requires std::is_enum_v<Option>
constexpr Option option_of(std::underlying_type_t<Option> code) { return static_cast<Option>(code); }

// Ten-pay or pay to 65.
constexpr bool limited_pay(PaymentOption option) {
  return option == PaymentOption::ten_pay || option == PaymentOption::pay_to_65;
}

// A benefit maximum with what it is counted per: most plans take a monthly
// amount, the Select plans and New York's partnership plans a daily one.
struct BenefitMaximum {
  enum class Per { day, month };
  double amount = 0;  // whole dollars
  Per per = Per::day;
};

struct Insured {
  // Identity and demographics
  std::string primary_name;                // PrimaryName
  std::string primary_dob = "00/00/0000";  // PrimaryDOB: mm/dd/yyyy as received
  std::int16_t primary_age = 0;            // PrimaryAge
  std::string spouse_name;                 // SpouseName
  std::string spouse_dob = "00/00/0000";   // SpouseDOB
  std::int16_t spouse_age = 0;             // SpouseAge
  bool spouse_plan = false;                // SpousePlan: both covered by one (shared) plan
  std::string address;
  std::string address2;  // Addr2
  std::string city;
  std::string address_state;  // AddrState
  std::string zip;
  std::string phone;
  std::string state;       // State: the state of issue
  std::string state_name;  // StateName
  std::string county;

  // Plan selections
  std::string product;
  std::string short_product;  // ShortProd
  bool group_plan = false;    // GroupPlan
  bool existing_policy_holder = false;
  // DailyMax: whole dollars as entered; whether per day or per month is the
  // plan's (see BenefitMaximum).
  std::int16_t benefit_max = 0;
  std::int32_t benefit_period = 0;           // CoveredPeriod: years; 99999 = unlimited
  std::int16_t elimination_period = 0;       // ElimPeriod: days
  Inflation inflation = Inflation::not_set;  // InfProtection
  std::string home_care;                     // HomeCare: "100" or "50"
  std::string payment_mode;                  // PaymentMode: "Annual", "Semi-Annual", "Quarterly", "Monthly"
  PaymentOption payment_option = PaymentOption::lifetime;
  std::string survivorship;                                   // NewSurvivorship
  ReturnOfPremium return_of_premium = ReturnOfPremium::none;  // ROPBenefit
  bool restoration_benefit = false;                           // RestBenefits
  bool nonforfeiture = false;                                 // NFOBenefit
  bool waiver_home_care_elim = false;                         // WaiverOfHomeCareElim
  bool monthly_benefits = false;                              // MonthlyBenefits
  bool assisted_living = false;                               // LLACare
  bool bio_waiver = false;                                    // BIOWaiver
  bool informal_care = false;                                 // ihc
  bool ind_inf_home_care = false;                             // IndInfHC
  bool ind_inf_home_care_sup = false;                         // IndInfHCSup
  bool waiver_of_premium = false;                             // WP

  // Discounts asked for
  bool preferred_discount = false;         // PrefDiscount
  bool spouse_preferred_discount = false;  // SpPrefDisc
  bool couples_discount = false;           // CouplesDiscount
  bool couples_one_policy = false;         // CouplesDisc1Policy
  bool couples_two_policies = false;       // CouplesDisc2Policies
  std::uint8_t multi_life_discount = 0;    // MultiLifeDiscount

  // Resets the record before a mapping fills it. A case read again keeps
  // state_name, home_care, payment_option, existing_policy_holder,
  // monthly_benefits, waiver_home_care_elim and survivorship from before.
  void Init();
};

}  // namespace ltc::model
