/*
 * Tests the design-key table and copy_design. The first test checks that option keys of the client
 * and the partner are each listed exactly once, while product, identity and payment-mode keys are
 * absent. The second test copies A to B and B to C from a map-backed reader and checks the updates
 * in table order.
 */
#include "multiclient/design_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace ltc::multiclient {
namespace {

bool is_design_key(std::string_view key) {
  const auto keys = design_keys();
  // A count of exactly 1 checks both that the key is present and that it is not repeated.
  return std::count(keys.begin(), keys.end(), key) == 1;
}

TEST(DesignKeys, HoldTheClientAndPartnerOptionsOnceAndNothingOfThePerson) {
  for (const char* key : {"LTC.BenefitMaxMonthly", "LTC.BenefitMax", "LTC.ElimPeriod", "LTC.InflationProtection",
                          "LTC.PaymentOpt", "FCOL.LTCRider.ROP", "LTC.SurvOption", "FCOL.LTCBenMax2Monthly",
                          "FCOL.LTCElimPeriod2", "FCOL.PaymentOption2", "FCOL.Insured.WaiverMax2"}) {
    EXPECT_TRUE(is_design_key(key)) << key;
  }
  for (const char* key : {"LTC.Product", "Insured.Name", "Insured.Age", "Policy.PaymentMode", "Policy.PaymentMode2",
                          "LTC.PreHealthDiscount", "LTC.ProductState"}) {
    EXPECT_FALSE(is_design_key(key)) << key;
  }
}

TEST(DesignKeys, CopiesSentKeysFromOneDesignToTheNext) {
  // A value containing the matrix separator byte must be copied whole, not split into items.
  const std::string matrix = std::string("90 Days") + '\xFB' + "30 Days";
  // The relay holds a non-design key, which must not be copied, and a design key sent empty, which
  // must be copied as empty.
  const std::map<std::string, std::string, std::less<>> relay = {
      {"LTC.ElimPeriod", matrix},           {"LTC.BenefitMaxMonthly", "4500"},
      {"LTC.BenefitMaxMonthly.2M", "3000"}, {"FCOL.LTCElimPeriod2.2M", "180 Days"},
      {"LTC.Product", "Tamsin Plus"},       {"LTC.HomeCare", ""},
  };
  const KeyReader read = [&relay](std::string_view key) -> std::optional<std::string> {
    const auto it = relay.find(key);
    if (it == relay.end()) return std::nullopt;
    return it->second;
  };
  struct Case {
    Design from;
    Design to;
    std::vector<std::pair<std::string, std::string>> updates;  // in table order
  };
  // Copying B to C reads only the ".2M" keys, so the bare LTC keys of design A are not carried
  // into C.
  const Case cases[] = {
      {Design::a,
       Design::b,
       {{"LTC.BenefitMaxMonthly.2M", "4500"}, {"LTC.ElimPeriod.2M", matrix}, {"LTC.HomeCare.2M", ""}}},
      {Design::b, Design::c, {{"LTC.BenefitMaxMonthly.3M", "3000"}, {"FCOL.LTCElimPeriod2.3M", "180 Days"}}},
  };
  for (const auto& c : cases) {
    messages::UpdateList updates;
    copy_design(read, c.from, c.to, updates);
    // ASSERT stops the case before the loop could index past the end of the updates.
    ASSERT_EQ(updates.Count(), c.updates.size()) << design_letter(c.to);
    for (std::size_t i = 0; i < c.updates.size(); ++i) {
      EXPECT_EQ(updates.items()[i].key, c.updates[i].first);
      EXPECT_EQ(updates.items()[i].value.text(), c.updates[i].second);
    }
  }
}

}  // namespace
}  // namespace ltc::multiclient
