#include "report/proposal_pages.h"

#include "report/page_parts.h"

namespace ltc::report {

void PrintIndivSummary(ProposalPass& pass) { print_page_header_and_title(pass, "INDIVIDUAL SUMMARY"); }

void PrintCombSummary(ProposalPass& pass) { print_page_header_and_title(pass, "COMBINED SUMMARY"); }

void PrintPlanDesign(ProposalPass& pass) { print_page_header_and_title(pass, "PLAN DESIGN"); }

void PrintDisclosurePage(ProposalPass& pass) { print_page_header_and_title(pass, "Important Notes"); }

void PrintExclusion(ProposalPass& pass) { print_page_header_and_title(pass, "Exclusions"); }

void PrintNatPartnershipPOS(ProposalPass& pass) { print_page_header_and_title(pass, "PARTNERSHIP POINT OF SALE"); }

}  // namespace ltc::report
