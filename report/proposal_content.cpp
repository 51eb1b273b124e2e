/*
 * Renders a ProposalContent record as plain text, the form a golden case compares against.
 * proposal_text walks the pages in order and hands each one to a TextWriter. The writer appends
 * the page's header and insured line, then either the refusal or the subtitle, body and footnotes.
 * std::visit picks the body overload that matches the variant alternative. Every overload writes
 * either labelled lines ("label: text") or rows ("label: a | b | c") into the writer's single
 * string, so the order of the calls is the order of the text.
 */
#include "report/proposal_content.h"

#include <type_traits>

namespace ltc::report {
namespace {

// Collects the whole text in `out`; every method only appends, so nothing written earlier is ever
// revised and the call sequence alone fixes the layout.
struct TextWriter {
  std::string out;

  void line(std::string_view label, std::string_view text) {
    out += label;
    out += ": ";
    out += text;
    out += '\n';
  }
  // A row with no cells prints only the label and colon. The first cell follows a single space and
  // each later cell " | ", so label "row" with {"a", "b"} gives "row: a | b".
  template <typename Cells>
  void row(std::string_view label, const Cells& cells) {
    out += label;
    out += ':';
    bool first = true;
    for (const auto& cell : cells) {
      out += first ? " " : " | ";
      out += cell;
      first = false;
    }
    out += '\n';
  }

  // A page whose body is empty (the titled pages) contributes only its header, subtitle and
  // footnotes.
  void body(const std::monostate&) {}

  void body(const BenefitOptionsContent& b) {
    // An empty row list returns before the proposed premium and headings are written, so such a
    // page never shows a premium even when one is set.
    if (b.rows.empty()) {
      line("text", "no other benefit options");
      return;
    }
    if (!b.proposed_premium.empty()) line("proposed annual premium", b.proposed_premium);
    row("heading", std::vector<std::string>{"Benefit Option", "Change Benefit To", "New Annual Premium",
                                            "Amount of Change"});
    for (const auto& r : b.rows) row("row", std::vector<std::string>{r.option, r.changed_to, r.new_annual, r.change});
  }

  void body(const InflationContent& b) {
    // Each option spans two columns (maximum and account), so the first heading row gets the
    // option name and then a blank. The leading cell sits over the year column. With options A and
    // B, the heading rows are "", A, "", B, "" and year, maximum, account, maximum, account.
    std::vector<std::string> options{""};
    std::vector<std::string> names{b.year_heading};
    for (const auto& o : b.options) {
      options.insert(options.end(), {o, ""});
      names.insert(names.end(), {b.maximum_heading, "Personal Benefit Account*"});
    }
    row("heading", options);
    row("heading", names);
    for (const auto& r : b.rows) row("row", r);
    // The note depends only on the flag, which defaults to true, so a default record prints the
    // year-9 claim sentence.
    line("account note", b.year_9_claim ? "claim of $20,000 assumed paid in year 9" : "no claim assumed");
  }

  void body(const PlanOptionsContent& b) {
    if (b.blocks.empty()) {
      line("text", "no plan options");
      return;
    }
    line("text", b.intro);
    for (const auto& block : b.blocks) {
      line("block", block.heading);
      std::vector<std::string> heads{"Elimination Period"};
      heads.insert(heads.end(), block.benefit_periods.begin(), block.benefit_periods.end());
      row("heading", heads);
      for (const auto& r : block.rows) {
        std::vector<std::string> cells{r.elimination_period};
        // The proposed column is bracketed to stand in the text for the bold print. The default
        // selected value of -1 never equals a column index, so that row marks no cell.
        for (std::size_t i = 0; i < r.annual.size(); ++i)
          cells.push_back(static_cast<int>(i) == r.selected ? "[" + r.annual[i] + "]" : r.annual[i]);
        row("row", cells);
      }
    }
  }

  void body(const PaymentOptionsContent& b) {
    if (b.options.empty()) {
      line("text", "no payment options");
      return;
    }
    // Each option adds a total-paid column and a paid-up column. The annual row therefore puts a
    // blank under the age column and under every paid-up column to keep the premiums aligned with
    // their totals.
    std::vector<std::string> heads{b.contract_wording ? "Contract Period" : "Policy Period", "Age"};
    std::vector<std::string> annual{"Annual Premium", ""};
    for (const auto& o : b.options) {
      heads.insert(heads.end(), {o.name + " Total Premium Paid", b.contract_wording ? "Contract Paid Up" : "Policy Paid Up"});
      annual.insert(annual.end(), {o.annual, ""});
    }
    row("heading", heads);
    row("row", annual);
    for (const auto& r : b.rows) {
      std::vector<std::string> cells{r.period, r.ages};
      // paid_up is read at every index of total_paid, so each row needs at least as many paid-up
      // cells as total-paid cells.
      for (std::size_t i = 0; i < r.total_paid.size(); ++i) cells.insert(cells.end(), {r.total_paid[i], r.paid_up[i]});
      row("row", cells);
    }
  }

  void body(const BasicCoverageContent& b) {
    // The heading's three elimination periods are fixed; each row's annual cells follow its plan
    // name in the order they are stored.
    row("heading", std::vector<std::string>{"Partnership Plan", "30-Day", "60-Day", "90-Day"});
    for (const auto& r : b.rows) {
      std::vector<std::string> cells{r.plan};
      cells.insert(cells.end(), r.annual.begin(), r.annual.end());
      row("row", cells);
    }
  }

  void body(const CostOfWaitingContent& b) {
    // The couple flag changes both the age heading and the total-paid heading, so one record
    // describes either a single insured or the older of two.
    row("heading", std::vector<std::string>{"When Purchased", b.couple ? "Age of Older Insured" : "Age",
                                            b.benefit_heading, "Annual Premium",
                                            b.couple ? "Premium Paid Until Older Insured Reaches Age 85"
                                                     : "If Premium Paid To Age 85 of Proposed Insured",
                                            "Cost of Waiting"});
    for (const auto& r : b.rows) row("row", r);
  }

  void body(const ReasonsToBuyContent& b) {
    std::vector<std::string> groups{""};
    std::vector<std::string> heads{"When Purchased"};
    for (const auto& g : b.groups) {
      groups.insert(groups.end(), {g.heading, ""});
      heads.insert(heads.end(), {g.couple ? "Ages" : "Age", "Annual Premium*"});
    }
    row("heading", groups);
    row("heading", heads);
    // The row count comes from the first group, and every group is read at the same index, so each
    // group must hold at least that many rows. With no groups, only the two heading rows are
    // written.
    const std::size_t rows = b.groups.empty() ? 0 : b.groups.front().rows.size();
    for (std::size_t r = 0; r < rows; ++r) {
      std::vector<std::string> cells{b.groups.front().rows[r].when};
      for (const auto& g : b.groups) cells.insert(cells.end(), {g.rows[r].ages, g.rows[r].premium});
      row("row", cells);
    }
    // The N/A note is written after the rows, whether or not any row actually shows N/A.
    if (b.unavailable) line("text", "N/A: the coverage is not available at that age.");
  }

  void body(const BreakEvenContent& b) {
    // An unpriced page writes one line and no headings, in line with the record holding only its
    // title.
    if (!b.priced) {
      line("text", "not priced");
      return;
    }
    row("heading", std::vector<std::string>{"Number of Years Premiums are Paid", "Total Premium Paid",
                                            b.benefit_heading, "Break Even Days"});
    for (const auto& r : b.rows) row("row", r);
  }

  // Each label and value pair becomes a two-cell row under the same line label.
  void labelled(std::string_view label, const LabelledRows& rows) {
    for (const auto& [name, value] : rows) row(label, std::vector<std::string>{name, value});
  }

  void body(const ModalPremiumsContent& b) {
    std::vector<std::string> heads{"Payment Mode"};
    heads.insert(heads.end(), b.headings.begin(), b.headings.end());
    // The Total heading is added only when the flag is set; the rows must then carry the total
    // cell themselves.
    if (b.total) heads.emplace_back("Total");
    row("premium heading", heads);
    for (const auto& r : b.rows) row("premium", r);
  }

  void body(const IndividualSummaryContent& b) {
    labelled("prepared for", b.prepared_for);
    labelled("plan", b.overview);
    // The premium table reuses the ModalPremiumsContent overload, so it prints the same way on
    // both summaries.
    body(b.premiums);
    line("selected payment mode", b.selected_mode);
    line("text", b.modal_charges);
    line("text", b.outline);
    if (!b.ny_partnership.empty()) line("partnership", b.ny_partnership);
    if (!b.see_notes.empty()) line("closing", b.see_notes);
  }

  void body(const CombinedSummaryContent& b) {
    row("policies", b.names);
    for (const auto& r : b.policy_rows) row("policy", r);
    for (const auto& r : b.discount_rows) row("discounts", r);
    body(b.premiums);
    for (const auto& note : b.state_notes) line("note", note);
    line("continued", b.continued_title);
  }

  // Writes the page header "== <kind>: <title>". insured_pass 2 prints as the partner, and any
  // other value as the primary client. A refused page stops after its heading and reason, so its
  // subtitle, body and footnotes are never written even if they are filled.
  void page(const PageContent& p) {
    out += "== ";
    out += page_kind_name(p.kind);
    out += ": ";
    out += p.title;
    out += '\n';
    line("insured", p.insured_pass == 2 ? "partner" : "primary client");
    if (p.refused()) {
      line("refused", p.refusal_heading);
      line("reason", p.refusal);
      return;
    }
    if (!p.subtitle.empty()) line("subtitle", p.subtitle);
    std::visit([this](const auto& b) { body(b); }, p.body);
    for (const auto& note : p.footnotes) line("footnote", note);
  }
};

}  // namespace

// Each enumerator has its own name; the final return is reached only for a value outside the
// enumeration.
std::string_view page_kind_name(PageKind kind) {
  switch (kind) {
    case PageKind::combined_summary:
      return "combined summary";
    case PageKind::cover:
      return "cover";
    case PageKind::individual_summary:
      return "individual summary";
    case PageKind::benefit_options:
      return "benefit options";
    case PageKind::inflation_protection:
      return "inflation protection";
    case PageKind::plan_options:
      return "plan options";
    case PageKind::cost_of_waiting:
      return "cost of waiting";
    case PageKind::reasons_to_buy:
      return "reasons to buy";
    case PageKind::break_even:
      return "break even";
    case PageKind::payment_options:
      return "payment options";
    case PageKind::ny_basic_coverage:
      return "basic coverage";
    case PageKind::exclusions:
      return "exclusions";
    case PageKind::disclosure:
      return "disclosure";
    case PageKind::point_of_sale:
      return "point of sale";
  }
  return "page";
}

// A blank line is put before every page but the first, so blocks are separated without a leading
// or trailing gap. No pages gives an empty string.
std::string proposal_text(const ProposalContent& content) {
  TextWriter writer;
  bool first = true;
  for (const PageContent& page : content.pages) {
    if (!first) writer.out += '\n';
    first = false;
    writer.page(page);
  }
  return writer.out;
}

}  // namespace ltc::report
