#include "report/proposal_pages.h"

#include "report/grid_output.h"
#include "report/page_parts.h"

namespace ltc::report {

void PrintBenOpts(ProposalPass& pass) { print_page_header_and_title(pass, "BENEFIT OPTIONS COMPARISON"); }

void PrintPlnOpts(ProposalPass& pass) { print_page_header_and_title(pass, "PLAN OPTIONS COMPARISON"); }

void PrintPaymentOptionsComparison(ProposalPass& pass) { print_page_header_and_title(pass, "PAYMENT OPTIONS COMPARISON"); }

void PrintNYPBasicPolicyCovPage(ProposalPass& pass) { print_page_header_and_title(pass, "BASIC POLICY COVERAGE WITH MINIMUM PARTNERSHIP BENEFITS"); }

void BenOpts(ReportContext& /*ctx*/, const model::Insured& /*insured*/, int /*pass*/) {}

void PlnOpts(ReportContext& /*ctx*/, const model::Insured& /*insured*/, int /*pass*/) {}

}  // namespace ltc::report
