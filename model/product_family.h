// ProductFamily: what a plan-type code of the state-plan database ("LTC",
// "SHR", "PLTC", "PSHR", ...) says about the product. Codes compare exactly,
// as stored; the code itself stays a text where it names a rate table.
#pragma once

#include <string_view>

namespace ltc::model {

enum class ProductFamily {
  other,
  individual,          // "LTC"
  shared,              // "SHR": one benefit for both spouses
  partnership,         // "PLTC"
  partnership_shared,  // "PSHR"
};

constexpr ProductFamily product_family(std::string_view plan_type_code) {
  if (plan_type_code == "LTC") return ProductFamily::individual;
  if (plan_type_code == "SHR") return ProductFamily::shared;
  if (plan_type_code == "PLTC") return ProductFamily::partnership;
  if (plan_type_code == "PSHR") return ProductFamily::partnership_shared;
  return ProductFamily::other;
}

// A shared benefit plan needs the spouse on the case.
constexpr bool shared_benefit(ProductFamily family) {
  return family == ProductFamily::shared || family == ProductFamily::partnership_shared;
}

// Partnership plans state their benefit periods in months.
constexpr bool periods_in_months(ProductFamily family) {
  return family == ProductFamily::partnership || family == ProductFamily::partnership_shared;
}

}  // namespace ltc::model
