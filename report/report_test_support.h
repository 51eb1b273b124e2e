// A report context over in-memory records, a collecting message sink and a
// memory INI store, for the report tests.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "ini/ini_store.h"
#include "report/backends.h"
#include "report/fixed_measurer.h"
#include "report/display_list.h"
#include "report/report_context.h"

namespace ltc::report::testing {

struct Shown {
  std::string title, text;
  messages::Severity severity{};
};

// A back end without graphics: fixed-width measuring, each EMF page as the
// text of its runs, the PDF and the pictures as short markers.
class TextRenderer : public RenderBackend {
 public:
  TextMeasurer& measurer() override { return measurer_; }
  std::string pdf(const Document& doc) override { return "%PDF pages=" + std::to_string(doc.pages.size()); }
  std::string emf(const Document& doc, std::size_t page) override { return page_text(doc.pages.at(page)); }
  std::string png(const Document&, std::size_t page, double) override { return "png" + std::to_string(page + 1); }

 private:
  FixedMeasurer measurer_;
};

class CollectingSink : public messages::MessageSink {
 public:
  void show(const std::string& title, const std::string& text, messages::Severity severity) override {
    shown.push_back(Shown{title, text, severity});
  }
  std::vector<Shown> shown;
};

// A Colorado client aged 58 on "Oriel Plus" with an agent, company code 7,
// prepared on 12 December 2026.
struct CaseFixture {
  CaseFixture() {
    client.primary_name = "Jos\xE9 Mart\xEDnez";
    client.primary_age = 58;
    client.state = "CO";
    client.state_name = "Colorado";
    client.product = "Oriel Plus";
    client.short_product = "PLTC";
    plan.company_code = 7;
    plan.company_name = "Aldermoor Assurance Company";
    plan.plan_type = "PLTC";
    agent.name = "Dana R\xE9my";
    agent.organization = "Front Range Benefits";
    agent.license_number = "CO-448120";
    agent.phone = "(303) 555-0142";
    ctx.report_title = "A SUGGESTED LONG TERM CARE INSURANCE PLAN OFFERED BY";
    ctx.today = std::chrono::sys_days{std::chrono::year{2026} / 12 / 12};
    ctx.print_device = "DISPLAY";
  }

  model::Insured client, partner;
  model::PlanInfo plan;
  model::Agent agent;
  CollectingSink sink;
  messages::LogWriter log{[] { return base::DateTime{}; }};
  messages::Reporter reporter{sink, log};
  ini::MemoryIniStore ini;
  ReportContext ctx{client, partner, plan, agent, reporter, sink, ini};
};

}  // namespace ltc::report::testing
