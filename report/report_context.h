// What the report driver borrows from the run: the case records, the run-wide
// values it reads and the page count it hands back. The run builds one before
// the calculation passes of a case and keeps it for both passes of a joint
// plan, because the document of pass 1 lives in it until pass 2 ends it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/datetime.h"
#include "ini/ini_store.h"
#include "messages/reporter.h"
#include "model/agent.h"
#include "model/client.h"
#include "model/page_selection.h"
#include "model/plan_info.h"
#include "model/premium_results.h"
#include "plans/plan_state.h"
#include "projection/case_view.h"
#include "report/backends.h"

namespace ltc::report {

class PrintForm;
class DesktopUi;

struct ReportContext {
  ReportContext(model::Insured& client_, model::Insured& partner_, model::PlanInfo& plan, const model::Agent& agent_,
                messages::Reporter& reporter_, messages::MessageSink& sink_, ini::IniStore& ini_);
  ~ReportContext();
  ReportContext(const ReportContext&) = delete;
  ReportContext& operator=(const ReportContext&) = delete;

  model::Insured& client;
  model::Insured& partner;
  model::PlanInfo& plan_info;
  const model::Agent& agent;
  messages::Reporter& reporter;
  // Stand-alone message boxes that are not messages of the run (the print
  // refusal on "DISPLAY").
  messages::MessageSink& sink;
  ini::IniStore& ini;

  // The requested output; set to 99 while the average-cost-of-care page is
  // printed so that the page-start handler prints that page's header.
  std::int16_t display_mode = 0;
  // The relay's "LTC.display_mode": 0 asks for the preview, -3 for the
  // printer dialog.
  std::int16_t relay_display_mode = 0;
  bool under_host = false;
  // Case folder and engine folder, each ending in "/".
  std::string relay_path;
  std::string app_path;
  // The print device chosen at start-up ("DISPLAY" for preview only).
  std::string print_device;
  // A file that receives a copy of the drawn pages in the document format
  // (the benchmarks' render floor draws the very same pages); empty: none.
  // It is not one of the run's files and is never reported.
  std::string document_copy;
  // A file that receives the proposal's content as plain text
  // (proposal_text) when the document is complete; empty: none. Like the
  // document copy, it is not one of the run's files.
  std::string proposal_text;
  // True in the spouse/partner pass.
  bool second_pass = false;
  // The partner is calculated and printed in a pass of its own; the
  // document is complete only after pass 2.
  bool joint_plan = false;
  // The chosen plan is offered in the client's state; nothing is printed
  // otherwise.
  bool plan_available = true;
  bool nat_partnership_state = false;
  bool ny_partnership_state = false;
  // The state of issue uses the newer (template 2.1) page set and forms.
  bool varden21_template = false;
  // Multi-client case: numbering and delivery are the group step's.
  bool group_case = false;
  // The company profile's report title.
  std::string report_title;
  base::Date today{};
  // Page selection of the primary client (0) and of the spouse or partner (1).
  std::array<model::PageSelection, 2> page_flags{};
  bool combined_summary = false;
  bool cover_page = false;
  // The premiums of each pass's own calculation (client 0, partner 1), set
  // before that pass prints.
  std::array<model::PremiumResults, 2> premiums{};

  // Out: the total page count of the delivered document (0 when none).
  std::int16_t page_count = 0;
  // Out: what was written (EMF pages, PDF, preview pictures).
  std::vector<std::string> files_written;

  // The loaded plan tables, for the scratch recalculations of the
  // comparison pages and grids; the run's, never null in a run.
  plans::PlanState* plan_state = nullptr;

  // Optional injected back ends; when null the modules are loaded from
  // app_path on first use (only runs that produce a document do).
  RenderBackend* renderer = nullptr;
  PrintSystem* printing = nullptr;
  // The preview window and printer dialog; loaded only when one is shown.
  DesktopUi* desktop = nullptr;

  // The print form of the document being built; lives from pass 1 until
  // the document is delivered.
  std::unique_ptr<PrintForm> print_form;
};

// `name` in the case folder.
std::string in_case_folder(const ReportContext& ctx, std::string_view name);

// Reports `text` as a message of the form `module`'s `routine`.
void report_form_message(ReportContext& ctx, std::string_view module, std::string_view routine, std::string text,
                         messages::Severity severity);

// The projections' view of the case for the insured of pass `pass` (the plan
// record as that pass's calculation left it).
projection::CaseView case_view(ReportContext& ctx, const model::Insured& insured, int pass);

}  // namespace ltc::report
