// The document of an employer (multi-client) case: the group pages (header,
// participants summary with its totals and notes, the plan-design table of
// the three designs), then every participant's proposal pages, numbered as
// one document and delivered as EMF pages and a PDF (or a preview
// stand-alone).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/client.h"
#include "report/display_list.h"
#include "report/report_context.h"

namespace ltc::report {

struct ParticipantSummaryRow {
  std::string name;
  std::string partner_name;
  std::string id;
  int age = 0;
  bool preferred = false;
  bool couples = false;
  bool shared_plan = false;  // discounts are in the rates: "No*"
  // Yearly cost of Plan 1, 2 and 3; empty where not illustrated.
  std::array<std::optional<double>, 3> plans{};
};

struct PlanDesignColumn {
  bool illustrated = false;
  // A client record of the design (its options fill the table).
  std::optional<model::Insured> record;
  double total = 0;
  std::optional<double> after_tax;
};

struct MultiClientGroup {
  std::vector<ParticipantSummaryRow> rows;
  std::array<PlanDesignColumn, 3> plans{};
  // The C-corporation tax rate in percent; empty when none is given.
  std::optional<double> tax_rate;
  // "Multi-Life Long Term Care Insurance" rather than "Long Term Care Insurance".
  bool multi_life_product = true;
  // The discounts some participant has, for the note under the totals.
  bool multi_life_discount = false;
  bool small_business_discount = false;
};

// One page of a participant's proposal and the plan design it shows
// (1 to 3), marked "Plan n" at the top of the page.
struct ParticipantPage {
  Page page;
  int plan = 1;
};

// Prints the group pages before `participant_pages`, numbers the whole
// document, adds the national-partnership point-of-sale page where the
// state asks for it and delivers the document. Sets ctx.page_count.
// (SetUpSummaryPages, PrintNewMulticlientHeader, PrintNewMulticlientGroupSummary)
void PrintMultiClientDocument(ReportContext& ctx, const MultiClientGroup& group,
                              std::vector<ParticipantPage> participant_pages);

// A member of the older group flow, one row of its group summary.
struct OlderGroupRow {
  std::string name;
  int age = 0;
  std::string partner_name;
  std::string state;
  bool preferred = false;
  bool couples = false;
  bool multi_life = false;
  bool small_business = false;
  bool shared_plan = false;  // discounts are in the rates: "No**"
  int plans = 1;
  double yearly_total = 0;
  double after_tax = 0;
};

struct OlderGroupSummary {
  std::string company;
  // The C-corporation tax rate in percent; empty when none is given.
  std::optional<double> tax_rate;
  std::vector<OlderGroupRow> rows;
  double total = 0;
  double after_tax_total = 0;
};

// The last run of the older group flow: with neither page asked for, the
// first member document stands for the group pages; otherwise the
// plan-design page (`plan_design_page`) and the group summary
// (`summary_page`) open a new document. The member documents that exist
// follow in order; the whole is numbered once and delivered. Sets
// ctx.page_count. (PrintGroupSummary)
void PrintOlderGroupDocument(ReportContext& ctx, bool plan_design_page, bool summary_page,
                             const OlderGroupSummary& summary, const std::vector<std::string>& member_files);

// The note under the totals: "The above premium includes a ... discount.";
// empty when no discount applies.
std::string discount_note(bool preferred, bool couples, bool multi_life, bool small_business);

}  // namespace ltc::report
