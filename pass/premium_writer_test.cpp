// The pass's premium step: its figures written to relay.out and LTC_CFG.ini.
#include "pass/premium_writer.h"

#include <gtest/gtest.h>

#include "ini/ini_store.h"
#include "projection/premium_fixture_test_support.h"

namespace ltc::pass {
namespace {

TEST(PremiumStep, SectionsGoToBothFiles) {
  testsupport::PremiumFixture f;
  f.client.payment_mode = "Monthly";
  ini::MemoryIniStore store;
  projection::PremiumContext ctx{f.t.reporter, f.plans, 1};
  const calc::PremiumResult r = premium_step(ctx, store, "case/relay.out", "app/LTC_CFG.ini", f.client, f.plan, 1);
  for (const char* path : {"case/relay.out", "app/LTC_CFG.ini"}) {
    EXPECT_EQ(store.read(path, "Client Gross Premiums", "Monthly Premium", "?"), "9.96") << path;
    EXPECT_EQ(store.read(path, "Client Net Premiums", "Net Semi-Annual Premium", "?"), "56.46");
    EXPECT_EQ(store.read(path, "Client Discounts", "Annual Discount", "?"), "0");
  }
  // A covered partner's pass writes the "Spouse " sections.
  const calc::PremiumResult partner = premium_step(ctx, store, "case/relay.out", "app/LTC_CFG.ini", f.client, f.plan, 2);
  EXPECT_EQ(partner.outcome.sections.prefix, "Spouse ");
  EXPECT_EQ(store.read("case/relay.out", "Spouse Gross Premiums", "Annual Premium", "?"), "110.7");
  ini::MemoryIniStore illustration;
  SavePremiumSections(illustration, "case/relay.out", "app/LTC_CFG.ini", r.outcome);
  // An illustration's premium fields are read back from relay.out too.
  EXPECT_TRUE(illustration.exists("case/relay.out"));
  EXPECT_TRUE(illustration.exists("app/LTC_CFG.ini"));

  ini::MemoryIniStore scratch;
  const calc::PremiumResult s = f.calc(0);
  SavePremiumSections(scratch, "case/relay.out", "app/LTC_CFG.ini", s.outcome);
  EXPECT_FALSE(scratch.exists("app/LTC_CFG.ini"));
}

}  // namespace
}  // namespace ltc::pass
