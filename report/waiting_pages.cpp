#include "report/proposal_pages.h"

#include "report/grid_output.h"
#include "report/page_parts.h"

namespace ltc::report {

std::string cost_of_waiting_refusal(const ProposalPass& /*pass*/) { return {}; }

std::string reasons_to_buy_refusal(const ProposalPass& /*pass*/) { return {}; }

void PrintCostOfWaiting(ProposalPass& pass) { print_page_header_and_title(pass, "COST OF WAITING"); }

void NewPrintCOW2(ProposalPass& pass) { print_page_header_and_title(pass, "REASONS TO BUY LTC INSURANCE NOW"); }

void PrintBreakEven(ProposalPass& pass) { print_page_header_and_title(pass, "BREAK EVEN ANALYSIS"); }

void SummarizeCOW(ReportContext& /*ctx*/, const model::Insured& /*insured*/, int /*pass*/) {}

}  // namespace ltc::report
