// What the report driver borrows from the run: the case records, the run-wide
// values it reads and the page count it hands back. The run builds one before
// the calculation passes of a case and keeps it for both passes of a joint
// plan, because the document of pass 1 lives in it until pass 2 ends it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "model/agent.h"
#include "model/client.h"
#include "model/plan_info.h"
#include "report/backends.h"
#include "ini/ini_store.h"
#include "messages/reporter.h"

namespace ltc::report {

class frmPrint;

// Page-selection flags of one insured (index 0 the primary client, 1 the
// spouse or partner).
struct PageFlags {
  bool individual_summary = false;
  bool benefit_options = false;
  bool inflation_protection = false;
  bool plan_options = false;
  bool reasons_to_buy = false;
  bool cost_of_waiting = false;
  bool payment_options = false;
  bool break_even = false;
  bool ny_basic_policy = false;
};

struct ReportContext {
  ReportContext(model::cClient& client, model::cClient& partner, model::cPlanInfo& plan, const model::cAgent& agent,
                messages::Reporter& reporter_, messages::MessageSink& sink_, ini::IniStore& ini_);
  ~ReportContext();
  ReportContext(const ReportContext&) = delete;
  ReportContext& operator=(const ReportContext&) = delete;

  model::cClient& guClient;
  model::cClient& guPartner;
  model::cPlanInfo& guPlanInfo;
  const model::cAgent& guAgent;
  messages::Reporter& reporter;
  // Stand-alone message boxes that are not messages of the run (the print
  // refusal on "DISPLAY").
  messages::MessageSink& sink;
  ini::IniStore& ini;

  // The requested output; set to 99 while the average-cost-of-care page is
  // printed so that the page-start handler prints that page's header.
  std::int16_t giDisplayMode = 0;
  // The relay's "LTC.displaymode": 0 asks for the preview, -3 for the
  // printer dialog.
  std::int16_t relay_display_mode = 0;
  std::string gstrCommandCode;
  bool gbVantorFlag = false;
  // Case folder and engine folder, each ending in "/".
  std::string gstrRelayPath;
  std::string gstrAppPath;
  // The print device chosen at start-up ("DISPLAY" for preview only).
  std::string print_device;
  // True in the spouse/partner pass.
  bool second_pass = false;
  // The partner is calculated and printed in a pass of its own; the
  // document is complete only after pass 2.
  bool JointPlan = false;
  // The chosen plan is offered in the client's state; nothing is printed
  // otherwise.
  bool plan_available = true;
  bool NatPartnershipStateFlag = false;
  bool NYPartnershipFlag = false;
  // The state of issue uses the newer (template 2.1) page set and forms.
  bool Varden21TemplateFlag = false;
  // Multi-client case: numbering and delivery are the group step's.
  bool group_case = false;
  // The company profile's report title.
  std::string report_title;
  base::Date today{};
  std::array<PageFlags, 2> page_flags{};
  bool combined_summary = false;
  bool cover_page = false;

  // Out: the total page count of the delivered document (0 when none).
  std::int16_t giPageCount = 0;
  // Out: what was written (EMF pages, PDF, preview pictures).
  std::vector<std::string> files_written;

  // Optional injected back ends; when null the modules are loaded from
  // gstrAppPath on first use (only runs that produce a document do).
  RenderBackend* renderer = nullptr;
  PrintSystem* printing = nullptr;

  // The print form of the document being built; lives from pass 1 until
  // the document is delivered.
  std::unique_ptr<frmPrint> print_form;
};

}  // namespace ltc::report
