/*
 * Tests the proposal header against a fixed measurer so every position can be worked out by hand,
 * and checks which agent phone and fax lines appear and the New York and private-label lines. It
 * also checks the plan title's mark per product family and display mode, the form-number footer
 * per company, state, plan type and form set, and the page-start handler per display mode. The
 * fixture gives a canvas with 720-twip margins all round. It also holds a case fixture `f` whose
 * context, client, agent and plan each test edits before printing.
 */
#include "report/header.h"

#include <gtest/gtest.h>

#include "report/fixed_measurer.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

// The fixed measurer makes every character half an em wide and a line 1.25
// em high: at 12 pt a character is 120 twips and a line 240, at 16 pt 160
// and 320; the ascent is 0.8 em.
class HeaderTest : public ::testing::Test {
 protected:
  // Half-inch margins leave a 10800-twip content width on the 12240-twip sheet, which is the width
  // the tests pass to PrintHeader.
  HeaderTest() : canvas(measurer) {
    canvas.margin_left(720);
    canvas.margin_right(720);
    canvas.margin_top(720);
    canvas.margin_bottom(720);
  }

  // Returns the first run on page 0 whose text matches exactly. A missing run records a non-fatal
  // failure and returns a default-constructed run, so the caller's remaining expectations still
  // run.
  TextRun run(const std::string& text) {
    for (const auto& item : canvas.document().pages.at(0).items) {
      if (const auto* t = std::get_if<TextRun>(&item); t && t->text == text) return *t;
    }
    ADD_FAILURE() << "no run " << text;
    return {};
  }

  FixedMeasurer measurer;
  Canvas canvas;
  // Supplies the context, insured, agent and plan shared by the tests; fields changed here are
  // read by PrintHeader at the next call.
  testing::CaseFixture f;
};

// Every expected position below comes from the measurer: baseline = row top + ascent (192 at 12
// pt, 256 at 16 pt), x = left edge + (room - text width) / 2.
TEST_F(HeaderTest, TitleLinesPlanRowsAndDetailsOnTheContentWidth) {
  canvas.start_document();
  canvas.font_size(12);
  // The caller's 12 pt is set before the call so the test can see the plan row switch to 16 pt and
  // the next row return to 12.
  PrintHeader(canvas, f.ctx, f.client, 16, 10800);
  canvas.end_document();

  struct Want {
    std::string text;
    int x, baseline;
    double size;
    bool bold;
  };
  // Trace of the second line: 27 characters at 120 give 3240, and 720 + (10800 - 3240) / 2 = 4500,
  // one line (240) below the first. The plan row top 1500 is 720 + 240 + 240 + 240 + 60; its
  // 320-twip line plus 2 × 20 padding ends at 1860.
  const Want wants[] = {
      // A blank line, then 52 characters centred: 720 + (10800 - 6240) / 2.
      {"A SUGGESTED LONG TERM CARE INSURANCE PLAN OFFERED BY", 3000, 720 + 240 + 192, 12, true},
      {"ALDERMOOR ASSURANCE COMPANY", 4500, 720 + 480 + 192, 12, true},
      // After a quarter-line spacer (60), a table row with 20 twips of
      // padding; the plan name is 25 characters at 16 pt, then "SM" at two
      // thirds of that and " PLAN": 5013 wide, centred in 10680 from 780.
      {"Long Term Care Oriel Plus", 3613, 1500 + 20 + 256, 16, false},
      {" PLAN", 3613 + 4000 + 213, 1500 + 20 + 256, 16, false},
      // The next row at the caller's 12 pt: 1500 + 360.
      {"for Colorado", 5400, 1860 + 20 + 192, 12, false},
  };
  // Each listed run is checked for position, baseline, size and weight, naming the run in any
  // failure.
  for (const auto& w : wants) {
    const TextRun t = run(w.text);
    EXPECT_EQ(t.x, w.x) << w.text;
    EXPECT_EQ(t.baseline, w.baseline) << w.text;
    EXPECT_DOUBLE_EQ(t.font.size, w.size) << w.text;
    EXPECT_EQ(t.font.bold, w.bold) << w.text;
  }
  // The mark sits above the plan row's baseline (1500 + 20 + 256 = 1776), in the smaller size.
  const TextRun mark = run("SM");
  EXPECT_LT(mark.baseline, 1776);
  EXPECT_NEAR(mark.font.size, 16 * 2.0 / 3, 1e-9);

  // The remaining lines are only checked for presence in the page text, not for position.
  const std::string text = page_text(canvas.document().pages[0]);
  for (const char* part :
       {"Planning today for the care of tomorrow", "Prepared for:", "Jos\xE9 Mart\xEDnez", "Age 58, Colorado",
        "Date Prepared:", "December 12, 2026", "Plan Series:", "PLTC", "Prepared by:", "Dana R\xE9my",
        "Front Range Benefits", "License # CO-448120", "(303) 555-0142"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The agent block sits on the right margin; the canvas keeps the caller's size.
  EXPECT_EQ(run("Prepared by:").x + run("Prepared by:").width, 12240 - 720 - 60);
  // The header must hand the canvas back in the caller's format, 12 pt and not bold.
  EXPECT_DOUBLE_EQ(canvas.font_size(), 12);
  EXPECT_FALSE(canvas.font_bold());
}

// Only the bare mask counts as empty. A number with an empty area code but digits, as in the
// second case, is still printed, and a blank phone is hidden while its fax shows.
TEST_F(HeaderTest, AgentPhoneAndFaxOnlyWhenGiven) {
  // The reader formats an empty number as the mask's bare punctuation.
  struct Case {
    std::string phone, fax;
    std::vector<std::string> shown, hidden;
  };
  const Case cases[] = {
      {"() -", "() -", {}, {"()", "Fax"}},
      {"(303) 555-0142", "() 555-0143", {"(303) 555-0142", "Fax () 555-0143"}, {}},
      {" ", "(303) 555-0143", {"Fax (303) 555-0143"}, {"()"}},
  };
  for (const auto& c : cases) {
    f.agent.phone = c.phone;
    f.agent.fax = c.fax;
    // Each case starts a new document and reads its first page, so one case's lines cannot satisfy
    // the next.
    canvas.start_document();
    PrintHeader(canvas, f.ctx, f.client, 16, 10800);
    const std::string text = page_text(canvas.document().pages[0]);
    for (const auto& part : c.shown) EXPECT_NE(text.find(part), std::string::npos) << c.phone << "|" << c.fax;
    for (const auto& part : c.hidden) EXPECT_EQ(text.find(part), std::string::npos) << c.phone << "|" << c.fax;
    // The licence line is printed whatever the phone and fax hold.
    EXPECT_NE(text.find("License # CO-448120"), std::string::npos);
  }
}

// A New York client in a New York partnership state, with company code 1, gets the administrative
// office and issue-state lines and loses the slogan.
TEST_F(HeaderTest, NewYorkAndPrivateLabelLines) {
  f.client.state = "NY";
  f.client.state_name = "New York";
  f.ctx.ny_partnership_state = true;
  f.plan.company_code = 1;
  canvas.start_document();
  PrintHeader(canvas, f.ctx, f.client, 14, 10800);
  const std::string text = page_text(canvas.document().pages[0]);
  EXPECT_NE(text.find("Administrative Office: "), std::string::npos);
  EXPECT_NE(text.find("To be issued in New York"), std::string::npos);
  EXPECT_EQ(text.find("Planning today"), std::string::npos);  // no slogan on a private label
}

// The mark after the plan name depends on the product family and on partnership. Display mode -2
// prints the mark inline, without the superscript group.
TEST(PlanTitle, MarkByFamilyAndDisplayMode) {
  struct Case {
    std::string product;
    bool partnership;
    std::int16_t mode;
    std::string want;
  };
  const Case cases[] = {
      {"Oriel Plus", false, 0, "{Long Term Care Oriel Plus{\\super SM} PLAN}"},
      {"Oriel Partnership", true, 0, "{Long Term Care Oriel Partnership{\\super  \xAE} PLAN}"},
      {"Tarns Select Individual", false, 0, "{Long Term Care Tarns Select Individual{\\super TM} PLAN}"},
      {"Tamsin Select", false, 0, "{Long Term Care Tamsin Select{\\super  \xAE} PLAN}"},
      {"Tamsin Select", false, -2, "{Long Term Care Tamsin Select \xAE PLAN}"},
  };
  for (const auto& c : cases) {
    testing::CaseFixture f;
    f.client.product = c.product;
    f.plan.partnership = c.partnership;
    f.ctx.display_mode = c.mode;
    // A fresh fixture per case keeps one case's product, partnership and mode from leaking into
    // the next.
    EXPECT_EQ(plan_title_text(f.ctx, f.client), c.want) << c.product << " @" << c.mode;
  }
}

// The footer is "left|centre|right". Most combinations put "Form Number: …" on the left and leave
// the centre and right empty. The New York codes and the template flag give a bare code with
// "Prepared " and a date in the centre, two-digit year for New York and four digits with the
// template.
TEST(FormNumberFooter, ByCompanyStateAndFormSet) {
  struct Case {
    std::uint8_t company;
    std::string state, plan_type;
    bool ny_partnership, template_flag;
    std::string want;
  };
  const Case cases[] = {
      {3, "NE", "LTC", false, false, "Form Number: 82154||"},
      {1, "KS", "LTC", false, false, "Form Number: 81254KSBL (09/2005)||"},
      {1, "MO", "LTC", false, false, "Form Number: 81254MOBL (09/2005)||"},
      {7, "TX", "SHR", false, false, "Form Number: 82154 CS (09/2005)||"},
      {7, "TX", "PLTC", false, false, "Form Number: 82154 PC (09/2005)||"},
      {0, "NY", "LTC", true, false, "43152NYP 05/01/08|Prepared 12/12/26"},
      {7, "NY", "PLTC", false, false, "43152PCNY 05/01/08|Prepared 12/12/26"},
      {0, "CO", "PLTC", false, false, "Form Number: 82154 (09/2005)||"},
      {0, "CO", "PLTC", false, true, "43152 06/12/07|Prepared 12/12/2026"},
  };
  for (const auto& c : cases) {
    testing::CaseFixture f;
    f.plan.company_code = c.company;
    f.plan.plan_type = c.plan_type;
    f.client.state = c.state;
    f.ctx.ny_partnership_state = c.ny_partnership;
    f.ctx.varden21_template = c.template_flag;
    // A failing case is named by company number and state.
    EXPECT_EQ(form_number_footer(f.ctx, f.client), c.want) << int{c.company} << " " << c.state;
  }
}

// The handler reads the display mode at each page start, so changing `f.ctx.display_mode` between
// pages changes what each new page receives.
TEST_F(HeaderTest, PageStartHandlerByDisplayMode) {
  install_page_handlers(canvas, f.ctx);
  f.ctx.display_mode = 0;
  canvas.start_document();
  EXPECT_TRUE(canvas.document().pages[0].items.empty());  // proposal pages print their own header

  f.ctx.display_mode = 4;
  // A 10-pt, non-bold format set before the page break lets the test prove the handler restores it
  // afterwards.
  canvas.font_size(10);
  canvas.new_page();
  // 52 characters at 16 pt centred on the sheet, 100 twips to the left.
  const auto& items = canvas.document().pages[1].items;
  // The cost-of-waiting header is exactly three runs: title, product and preview heading.
  ASSERT_EQ(items.size(), 3u);
  const auto& title = std::get<TextRun>(items[0]);
  EXPECT_EQ(title.text, f.ctx.report_title);
  // 52 characters at 160 twips are 8320 wide, so the title starts at (12240 - 8320) / 2 - 100 =
  // 1860.
  EXPECT_EQ(title.x, (12240 - 8320) / 2 - 100);
  EXPECT_EQ(title.baseline, 720 + 256);
  const auto& product = std::get<TextRun>(items[1]);
  EXPECT_EQ(product.text, "Oriel Plus");
  EXPECT_EQ(product.x, 720);
  EXPECT_DOUBLE_EQ(product.font.size, 14);
  EXPECT_TRUE(product.font.bold);
  EXPECT_EQ(std::get<TextRun>(items[2]).text, "Cost of Waiting Premium Preview");
  EXPECT_DOUBLE_EQ(canvas.font_size(), 10);  // the page's own text keeps its format
  EXPECT_FALSE(canvas.font_bold());

  f.ctx.display_mode = 99;
  // The top margin is moved before the break; the mode-99 handler sets it back to 720.
  canvas.margin_top(1440);
  canvas.new_page();
  EXPECT_EQ(canvas.margin_top(), 720);
  EXPECT_EQ(page_text(canvas.document().pages[2]),
            "Average Nursing Home Cost of Care\nAverage daily and annual cost of a private room, by state\n"
            "State\nAverage Daily Cost\nRounded Annual Average");
}

}  // namespace
}  // namespace ltc::report
