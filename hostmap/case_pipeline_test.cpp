// Reading a case and validating it on the shipped plan tables, in the order
// an illustration pass runs them.
#include <gtest/gtest.h>

#include "hostmap/fill_client.h"
#include "ini/ini_store.h"
#include "plans/plan_options.h"
#include "plans/sqlite_database.h"
#include "testsupport/case_fixture.h"
#include "testsupport/plan_fixture.h"
#include "validation/validate_inputs.h"

namespace ltc::hostmap {
namespace {

using namespace std::chrono;
using Messages = std::vector<std::string>;
using Keys = testsupport::RelayKeys;

// Each test builds a fresh case on the fixture's relay values and then overrides some of them with
// set().
struct Pipeline : testsupport::CaseFixture {
  model::PlanInfo plan;
  plans::CaseContext plan_context{relay, 1, true, plans::ProductType::individual};
  // Validation runs on a fixed day, 2026-03-15, so ages worked out from dates stay stable. A birth
  // date of 03/16/1965 falls one day short of 61, which matches the given age 60.
  validation::ValidationContext check{t.reporter, plans, plan, sys_days{2026y / March / 15}};
  // This flag is set when a RunAborted escapes the pass, whether from reading or from validation.
  bool aborted = false;

  Pipeline() {
    t.reporter.flags.command = messages::Command::calc_ltc;
    set({{"LTC.AgentCode", "LTC"},
         {"LTC.ProductState", "OH"},
         {"LTC.Product", "Tamsin Select"},
         {"Insured.Name", "Jane Doe"},
         {"Insured.DateOfBirth", "03/16/1965"},
         {"Insured.Age", "60"},
         {"LTC.BenefitMax", "150"},
         {"LTC.BenefitMultiplier", "1095 Days"},
         {"LTC.ElimPeriod", "90 Days"},
         {"LTC.InflationProtection", "5% Compound"},
         {"LTC.HomeCare", "100%"},
         {"Policy.PaymentMode", "M"},
         {"LTC.PaymentOpt", "Pay Lifetime"},
         {"FCOL.LTCRider.ROP", "None"}});
  }
  // Pass 1: the joint-plan rule, the insureds, the plan set-up with validation.
  Messages run() {
    // Without the shipped tables, the single text "no shipped database" comes back. Every test
    // then fails on its message comparison instead of querying a missing database.
    const std::string path = testsupport::shipped_database_path();
    if (path.empty()) return {"no shipped database"};
    plans.tables.db = plans::SqliteDatabase::open_read_only(path);
    try {
      // The joint-plan rule runs first because it sets shared_plan and partner_coverage in the
      // selection. The insured readers and the plan set-up both rely on those flags.
      plans::get_joint_plan_info(t.reporter, plans, plan_context, 0);
      read_insureds(ctx, 0);
      plans::set_up_plan_options(t.reporter, plans, plan, client, plan_context);
      validation::InputCorrections corrections;
      // `applied` lives until the end of the try block, so it ends after validation whether that
      // throws or not.
      const validation::CorrectionsApplied applied(corrections, client);
      validation::ValidateInputs(check, client, corrections);
    } catch (const messages::RunAborted&) {
      aborted = true;
    }
    // The messages are returned even after an abort. Each message reads as severity, field and
    // text joined by "|".
    return t.messages();
  }
};

TEST(CasePipeline, OhioSelectPlan) {
  Pipeline p;
  EXPECT_EQ(p.run(), Messages{});
  EXPECT_EQ(p.client.short_product, "LTC");
  // The plan's benefit maximum is expected to be 300, not the 150 entered, so plan set-up does not
  // simply copy the input.
  EXPECT_EQ(p.plan.benefit_max, 300);
}

TEST(CasePipeline, PartnerWithOwnCoverage) {
  Pipeline p;
  // The partner's own plan values come from the "FCOL.…2" and "Policy.PaymentMode2" keys.
  p.set({{"LTC.PartnerCoverage", "Y"},
         {"Insured2.Name", "John Doe"},
         {"Insured2.Age", "62"},
         {"FCOL.LTCBenMax2", "100"},
         {"FCOL.LTCBenMultiplier2", "730 Days"},
         {"FCOL.LTCElimPeriod2", "30 Days"},
         {"FCOL.InflationProt2", "None"},
         {"FCOL.HomeCare2", "50%"},
         {"Policy.PaymentMode2", "A"},
         {"FCOL.PaymentOption2", "Pay Lifetime"}});
  EXPECT_EQ(p.run(), Messages{});
  EXPECT_TRUE(p.plans.selection.partner_coverage);
  EXPECT_EQ(p.partner.primary_name, "John Doe");
  EXPECT_EQ(p.partner.benefit_max, 100);
}

TEST(CasePipeline, NewYorkPartnership) {
  Pipeline p;
  // This uses New York's own spelling "30-Day" for the elimination period.
  p.set({{"LTC.ProductState", "NY"},
         {"LTC.Product", "Partnership - Total Asset 50"},
         {"LTC.ElimPeriod", "30-Day"},
         {"LTC.HomeCare", "50%"}});
  EXPECT_EQ(p.run(), Messages{});
  // The product name loses its "Partnership - " prefix once read.
  EXPECT_EQ(p.client.product, "Total Asset 50");
  EXPECT_EQ(p.client.short_product, "LTC");
}

TEST(CasePipeline, ConnecticutSharedPartnership66WithSpouse60) {
  Pipeline p;
  // The shared plan takes a monthly benefit and a benefit period in months instead of the daily
  // fields.
  p.set({{"LTC.ProductState", "CT"},
         {"LTC.Product", "Oriel Partnership Shared"},
         {"LTC.PartnerCoverage", "Y"},
         {"Insured.Age", "66"},
         {"Insured.DateOfBirth", "01/10/1960"},
         {"Insured2.Name", "John Doe"},
         {"Insured2.Age", "60"},
         {"Insured2.DateOfBirth", "02/01/1966"},
         {"LTC.BenefitMaxMonthly", "3000"},
         {"LTC.BenefitMultiplier", "36 Months"}});
  EXPECT_EQ(p.run(), Messages{});
  EXPECT_TRUE(p.client.spouse_plan);
  EXPECT_EQ(p.client.short_product, "PSHR");
  EXPECT_EQ(p.partner.spouse_age, 60);
}

TEST(CasePipeline, ValidationEndsTheRunAtItsFirstFailure) {
  Pipeline p;
  // With no date of birth, the age 85 is read without a reading error. Validation reports only its
  // first failure, with an empty field name, and then aborts.
  p.set({{"Insured.Age", "85"}, {"Insured.DateOfBirth", ""}});
  EXPECT_EQ(p.run(), Messages{"4||The given primary client age of 85 is greater than the maximum issue age of 84. "
                              "Verify client age or date of birth, or select another Primary Client Age."});
  EXPECT_TRUE(p.aborted);
}

TEST(CasePipeline, ReadingErrorsStopBeforeValidation) {
  Pipeline p;
  // A missing home care value fails during reading, so the run stops before validation and the
  // age-85 failure is never reported.
  p.set({{"Insured.Age", "85"}, {"LTC.HomeCare", ""}});
  EXPECT_EQ(p.run(), Messages{"4|LTC.HomeCare|Invalid Home Care Percentage for the Primary Client.  Please select a "
                              "valid Home Care Percentage of 100 or 50 for the Primary Client."});
  EXPECT_TRUE(p.aborted);
}

}  // namespace
}  // namespace ltc::hostmap
