/*
 * Prints the inflation comparison page as the only page of a proposal, using a text renderer over
 * a small plan fixture. It checks that the listed texts appear in the given order and that the
 * others do not appear at all. bio_page builds each case, and the test walks a table of daily and
 * monthly cases.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "report/fixed_measurer.h"
#include "report/proposal.h"
#include "report/proposal_pages.h"
#include "report/report_test_support.h"
#include "testsupport/plan_fixture.h"

namespace ltc::report {
namespace {

struct PageCase {
  const char* what;
  const char* state;
  const char* product;
  const char* plan_type;
  const char* bio_options;
  int age;
  bool monthly;
  std::vector<std::string> present;  // in this order on the page
  std::vector<std::string> absent;
};

// The page's text for one case, printed as the only page of a proposal.
std::string bio_page(const PageCase& c) {
  testing::CaseFixture f;
  plans::PlanState plans;
  // Adds a bio_comp table of 40 durations whose factor grows by 5% a year: 1.05 at duration 1,
  // 1.1025 at duration 2, and so on.
  plans.tables.db = testsupport::make_plan_fixture(
      "CREATE TABLE bio_comp (duration INTEGER PRIMARY KEY, factor REAL);"
      "WITH RECURSIVE g(d, x) AS (SELECT 1, 1.05 UNION ALL SELECT d + 1, x * 1.05 FROM g WHERE d < 40) "
      "INSERT INTO bio_comp SELECT d, x FROM g;");
  // The monthly flag and the benefit lines below must agree: a monthly case gets 4500 over 36, and
  // a daily case gets 150 over 1095.
  plans.selection.monthly_maximum = c.monthly ? 1 : 0;
  testing::TextRenderer renderer;
  f.ctx.plan_state = &plans;
  f.ctx.renderer = &renderer;
  f.ctx.app_path = "/nonexistent/";
  f.client.state = c.state;
  f.client.product = c.product;
  f.client.primary_age = static_cast<std::int16_t>(c.age);
  f.client.benefit_max = c.monthly ? 4500 : 150;
  f.client.benefit_period = c.monthly ? 36 : 1095;
  f.plan.plan_type = c.plan_type;
  f.plan.bio_title = "Benefit Increase";
  f.plan.bio_options = c.bio_options;
  // Only the inflation page flag is set, and the proposal is expected to print this single page.
  f.ctx.page_flags[0].inflation_protection = true;
  f.ctx.print_form = std::make_unique<PrintForm>(f.ctx);
  PrintProposal(f.ctx, f.client, 1);
  const Document& doc = f.ctx.print_form->canvas.document();
  EXPECT_EQ(doc.pages.size(), 1u) << c.what;
  // Words of one line or of a wrapped cell alike are separated by a blank.
  std::string text = doc.pages.empty() ? std::string() : page_text(doc.pages[0]);
  // Expected texts with leading and trailing blanks, such as " 25 $150 $144,250 ", rely on line
  // breaks becoming blanks.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

TEST(PrintBIO, HeadingsFiguresAndNotes) {
  // In the daily case, year 1 shows $164,250 for 150 × 1095, and $172,463 for that amount times
  // 1.05 (172,462.5 rounded). Year 9's $144,250 is the unchanged account less the assumed $20,000
  // claim.
  const PageCase cases[] = {
      {"every option, daily",
       "TX",
       "Tamsin Select",
       "LTC",
       "'1','2','3','4'",
       60,
       false,
       {"BENEFIT INCREASE COMPARISON", "(Assumes Annual Premium Mode)", "No Increases", "5% Equal", "5% Compound",
        "3% Compound", "Policy Year", "Daily Maximum", "Personal Benefit Account*",
        " 1 $150 $164,250 $158 $172,463 $158 $172,463 $155 $169,178 ",
        " 9 $150 $144,250 $218 $218,163 $233 $233,806 $196 $193,709 ", " 25 $150 $144,250 ",
        "Compound increases are calculated each year based on personal benefit account in effect (reduced by any "
        "claim payments) as of last policy anniversary date.",
        "* Balance available in personal benefit account to pay for benefits will",
        "decrease as benefits are paid. Benefits of $20,000 assumed paid in year 9", "for purposes of illustration."},
       {"N/A", "Contract Year", "Monthly Maximum", " 26 $"}},
      {"compound only, monthly, contract wording",
       "MN",
       "Oriel Plus",
       "PLTC",
       "'3'",
       60,
       true,
       {"5% Compound", "Contract Year", "Monthly Maximum", "Personal Benefit Account*",
        " 9 $6,981 $251,315 ",  // no claim assumed for this plan type
        "decrease as benefits are paid."},
       {"No Increases", "5% Equal", "3% Compound", "Policy Year", "N/A", "assumed paid in year 9"}},
      {"Connecticut partnership waiver",
       "CT",
       "Oriel Partnership",
       "PLTC",
       "'3'",
       66,
       true,
       {"Compound Increases with out Waiver of Increases on Lifetime Payment",
        "Compound Increases with Waiver of Increases on Lifetime Payment", " 8 $6,649 $239,348 $6,649 $162,000 "},
       {"No Increases"}},
  };
  for (const PageCase& c : cases) {
    const std::string page = bio_page(c);
    std::size_t at = 0;
    for (const std::string& text : c.present) {
      // Searching from the end of the last match enforces the order; a missing text leaves the
      // position unchanged, so later texts are still checked.
      const std::size_t found = page.find(text, at);
      EXPECT_NE(found, std::string::npos) << c.what << ": lacks, or out of order: " << text << "\n" << page;
      if (found != std::string::npos) at = found + text.size();
    }
    for (const std::string& text : c.absent) {
      // Absent texts are searched for over the whole page, regardless of position.
      EXPECT_EQ(page.find(text), std::string::npos) << c.what << ": shows " << text;
    }
  }
}

}  // namespace
}  // namespace ltc::report
