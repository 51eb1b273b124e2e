/*
 * Checks footnote_texts against case features. Each table row sets the client's preferred,
 * couples, multi-life and monthly flags, the state and the group flag, then compares the footnote
 * strings produced for the requested FootnoteSet, in order. The expected wording lives in the
 * constants below, so any change to a footnote's text must be made here too. A second test gives
 * the discounts only to the partner of a joint plan. It shows that the both_insureds scope counts
 * them, while the default scope speaks for the client alone.
 */
#include "report/page_parts.h"

#include <gtest/gtest.h>

#include "report/fixed_measurer.h"
#include "report/report_test_support.h"

namespace ltc::report {
namespace {

// Compared whole, so the doubled spaces after each period are part of the expected text.
constexpr const char* kPreferred =
    "**The preferred health discount is not automatic.  Certain eligibility requirements must be met to qualify for "
    "it.";
constexpr const char* kMax = "THE MAXIMUM COMBINED DISCOUNT ALLOWED IS 35%.";
constexpr const char* kMultiLife =
    "Certain eligibility requirements must be met to receive the Multi Life Discount.  The discount is applied net "
    "of all other applicable discounts.";
constexpr const char* kSmallBusiness =
    "Certain eligibility requirements must be met to receive the Small Business Discount.  The discount is applied "
    "net of all other applicable discounts.";
constexpr const char* kDaily = "The actual premium may vary by up to $1 per $10 daily benefit due to rounding.";
constexpr const char* kMonthly = "The actual premium may vary by up to $1 per $10 monthly benefit due to rounding.";
constexpr const char* kNC =
    "THIS PROPOSAL IS INTENDED FOR ILLUSTRATIVE PURPOSES ONLY AND IS SUBJECT TO UNDERWRITING APPROVAL.";

TEST(Footnotes, ByTheCaseFeatures) {
  struct Case {
    const char* name;
    bool preferred, couples, group;
    std::uint8_t multi_life;
    bool monthly;
    const char* state;
    FootnoteSet wanted;
    std::vector<std::string> want;
  };
  // Each want list fixes which notes appear and their order: preferred, maximum, multi-life or
  // small business, rounding, then the North Carolina note. A multi_life of 1 yields the small
  // business note on an individual case and the multi-life note on a group case. The last two rows
  // show that the wanted set filters everything else out, down to nothing.
  const Case cases[] = {
      {"plain daily", false, false, false, 0, false, "CO", kAllFootnotes, {kDaily}},
      {"plain monthly", false, false, false, 0, true, "CO", kAllFootnotes, {kMonthly}},
      {"preferred alone: no cap note", true, false, false, 0, false, "CO", kAllFootnotes, {kPreferred, kDaily}},
      {"preferred and couples", true, true, false, 0, false, "CO", kAllFootnotes, {kPreferred, kMax, kDaily}},
      {"small business on an individual case",
       false,
       false,
       false,
       1,
       false,
       "CO",
       kAllFootnotes,
       {kSmallBusiness, kDaily}},
      {"multi-life on a group case with couples",
       false,
       true,
       true,
       1,
       false,
       "CO",
       kAllFootnotes,
       {kMax, kMultiLife, kDaily}},
      {"North Carolina", false, false, false, 0, false, "NC", kAllFootnotes, {kDaily, kNC}},
      {"page asks for rounding only", true, true, false, 1, false, "NC", FootnoteSet(Footnote::rounding), {kDaily}},
      {"page asks for none", true, false, false, 0, false, "NC", FootnoteSet{}, {}},
  };
  for (const Case& c : cases) {
    // A fresh fixture per row, so no flag set for one case leaks into the next.
    testing::CaseFixture f;
    testing::TextRenderer renderer;
    // The renderer is attached to the context before the PrintForm and ProposalPass are built from
    // it.
    f.ctx.renderer = &renderer;
    f.client.preferred_discount = c.preferred;
    f.client.couples_discount = c.couples;
    f.client.multi_life_discount = c.multi_life;
    f.client.monthly_benefits = c.monthly;
    f.client.state = c.state;
    f.ctx.group_case = c.group;
    PrintForm form(f.ctx);
    const ProposalPass pass{f.ctx, form, f.client, 1};
    // Streaming the case name labels whichever row fails.
    EXPECT_EQ(footnote_texts(pass, c.wanted), c.want) << c.name;
  }
}

TEST(Footnotes, CombinedCoupleCountsThePartnersDiscounts) {
  testing::CaseFixture f;
  testing::TextRenderer renderer;
  f.ctx.renderer = &renderer;
  // The client keeps the fixture's defaults; only the partner holds discounts. On this non-group
  // case that gives the preferred, maximum, small business and daily notes.
  f.ctx.joint_plan = true;
  f.partner.preferred_discount = true;
  f.partner.multi_life_discount = 1;
  PrintForm form(f.ctx);
  const ProposalPass pass{f.ctx, form, f.client, 1};
  const std::vector<std::string> want = {kPreferred, kMax, kSmallBusiness, kDaily};
  EXPECT_EQ(footnote_texts(pass, kAllFootnotes, FootnoteScope::both_insureds), want);
  // A page of the client's own speaks only for the client.
  EXPECT_EQ(footnote_texts(pass), std::vector<std::string>{kDaily});
}

}  // namespace
}  // namespace ltc::report
