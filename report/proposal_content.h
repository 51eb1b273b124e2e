// The proposal's content: what every page will say, computed from the priced
// case before anything is drawn. Each page holds its kind, its title, its
// rows and figures as the client reads them (formatted texts), its
// footnotes, and, for a page the agent selected that cannot be printed, the
// reason it was refused. The page routines draw this record and nothing
// else; written as plain text (proposal_text) it is what a golden case pins.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ltc::report {

enum class PageKind {
  combined_summary,
  cover,
  individual_summary,
  benefit_options,
  inflation_protection,
  plan_options,
  cost_of_waiting,
  reasons_to_buy,
  break_even,
  payment_options,
  ny_basic_coverage,
  exclusions,
  disclosure,
  point_of_sale,
};

// The kind as the text of the record names it.
std::string_view page_kind_name(PageKind kind);

// --- the pages that compare choices (figures from scratch recalculations) ---

struct BenefitOptionsContent {
  struct Row {
    std::string option;  // empty on the second and later lines of one option
    std::string changed_to;
    std::string new_annual;
    std::string change;
  };
  // The annual premium as proposed; empty when it could not be priced.
  std::string proposed_premium;
  std::vector<Row> rows;  // none: the plan has no other options to show
};

struct InflationContent {
  std::string year_heading;     // "Policy Year" or "Contract Year"
  std::string maximum_heading;  // "Daily Maximum" or "Monthly Maximum"
  std::vector<std::string> options;  // one heading per option shown
  // The year, then each shown option's maximum and account, as printed.
  std::vector<std::vector<std::string>> rows;
  bool year_9_claim = true;  // the account note assumes the claim of year 9
};

struct PlanOptionsContent {
  struct Block {
    std::string heading;
    std::vector<std::string> benefit_periods;
    struct Row {
      std::string elimination_period;
      std::vector<std::string> annual;
      int selected = -1;  // the column of the coverage as proposed, printed bold
    };
    std::vector<Row> rows;
  };
  std::string intro;
  std::vector<Block> blocks;  // none: no plan options to show
};

struct PaymentOptionsContent {
  struct Option {
    std::string name;
    std::string annual;
  };
  struct Row {
    std::string period;
    std::string ages;
    std::vector<std::string> total_paid;
    std::vector<std::string> paid_up;
  };
  bool contract_wording = false;
  bool couple = false;  // ages of both insureds in one column
  std::vector<Option> options;  // none: no payment options to show
  std::vector<Row> rows;
};

struct BasicCoverageContent {
  struct Row {
    std::string plan;
    std::vector<std::string> annual;
  };
  std::vector<Row> rows;
};

struct CostOfWaitingContent {
  bool couple = false;
  std::string benefit_heading;
  // When purchased, age, benefit, annual premium, total paid, cost of waiting.
  std::vector<std::array<std::string, 6>> rows;
};

struct ReasonsToBuyContent {
  struct Group {
    std::string heading;
    bool couple = false;
    struct Row {
      std::string when;
      std::string ages;
      std::string premium;
    };
    std::vector<Row> rows;
  };
  std::vector<Group> groups;
  bool unavailable = false;  // a later purchase shows "N/A"
};

struct BreakEvenContent {
  std::string benefit_heading;
  bool priced = false;  // false: the premium could not be priced, the page holds only its title
  // Years paid, total paid, benefit, break-even days.
  std::vector<std::array<std::string, 4>> rows;
};

// --- the summary pages (figures of the priced case) ---

// Label and value, the rows of a two-column table.
using LabelledRows = std::vector<std::pair<std::string, std::string>>;

// The premium of each payment mode, one column per insured (headed by the
// name) and a total column when there are two.
struct ModalPremiumsContent {
  std::vector<std::string> headings;
  bool total = false;
  // Annual, Semi-Annual, Quarterly, Monthly: the mode, then each column's
  // premium after discounts, then the total.
  std::vector<std::vector<std::string>> rows;
};

struct IndividualSummaryContent {
  LabelledRows prepared_for;  // the name(s), then the address lines
  LabelledRows overview;      // the plan overview
  ModalPremiumsContent premiums;
  std::string selected_mode;
  std::string modal_charges;
  std::string outline;         // the sentence on the outline of coverage
  std::string ny_partnership;  // the New York Partnership statement (and its picture); empty elsewhere
  std::string see_notes;       // the pointer to the Important Notes page; empty when none follows
};

// The policies side by side: one column per policy (both insureds of a
// shared plan in one).
struct CombinedSummaryContent {
  std::string continued_title;  // the title of its second page, when it has one
  std::vector<std::string> names;
  // "Issue Age" then the plan overview: the label, then each policy's value.
  std::vector<std::vector<std::string>> policy_rows;
  // The discounts, the payment mode and its premium: label, then values.
  std::vector<std::vector<std::string>> discount_rows;
  ModalPremiumsContent premiums;
  std::vector<std::string> state_notes;  // printed below the footnotes (Texas)
};

using PageBody = std::variant<std::monostate, BenefitOptionsContent, InflationContent, PlanOptionsContent,
                              PaymentOptionsContent, BasicCoverageContent, CostOfWaitingContent, ReasonsToBuyContent,
                              BreakEvenContent, IndividualSummaryContent, CombinedSummaryContent>;

struct PageContent {
  PageKind kind = PageKind::individual_summary;
  int insured_pass = 1;  // 1 the primary client's section, 2 the partner's
  std::string title;
  std::string subtitle;
  PageBody body;
  std::vector<std::string> footnotes;
  // A selected page that cannot be printed: the heading its refusal is
  // logged under and the reason; nothing is drawn for it.
  std::string refusal_heading;
  std::string refusal;
  bool refused() const { return !refusal.empty(); }
};

// The pages of the document in the order they are placed (reserved pages
// first), refused pages where they would have stood.
struct ProposalContent {
  std::vector<PageContent> pages;
};

// The record as plain text: one block per page, "== <kind>: <title>", then
// its lines, rows (cells separated by " | ") and footnotes, or the refusal.
std::string proposal_text(const ProposalContent& content);

}  // namespace ltc::report
