// The option comparison pages on a priced case of the shipped database:
// their quoted headings and figures, the texts they leave for the host's
// grids, and the New York page's place in the page list.
#include <gtest/gtest.h>

#include "projection/shipped_case_test_support.h"
#include "report/fixed_measurer.h"
#include "report/proposal.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

// Holds the case and everything its ReportContext is built from; ctx exists only after a
// successful open, so print must not be called before it.
struct PrintedCase {
  projection::ShippedCase s;
  model::Insured partner;
  model::Agent agent;
  testing::CollectingSink sink;
  ini::MemoryIniStore ini;
  testing::TextRenderer renderer;
  std::unique_ptr<ReportContext> ctx;

  // A failed case open returns false before any context is made; otherwise the context takes the
  // case's client, plan and reporter and is pointed at the case's plan state and the text
  // renderer, as a hosted run on the display device.
  bool open(std::string_view state = "TX", std::uint8_t plan_type = 1) {
    if (!s.open(state, plan_type)) return false;
    ctx = std::make_unique<ReportContext>(s.c, partner, s.plan, agent, s.t.reporter, sink, ini);
    ctx->plan_state = &s.state;
    ctx->renderer = &renderer;
    ctx->app_path = "/nonexistent/";
    ctx->print_device = "DISPLAY";
    ctx->under_host = true;
    return true;
  }

  // The pages of pass 1's proposal, as text.
  std::vector<std::string> print() {
    // Pricing comes first so the pages show the priced plan's figures; a new PrintForm per call
    // starts from an empty canvas, whose pages are then read back as one string each.
    s.price();
    ctx->print_form = std::make_unique<PrintForm>(*ctx);
    PrintProposal(*ctx, s.c, 1);
    std::vector<std::string> pages;
    for (const Page& page : ctx->print_form->canvas.document().pages) pages.push_back(page_text(page));
    return pages;
  }
};

// GTEST_SKIP returns from the whole test body, so inside a loop one unopenable case skips every
// remaining case; extra arguments go to open, and none mean "TX", plan type 1.
#define OPEN_OR_SKIP(p, ...) \
  if (!(p).open(__VA_ARGS__)) GTEST_SKIP() << "DB.sqlite not built"

// Substring checks only: a text may sit anywhere on the page, and each missing one is reported
// separately with the full page.
void expect_lines(const std::string& page, std::initializer_list<const char*> lines) {
  for (const char* line : lines) EXPECT_NE(page.find(line), std::string::npos) << "missing: " << line << "\n" << page;
}

TEST(OptionPages, BenefitAndPlanOptionsWithTheirFigures) {
  PrintedCase p;
  OPEN_OR_SKIP(p);
  p.ctx->page_flags[0].benefit_options = true;
  p.ctx->page_flags[0].plan_options = true;
  const std::vector<std::string> pages = p.print();
  // With only these two flags set the proposal is exactly these two pages, benefit options first.
  ASSERT_EQ(pages.size(), 2u);
  // The figures agree: $3,313.35 less the parenthesised change of $220.89 is the new premium
  // $3,092.46.
  expect_lines(pages[0], {"BENEFIT OPTIONS COMPARISON", "(Assumes Annual Premium Mode)",
                          "Your total annual payments will be higher for other modes", "Benefit Option",
                          "Change Benefit To", "New Annual Premium", "Amount of Change", "$140 Per Day", "$3,092.46",
                          "($220.89)", "$3,313.35"});
  expect_lines(pages[1], {"PLAN OPTIONS COMPARISON", "No Benefit Increase", "5% Equal Benefit Increase",
                          "5% Compound Benefit Increase", "3% Compound Benefit Increase", "Elimination Period",
                          "Benefit Multiplier", "1095 Days", "$3,313.35"});
  // What the pages computed is left for the host's grids.
  EXPECT_EQ(p.s.plan.benefit_options_text.rfind("Daily Benefit Maximum\t$140 Per Day\t$3,092.46\t($220.89)\r", 0),
            0u)
      << p.s.plan.benefit_options_text;
  // The plan options text carries a row with the same $3,313.35 premium and a $0.00 change.
  EXPECT_NE(p.s.plan.plan_options_text.find("\t$3,313.35\t$0.00"), std::string::npos);
  EXPECT_FALSE(p.s.state.selection.plan_options_run);
}

TEST(OptionPages, NewYorkBasicCoverageOnlyForItsPartnershipPlans) {
  struct Case {
    const char* state;
    std::uint8_t plan_type;
    bool ny_partnership;
    std::size_t pages;
  };
  // The page flag is set in both cases; only the partnership case with a partnership product name
  // is expected to print the page, and exactly once.
  const Case cases[] = {{"NY", 11, true, 1}, {"NY", 1, false, 0}};
  for (const Case& c : cases) {
    PrintedCase p;
    OPEN_OR_SKIP(p, c.state, c.plan_type);
    p.s.c.product = c.ny_partnership ? "Total Asset 50" : "Tamsin Select";
    p.s.plan.benefit_min = 100;
    p.ctx->ny_partnership_state = c.ny_partnership;
    p.ctx->page_flags[0].ny_basic_policy = true;
    p.ctx->cover_page = true;  // no individual summary in its place
    const std::vector<std::string> pages = p.print();
    // Counting heading matches catches both a missing page and a repeated one.
    std::size_t found = 0;
    for (const std::string& page : pages) {
      if (page.find("BASIC POLICY COVERAGE WITH MINIMUM PARTNERSHIP BENEFITS") == std::string::npos) continue;
      ++found;
      expect_lines(page, {"ANNUAL PREMIUMS", "Dollar for Dollar 50", "Dollar for Dollar 100", "Total Asset 50",
                          "Total Asset 100", "30-Day", "60-Day", "90-Day", "$1,779.00"});
    }
    // int{} makes the 8-bit plan type print as a number instead of a character.
    EXPECT_EQ(found, c.pages) << c.state << " " << int{c.plan_type};
  }
}

TEST(OptionPages, PaymentOptionsSayContractWhereTheFormsDo) {
  struct Case {
    const char* state;
    const char* period;
    const char* paid_up;
  };
  // The paid-up heading may wrap in its cell.
  const Case cases[] = {{"TX", "Policy Period", "Policy Paid"}, {"MN", "Contract Period", "Contract Paid"}};
  for (const Case& c : cases) {
    PrintedCase p;
    OPEN_OR_SKIP(p, c.state);
    p.ctx->varden21_template = true;
    p.ctx->page_flags[0].payment_options = true;
    const std::vector<std::string> pages = p.print();
    // The assert ends the case when nothing printed, so pages[0] is never read from an empty
    // vector.
    ASSERT_FALSE(pages.empty()) << c.state;
    expect_lines(pages[0], {"PAYMENT OPTIONS COMPARISON", c.period, c.paid_up, "Total Premium Paid", "First Year"});
  }
}

}  // namespace
}  // namespace ltc::report
