/*
 * Tests the refusal texts of the two waiting pages, how a refusal is logged, and the three waiting
 * pages drawn with prices from the shipped SQLite database. The refusal cases place each age limit
 * between an age that is refused and one that prints. The fixture opens the database read-only,
 * selects a state plan row and fills a sample client. printed() then builds a page's content,
 * draws it into a one-page text-rendered document and returns the page text for ordered matching.
 */
#include <gtest/gtest.h>

#include "plans/plan_tables.h"
#include "plans/sqlite_database.h"
#include "report/fixed_measurer.h"
#include "report/proposal_build.h"
#include "report/proposal_pages.h"
#include "report/report_test_support.h"
#include "testsupport/plan_fixture.h"

namespace ltc::report {
namespace {

using model::PaymentOption;
using model::ReturnOfPremium;

TEST(WaitingPageRefusal, EveryReason) {
  struct Case {
    WaitingPage page;
    const char* who;
    int age;
    PaymentOption payment;
    ReturnOfPremium rop;
    int max_age;
    const char* want;  // empty: the page prints
  };
  // For Pay-to-65 and graded return of premium, the cost-of-waiting limit is one year under the
  // highest insurable age (54 and 63) and the reasons-to-buy limit is five years under it (50 and
  // 59). For 10-Pay both limits are 65, because 65 + 10 years of waiting + 10 years of premium
  // reaches exactly 85, while 66 reaches 86.
  const Case cases[] = {
      {WaitingPage::cost_of_waiting, "Primary Client", 79, PaymentOption::lifetime, ReturnOfPremium::none, 79,
       "The Cost Of Waiting Page cannot be printed for Primary Client ages over 74.  This is because the Cost Of "
       "Waiting Page compares the premium at the client's current age to a projected premium if the client starts "
       "being insured 1, 5, and then 10 years later, and the highest insurable age is 79."},
      {WaitingPage::cost_of_waiting, "Partner", 79, PaymentOption::lifetime, ReturnOfPremium::none, 79,
       "The Cost Of Waiting Page cannot be printed for Partner ages over 74.  This is because the Cost Of "
       "Waiting Page compares the premium at the client's current age to a projected premium if the client starts "
       "being insured 1, 5, and then 10 years later, and the highest insurable age is 79."},
      {WaitingPage::cost_of_waiting, "Primary Client", 78, PaymentOption::lifetime, ReturnOfPremium::none, 79, ""},
      {WaitingPage::reasons_to_buy, "Primary Client", 75, PaymentOption::lifetime, ReturnOfPremium::none, 79,
       "The Reasons to Buy LTC Now page cannot be printed for Primary Client ages over 74.  This is because the "
       "Reasons to Buy LTC Now page compares the premium at the client's current age to a projected premium if the "
       "client starts being insured 5 and then 10 years later, and the highest insurable age is 79."},
      {WaitingPage::reasons_to_buy, "Partner", 75, PaymentOption::lifetime, ReturnOfPremium::none, 79,
       "The Reasons to Buy LTC Now page cannot be printed for Partner ages over 74.  This is because the "
       "Reasons to Buy LTC Now page compares the premium at the client's current age to a projected premium if the "
       "client starts being insured 5 and then 10 years later, and the highest insurable age is 79."},
      {WaitingPage::reasons_to_buy, "Primary Client", 74, PaymentOption::lifetime, ReturnOfPremium::none, 79, ""},
      // Pay-to-65: insurable to 55.
      {WaitingPage::cost_of_waiting, "Primary Client", 57, PaymentOption::pay_to_65, ReturnOfPremium::none, 55,
       "The Cost Of Waiting Page cannot be printed with Pay-to-65 for Primary Client ages over 54.  This is because "
       "the Cost Of Waiting Page compares the premium at the client's current age to a projected premium if the "
       "client starts being insured 1, 5, and then 10 years later, and the highest insurable age with Pay-to-65 is "
       "55."},
      {WaitingPage::cost_of_waiting, "Primary Client", 54, PaymentOption::pay_to_65, ReturnOfPremium::none, 55, ""},
      {WaitingPage::reasons_to_buy, "Partner", 51, PaymentOption::pay_to_65, ReturnOfPremium::none, 55,
       "The Reasons to Buy LTC Now page cannot be printed with Pay-to-65 for Partner ages over 50.  This is because "
       "the Reasons to Buy LTC Now page compares the premium at the client's current age to a projected premium if "
       "the client starts being insured 5 and then 10 years later, and the highest insurable age with Pay-to-65 is "
       "55."},
      {WaitingPage::reasons_to_buy, "Partner", 50, PaymentOption::pay_to_65, ReturnOfPremium::none, 55, ""},
      // Graded return of premium: insurable to 64.
      {WaitingPage::cost_of_waiting, "Primary Client", 64, PaymentOption::lifetime, ReturnOfPremium::graded, 64,
       "The Cost Of Waiting Page cannot be printed with the graded Return of Premium for Primary Client ages over "
       "63.  This is because the Cost Of Waiting Page compares the premium at the client's current age to a "
       "projected premium if the client starts being insured 1, 5, and then 10 years later, and the highest "
       "insurable age with the graded Return of Premium is 64."},
      {WaitingPage::reasons_to_buy, "Primary Client", 60, PaymentOption::lifetime, ReturnOfPremium::graded, 64,
       "The Reasons to Buy LTC Now page cannot be printed with the graded Return of Premium for Primary Client ages "
       "over 59.  This is because the Reasons to Buy LTC Now page compares the premium at the client's current age "
       "to a projected premium if the client starts being insured 5 and then 10 years later, and the highest "
       "insurable age with the graded Return of Premium is 64."},
      {WaitingPage::reasons_to_buy, "Primary Client", 59, PaymentOption::lifetime, ReturnOfPremium::graded, 64, ""},
      // 10-Pay: bought ten years later, its premiums must end by 85.
      {WaitingPage::cost_of_waiting, "Primary Client", 66, PaymentOption::ten_pay, ReturnOfPremium::none, 79,
       "The Cost Of Waiting Page cannot be printed with 10-Pay for Primary Client ages over 65.  This is because the "
       "Cost Of Waiting Page compares the premium at the client's current age to a projected premium if the client "
       "starts being insured 1, 5, and then 10 years later, and the ten years of premium of a 10-Pay policy bought "
       "10 years later would run past age 85."},
      {WaitingPage::reasons_to_buy, "Partner", 66, PaymentOption::ten_pay, ReturnOfPremium::none, 79,
       "The Reasons to Buy LTC Now page cannot be printed with 10-Pay for Partner ages over 65.  This is because the "
       "Reasons to Buy LTC Now page compares the premium at the client's current age to a projected premium if the "
       "client starts being insured 5 and then 10 years later, and the ten years of premium of a 10-Pay policy "
       "bought 10 years later would run past age 85."},
      {WaitingPage::cost_of_waiting, "Primary Client", 65, PaymentOption::ten_pay, ReturnOfPremium::none, 79, ""},
  };
  // The message streams the page, person, age and both enums as integers, so a failing row can be
  // identified.
  for (const auto& c : cases) {
    EXPECT_EQ(waiting_page_refusal(c.page, c.who, c.age, c.payment, c.rop, c.max_age), c.want)
        << (c.page == WaitingPage::cost_of_waiting ? "cost of waiting " : "reasons ") << c.who << " " << c.age
        << " pay " << static_cast<int>(c.payment) << " rop " << static_cast<int>(c.rop);
  }
}

TEST(WaitingPageRefusal, PassRefusalIsLoggedAsInformative) {
  // A 57-year-old on Pay-to-65 asks for the cost-of-waiting page; in a shared
  // plan the partner's age is checked too.
  testing::CaseFixture f;
  testing::TextRenderer renderer;
  plans::PlanState plans;
  f.ctx.renderer = &renderer;
  f.ctx.plan_state = &plans;
  // under_host is set on both the context and the reporter flags. This makes the refusal join
  // heading and reason with the literal "\\n" checked below.
  f.ctx.under_host = true;
  f.reporter.flags.under_host = true;
  f.client.primary_age = 57;
  f.client.payment_option = PaymentOption::pay_to_65;
  PrintForm form(f.ctx);
  ProposalPass pass{f.ctx, form, f.client, 1};

  const std::string reason = cost_of_waiting_refusal(pass);
  // rfind(text, 0) == 0 is a starts-with test, so the rest of the reason text is not pinned.
  EXPECT_EQ(reason.rfind("The Cost Of Waiting Page cannot be printed with Pay-to-65 for Primary Client ages over 54.", 0),
            0u)
      << reason;
  report_page_refusal(pass, kCostOfWaitingRefusalHeading, reason);
  ASSERT_EQ(f.reporter.errors.Count(), 1u);
  // The error collection is indexed from 1, so Item(1) is the single logged entry.
  const auto& logged = f.reporter.errors.Item(1);
  EXPECT_EQ(logged.severity, messages::kInformative);
  EXPECT_EQ(logged.description.rfind("Cost Of Waiting Page requested but not printed:\\n" + reason, 0), 0u)
      << logged.description;

  // The payment option is still Pay-to-65 from above. With a shared plan, a partner of 51 passes
  // the limit of 50 and is refused, while at 50 the empty string means the page prints.
  f.client.primary_age = 50;
  f.client.spouse_age = 51;
  f.client.spouse_plan = true;
  EXPECT_EQ(reasons_to_buy_refusal(pass).rfind(
                "The Reasons to Buy LTC Now page cannot be printed with Pay-to-65 for Partner ages over 50.", 0),
            0u);
  f.client.spouse_age = 50;
  EXPECT_EQ(reasons_to_buy_refusal(pass), "");
}

// The pages priced on the shipped database: a Colorado client aged 65 on
// "Tamsin Select", 150 a day, whose annual premium is $4,228.65. Lifetime
// pay counts 20 years to age 85: $84,573.
class WaitingPagesOnShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = testsupport::shipped_database_path();
    // Without a built database the whole fixture is skipped rather than failed.
    if (path.empty()) GTEST_SKIP() << "DB.sqlite not built";
    plans.tables.db = plans::SqliteDatabase::open_read_only(path);
    ASSERT_TRUE(plans::bfLoadPlanInfoTables(f.reporter, plans, 0));
    ASSERT_TRUE(plans::get_state_plans(f.reporter, plans, 0, true));
    // The loop does not break, so the last state plan row matching the state code and plan type is
    // the one selected.
    for (std::size_t i = 0; i < plans.tables.state_plan_table.size(); ++i) {
      const auto& row = plans.tables.state_plan_table[i];
      if (row.state_code == "CO" && row.plan_type_tbl == 1) plans.selection.current_state_plan = static_cast<std::int16_t>(i);
    }
    ASSERT_GE(plans.selection.current_state_plan, 0);
    f.ctx.renderer = &renderer;
    f.ctx.plan_state = &plans;
    f.client.primary_age = 65;
    f.client.product = "Tamsin Select";
    f.client.short_product = "LTC";
    f.client.benefit_max = 150;
    f.client.benefit_period = 1095;
    f.client.elimination_period = 90;
    f.client.inflation = model::Inflation::compound_5;
    f.client.home_care = "100";
    f.client.payment_mode = "Annual";
    f.plan.plan_type = "LTC";
  }

  // content_width is set to the width between the margins before drawing, because the page code
  // sizes its columns from it. Each page must fit on exactly one page.
  std::string printed(PageContent (*build)(const InsuredPass&), void (*draw)(ProposalPass&, const PageContent&)) {
    PrintForm form(f.ctx);
    form.canvas.start_document();
    form.content_width = form.canvas.page_width() - form.canvas.margin_left() - form.canvas.margin_right();
    ProposalPass pass{f.ctx, form, f.client, 1};
    draw(pass, build(pass));
    form.canvas.end_document();
    EXPECT_EQ(form.canvas.page_count(), 1);
    return page_text(form.canvas.document().pages.at(0));
  }

  testing::CaseFixture f;
  testing::TextRenderer renderer;
  plans::PlanState plans;
};

// Every listed text must appear, in this order.
void expect_in_order(const std::string& page, const std::vector<std::string>& texts) {
  // Each search starts just past the previous match, so a repeated value such as "65" must occur
  // again further on.
  std::size_t at = 0;
  for (const std::string& text : texts) {
    const std::size_t found = page.find(text, at);
    // An ASSERT inside this void helper leaves only the helper, not the calling test.
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << text << "\n" << page;
    at = found + text.size();
  }
}

TEST_F(WaitingPagesOnShippedData, CostOfWaitingShowsEveryLaterPurchase) {
  // $4,229 is 4228.65 rounded to whole dollars, and $84,573 is 20 years times 4228.65. The later
  // benefits grow 5% a year from 150: 157.5 shows as $158, 150 × 1.05^5 ≈ 191.4 as $191, and 150 ×
  // 1.05^10 ≈ 244.3 as $244.
  expect_in_order(printed(cost_of_waiting_content, PrintCostOfWaiting),
                  {"COST OF WAITING", "(Assumes Annual Premium Mode)", "Daily", "If Premium Paid To Age 85",
                   "of Proposed Insured", "Today", "65", "$150", "$4,229", "$84,573", "$0", "In 1 Year", "66", "$158",
                   "In 5 Years", "70", "$191", "In 10 Years", "75", "$244"});
  EXPECT_EQ(f.reporter.errors.Count(), 0u);
}

TEST_F(WaitingPagesOnShippedData, BreakEvenAndReasonsToBuy) {
  // Five years of premium are 5 × 4228.65 = 21143.25, shown as $21,143, and 21143 / 191 ≈ 110.7
  // shows as 110. At 25 years the total stays $84,573 because premiums end at 85, and 84573 / 508
  // ≈ 166.5 shows as 166. In both cases the fraction is dropped.
  expect_in_order(printed(break_even_content, PrintBreakEven),
                  {"BREAK EVEN ANALYSIS", "(Assumes Annual Premium Mode)", "Number of Years Premiums are",
                   "Total Premium Paid", "Daily Benefit", "Break Even Days", "5", "$21,143", "$191", "110", "25",
                   "$84,573", "$508", "166", "Break Even Days is derived by dividing Total Premium PAID"});
  expect_in_order(printed(reasons_to_buy_content, NewPrintCOW2), {"REASONS TO BUY LTC INSURANCE NOW", "Principal Insured", "Annual Premium*",
                                          "Today", "65", "In 5 Years", "70", "In 10 Years", "75",
                                          "Each Day You Wait Means...", "Each Year You Wait Means..."});
  // A different state changes the title wording from "INSURANCE" to "COVERAGE".
  f.client.state = "CA";
  expect_in_order(printed(reasons_to_buy_content, NewPrintCOW2), {"REASONS TO BUY LTC COVERAGE NOW"});
}

}  // namespace
}  // namespace ltc::report
